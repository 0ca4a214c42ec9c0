/*
 * Encodes a simulation state as canonical bytes for a retained target version, or hashes that
 * encoding. The target is first looked up and the state checked against the revision it can hold,
 * so nothing is written for a refused state. The fields then go out in one fixed order through a
 * single writer, each list behind its 64-bit count, and the match block closes the stream. The
 * newest-version writer and the hash both go through this same path, so they refuse the same
 * states.
 */
#include "Codec/StateVersions.h"

#include "Foundation/CanonicalWriter.h"
#include "Foundation/Fnv1a64.h"
#include "Foundation/SerializationError.h"
#include "Rules/SettlementProjects.h"
#include "Rules/UnitKinds.h"
#include "State/SimulationState.h"

#include <string>

namespace tavro {
namespace {

bool projectWritableUnder(std::uint8_t project, GameplayRevision maxRevision) {
    switch (static_cast<SettlementProject>(project)) {
    case SettlementProject::Storehouse:
    case SettlementProject::Monument:
    case SettlementProject::Farm:
    case SettlementProject::Market:
        // These four are accepted at any revision; the remaining projects depend on it.
        return true;
    case SettlementProject::SupplyCaravan:
        // An equality test, so a target whose maximum is below the latest revision refuses the
        // caravan.
        return maxRevision == kLatestGameplayRevision;
    default:
        break;
    }
    // Other numbers are taken as unit projects and follow their unit kind's availability. A number
    // without a row gives null and counts as not writable.
    const UnitProjectRow* row = findUnitProjectRow(project);
    return row && unitKindAvailableInRevision(row->unitKind, maxRevision);
}

void refuseTarget(const SimulationState& state, GameplayRevision maxRevision) {
    if (state.matchRules().gameplayRevision > maxRevision) {
        throw SerializationError("campaign rules require a newer serialization target");
    }
    for (const Settlement& s : state.settlements()) {
        // Project 0 means no project is set, so it passes for each target.
        if (s.project != 0 && !projectWritableUnder(s.project, maxRevision)) {
            throw SerializationError("settlement project requires a newer serialization target");
        }
    }
    for (const Unit& u : state.units()) {
        const UnitKindRow* row = findUnitKindRow(u.kind);
        // A kind missing from the table is refused with the same message as one that is too new.
        if (!row || row->minGameplayRevision > maxRevision) {
            throw SerializationError("unit kind requires a newer serialization target");
        }
    }
}

void writeHex(CanonicalWriter& w, HexCoord h) {
    w.writeI32(h.q);
    w.writeI32(h.r);
}

// Takes 51 bytes plus 8 for each farm, so three farms make 75. The field order follows the growth
// of the format: happiness and the market marker sit behind the farm list, not beside the other
// markers.
void writeSettlement(CanonicalWriter& w, const Settlement& s) {
    w.writeU64(s.id);
    writeHex(w, s.location);
    w.writeU32(s.population);
    w.writeU8(s.focus);
    w.writeU32(s.expansionProgress);
    w.writeU64(s.ownerPolity);
    w.writeI32(static_cast<std::int32_t>(s.defense));
    w.writeU8(s.project);
    w.writeU32(s.projectProgress);
    w.writeBool(s.storehouseMarker);
    w.writeBool(s.monumentMarker);
    w.writeU32(s.storedFood);
    // One byte holds the count because the format allows at most eight farms.
    w.writeU8(static_cast<std::uint8_t>(s.farms.size()));
    for (const HexCoord farm : s.farms) {
        writeHex(w, farm);
    }
    w.writeU8(s.happiness);
    w.writeBool(s.marketMarker);
}

void writeUnit(CanonicalWriter& w, const Unit& u, std::uint32_t target) {
    w.writeU64(u.id);
    w.writeU64(u.ownerPolity);
    writeHex(w, u.location);
    w.writeU8(u.kind);
    w.writeU32(u.strength);
    w.writeI32(u.health);
    w.writeU32(u.currentMovement);
    w.writeU8(u.posture);
    // Target 33 ends the record after the posture at 38 bytes; from target 34 on it has four more.
    // The test goes through the record size, so changing that size without this line would drop
    // the tail.
    if (unitRecordSize(target) == 42) {
        w.writeU8(u.ammunition);
        w.writeU8(u.reactions);
        w.writeU8(u.attacks);
        w.writeBool(u.movedMarker);
    }
}

// Needs no target: the oldest retained target is 29, and the last fields here arrived with version
// 23. The result is 113 bytes, the size relationMinimumRecordSize gives from then on.
void writeRelation(CanonicalWriter& w, const DiplomaticRelation& r) {
    w.writeU64(r.lowPolity);
    w.writeU64(r.highPolity);
    w.writeU8(r.stance);
    w.writeU64(r.declaredTurn);
    w.writeU64(r.declaringPolity);
    w.writeU64(r.nonAggressionUntilTurn);
    w.writeU64(r.envoySendingPolity);
    w.writeU64(r.tradeOpenedTurn);
    w.writeU64(r.tradeOpeningPolity);
    w.writeU64(r.tradeClosedTurn);
    w.writeU64(r.tradeClosingPolity);
    w.writeU64(r.peaceOfferedTurn);
    w.writeU64(r.peaceOfferingPolity);
    w.writeU64(r.peaceAcceptedTurn);
    w.writeU64(r.peaceAcceptingPolity);
}

// Fixed at 66 bytes, matching kLedgerLineRecordSize; eight 64-bit numbers and the two single bytes
// for kind and project.
void writeLedgerLine(CanonicalWriter& w, const TreasuryLedgerLine& l) {
    w.writeU64(l.sequence);
    w.writeU64(l.eventSequence);
    w.writeU64(l.polity);
    w.writeU64(l.turn);
    w.writeU8(l.kind);
    w.writeU64(l.goldAmount);
    w.writeU64(l.balanceAfter);
    w.writeU64(l.settlement);
    w.writeU64(l.otherPolity);
    w.writeU8(l.project);
}

// Surface and climate dominate large maps; reserving them once keeps the writer to one allocation.
std::size_t expectedSize(const SimulationState& state) {
    const std::size_t tiles = static_cast<std::size_t>(state.worldMap().tileCount());
    // Knowledge is counted in 64-bit words per polity, rounded up: 100 tiles need 2 words, so
    // three polities need 6 words, or 48 bytes.
    const std::size_t knowledgeWords = state.polityKnowledge().size() * ((tiles + 63) / 64);
    // A capacity request, not a length that is written, so it has no effect on the bytes. 120 per
    // settlement covers the 115 of one with eight farms. The header and the lists without a term
    // share the fixed 256.
    return 256 + tiles * (9 + 26) + knowledgeWords * 8 + state.settlements().size() * 120 +
           state.units().size() * 42 + state.explorers().size() * 36 + state.populationGroups().size() * 31 +
           state.diplomaticRelations().size() * 113 + state.treasuryLedger().size() * 66;
}

} // namespace

std::vector<std::uint8_t> SimulationState::writeRetainedCanonical(std::uint32_t target) const {
    const std::optional<GameplayRevision> maxRevision = maxGameplayRevisionForTarget(target);
    if (!maxRevision) {
        throw SerializationError("unsupported retained serialization target version " +
                                 std::to_string(target));
    }
    // Runs before the writer exists; from here on the target decides just the version word and the
    // length of unit records.
    refuseTarget(*this, *maxRevision);

    CanonicalWriter w;
    w.reserve(expectedSize(*this));
    // The version goes first because the reader needs it to interpret what follows.
    w.writeU32(target);
    w.writeU32(static_cast<std::uint32_t>(worldMap().radius()));
    w.writeU64(turnCounter());
    w.writeU64(nextEntityId());
    w.writeU64(nextDomainEventSequence());
    w.writeU64(populationSeedingStream().state());
    w.writeU64(populationSeedingStream().streamId());
    w.writeBool(worldInitialized());
    w.writeBool(populationsSeeded());
    // The surface has no count of its own here; the radius written above fixes how many tiles
    // follow.
    worldMap().writeSurfaceCanonical(w);

    // Lists are written in the state's own order, without sorting, so two states with the same
    // entries in another order give different bytes.
    w.writeU64(settlements().size());
    for (const Settlement& s : settlements()) {
        writeSettlement(w, s);
    }
    w.writeU64(populationGroups().size());
    for (const PopulationGroup& g : populationGroups()) {
        w.writeU64(g.id);
        writeHex(w, g.location);
        w.writeU32(g.size);
        w.writeU8(g.cultureTag);
        w.writeU8(g.occupationClass);
        w.writeU8(g.associationKind);
        w.writeU64(g.associatedSettlement);
    }
    w.writeU64(polities().size());
    for (const Polity& p : polities()) {
        w.writeU64(p.id);
        w.writeU8(p.civilization);
    }
    w.writeU64(explorers().size());
    for (const Explorer& e : explorers()) {
        w.writeU64(e.id);
        w.writeU64(e.ownerPolity);
        writeHex(w, e.location);
        w.writeU32(e.currentMovement);
        w.writeU64(e.band);
    }
    w.writeU64(units().size());
    for (const Unit& u : units()) {
        writeUnit(w, u, target);
    }
    w.writeU64(polityKnowledge().size());
    for (const KnownTileSet& k : polityKnowledge()) {
        k.writeCanonical(w);
    }

    // Climate is written without a count, like the surface.
    climate().writeCanonical(w);
    w.writeBool(skirmish());
    w.writeU8(matchOutcome());
    w.writeU64(playerPolity());
    w.writeU64(winnerPolity());
    w.writeU8(matchDifficulty());
    w.writeBool(continuationActive());

    w.writeU8(worldMapKind());
    w.writeU32(authoredWorldVersion());
    w.writeU64(authoredWorldChecksum());
    writeHex(w, historicalGreeceStart());
    writeHex(w, historicalPersiaStart());

    w.writeU64(diplomaticRelations().size());
    for (const DiplomaticRelation& r : diplomaticRelations()) {
        writeRelation(w, r);
    }
    w.writeU64(polityContacts().size());
    for (const PolityContact& c : polityContacts()) {
        w.writeU64(c.lowPolity);
        w.writeU64(c.highPolity);
        w.writeU64(c.metTurn);
    }
    w.writeU64(researchStates().size());
    for (const ResearchState& r : researchStates()) {
        w.writeU64(r.polity);
        w.writeU8(r.currentArt);
        w.writeU32(r.progress);
        w.writeU64(r.masteredArts);
    }
    w.writeU64(treasuryAccounts().size());
    for (const TreasuryAccount& a : treasuryAccounts()) {
        w.writeU64(a.polity);
        w.writeU64(a.balance);
        w.writeU64(a.settledTradeGold);
        w.writeU64(a.marketGoldEarned);
        w.writeU64(a.localCommerceGoldEarned);
    }
    w.writeU64(treasuryLedger().size());
    for (const TreasuryLedgerLine& l : treasuryLedger()) {
        writeLedgerLine(w, l);
    }
    // Must stay last, since readCanonical reads the match block after the other blocks and then
    // expects the end.
    writeMatchCanonical(w);
    return w.take();
}

std::vector<std::uint8_t> SimulationState::writeCanonical() const {
    return writeRetainedCanonical(kNewestStateVersion);
}

std::uint64_t SimulationState::canonicalHash() const {
    // Hashes the complete newest-version bytes, including the version word, so the hash changes
    // when the newest version does, even for an unchanged state.
    return fnv1a64(writeCanonical());
}

} // namespace tavro
