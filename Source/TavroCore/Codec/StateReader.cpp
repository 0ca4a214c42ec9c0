/*
 * Decodes a canonical byte stream into a simulation state in two stages. The block readers first
 * fill a DecodedState, whose lists are checked and then handed over field by field to
 * SimulationStateMembers. The state built from those members reads its own match block from the
 * same reader, which still stands where the earlier blocks ended. Checks of the whole state and of
 * the stream's end close the path, and refusals are thrown as SerializationError.
 */
#include "Codec/DecodedState.h"

#include "Foundation/CanonicalReader.h"
#include "Foundation/SerializationError.h"

namespace tavro {

void refuseState(const std::string& message) {
    throw SerializationError(message);
}

SimulationState SimulationState::readCanonical(std::span<const std::uint8_t> bytes) {
    CanonicalReader reader(bytes);
    DecodedState d;
    readFrameAndEntities(reader, d);
    readRealmBlocks(reader, d);
    // Has to run before the moves below, which leave the lists in d without their contents.
    checkDecodedLists(d);

    SimulationStateMembers members;
    members.turnCounter = d.turn;
    members.nextEntityId = d.nextEntityId;
    members.nextDomainEventSequence = d.nextEventSequence;
    members.populationSeedingStream = Pcg32Stream::fromState(d.rngState, d.rngStream);
    members.settlements = std::move(d.settlements);
    members.populationGroups = std::move(d.groups);
    members.polities = std::move(d.polities);
    members.explorers = std::move(d.explorers);
    members.units = std::move(d.units);
    members.polityKnowledge = std::move(d.knowledge);
    // Map and climate are dereferenced, so the block readers must have filled both by now.
    members.worldMap = std::move(*d.map);
    members.climate = std::move(*d.climate);
    members.worldInitialized = d.worldInitialized;
    members.populationsSeeded = d.populationsSeeded;
    members.skirmish = d.skirmish;
    members.matchOutcome = d.outcome;
    members.playerPolity = d.player;
    members.winnerPolity = d.winner;
    members.matchDifficulty = d.difficulty;
    members.continuationActive = d.continuation;
    members.worldMapKind = d.worldMapKind;
    members.authoredWorldVersion = d.authoredVersion;
    members.authoredWorldChecksum = d.authoredChecksum;
    members.historicalGreeceStart = d.greeceStart;
    members.historicalPersiaStart = d.persiaStart;
    members.diplomaticRelations = std::move(d.relations);
    members.polityContacts = std::move(d.contacts);
    members.researchStates = std::move(d.research);
    members.treasuryAccounts = std::move(d.accounts);
    members.treasuryLedger = std::move(d.ledger);

    SimulationState state(std::move(members));
    // The version is a plain number that no move touched, so d can still supply it here.
    state.readMatchCanonical(reader, d.version);
    checkAssembledState(state, d.version);
    reader.expectEnd();
    return state;
}

} // namespace tavro
