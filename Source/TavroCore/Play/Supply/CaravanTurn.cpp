/*
 * Plays one turn for each routed caravan: load at the source, travel, unload at the camp, turn
 * back. caravanTurn copies the records that may change, caravanStep alters only those copies, and
 * the results are written back at the end. Caravans act in stored order on shared copies, so a
 * later one sees the gold an earlier one spent and the stock it delivered. Settlements and roads
 * are read from the state itself, which stays unchanged until the write-back.
 */
#include "Play/Movement/RouteFinding.h"
#include "Rules/RuleFeatures.h"
#include "Rules/Supply.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace tavro {
namespace {

// The step works on copies and commits them together, so either every caravan's turn shows or none.
struct CaravanTurnWork {
    std::vector<SupplyCaravan> caravans;
    std::vector<Explorer> explorers;
    std::vector<SupplyCamp> camps;
    std::vector<TreasuryAccount> accounts;
    std::vector<DomainEvent> events;
    std::vector<TreasuryLedgerLine> lines;
    // The number the next added event will receive. It starts at the state's own next number and
    // grows with each event, so a ledger line can name its event before that event is appended.
    std::uint64_t nextEventSequence = 0;

    void addEvent(DomainEvent event) {
        events.push_back(std::move(event));
        ++nextEventSequence;
    }
};

// Returns a pointer into the given list, or null when the owner has no camp there. It stays valid
// through a step because steps neither add nor remove camps.
SupplyCamp* campOf(std::vector<SupplyCamp>& camps, EntityId owner, HexCoord location) {
    const auto at = std::find_if(camps.begin(), camps.end(), [&](const SupplyCamp& camp) {
        return camp.ownerPolity == owner && camp.location == location;
    });
    return at != camps.end() ? &*at : nullptr;
}

// Cargo is left untouched, so a caravan that goes idle keeps what it carries.
void clearRoute(SupplyCaravan& caravan) {
    caravan.sourceSettlement = 0;
    caravan.destination = HexCoord{0, 0};
    caravan.phase = static_cast<std::uint8_t>(CaravanPhase::Idle);
}

SupplyCaravanEvent provisionEvent(const SupplyCaravan& caravan, HexCoord hex, CaravanAction action,
                                  std::uint16_t amount) {
    return SupplyCaravanEvent{.polity = caravan.ownerPolity,
                              .caravan = caravan.caravan,
                              .hex = hex,
                              .action = static_cast<std::uint8_t>(action),
                              .amount = amount};
}

// Rounds up without adding to the value first, which could overflow: 7 by 3 gives 2 plus 1, and 6
// by 3 gives 2. The divisor must not be zero.
std::uint64_t ceilingDivide(std::uint64_t value, std::uint64_t divisor) {
    return value / divisor + (value % divisor != 0 ? 1 : 0);
}

// Buys what the caravan can carry and the camp can take, as far as the treasury allows.
void loadProvisions(const SimulationState& state, CaravanTurnWork& work, SupplyCaravan& caravan,
                    const Explorer& explorer, const Settlement& source, std::uint16_t campStock) {
    // Cargo already aboard will fill the camp too, so it counts against the room. With a capacity
    // of 20, a stock of 12 and a cargo of 3, room is 5. The comparison comes first so that the
    // subtraction cannot go below zero.
    const std::uint64_t room =
        kSupplyCampCapacity > campStock + caravan.cargo ? kSupplyCampCapacity - campStock - caravan.cargo : 0;
    const std::uint64_t want = std::min<std::uint64_t>(room, kCaravanCargoCapacity - caravan.cargo);
    TreasuryAccount* account = findTreasuryAccount(work.accounts, caravan.ownerPolity);
    const std::uint64_t balance = account != nullptr ? account->balance : 0;
    // Gold is rounded up, so the last piece may buy less than its full worth. At 4 provisions per
    // gold, a want of 10 costs 3 gold and loads 10, not 12; a balance of 2 loads 8.
    const std::uint64_t gold = std::min(ceilingDivide(want, kProvisionsPerGold), balance);
    // Zero covers a full load, a missing account and an empty treasury. Past this point the
    // account cannot be null, since gold never exceeds the balance.
    if (gold == 0) {
        return;
    }
    const auto loaded = static_cast<std::uint16_t>(std::min(kProvisionsPerGold * gold, want));
    caravan.cargo = static_cast<std::uint16_t>(caravan.cargo + loaded);
    account->balance -= gold;
    // The line must be built before the event is added, because adding it advances the number
    // stored here. Its own sequence continues the ledger, counting lines gathered earlier this
    // turn.
    work.lines.push_back(
        TreasuryLedgerLine{.sequence = state.treasuryLedger().size() + work.lines.size() + 1,
                           .eventSequence = work.nextEventSequence,
                           .polity = caravan.ownerPolity,
                           .turn = state.turnCounter(),
                           .kind = static_cast<std::uint8_t>(TreasuryLedgerKind::ForwardProvisions),
                           .goldAmount = gold,
                           .balanceAfter = account->balance,
                           .settlement = source.id,
                           .otherPolity = 0,
                           .project = 0});
    work.addEvent(provisionEvent(caravan, explorer.location, CaravanAction::ProvisionsLoaded, loaded));
}

// Up to a turn's road toward the target; nothing when no road is found.
// A caravan still delivering from a town it lost never halts inside that town: it could not be stored
// there, as the road home is gone.
void travel(const SimulationState& state, CaravanTurnWork& work, const SupplyCaravan& caravan,
            Explorer& explorer, HexCoord target, std::optional<HexCoord> lostTown) {
    const RouteResult road =
        state.caravanRoute(caravan.ownerPolity, caravan.caravan, explorer.location, target);
    std::vector<RouteStep> taken;
    std::uint32_t spent = 0;
    if (road.status == static_cast<std::uint8_t>(RouteStatus::Found)) {
        for (const RouteStep& step : road.path) {
            // The spent total never passes the allowance, so the subtraction cannot wrap. With an
            // allowance of 6 and steps of 3, 2 and 2, the third step exceeds the remaining 1 and
            // the caravan halts after 5.
            if (step.cost > kCaravanMovementPerTurn - spent) {
                break;
            }
            spent += step.cost;
            taken.push_back(step);
        }
    }
    // Only the halting place matters: passing through the lost town is allowed. If the turn would
    // end there, the caravan stops one step earlier, or stays put when that was its only step.
    if (lostTown && !taken.empty() && taken.back().destination == *lostTown) {
        spent -= taken.back().cost;
        taken.pop_back();
    }
    if (taken.empty()) {
        return;
    }
    const HexCoord from = explorer.location;
    explorer.location = taken.back().destination;
    work.addEvent(ExplorerMovedEvent{.issuer = caravan.ownerPolity,
                                     .explorer = caravan.caravan,
                                     .from = from,
                                     .to = explorer.location,
                                     .ownerPolity = caravan.ownerPolity,
                                     .path = std::move(taken),
                                     .routeCost = spent,
                                     .movementLeft = 0,
                                     .tilesRevealed = 0});
}

// Expects a caravan that is not idle. Loading, travelling and unloading can all happen in one call
// when the road is short enough.
void caravanStep(const SimulationState& state, CaravanTurnWork& work, SupplyCaravan& caravan) {
    Explorer* explorer = findExplorer(work.explorers, caravan.caravan);
    if (explorer == nullptr) {
        throw std::logic_error("supply caravan lost its explorer");
    }
    const Settlement* source = findSettlement(state.settlements(), caravan.sourceSettlement);
    if (source != nullptr && source->ownerPolity != caravan.ownerPolity) {
        source = nullptr;
    }
    SupplyCamp* camp = campOf(work.camps, caravan.ownerPolity, caravan.destination);
    const bool returning = caravan.phase == static_cast<std::uint8_t>(CaravanPhase::Returning);
    // Past this check a returning caravan has a source, which the choice of target below relies
    // on.
    if (source == nullptr && (returning || caravan.cargo == 0)) {
        clearRoute(caravan);
        return;
    }
    if (!returning && source != nullptr && explorer->location == source->location) {
        const std::uint16_t stock = camp != nullptr ? camp->stock : 0;
        // With the camp full, the caravan waits at the source and keeps its route, to try again
        // next turn.
        if (stock >= kSupplyCampCapacity) {
            return;
        }
        loadProvisions(state, work, caravan, *explorer, *source, stock);
        // The test is on total cargo, not on what was just bought, so a caravan with leftovers
        // sets out even when the treasury is empty.
        if (caravan.cargo == 0) {
            return;
        }
    }
    const HexCoord target = returning ? source->location : caravan.destination;
    if (explorer->location != target) {
        // The source was set to null above if another polity holds it, so it is looked up again
        // without the owner test to learn which town to avoid.
        const Settlement* lost =
            source == nullptr ? findSettlement(state.settlements(), caravan.sourceSettlement) : nullptr;
        travel(state, work, caravan, *explorer, target,
               lost != nullptr ? std::optional<HexCoord>(lost->location) : std::nullopt);
    }
    // Travel may have stopped short, so arrival is tested again; the phase changes only on the
    // target itself.
    if (explorer->location != target) {
        return;
    }
    // Arriving home only turns the caravan around. Loading comes earlier in the step, so it waits
    // for the next turn.
    if (returning) {
        caravan.phase = static_cast<std::uint8_t>(CaravanPhase::Outbound);
        return;
    }
    const std::uint16_t stock = camp != nullptr ? camp->stock : 0;
    // The camp may have less room than the cargo needs, for instance after another caravan's
    // delivery. With a capacity of 20, a stock of 15 and a cargo of 8, 5 are delivered and 3 stay
    // aboard.
    const auto delivered = static_cast<std::uint16_t>(std::min<std::uint32_t>(
        caravan.cargo, kSupplyCampCapacity > stock ? kSupplyCampCapacity - stock : 0));
    if (camp != nullptr) {
        camp->stock = static_cast<std::uint16_t>(camp->stock + delivered);
    }
    caravan.cargo = static_cast<std::uint16_t>(caravan.cargo - delivered);
    work.addEvent(provisionEvent(caravan, explorer->location, CaravanAction::ProvisionsDelivered, delivered));
    // With no city to return to, the finished delivery ends the route.
    if (source == nullptr) {
        clearRoute(caravan);
    } else {
        caravan.phase = static_cast<std::uint8_t>(CaravanPhase::Returning);
    }
}

} // namespace

void SimulationState::caravanTurn() {
    if (!hasSupplyRoutes(gameplayRevision())) {
        return;
    }
    CaravanTurnWork work{supplyCaravans(),         explorers(), supplyCamps(), treasuryAccounts(), {}, {},
                         nextDomainEventSequence()};
    for (SupplyCaravan& caravan : work.caravans) {
        if (caravan.phase != static_cast<std::uint8_t>(CaravanPhase::Idle)) {
            caravanStep(*this, work, caravan);
        }
    }
    // The events go first: they refuse the whole batch before anything else has changed.
    treasuryLedger().reserve(treasuryLedger().size() + work.lines.size());
    appendDomainEvents(std::move(work.events));
    supplyCaravans() = std::move(work.caravans);
    explorers() = std::move(work.explorers);
    supplyCamps() = std::move(work.camps);
    treasuryAccounts() = std::move(work.accounts);
    // The sequence numbers were worked out from the ledger's size before the steps, so nothing
    // else may be added to it before these lines.
    for (const TreasuryLedgerLine& line : work.lines) {
        appendTreasuryLedgerLine(line);
    }
    // This reads the state's own camps and caravans, so it must follow the write-back.
    removeIdleCamps();
}

} // namespace tavro
