/*
 * Restores the match rules, outcome, wealth streaks and final standings from a saved state, then
 * checks them against the rest of that state. readMatchCanonical drives the helpers: newer
 * versions read the record from the stream, while older ones have it derived from the state.
 * Research, units and production are then held to the final era, and the extension blocks follow.
 * Polities, settlements, units, research, the turn counter and the match outcome are used here
 * without being read, so they must be loaded beforehand.
 */
#include "Codec/StateRefusal.h"
#include "Codec/StateVersions.h"
#include "Foundation/CanonicalReader.h"
#include "Play/Match/FinalStandings.h"
#include "Rules/Arts.h"
#include "Rules/MatchRulesValidation.h"
#include "Rules/ResearchPacing.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementProjects.h"
#include "Rules/Victory.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

namespace tavro {

namespace {

// Fields are read in the order writeMatchCanonical writes them. Versions from before the gameplay
// revision byte get kFirstGameplayRevision and consume nothing for it. Values are not judged here;
// the caller passes the result to validateMatchRules.
MatchRules readRules(CanonicalReader& reader, std::uint32_t version) {
    MatchRules rules;
    rules.victorySet = reader.readU8("victory set");
    rules.turnLimit = reader.readU32("match turn limit");
    rules.eraPacing = reader.readU8("era pacing");
    rules.startingEra = reader.readU8("starting era");
    rules.finalEra = reader.readU8("final era");
    rules.gameplayRevision = version >= kFirstVersionWithGameplayRevision ? reader.readU8("gameplay revision")
                                                                          : kFirstGameplayRevision;
    return rules;
}

std::vector<WealthStreak> readWealthStreaks(CanonicalReader& reader, const SimulationState& state) {
    const std::vector<Polity>& polities = state.polities();
    const std::uint64_t count = reader.readU64("wealth streak count");
    // The count must match exactly: one streak per polity once populations are seeded, otherwise
    // none. This also bounds the reserve below and makes polities[i] a valid index.
    if (count != (state.populationsSeeded() ? polities.size() : 0)) {
        refuseState("wealth streak count does not match setup");
    }
    const bool wealthCounts = state.matchRules().allows(VictoryCondition::Wealth);
    std::vector<WealthStreak> streaks;
    streaks.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        WealthStreak streak;
        streak.polity = reader.readU64("wealth polity");
        streak.wealthTurns = reader.readU8("wealth turns");
        // Once the match is decided the streaks are no longer kept up, so gold spent afterwards may
        // leave a streak standing under the wealth balance.
        const bool balanceHeld = state.matchOutcome() != kMatchRunning ||
                                 state.treasuryBalance(streak.polity) >= kWealthVictoryBalance;
        // Streaks follow the order of the polities. A streak cannot be longer than the turns
        // played, so 3 wealth turns on turn 2 are refused. A streak of 0 needs neither the wealth
        // condition nor the balance.
        const bool valid = streak.polity == polities[i].id && streak.wealthTurns <= kWealthStreakTarget &&
                           streak.wealthTurns <= state.turnCounter() &&
                           (streak.wealthTurns == 0 || (wealthCounts && balanceHeld));
        if (!valid) {
            refuseState("wealth streak is invalid");
        }
        streaks.push_back(streak);
    }
    return streaks;
}

std::vector<FinalStanding> readFinalStandings(CanonicalReader& reader, const SimulationState& state) {
    const std::vector<Polity>& polities = state.polities();
    const std::uint64_t count = reader.readU64("final standing count");
    // Standings exist only for a decided match, one per polity in polity order; a running match
    // must carry a count of 0.
    if (count != (state.matchOutcome() != kMatchRunning ? polities.size() : 0)) {
        refuseState("final standings do not match match outcome");
    }
    // At most 3R(R + 1) + 1 < 2^20 tiles, so the population bound fits in 64 bits.
    const std::uint64_t tileCount = state.worldMap().tileCount();
    // Allows each tile a full 32-bit population, so a map of 7 tiles caps a standing at 7 *
    // 4294967295 = 30064771065.
    const std::uint64_t mostPopulation = tileCount * 0xFFFFFFFFull;
    std::vector<FinalStanding> standings;
    standings.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        FinalStanding standing;
        standing.polity = reader.readU64("final polity");
        standing.population = reader.readU64("final population");
        standing.arts = reader.readU32("final arts");
        standing.treasury = reader.readU64("final treasury");
        standing.towns = reader.readU32("final towns");
        standing.eraArts = reader.readU32("final era arts");
        standing.wealthTurns = reader.readU8("final wealth turns");
        const bool valid = standing.polity == polities[i].id && standing.arts <= kArtsBeyondTheHearth &&
                           standing.eraArts <= kArtsPerEra && standing.wealthTurns <= kWealthStreakTarget &&
                           standing.towns <= tileCount && standing.population <= mostPopulation;
        if (!valid) {
            refuseState("final standing is invalid");
        }
        standings.push_back(standing);
    }
    return standings;
}

// Accepts exactly one condition. A byte combining several could still pass the victorySet mask
// test in checkOutcomeConsistency through a single shared bit, so it has to be ruled out
// separately.
bool isSingleVictoryCondition(std::uint8_t condition) {
    switch (static_cast<VictoryCondition>(condition)) {
    case VictoryCondition::Conquest:
    case VictoryCondition::Score:
    case VictoryCondition::Mastery:
    case VictoryCondition::Wealth:
        return true;
    default:
        return false;
    }
}

void checkOutcomeConsistency(const SimulationState& state) {
    bool consistent = false;
    if (state.matchOutcome() != kMatchRunning) {
        const std::uint8_t condition = state.winningCondition();
        // The winning condition must be one the rules allow, and the match cannot have ended in a
        // future turn. The last comparison works both ways: the outcome says the player won
        // exactly when the winner is the player's polity.
        consistent =
            isSingleVictoryCondition(condition) && (state.matchRules().victorySet & condition) != 0 &&
            state.matchEndedTurn() <= state.turnCounter() &&
            (state.matchOutcome() == kMatchPlayerWon) == (state.winnerPolity() == state.playerPolity());
    } else {
        // A running match has no condition or end turn yet, so both must still be 0.
        consistent = state.winningCondition() == 0 && state.matchEndedTurn() == 0;
    }
    if (!consistent) {
        refuseState("winning condition is inconsistent");
    }
}

// Treats arts as bit masks: no mastered bit may lie outside the final era, and a seeded state must
// hold all bits of its starting era. With required 0b0011 and mastered 0b0101, the overlap is
// 0b0001, so the state is refused.
void checkResearchAgainstRules(const SimulationState& state) {
    const MatchRules& rules = state.matchRules();
    const std::uint64_t allowed = artsWithinFinalEra(rules);
    const std::uint64_t required = startingEraKnowledge(rules.startingEra);
    for (const ResearchState& research : state.researchStates()) {
        const bool currentOutside =
            research.currentArt != 0 && !artWithinFinalEra(research.currentArt, rules);
        if ((research.masteredArts & ~allowed) != 0 || currentOutside) {
            refuseState("research exceeds the campaign's final era");
        }
        if (state.populationsSeeded() && (research.masteredArts & required) != required) {
            refuseState("starting era knowledge is missing");
        }
        // Progress must stay below the cost after pacing: at a paced cost of 40, 39 is accepted
        // and 40 is refused. A currentArt of 0 means no research is under way, so there is no cost
        // to compare.
        if (research.currentArt != 0 &&
            research.progress >= paceArtCost(research.currentArt, rules.eraPacing)) {
            refuseState("current research progress exceeds paced cost");
        }
    }
}

// Returns null for a kind that no training row produces; checkProductionWithinFinalEra lets such
// units through, since no project ties them to an era.
const UnitProjectRow* trainingRowOfUnitKind(std::uint8_t kind) {
    for (const UnitProjectRow& row : UnitProjectTable) {
        if (row.unitKind == kind) {
            return &row;
        }
    }
    return nullptr;
}

void checkProductionWithinFinalEra(const SimulationState& state) {
    const MatchRules& rules = state.matchRules();
    // Revisions without final era limits may hold units and projects beyond the era, so none of
    // the checks below apply to them.
    if (!hasFinalEraLimits(rules.gameplayRevision)) {
        return;
    }
    for (const Unit& unit : state.units()) {
        const UnitProjectRow* row = trainingRowOfUnitKind(unit.kind);
        if (row != nullptr && !isUnitTypeAvailable(row->project, rules)) {
            refuseState("unit exceeds the campaign's final era");
        }
    }
    for (const Settlement& settlement : state.settlements()) {
        // Both the current project and a market already marked on the settlement must be
        // available; checking the project alone would miss the marker.
        if (!isUnitTypeAvailable(settlement.project, rules) ||
            (settlement.marketMarker &&
             !isUnitTypeAvailable(static_cast<std::uint8_t>(SettlementProject::Market), rules))) {
            refuseState("city production exceeds the campaign's final era");
        }
    }
}

// Judges the victory from the stored standings rather than the live state, which may have moved on
// after the match ended. A winner with no standing fails.
bool winnerSatisfiesCondition(const SimulationState& state) {
    const std::vector<FinalStanding>& standings = state.finalStandings();
    const FinalStanding* winner = nullptr;
    for (const FinalStanding& standing : standings) {
        if (standing.polity == state.winnerPolity()) {
            winner = &standing;
            break;
        }
    }
    if (winner == nullptr) {
        return false;
    }
    const MatchRules& rules = state.matchRules();
    switch (state.winningCondition()) {
    case static_cast<std::uint8_t>(VictoryCondition::Conquest):
        return meetsConquest(standings, *winner);
    case static_cast<std::uint8_t>(VictoryCondition::Score):
        // A score win needs the turn limit to have been reached, and the leader is worked out
        // again under the stored gameplay revision.
        return state.matchEndedTurn() >= rules.turnLimit &&
               scoreLeader(standings, rules.gameplayRevision) == state.winnerPolity();
    case static_cast<std::uint8_t>(VictoryCondition::Mastery):
        return meetsMastery(*winner);
    case static_cast<std::uint8_t>(VictoryCondition::Wealth):
        // readWealthStreaks stops checking the balance once the match is decided, so the treasury
        // recorded in the standing is tested here.
        return meetsWealth(*winner) && winner->treasury >= kWealthVictoryBalance;
    default:
        return false;
    }
}

// Entries are sparse: a settlement without a reserve has none, and an explicit 0 is refused so
// that there is one way to write it. Ids must rise strictly from above 0. Amounts go straight into
// the settlements, and those not listed keep the value they had.
void readProductionReserves(CanonicalReader& reader, std::vector<Settlement>& settlements) {
    const std::uint64_t count = reader.readU64("production reserve count");
    if (count > settlements.size()) {
        refuseState("production reserve count exceeds settlement count");
    }
    EntityId previous = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const EntityId id = reader.readU64("production reserve settlement");
        const std::uint32_t amount = reader.readU32("production reserve amount");
        // A null result stands for a wrong order or an unknown id. The write below depends on
        // refuseState not returning.
        Settlement* settlement = id > previous ? findSettlement(settlements, id) : nullptr;
        if (settlement == nullptr || amount == 0 || amount > kMaxProductionReserve) {
            refuseState("production reserve entry is invalid or not canonical");
        }
        settlement->productionReserve = amount;
        previous = id;
    }
}

} // namespace

void SimulationState::readMatchCanonical(CanonicalReader& reader, std::uint32_t stateVersion) {
    if (stateVersion >= kFirstVersionWithMatchRules) {
        matchRules() = readRules(reader, stateVersion);
        // The rules are stored first because the helpers below read them back through the state.
        // They are validated before anything relies on them.
        if (std::optional<std::string> sentence = validateMatchRules(matchRules())) {
            refuseState(*sentence);
        }
        // Refuses a gameplay revision that turns on a feature this state version cannot carry.
        if (const RuleFeatureGate* gate = firstStateFeatureGateFailing(gameplayRevision(), stateVersion)) {
            refuseState(std::string(gate->stateMessage));
        }
        winningCondition() = reader.readU8("winning condition");
        matchEndedTurn() = reader.readU64("match ended turn");
        wealthStreaks() = readWealthStreaks(reader, *this);
        finalStandings() = readFinalStandings(reader, *this);
        // Runs after the standings are read, but winnerSatisfiesCondition must wait until this and
        // the era checks have passed.
        checkOutcomeConsistency(*this);
        // With no continuation the state still stands where the match ended, so recomputing must
        // give the stored standings. Under a continuation play goes on and the two may differ.
        if (matchOutcome() != kMatchRunning && !continuationActive() &&
            computeFinalStandings() != finalStandings()) {
            refuseState("final standings differ from terminal state");
        }
    } else {
        // Older states carry no block: the record follows from the state itself.
        if (populationsSeeded()) {
            wealthStreaks().clear();
            for (const Polity& polity : polities()) {
                // Gives older states the same shape readWealthStreaks requires: one entry per
                // polity in the same order, with no wealth turns.
                wealthStreaks().push_back(WealthStreak{polity.id, 0});
            }
        }
        if (matchOutcome() != kMatchRunning) {
            // Older states do not say how the match was won, so a decided one is recorded as a
            // conquest ending on the current turn.
            winningCondition() = static_cast<std::uint8_t>(VictoryCondition::Conquest);
            matchEndedTurn() = turnCounter();
            finalStandings() = computeFinalStandings();
        }
    }

    checkResearchAgainstRules(*this);
    // Only a seeded state may depart from the default rules.
    if (!populationsSeeded() && matchRules() != kDefaultMatchRules) {
        refuseState("unseeded state cannot carry custom match rules");
    }
    checkProductionWithinFinalEra(*this);
    // Limited to versions that stored the record; the one derived above for older states is not
    // put to this test.
    if (stateVersion >= kFirstVersionWithMatchRules && matchOutcome() != kMatchRunning &&
        !winnerSatisfiesCondition(*this)) {
        refuseState("final record does not satisfy its winning condition");
    }

    // Without this feature not even a count is present, so reading one would shift everything
    // after it.
    if (hasCitySpecialization(gameplayRevision())) {
        readProductionReserves(reader, settlements());
    }
    // These blocks follow one another with no marker between them here, so their order must match
    // writeMatchCanonical. The occupation and retreat readers skip themselves when their revision
    // gate fails.
    DiplomaticMemory::readCanonical(reader, *this);
    readOccupationBlock(reader);
    readRetreatBlock(reader);
    readCaravanBlock(reader);
}

} // namespace tavro
