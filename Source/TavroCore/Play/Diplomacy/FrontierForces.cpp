/*
 * Compares what two sides have near each other on the hex grid. Engagement is worked out first:
 * forces that reach each other seed it, and it then spreads back and forth between the sides until
 * nothing new is reached. The strength totals, threatened settlements and close settlement pairs
 * are all read from the resulting flags, so engage has to run before any of them.
 */
#include "Play/Diplomacy/FrontierForces.h"

#include "Rules/Diplomacy.h"
#include "Rules/UnitKinds.h"

#include <limits>
#include <vector>

namespace tavro {

namespace {

// An id of 0 or a reach of 0 keeps a force out entirely: it neither starts contact nor is drawn in
// by another force's reach.
bool canEngage(const FrontierForce& force) {
    return force.id != 0 && force.reach > 0;
}

bool isUnitOfKnownKind(const FrontierForce& force) {
    return force.category == FrontierForceCategory::Unit && findUnitKindRow(force.unitKind) != nullptr;
}

// The flags run parallel to the forces and must have the same size. A flag only turns from false
// to true, which is why the spreading comes to an end.
struct Side {
    std::span<const FrontierForce> forces;
    std::vector<bool> engaged;
};

// Engages every force of the target side that the newly engaged force reaches, queueing it for its own
// turn to spread.
void spreadFrom(const FrontierForce& from, Side& target, std::vector<std::size_t>& queue) {
    for (std::size_t i = 0; i < target.forces.size(); ++i) {
        const FrontierForce& force = target.forces[i];
        // Only the spreading force's reach counts here, unlike the mutual test that seeds
        // engagement. A force with reach 3 draws in one with reach 1 at distance 3, although those
        // two could not have started contact by themselves.
        if (!target.engaged[i] && canEngage(force) && hexDistance(from.hex, force.hex) <= from.reach) {
            target.engaged[i] = true;
            queue.push_back(i);
        }
    }
}

void engage(Side& own, Side& other) {
    std::vector<std::size_t> ownQueue;
    std::vector<std::size_t> otherQueue;
    for (std::size_t a = 0; a < own.forces.size(); ++a) {
        const FrontierForce& mine = own.forces[a];
        if (!canEngage(mine)) {
            continue;
        }
        for (std::size_t b = 0; b < other.forces.size(); ++b) {
            const FrontierForce& theirs = other.forces[b];
            if (!canEngage(theirs)) {
                continue;
            }
            const std::uint32_t distance = hexDistance(mine.hex, theirs.hex);
            // Contact must be mutual to start: at distance 2, reaches of 3 and 1 do not engage,
            // while reaches of 3 and 2 do.
            if (distance <= mine.reach && distance <= theirs.reach) {
                if (!own.engaged[a]) {
                    own.engaged[a] = true;
                    ownQueue.push_back(a);
                }
                if (!other.engaged[b]) {
                    other.engaged[b] = true;
                    otherQueue.push_back(b);
                }
            }
        }
    }
    // Each engaged force spreads once; the fixpoint is the same whichever order they spread in.
    while (!ownQueue.empty() || !otherQueue.empty()) {
        if (!ownQueue.empty()) {
            const std::size_t a = ownQueue.back();
            ownQueue.pop_back();
            spreadFrom(own.forces[a], other, otherQueue);
        } else {
            const std::size_t b = otherQueue.back();
            otherQueue.pop_back();
            spreadFrom(other.forces[b], own, ownQueue);
        }
    }
}

// Settlements and explorers can engage and pass engagement on, but they add no strength, and
// neither does a unit whose kind has no row. The capturing sum is a part of the frontier sum, not
// an addition to it.
void sumStrengths(const Side& side, std::uint64_t& frontier, std::uint64_t& capturing) {
    for (std::size_t i = 0; i < side.forces.size(); ++i) {
        const FrontierForce& force = side.forces[i];
        if (!side.engaged[i] || !isUnitOfKnownKind(force)) {
            continue;
        }
        frontier += force.strength;
        if (unitKindCapturesCities(force.unitKind)) {
            capturing += force.strength;
        }
    }
}

bool threatens(const FrontierForce& unit, HexCoord settlement) {
    if (unit.strength == 0 || !isUnitOfKnownKind(unit) ||
        unit.unitKind == static_cast<std::uint8_t>(UnitKind::WarGalley)) {
        return false;
    }
    // The range comes from the unit's kind, not from the force's reach, so an engaged unit need
    // not threaten anything. With a range of 2, distances 1 and 2 threaten, while 0 and 3 do not.
    const std::uint32_t distance = hexDistance(unit.hex, settlement);
    return distance >= 1 && distance <= unitKindMaxRange(unit.unitKind);
}

// Caps the count instead of cutting off its high bits; a plain cast would turn 4294967296 into 0.
std::uint32_t countUpTo32(std::uint64_t count) {
    return count > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                             : static_cast<std::uint32_t>(count);
}

bool isEngagedSettlement(const Side& side, std::size_t i) {
    return side.engaged[i] && side.forces[i].category == FrontierForceCategory::Settlement;
}

// Engaged settlements of the defending side within reach of an engaged unit of the attacking side.
std::uint32_t threatenedSettlements(const Side& defending, const Side& attacking) {
    std::uint64_t count = 0;
    for (std::size_t s = 0; s < defending.forces.size(); ++s) {
        if (!isEngagedSettlement(defending, s)) {
            continue;
        }
        for (std::size_t u = 0; u < attacking.forces.size(); ++u) {
            if (attacking.engaged[u] && threatens(attacking.forces[u], defending.forces[s].hex)) {
                ++count;
                // One threatening unit is enough. Without the break the result would count unit
                // and settlement pairs instead of settlements.
                break;
            }
        }
    }
    return countUpTo32(count);
}

// Counts pairs, not settlements: one settlement close to two of the other side's adds 2.
std::uint32_t closeSettlementPairs(const Side& own, const Side& other) {
    std::uint64_t count = 0;
    for (std::size_t a = 0; a < own.forces.size(); ++a) {
        if (!isEngagedSettlement(own, a)) {
            continue;
        }
        for (std::size_t b = 0; b < other.forces.size(); ++b) {
            if (isEngagedSettlement(other, b) &&
                hexDistance(own.forces[a].hex, other.forces[b].hex) <= kCloseSettlementDistance) {
                ++count;
            }
        }
    }
    return countUpTo32(count);
}

} // namespace

FrontierComparison compareFrontierForces(std::span<const FrontierForce> own,
                                         std::span<const FrontierForce> other) {
    Side ownSide{own, std::vector<bool>(own.size(), false)};
    Side otherSide{other, std::vector<bool>(other.size(), false)};
    engage(ownSide, otherSide);

    FrontierComparison result;
    // Looking at one side is enough, since seeding marks a force on both sides and spreading
    // cannot begin without a seed.
    for (const bool engaged : ownSide.engaged) {
        result.frontierContact = result.frontierContact || engaged;
    }
    sumStrengths(ownSide, result.ownFrontierStrength, result.ownCapturingStrength);
    sumStrengths(otherSide, result.otherFrontierStrength, result.otherCapturingStrength);
    result.ownSettlementsThreatened = threatenedSettlements(ownSide, otherSide);
    result.otherSettlementsExposed = threatenedSettlements(otherSide, ownSide);
    result.closeSettlementPairs = closeSettlementPairs(ownSide, otherSide);
    return result;
}

} // namespace tavro
