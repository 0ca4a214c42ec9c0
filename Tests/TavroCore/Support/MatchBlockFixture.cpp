/*
 * Builds a small skirmish whose records refer to each other consistently, and supplies the helpers
 * that write its match block to bytes and read it back. The readers start from a copy with the
 * block's members blanked, so a value the bytes fail to restore shows up as a difference instead
 * of surviving from the original. BlockCodec does the same for a single extension block, with the
 * write and read functions supplied by the factories at the end. The error helpers turn a
 * SerializationError into its text, which lets a test compare messages.
 */
#include "Support/MatchBlockFixture.h"

#include "Foundation/SerializationError.h"

#include <gtest/gtest.h>

namespace tavro::test {

namespace {

constexpr std::uint64_t kTurn = 30;

// The flat pass over all tiles must come first, since it would otherwise overwrite the mountain
// and the water hex.
void shapeWorld(SimulationState& state) {
    WorldMap& map = state.worldMap();
    map.forEachTile([&](HexCoord hex) {
        map.setSurface(hex, SurfaceTile{Fixed::fromRatio(1, 10), kTerrainLand});
    });
    map.setSurface(kMountainHex, SurfaceTile{Fixed::fromRatio(4, 5), kTerrainLand});
    map.setSurface(kWaterHex, SurfaceTile{Fixed::fromRatio(-1, 10), kTerrainOcean});
    for (EntityId polity : {EntityId{1}, EntityId{2}}) {
        KnownTileSet known(polity, map);
        // Revealing from the centre out to the map's own radius makes the whole map known to both
        // polities.
        known.revealRadius(map, HexCoord{0, 0}, map.radius());
        state.polityKnowledge().push_back(known);
    }
}

DiplomaticAssessment declarationEvidence() {
    DiplomaticAssessment e;
    e.assessed = true;
    e.turn = 20;
    return e;
}

// The numbers follow from the declaration on turn 20: on turn 25 the war has lasted 25 - 20 = 5
// turns.
DiplomaticAssessment replyEvidence() {
    DiplomaticAssessment e;
    e.assessed = true;
    e.atWar = true;
    e.turn = 25;
    e.warTurns = 5;
    return e;
}

// Relation, contact and memory all name the pair as low 1 and high 2, and their turns run in
// order: met on 5, war declared on 20, reply on 25. The declaration goes into the history of
// polity 1 and the reply into that of polity 2, but both draw on one sequence, as 1 and 2.
void rememberTheWar(SimulationState& state) {
    DiplomaticRelation relation;
    relation.lowPolity = 1;
    relation.highPolity = 2;
    relation.stance = 1;
    relation.declaredTurn = 20;
    relation.declaringPolity = 1;
    state.diplomaticRelations().push_back(relation);
    state.polityContacts().push_back(PolityContact{.lowPolity = 1, .highPolity = 2, .metTurn = 5});

    DiplomaticMemory memory;
    memory.lowPolity = 1;
    memory.highPolity = 2;
    memory.lowCitiesLost = 1;
    // The player's declaration by direct order, then the rival's rule: war without a frontier.
    const bool declared = memory.lowHistory.append(DiplomaticDecision{.sequence = 1,
                                                                      .turn = 20,
                                                                      .action = 2,
                                                                      .reason = 1,
                                                                      .automatic = false,
                                                                      .evidence = declarationEvidence()});
    const bool replied = memory.highHistory.append(DiplomaticDecision{
        .sequence = 2, .turn = 25, .action = 1, .reason = 5, .automatic = true, .evidence = replyEvidence()});
    // Reports a refused append here, where the cause is plain, rather than in a later comparison
    // of bytes.
    EXPECT_TRUE(declared && replied);
    state.diplomaticMemory().push_back(memory);
    // One past the last sequence used above.
    state.nextDiplomaticDecisionSequence() = 3;
}

} // namespace

SimulationState skirmishState() {
    SimulationState state(77, 6);
    state.turnCounter() = kTurn;
    // Above every id handed out below, the highest being the caravan's 30. The next event sequence
    // of 50 likewise lies past the 40 that the ledger line refers to.
    state.nextEntityId() = 300;
    state.nextDomainEventSequence() = 50;
    state.worldInitialized() = true;
    state.populationsSeeded() = true;
    state.skirmish() = true;
    state.playerPolity() = 1;
    state.matchRules() = MatchRules{.victorySet = 3,
                                    .turnLimit = 150,
                                    .eraPacing = 2,
                                    .startingEra = 1,
                                    .finalEra = 3,
                                    .gameplayRevision = 22};
    state.polities() = {Polity{.id = 1, .civilization = 1}, Polity{.id = 2, .civilization = 2}};
    shapeWorld(state);

    Settlement capital;
    capital.id = 10;
    capital.location = {0, 0};
    capital.population = 150;
    capital.ownerPolity = 1;
    capital.productionReserve = 12;
    // Copied from the capital, so population and the remaining fields match it; only the id,
    // place, owner and reserve differ. Polity 2 holds it now, which agrees with the occupation
    // record below (previous owner 1) and with the one lost city in polity 1's memory.
    Settlement taken = capital;
    taken.id = 11;
    taken.location = {2, 2};
    taken.ownerPolity = 2;
    taken.productionReserve = 0;
    state.settlements() = {capital, taken};

    Unit warband;
    warband.id = 20;
    warband.ownerPolity = 1;
    warband.location = {1, 0};
    warband.kind = 1;
    warband.strength = 10;
    warband.health = 80;
    Unit rival = warband;
    rival.id = 21;
    rival.ownerPolity = 2;
    rival.location = {2, 1};
    state.units() = {warband, rival};

    Explorer caravan;
    caravan.id = 30;
    caravan.ownerPolity = 1;
    caravan.location = {0, 1};
    state.explorers() = {caravan};

    // 0x201 sets bits 0 and 9, which are arts 1 and 10 when art n is kept at bit n - 1.
    state.researchStates() = {
        ResearchState{.polity = 1, .currentArt = 2, .progress = 5, .masteredArts = 0x201},
        ResearchState{.polity = 2, .masteredArts = 0x201}};
    state.treasuryAccounts() = {TreasuryAccount{.polity = 1, .balance = 600, .settledTradeGold = 600},
                                TreasuryAccount{.polity = 2, .balance = 40, .settledTradeGold = 40}};
    TreasuryLedgerLine provisions;
    provisions.sequence = 1;
    provisions.eventSequence = 40;
    provisions.polity = 1;
    provisions.turn = 28;
    provisions.kind = 9;
    provisions.goldAmount = 6;
    provisions.settlement = 10;
    state.treasuryLedger() = {provisions};
    state.wealthStreaks() = {WealthStreak{.polity = 1}, WealthStreak{.polity = 2}};

    rememberTheWar(state);
    state.isolations() = {IsolationRecord{.unit = 21, .turnsIsolated = 3}};
    state.occupations() = {
        OccupationRecord{.settlement = 11, .previousOwner = 1, .capturedTurn = 28, .recoveryTurns = 6}};
    // The order's origin is where unit 20 stands, and its owner is that unit's owner.
    state.retreatOrders() = {
        RetreatOrder{.unit = 20, .owner = 1, .origin = {1, 0}, .destination = {0, -1}, .threshold = 40}};
    // The record belongs to explorer 30 and starts from settlement 10, both of polity 1. Its
    // destination is the hex of the camp added next, so the two must be changed together.
    state.supplyCaravans() = {SupplyCaravan{.caravan = 30,
                                            .ownerPolity = 1,
                                            .sourceSettlement = 10,
                                            .destination = {0, 3},
                                            .cargo = 4,
                                            .phase = 1}};
    state.supplyCamps() = {SupplyCamp{.ownerPolity = 1, .location = {0, 3}, .stock = 8}};
    return state;
}

// Relies on the taken settlement being second in the list. Its ownership flips to polity 1, so the
// occupation is rewritten with polity 2 as the previous owner. The standings are computed last,
// from the state as already changed.
SimulationState conqueredSkirmishState() {
    SimulationState state = skirmishState();
    state.settlements()[1].ownerPolity = 1;
    state.occupations() = {
        OccupationRecord{.settlement = 11, .previousOwner = 2, .capturedTurn = 28, .recoveryTurns = 6}};
    state.matchOutcome() = kMatchPlayerWon;
    state.winnerPolity() = 1;
    state.winningCondition() = 1;
    state.matchEndedTurn() = kTurn;
    state.finalStandings() = state.computeFinalStandings();
    return state;
}

// A member added to the match block needs its reset here too, or a round trip could pass on the
// value left over from the copy. The decision sequence goes back to 1, not 0. The match outcome
// and the winner are kept from the source state.
SimulationState blankMatchBlock(const SimulationState& state) {
    SimulationState blank = state;
    blank.matchRules() = kDefaultMatchRules;
    blank.winningCondition() = 0;
    blank.matchEndedTurn() = 0;
    blank.wealthStreaks().clear();
    blank.finalStandings().clear();
    for (Settlement& settlement : blank.settlements()) {
        settlement.productionReserve = 0;
    }
    blank.diplomaticMemory().clear();
    blank.nextDiplomaticDecisionSequence() = 1;
    blank.isolations().clear();
    blank.occupations().clear();
    blank.retreatOrders().clear();
    blank.supplyCaravans().clear();
    blank.supplyCamps().clear();
    return blank;
}

Bytes matchBlockBytes(const SimulationState& state) {
    CanonicalWriter writer;
    state.writeMatchCanonical(writer);
    return writer.take();
}

// The base supplies all that lies outside the block, such as the map, settlements and units; only
// the block's members come from the bytes.
SimulationState readMatchBlock(const SimulationState& base, const Bytes& bytes, std::uint32_t version) {
    SimulationState state = blankMatchBlock(base);
    CanonicalReader reader(bytes);
    state.readMatchCanonical(reader, version);
    reader.expectEnd();
    return state;
}

// Writing happens inside the try as well, so a SerializationError from the writer is returned in
// the same way as one from the reader. Exceptions of other types pass through to the test.
std::string matchBlockError(const SimulationState& state, std::uint32_t version) {
    try {
        readMatchBlock(state, matchBlockBytes(state), version);
    } catch (const SerializationError& error) {
        return error.what();
    }
    return {};
}

// Stores the value with its lowest byte first: 0x0102 puts 0x02 at the offset, 0x01 after it and
// zeros in the other six bytes.
void patchU64(Bytes& bytes, std::size_t offset, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

} // namespace tavro::test

namespace tavro::test {

Bytes BlockCodec::bytes(const SimulationState& state) const {
    CanonicalWriter writer;
    write(state, writer);
    return writer.take();
}

SimulationState BlockCodec::readInto(const SimulationState& base, const Bytes& bytes) const {
    SimulationState state = blankMatchBlock(base);
    // Blanking has reset the rules to the defaults. A single block does not bring the rules with
    // it, so those of the base are put back before the reader runs.
    state.matchRules() = base.matchRules();
    CanonicalReader reader(bytes);
    read(state, reader);
    reader.expectEnd();
    return state;
}

std::string BlockCodec::error(const SimulationState& state) const {
    return error(state, bytes(state));
}

// Takes the bytes separately from the base, so a test can alter them first, for example with
// patchU64, and see which error the reader gives.
std::string BlockCodec::error(const SimulationState& base, const Bytes& bytes) const {
    try {
        readInto(base, bytes);
    } catch (const SerializationError& error) {
        return error.what();
    }
    return {};
}

// These two functions take the stream first and the state second, so the lambdas swap the
// arguments to fit BlockCodec. The factories below wrap member functions of the state instead.
BlockCodec diplomaticMemoryCodec() {
    return {[](const SimulationState& s, CanonicalWriter& w) { DiplomaticMemory::writeCanonical(w, s); },
            [](SimulationState& s, CanonicalReader& r) { DiplomaticMemory::readCanonical(r, s); }};
}

BlockCodec occupationCodec() {
    return {[](const SimulationState& s, CanonicalWriter& w) { s.writeOccupationBlock(w); },
            [](SimulationState& s, CanonicalReader& r) { s.readOccupationBlock(r); }};
}

BlockCodec retreatCodec() {
    return {[](const SimulationState& s, CanonicalWriter& w) { s.writeRetreatBlock(w); },
            [](SimulationState& s, CanonicalReader& r) { s.readRetreatBlock(r); }};
}

BlockCodec caravanCodec() {
    return {[](const SimulationState& s, CanonicalWriter& w) { s.writeCaravanBlock(w); },
            [](SimulationState& s, CanonicalReader& r) { s.readCaravanBlock(r); }};
}

} // namespace tavro::test
