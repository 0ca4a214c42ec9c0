/*
 * Reads, writes and sizes the retreat orders of a saved state, at most one for each unit. The
 * three functions share one gate on the gameplay revision, and reading passes each order through
 * isValidOrder before keeping it. That check looks at units, the map and discovered hexes, so
 * those must be in the state before this block is read.
 */
#include "Codec/StateBlocks/StateBlocks.h"
#include "Codec/StateRefusal.h"
#include "Codec/StateVersions.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Rules/Retreat.h"
#include "Rules/RuleFeatures.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

namespace tavro {

namespace {

// Two 8-byte ids, four 4-byte coordinates, a 4-byte threshold and a status byte: 16 + 16 + 4 + 1 =
// 37. A change to the fields written must change this too.
constexpr std::uint64_t kRetreatOrderSize = 37;

// The caller passes the last accepted unit id, or 0 for the first order, so ids must rise strictly
// and a unit cannot appear twice.
bool isValidOrder(const SimulationState& state, const RetreatOrder& order, EntityId previousUnit) {
    if (order.unit <= previousUnit) {
        return false;
    }
    const Unit* unit = findUnit(state.units(), order.unit);
    if (unit == nullptr || order.owner != unit->ownerPolity) {
        return false;
    }
    const WorldMap& map = state.worldMap();
    // Both hexes are known to be on the map before discovery is asked about. Threshold limits are
    // inclusive, and Retreated is the highest status value accepted.
    return map.contains(order.origin) && map.contains(order.destination) &&
           order.destination != order.origin && order.threshold >= kLowestRetreatThreshold &&
           order.threshold <= kHighestRetreatThreshold &&
           order.status <= static_cast<std::uint8_t>(RetreatStatus::Retreated) &&
           state.isHexDiscovered(order.owner, order.destination);
}

} // namespace

void SimulationState::readRetreatBlock(CanonicalReader& reader) {
    retreatOrders().clear();
    if (!hasTacticalRetreat(gameplayRevision())) {
        return;
    }
    const std::uint64_t count = reader.readU64("retreat order count");
    // The first limit follows from one order per unit, the second from the bytes left, and both
    // must hold before memory is reserved.
    if (count > units().size() || count > reader.remaining() / kRetreatOrderSize) {
        refuseState("retreat order count exceeds units or remaining bytes");
    }
    std::vector<RetreatOrder> orders;
    orders.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        RetreatOrder order;
        order.unit = reader.readU64("retreat unit");
        order.owner = reader.readU64("retreat owner");
        order.origin.q = reader.readI32("retreat origin q");
        order.origin.r = reader.readI32("retreat origin r");
        order.destination.q = reader.readI32("retreat destination q");
        order.destination.r = reader.readI32("retreat destination r");
        order.threshold = reader.readU32("retreat threshold");
        order.status = reader.readU8("retreat status");
        if (!isValidOrder(*this, order, orders.empty() ? 0 : orders.back().unit)) {
            refuseState("retreat order is invalid or not canonical");
        }
        orders.push_back(order);
    }
    // Replaces the list only when every order has passed; until then the member stays empty from
    // the clear above.
    retreatOrders() = std::move(orders);
}

void SimulationState::writeRetreatBlock(CanonicalWriter& writer) const {
    if (!hasTacticalRetreat(gameplayRevision())) {
        return;
    }
    writer.writeU64(retreatOrders().size());
    // No sorting happens here: orders must already be held in ascending unit id to be readable
    // again.
    for (const RetreatOrder& order : retreatOrders()) {
        writer.writeU64(order.unit);
        writer.writeU64(order.owner);
        writer.writeI32(order.origin.q);
        writer.writeI32(order.origin.r);
        writer.writeI32(order.destination.q);
        writer.writeI32(order.destination.r);
        writer.writeU32(order.threshold);
        writer.writeU8(order.status);
    }
}

std::size_t retreatBlockSize(const SimulationState& state) {
    if (!hasTacticalRetreat(state.gameplayRevision())) {
        return 0;
    }
    return kListCountSize + state.retreatOrders().size() * kRetreatOrderSize;
}

} // namespace tavro
