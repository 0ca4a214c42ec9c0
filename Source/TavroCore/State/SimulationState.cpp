/*
 * Builds, moves and copies the campaign state and hands out its entity ids and domain event
 * sequences. Both counters advance by one per number taken and refuse to move past a shared end
 * value. An event gets its number as it is appended, so numbers follow list order. The trial copy
 * leaves the history behind but keeps the counter, so its events continue the same numbering.
 */
#include "State/SimulationState.h"

#include "State/EntityLookups.h"

#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace tavro {
namespace {

// Marks an exhausted counter and is never handed out: the last number given is 2^64 - 2, which
// leaves the counter here.
constexpr std::uint64_t kSequenceEnd = std::numeric_limits<std::uint64_t>::max();

// Compiles only while each event alternative has an assignable sequence member.
void stampSequence(DomainEvent& event, std::uint64_t sequence) {
    std::visit([sequence](auto& alternative) { alternative.sequence = sequence; }, event);
}

} // namespace

SimulationState::SimulationState(std::uint64_t seed) : SimulationState(seed, kDefaultStateMapRadius) {}

// The climate is generated from worldMap_, so worldMap_ must stay declared before climate_;
// declaration order decides initialization order, not this list.
SimulationState::SimulationState(std::uint64_t seed, std::int32_t radius)
    : populationSeedingStream_(seed, kPopulationSeedingStream), worldMap_(radius),
      climate_(WorldClimate::generateRevision1(worldMap_)) {}

// Members absent from this list, such as the retreat orders and match rules, start from their
// in-class defaults.
SimulationState::SimulationState(SimulationStateMembers members)
    : turnCounter_(members.turnCounter), nextEntityId_(members.nextEntityId),
      nextDomainEventSequence_(members.nextDomainEventSequence),
      populationSeedingStream_(members.populationSeedingStream), settlements_(std::move(members.settlements)),
      populationGroups_(std::move(members.populationGroups)), polities_(std::move(members.polities)),
      explorers_(std::move(members.explorers)), units_(std::move(members.units)),
      polityKnowledge_(std::move(members.polityKnowledge)),
      diplomaticRelations_(std::move(members.diplomaticRelations)),
      polityContacts_(std::move(members.polityContacts)), researchStates_(std::move(members.researchStates)),
      treasuryAccounts_(std::move(members.treasuryAccounts)),
      treasuryLedger_(std::move(members.treasuryLedger)), worldMap_(std::move(members.worldMap)),
      climate_(std::move(members.climate)), worldInitialized_(members.worldInitialized),
      populationsSeeded_(members.populationsSeeded), skirmish_(members.skirmish),
      matchOutcome_(members.matchOutcome), playerPolity_(members.playerPolity),
      winnerPolity_(members.winnerPolity), matchDifficulty_(members.matchDifficulty),
      continuationActive_(members.continuationActive), worldMapKind_(members.worldMapKind),
      authoredWorldVersion_(members.authoredWorldVersion),
      authoredWorldChecksum_(members.authoredWorldChecksum),
      historicalGreeceStart_(members.historicalGreeceStart),
      historicalPersiaStart_(members.historicalPersiaStart) {}

// The members' own move assignments may empty a list moved onto itself, so a self-move is a no-op here.
SimulationState& SimulationState::operator=(SimulationState&& other) noexcept {
    if (this != &other) {
        std::destroy_at(this);
        // Relies on the move constructor being noexcept, since a throw here would leave a
        // destroyed object behind.
        std::construct_at(this, std::move(other));
    }
    return *this;
}

EntityId SimulationState::allocateEntityId() {
    if (nextEntityId_ == kSequenceEnd) {
        throw std::overflow_error("entity id sequence exhausted");
    }
    return nextEntityId_++;
}

std::uint64_t SimulationState::appendDomainEvent(DomainEvent event) {
    if (nextDomainEventSequence_ == kSequenceEnd) {
        throw std::overflow_error("domain event sequence exhausted");
    }
    const std::uint64_t sequence = nextDomainEventSequence_;
    stampSequence(event, sequence);
    domainEvents_.push_back(std::move(event));
    // Advanced only after the append succeeds, so a failed allocation uses up no number.
    nextDomainEventSequence_ = sequence + 1;
    return sequence;
}

void SimulationState::appendDomainEvents(std::vector<DomainEvent> events) {
    // Subtracting avoids the overflow an addition could hit. With two numbers left, three events
    // throw before anything changes, while two fit and bring the counter to its end.
    if (events.size() > kSequenceEnd - nextDomainEventSequence_) {
        throw std::overflow_error("domain event sequence exhausted");
    }
    // Growing first makes a failed allocation surface before any event is appended or numbered.
    domainEvents_.reserve(domainEvents_.size() + events.size());
    for (DomainEvent& event : events) {
        stampSequence(event, nextDomainEventSequence_);
        domainEvents_.push_back(std::move(event));
        ++nextDomainEventSequence_;
    }
}

SimulationState SimulationState::copyWithoutEventHistory() const {
    // The source has no history until it is put back, so nothing else may use this state during
    // the copy, although the method is const.
    EventHistory held = std::move(domainEvents_);
    // A moved-from history has no guaranteed contents, so it is emptied explicitly before being
    // copied.
    domainEvents_ = EventHistory{};
    try {
        SimulationState copy = *this;
        domainEvents_ = std::move(held);
        return copy;
    } catch (...) {
        // Copying the lists can throw, and the source must get its history back on that path too.
        domainEvents_ = std::move(held);
        throw;
    }
}

bool SimulationState::isAuthoritativePolity(EntityId id) const {
    return findPolity(polities_, id) != nullptr;
}

} // namespace tavro
