#pragma once

#include "Foundation/EntityId.h"
#include "Rules/CommandRejection.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tavro {

// The outcome of a save operation for the player. The text is cut on a character boundary to at most
// 255 bytes, so the buffer always ends with a zero byte; readers use the length.
struct SessionStatus {
    static constexpr std::size_t kMessageBytes = 256;
    static constexpr std::size_t kMostTextBytes = 255;

    std::uint8_t code = 0;
    std::array<char, kMessageBytes> message{};
    std::uint16_t length = 0;

    static SessionStatus make(std::uint8_t code, std::string_view text);
    std::string_view text() const { return {message.data(), length}; }
};

// The outcome of submitting, validating or previewing one order. A message may fill all 256 bytes and
// then has no terminating zero.
struct CommandVerdict {
    static constexpr std::size_t kMessageBytes = 256;

    std::uint8_t rejected = 0;
    std::uint8_t code = 0; // the core reason + 1; 0 when accepted
    std::uint64_t value = 0;
    std::array<char, kMessageBytes> message{};
    std::uint16_t length = 0;

    static CommandVerdict accepted(std::uint64_t value);
    static CommandVerdict refused(const CommandRejection& rejection);
    std::string_view text() const { return {message.data(), length}; }
};

// The longest prefix of at most maxBytes bytes that does not end inside a UTF-8 character.
std::string_view cutOnCharacterBoundary(std::string_view text, std::size_t maxBytes);

// One settlement as the session first saw it, so that the game can name cities by their order.
struct RetainedSettlementRecord {
    EntityId settlement = 0;
    EntityId polity = 0;
    std::uint32_t ordinal = 0;

    friend bool operator==(const RetainedSettlementRecord&, const RetainedSettlementRecord&) = default;
};

enum class WarfareDetailKind : std::uint8_t { IsolationLoss = 0, OccupationBegan = 1, RecoveryCompleted = 2 };

struct WarfareDetail {
    std::uint8_t kind = 0;      // WarfareDetailKind
    EntityId subject = 0;       // the unit, or the settlement
    std::uint64_t location = 0; // a packed hex
    std::uint32_t healthLost = 0;
    std::uint8_t upkeeps = 0;

    friend bool operator==(const WarfareDetail&, const WarfareDetail&) = default;
};

// The player's battle feedback of the last submitted command.
struct WarfareFeedback {
    static constexpr std::size_t kDetailSlots = 32;

    std::uint64_t commandNumber = 0;
    std::uint64_t turn = 0;
    std::uint64_t isolationLosses = 0;
    std::uint64_t isolationHealthLost = 0;
    std::uint64_t occupationsBegun = 0;
    std::uint64_t recoveriesCompleted = 0;
    std::uint64_t detailsOmitted = 0;
    std::uint64_t detailCount = 0;
    std::array<WarfareDetail, kDetailSlots> details{};

    friend bool operator==(const WarfareFeedback&, const WarfareFeedback&) = default;
};

struct PresentationEventPage {
    std::uint8_t gap = 0;
    std::uint64_t oldest = 0;
    std::uint64_t nextStart = 0;
    std::uint64_t end = 0;
    std::uint8_t more = 0;

    friend bool operator==(const PresentationEventPage&, const PresentationEventPage&) = default;
};

struct SessionReplayCheck {
    std::uint8_t mismatch = 0;
    std::uint64_t commandCount = 0;
    std::uint64_t boundaryCount = 0;
    std::uint64_t expectedStateHash = 0;
    std::uint64_t replayedStateHash = 0;
    std::uint64_t divergenceIndex = 0;
    std::uint64_t expectedHash = 0;
    std::uint64_t actualHash = 0;

    friend bool operator==(const SessionReplayCheck&, const SessionReplayCheck&) = default;
};

} // namespace tavro
