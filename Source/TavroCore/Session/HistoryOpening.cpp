/*
 * Compares the start of a replay record with a decoded saved state, without applying any command.
 * An empty history or a state block that fails to decode passes; otherwise the first command and
 * the first match setup decide.
 */
#include "Session/HistoryOpening.h"

#include "State/SimulationState.h"
#include "State/StateEnums.h"

#include <optional>
#include <variant>

namespace tavro {
namespace {

std::optional<SimulationState> decodedOrNone(std::span<const std::uint8_t> stateBlock) {
    try {
        return SimulationState::readCanonical(stateBlock);
    } catch (...) {
        return std::nullopt;
    }
}

// Needs at least one command, which the caller ensures. A first command that makes no world skips
// the world checks.
bool opensOn(const ReplayRecord& record, const SimulationState& saved) {
    const Command& first = record.commands.front();
    const std::int32_t radius = saved.worldMap().radius();
    if (const auto* world = std::get_if<GenerateWorldPayload>(&first.payload())) {
        // A generated world must also agree with the record's own seed; the authored branch
        // compares only radius and kind.
        if (world->radius != radius || world->seed != record.seed ||
            saved.worldMapKind() != static_cast<std::uint8_t>(WorldMapKind::Generated)) {
            return false;
        }
    } else if (const auto* authored = std::get_if<LoadAuthoredWorldPayload>(&first.payload())) {
        if (authored->world.radius != radius ||
            saved.worldMapKind() != static_cast<std::uint8_t>(WorldMapKind::Authored)) {
            return false;
        }
    }
    for (const Command& each : record.commands) {
        if (const auto* setup = std::get_if<SetupMatchPayload>(&each.payload())) {
            // Returns at the first setup, so later ones are not compared; a history without a
            // setup passes.
            return setup->rules == saved.matchRules();
        }
    }
    return true;
}

} // namespace

bool historyOpensOnSavedCampaign(const ReplayRecord& record, std::span<const std::uint8_t> stateBlock) {
    if (record.commands.empty()) {
        return true;
    }
    const std::optional<SimulationState> saved = decodedOrNone(stateBlock);
    return !saved || opensOn(record, *saved);
}

} // namespace tavro
