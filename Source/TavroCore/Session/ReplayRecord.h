#pragma once

#include "Commands/Command.h"
#include "Commands/CommandStreamVersions.h"
#include "State/DomainEvent.h"
#include "State/TurnRecords.h"

#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace tavro {

inline constexpr std::uint32_t kReplayRecordVersion = 1;

// A campaign's whole history: replayed from its seed, it must reach every recorded turn boundary.
struct ReplayRecord {
    std::uint64_t seed = 0;
    std::vector<Command> commands{};
    std::vector<TurnBoundary> boundaries{};
    std::uint32_t commandStreamVersion = kCurrentCommandStreamVersion;
};

enum class ReplayDivergenceKind : std::uint8_t {
    HashMismatch = 0,
    TurnMismatch = 1,
    MissingBoundary = 2,
    ExtraBoundary = 3
};

struct ReplayDivergence {
    ReplayDivergenceKind kind = ReplayDivergenceKind::HashMismatch;
    std::uint64_t boundaryIndex = 0;
    std::uint64_t turn = 0;
    std::uint64_t expectedHash = 0;
    std::uint64_t actualHash = 0;

    friend bool operator==(const ReplayDivergence&, const ReplayDivergence&) = default;
};

struct ReplaySuccess {
    std::vector<std::uint8_t> finalStateBytes;
    std::uint64_t finalStateHash = 0;
    std::vector<DomainEvent> domainEvents;
    std::vector<TurnPhaseLogEntry> turnPhaseLog;
    std::vector<TurnBoundary> turnBoundaries;
};

using ReplayVerification = std::variant<ReplayDivergence, ReplaySuccess>;

// Throws SerializationError when the commands cannot be written at the record's stream version.
std::vector<std::uint8_t> writeReplayRecord(const ReplayRecord& record);
// Throws SerializationError on any fault; the record takes the embedded stream's version.
ReplayRecord readReplayRecord(std::span<const std::uint8_t> bytes);

// The older state target whose hash a record of the stream version stored at each turn end, if any.
std::optional<std::uint32_t> legacyBoundaryTarget(std::uint32_t commandStreamVersion);

// Replays the record from a fresh state of its seed and compares every turn boundary as it is reached.
// Divergences are values; exceptions of the rules pass through.
ReplayVerification verifyReplayRecord(const ReplayRecord& record);

} // namespace tavro
