#pragma once

#include "Commands/Command.h"
#include "Commands/CommandStreamVersions.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tavro {

// Where the writer refuses a command whose kind the target version predates.
enum class OlderTargetRefusal : std::uint8_t {
    None,               // every version carries the kind
    CheckedAtIndex,     // while every command is checked before writing, naming the command index
    Checked,            // while every command is checked before writing, without the index
    WhileWritingPayload // when its payload is written, without the index
};

// One kind of the command stream: its tag, its name, the first version that carries it, and the sentences
// that refuse it in an older stream (reading) and at an older target (writing). The reader names the
// kind; the writer names the group of orders the kind belongs to.
struct CommandKindRow {
    CommandKind kind;
    std::uint32_t tag;
    std::string_view name;
    std::uint32_t firstStreamVersion;
    std::string_view readRefusal;
    std::string_view writeRefusal;
    OlderTargetRefusal writeRefusalPlace;
};

namespace detail {
inline constexpr std::string_view kEnvoyAndTrade = "envoy and trade require command stream version 17";
inline constexpr std::string_view kPeaceNegotiation = "peace negotiation requires command stream version 18";
inline constexpr std::string_view kDiplomacyResponse =
    "diplomacy response requires command stream version 31";
inline constexpr std::string_view kExplainedDiplomacy =
    "explained diplomacy requires command stream version 31";
} // namespace detail

// clang-format off
inline constexpr std::array<CommandKindRow, kCommandKindCount> kCommandKinds{{
    {CommandKind::FoundSettlement, 1, "FoundSettlement", 9, "", "", OlderTargetRefusal::None},
    {CommandKind::EndTurn, 2, "EndTurn", 9, "", "", OlderTargetRefusal::None},
    {CommandKind::GenerateWorld, 3, "GenerateWorld", 9, "", "", OlderTargetRefusal::None},
    {CommandKind::SetupMatch, 4, "SetupMatch", 9, "", "", OlderTargetRefusal::None},
    {CommandKind::MoveExplorer, 5, "MoveExplorer", 9, "", "", OlderTargetRefusal::None},
    {CommandKind::SetFocus, 6, "SetFocus", 9, "", "", OlderTargetRefusal::None},
    {CommandKind::SetProject, 7, "SetProject", 9, "", "", OlderTargetRefusal::None},
    {CommandKind::MoveUnit, 8, "MoveUnit", 9, "", "", OlderTargetRefusal::None},
    {CommandKind::Attack, 9, "Attack", 9, "", "", OlderTargetRefusal::None},
    {CommandKind::Rest, 10, "Rest", 9, "", "", OlderTargetRefusal::None},
    {CommandKind::Fortify, 11, "Fortify", 9, "", "", OlderTargetRefusal::None},
    {CommandKind::ContinueMatch, 12, "ContinueMatch", 11,
     "continue match requires command stream version 11",
     "continue match requires command stream version 11", OlderTargetRefusal::CheckedAtIndex},
    {CommandKind::LoadAuthoredWorld, 13, "LoadAuthoredWorld", 12,
     "authored world requires command stream version 12",
     "authored world requires command stream version 12", OlderTargetRefusal::CheckedAtIndex},
    {CommandKind::DeclareWar, 14, "DeclareWar", 15,
     "declare war requires command stream version 15",
     "declare war requires command stream version 15", OlderTargetRefusal::CheckedAtIndex},
    {CommandKind::ChooseResearch, 15, "ChooseResearch", 16,
     "choose research requires command stream version 16",
     "choose research requires command stream version 16", OlderTargetRefusal::CheckedAtIndex},
    {CommandKind::SendEnvoy, 16, "SendEnvoy", 17,
     "send envoy requires command stream version 17", detail::kEnvoyAndTrade, OlderTargetRefusal::CheckedAtIndex},
    {CommandKind::OpenTrade, 17, "OpenTrade", 17,
     "open trade requires command stream version 17", detail::kEnvoyAndTrade, OlderTargetRefusal::CheckedAtIndex},
    {CommandKind::OfferPeace, 18, "OfferPeace", 18,
     "offer peace requires command stream version 18", detail::kPeaceNegotiation,
     OlderTargetRefusal::CheckedAtIndex},
    {CommandKind::AcceptPeace, 19, "AcceptPeace", 18,
     "accept peace requires command stream version 18", detail::kPeaceNegotiation,
     OlderTargetRefusal::CheckedAtIndex},
    {CommandKind::ProcureProject, 20, "ProcureProject", 19,
     "project procurement requires command stream version 19",
     "project procurement requires command stream version 19", OlderTargetRefusal::CheckedAtIndex},
    {CommandKind::AcceptAccord, 21, "AcceptAccord", 31,
     detail::kDiplomacyResponse, detail::kExplainedDiplomacy, OlderTargetRefusal::Checked},
    {CommandKind::DeclineAccord, 22, "DeclineAccord", 31,
     detail::kDiplomacyResponse, detail::kExplainedDiplomacy, OlderTargetRefusal::Checked},
    {CommandKind::DeclinePeace, 23, "DeclinePeace", 31,
     detail::kDiplomacyResponse, detail::kExplainedDiplomacy, OlderTargetRefusal::Checked},
    {CommandKind::CoordinatedAttack, 24, "CoordinatedAttack", 35,
     "coordinated attack requires command stream version 35",
     "coordinated attack requires command stream version 35", OlderTargetRefusal::WhileWritingPayload},
    {CommandKind::PlanRetreat, 25, "PlanRetreat", 37,
     "retreat plan requires command stream version 37",
     "retreat plan requires command stream version 37", OlderTargetRefusal::WhileWritingPayload},
    {CommandKind::CancelRetreat, 26, "CancelRetreat", 37,
     "retreat cancellation requires command stream version 37",
     "retreat cancellation requires command stream version 37", OlderTargetRefusal::WhileWritingPayload},
    {CommandKind::AssignSupplyRoute, 27, "AssignSupplyRoute", 38,
     "caravan routes require command stream38",
     "caravan routes require command stream38", OlderTargetRefusal::WhileWritingPayload},
    {CommandKind::ClearSupplyRoute, 28, "ClearSupplyRoute", 38,
     "caravan orders require command stream38",
     "caravan orders require command stream38", OlderTargetRefusal::WhileWritingPayload},
}};
// clang-format on

constexpr const CommandKindRow& commandKindRow(CommandKind kind) {
    return kCommandKinds[static_cast<std::size_t>(kind)];
}

// The row of a stream tag, or null for a tag that names no kind.
constexpr const CommandKindRow* commandKindRowOfTag(std::uint32_t tag) {
    return tag >= 1 && tag <= kCommandKindCount ? &kCommandKinds[tag - 1] : nullptr;
}

namespace detail {
// Rows in kind order, tags the kind plus one, and a refusal exactly where a kind is younger than the
// oldest stream, each naming the kind's first version.
constexpr bool isConsistent(const CommandKindRow& row, std::size_t index) {
    const bool younger = row.firstStreamVersion > kOldestCommandStreamVersion;
    const bool refused = !row.readRefusal.empty() && !row.writeRefusal.empty() &&
                         row.writeRefusalPlace != OlderTargetRefusal::None;
    const bool silent = row.readRefusal.empty() && row.writeRefusal.empty() &&
                        row.writeRefusalPlace == OlderTargetRefusal::None;
    return static_cast<std::size_t>(row.kind) == index && row.tag == commandTagOf(row.kind) &&
           !row.name.empty() && row.firstStreamVersion >= kOldestCommandStreamVersion &&
           row.firstStreamVersion <= kCurrentCommandStreamVersion && (younger ? refused : silent) &&
           (!younger || (endsWithVersion(row.readRefusal, row.firstStreamVersion) &&
                         endsWithVersion(row.writeRefusal, row.firstStreamVersion)));
}

constexpr bool isConsistentTable() {
    for (std::size_t i = 0; i < kCommandKinds.size(); ++i) {
        if (!isConsistent(kCommandKinds[i], i)) {
            return false;
        }
    }
    return true;
}
} // namespace detail

static_assert(detail::isConsistentTable(), "the command kinds table is out of step with CommandKind");

} // namespace tavro
