/*
 * Writes the match rules, outcome, streaks, standings, production reserves and extension blocks,
 * and computes how many bytes they take. The order of writes is the format: readMatchCanonical
 * reads the same fields back in the same sequence, so the two must change together. matchBlockSize
 * follows the writer part by part with the widths below.
 */
#include "Codec/StateBlocks/StateBlocks.h"
#include "Codec/StateVersions.h"
#include "Foundation/CanonicalWriter.h"
#include "Rules/RuleFeatures.h"
#include "State/SimulationState.h"

namespace tavro {
namespace {

// Widths are sums of the fields written: the rules take five single bytes and a 4-byte turn limit,
// the outcome 1 + 8, and a standing three 8-byte, three 4-byte and one 1-byte field, 37 in all.
constexpr std::size_t kRulesSize = 9;
constexpr std::size_t kOutcomeSize = 9;
constexpr std::size_t kWealthStreakSize = 9;
constexpr std::size_t kFinalStandingSize = 37;
constexpr std::size_t kProductionReserveSize = 12;

} // namespace

void SimulationState::writeMatchCanonical(CanonicalWriter& writer) const {
    const MatchRules& rules = matchRules();
    writer.writeU8(rules.victorySet);
    writer.writeU32(rules.turnLimit);
    writer.writeU8(rules.eraPacing);
    writer.writeU8(rules.startingEra);
    writer.writeU8(rules.finalEra);
    // Written without a version test, so the output suits only state versions that carry the
    // gameplay revision.
    writer.writeU8(rules.gameplayRevision);

    writer.writeU8(winningCondition());
    writer.writeU64(matchEndedTurn());

    writer.writeU64(wealthStreaks().size());
    for (const WealthStreak& streak : wealthStreaks()) {
        writer.writeU64(streak.polity);
        writer.writeU8(streak.wealthTurns);
    }

    writer.writeU64(finalStandings().size());
    for (const FinalStanding& standing : finalStandings()) {
        writer.writeU64(standing.polity);
        writer.writeU64(standing.population);
        writer.writeU32(standing.arts);
        writer.writeU64(standing.treasury);
        writer.writeU32(standing.towns);
        writer.writeU32(standing.eraArts);
        writer.writeU8(standing.wealthTurns);
    }

    if (hasCitySpecialization(rules.gameplayRevision)) {
        // The count comes before the entries, so non-zero reserves are counted in a first pass.
        // Both passes must use the same test.
        std::uint64_t reserves = 0;
        for (const Settlement& settlement : settlements()) {
            reserves += settlement.productionReserve != 0 ? 1 : 0;
        }
        writer.writeU64(reserves);
        // Entries follow the settlements' stored order, which must be ascending by id for
        // readProductionReserves to accept them.
        for (const Settlement& settlement : settlements()) {
            if (settlement.productionReserve != 0) {
                writer.writeU64(settlement.id);
                writer.writeU32(settlement.productionReserve);
            }
        }
    }

    DiplomaticMemory::writeCanonical(writer, *this);
    writeOccupationBlock(writer);
    writeRetreatBlock(writer);
    writeCaravanBlock(writer);
}

std::size_t matchBlockSize(const SimulationState& state) {
    // Two polities with streaks and no standings give 9 + 9 + 2 * 9 = 36 bytes plus the two list
    // counts.
    std::size_t size = kRulesSize + kOutcomeSize + kListCountSize +
                       state.wealthStreaks().size() * kWealthStreakSize + kListCountSize +
                       state.finalStandings().size() * kFinalStandingSize;
    if (hasCitySpecialization(state.gameplayRevision())) {
        size += kListCountSize;
        for (const Settlement& settlement : state.settlements()) {
            size += settlement.productionReserve != 0 ? kProductionReserveSize : 0;
        }
    }
    return size + diplomaticMemoryBlockSize(state) + occupationBlockSize(state) + retreatBlockSize(state) +
           caravanBlockSize(state);
}

} // namespace tavro
