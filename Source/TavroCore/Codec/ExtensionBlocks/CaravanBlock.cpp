/*
 * Loads, checks, writes and measures the supply caravans and camps of a simulation state in one
 * canonical byte form. Loading takes caravans first, because an empty camp is accepted only if a
 * routed caravan is bound for it, then camps, then the rules that need both lists, and stores the
 * result only after every check has passed. The checks consult explorers, settlements, polities,
 * arts, map and treasury ledger, so those must be in the state beforehand. Writer, size function
 * and reader share one field layout and one revision gate and have to change together.
 */
#include "Codec/StateBlocks/StateBlocks.h"
#include "Codec/StateRefusal.h"
#include "Codec/StateVersions.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Play/Movement/RouteStepCost.h"
#include "Rules/Arts.h"
#include "Rules/RuleFeatures.h"
#include "Rules/Supply.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace tavro {

namespace {

// Three 8-byte ids, two 4-byte coordinates, a 2-byte cargo and a 1-byte phase make 35; a camp's 8
// + 4 + 4 + 2 make 18. Both must follow any change to the stored fields.
constexpr std::uint64_t kCaravanRecordSize = 35;
constexpr std::uint64_t kCampRecordSize = 18;
// Purchase tallies stop here, at half the 64-bit range, which leaves headroom for adding one more
// purchase without wrapping.
constexpr std::uint64_t kPurchaseTallyCap = 0x7FFFFFFFFFFFFFFFull;

// Land a caravan or camp may stand on: the terrain a land mover may enter.
bool isPassableLand(const SimulationState& state, HexCoord hex) {
    return isPassableTerrain(state.worldMap(), state.climate(), hex, MovementDomain::Land,
                             state.gameplayRevision());
}

// Two single-byte reads, low byte first: 258 is stored as 2 then 1 and comes back as 2 | (1 << 8).
// Separate statements fix the order of the reads.
std::uint16_t readSplitU16(CanonicalReader& reader, std::string_view label) {
    const std::uint16_t low = reader.readU8(label);
    const std::uint16_t high = reader.readU8(label);
    return static_cast<std::uint16_t>(low | (high << 8));
}

void writeSplitU16(CanonicalWriter& writer, std::uint16_t value) {
    writer.writeU8(static_cast<std::uint8_t>(value & 0xFF));
    writer.writeU8(static_cast<std::uint8_t>(value >> 8));
}

// Upper bound of one camp per polity per tile. The division tests for overflow before multiplying,
// and a product that would not fit becomes UINT64_MAX; with no polities the bound is 0.
std::uint64_t mostCamps(const SimulationState& state) {
    const std::uint64_t polities = state.polities().size();
    const std::uint64_t tiles = state.worldMap().tileCount();
    return polities != 0 && tiles > UINT64_MAX / polities ? UINT64_MAX : polities * tiles;
}

SupplyCaravan readCaravan(CanonicalReader& reader) {
    SupplyCaravan caravan;
    caravan.caravan = reader.readU64("caravan explorer");
    caravan.ownerPolity = reader.readU64("caravan owner");
    caravan.sourceSettlement = reader.readU64("caravan source");
    caravan.destination.q = reader.readI32("caravan destination q");
    caravan.destination.r = reader.readI32("caravan destination r");
    caravan.cargo = readSplitU16(reader, "caravan cargo");
    caravan.phase = reader.readU8("caravan phase");
    return caravan;
}

// Judges one record against the state and the id before it. Ids must rise strictly, which rules
// out duplicates and, since the first caravan is compared with 0, an id of 0. Later lines use the
// explorer directly, so refuseState must not return.
void checkCaravan(const SimulationState& state, const SupplyCaravan& caravan, EntityId previous) {
    const GameplayRevision revision = state.gameplayRevision();
    const Explorer* explorer =
        caravan.caravan > previous ? findExplorer(state.explorers(), caravan.caravan) : nullptr;
    // The null test has to come first, as the other terms read the explorer. Revisions without
    // supply routes accept only a cargo of 0.
    const bool identityValid =
        explorer != nullptr && explorer->ownerPolity == caravan.ownerPolity && explorer->band == 0 &&
        explorer->currentMovement == 0 && caravan.cargo <= kCaravanCargoCapacity &&
        caravan.phase <= static_cast<std::uint8_t>(CaravanPhase::Returning) &&
        (hasSupplyRoutes(revision) || caravan.cargo == 0) &&
        state.hasMasteredArt(caravan.ownerPolity, kWeavingArt) && isPassableLand(state, explorer->location);
    if (!identityValid) {
        refuseState("supply caravan identity, cargo, movement or terrain is invalid");
    }
    if (caravan.phase == static_cast<std::uint8_t>(CaravanPhase::Idle)) {
        // An idle caravan has one stored form, with source 0 and destination (0, 0), so equal
        // states give equal bytes. Its cargo is not restricted here and may be nonzero.
        if (caravan.sourceSettlement != 0 || caravan.destination != HexCoord{0, 0}) {
            refuseState("idle caravan has a route");
        }
        return;
    }
    const Settlement* source = caravan.sourceSettlement != 0
                                   ? findSettlement(state.settlements(), caravan.sourceSettlement)
                                   : nullptr;
    if (source == nullptr || source->location == caravan.destination ||
        !state.isHexDiscovered(caravan.ownerPolity, caravan.destination) ||
        !isPassableLand(state, caravan.destination)) {
        refuseState("supply caravan route is invalid");
    }
    // Without supply routes cargo is always 0, so the rules below would refuse any outbound
    // caravan that had left its source.
    if (!hasSupplyRoutes(revision)) {
        return;
    }
    const bool outbound = caravan.phase == static_cast<std::uint8_t>(CaravanPhase::Outbound);
    const bool atSource = explorer->location == source->location;
    // A source now held by another polity is tolerated in one case: the caravan is outbound,
    // loaded and already away from it. Returning, empty or still standing there, it is refused.
    if (source->ownerPolity != caravan.ownerPolity && !(outbound && caravan.cargo != 0 && !atSource)) {
        refuseState("lost source cannot support a return or empty route");
    }
    if (outbound && caravan.cargo == 0 && !atSource) {
        refuseState("empty outbound caravan must be at its source");
    }
}

SupplyCamp readCamp(CanonicalReader& reader) {
    SupplyCamp camp;
    camp.ownerPolity = reader.readU64("camp owner");
    camp.location.q = reader.readI32("camp q");
    camp.location.r = reader.readI32("camp r");
    camp.stock = readSplitU16(reader, "camp stock");
    return camp;
}

// Orders camps by owner, then r, then q, although q is stored first. For one owner, q 5 r 1
// therefore comes before q 0 r 2.
auto campOrderKey(const SupplyCamp& camp) {
    return std::tuple{camp.ownerPolity, camp.location.r, camp.location.q};
}

using CampKey = decltype(campOrderKey(SupplyCamp{}));

CampKey campKeyOf(EntityId owner, HexCoord hex) {
    return {owner, hex.r, hex.q};
}

// The camps the routed caravans are bound for, in camp order.
std::set<CampKey> routedDestinations(const std::vector<SupplyCaravan>& caravans) {
    // The owner is part of the key, so a caravan bound for a hex does not vouch for another
    // polity's camp there.
    std::set<CampKey> destinations;
    for (const SupplyCaravan& caravan : caravans) {
        if (caravan.phase != static_cast<std::uint8_t>(CaravanPhase::Idle)) {
            destinations.insert(campKeyOf(caravan.ownerPolity, caravan.destination));
        }
    }
    return destinations;
}

// The camp list is held in camp order, so a camp is found by binary search.
bool hasCampAt(const std::vector<SupplyCamp>& camps, const CampKey& key) {
    // The search is valid only because checkCamp has already enforced strictly rising keys on this
    // list.
    const auto it =
        std::lower_bound(camps.begin(), camps.end(), key, [](const SupplyCamp& camp, const CampKey& wanted) {
            return campOrderKey(camp) < wanted;
        });
    return it != camps.end() && campOrderKey(*it) == key;
}

void checkCamp(const SimulationState& state, const SupplyCamp& camp, const SupplyCamp* previous,
               const std::set<CampKey>& routed) {
    // Strictly rising keys allow an owner one camp per hex, while different owners may each have
    // one on the same hex.
    const bool valid =
        (previous == nullptr || campOrderKey(camp) > campOrderKey(*previous)) &&
        camp.stock <= kSupplyCampCapacity && (hasSupplyRoutes(state.gameplayRevision()) || camp.stock == 0) &&
        state.hasMasteredArt(camp.ownerPolity, kWeavingArt) &&
        state.isHexDiscovered(camp.ownerPolity, camp.location) && isPassableLand(state, camp.location);
    if (!valid) {
        refuseState("supply camp is invalid or noncanonical");
    }
    // A camp without stock is kept only as the target of a route; otherwise the same situation
    // could be stored with or without it.
    if (camp.stock == 0 && routed.count(campOrderKey(camp)) == 0) {
        refuseState("empty unreferenced supply camp");
    }
}

struct ProvisionTally {
    std::uint64_t stored = 0;
    std::uint64_t purchased = 0;
};

// Provisions in caravans and camps can only have been bought with gold the ledger recorded.
void checkProvisionsPaidFor(const SimulationState& state, const std::vector<SupplyCaravan>& caravans,
                            const std::vector<SupplyCamp>& camps) {
    // Only owners of caravans or camps get an entry, so ledger lines of other polities are skipped
    // below.
    std::map<EntityId, ProvisionTally> tallies;
    for (const SupplyCaravan& caravan : caravans) {
        tallies[caravan.ownerPolity].stored += caravan.cargo;
    }
    for (const SupplyCamp& camp : camps) {
        tallies[camp.ownerPolity].stored += camp.stock;
    }
    for (const TreasuryLedgerLine& line : state.treasuryLedger()) {
        if (line.kind != static_cast<std::uint8_t>(TreasuryLedgerKind::ForwardProvisions)) {
            continue;
        }
        const auto it = tallies.find(line.polity);
        if (it != tallies.end() && it->second.purchased < kPurchaseTallyCap) {
            // Gold is clamped before the multiplication to bound the product whatever amount the
            // ledger line holds, and the running sum then sticks at the cap.
            const std::uint64_t bought =
                std::min(line.goldAmount, kMostGoldPerProvisionPurchase) * kProvisionsPerGold;
            it->second.purchased = std::min(kPurchaseTallyCap, it->second.purchased + bought);
        }
    }
    for (const Polity& polity : state.polities()) {
        const auto it = tallies.find(polity.id);
        // Purchases are only an upper limit: holding less than was bought passes, and so does
        // holding exactly as much.
        if (it != tallies.end() && it->second.stored > it->second.purchased) {
            refuseState("stored provisions exceed recorded purchases");
        }
    }
}

} // namespace

void SimulationState::readCaravanBlock(CanonicalReader& reader) {
    // Cleared before the revision test, so a state without caravans ends with empty lists and no
    // bytes consumed.
    supplyCaravans().clear();
    supplyCamps().clear();
    if (!hasSupplyCaravans(gameplayRevision())) {
        return;
    }

    const std::uint64_t caravanCount = reader.readU64("supply caravan count");
    // Checked before reserving, so a false count cannot force a huge allocation. Dividing avoids
    // overflow: with 80 bytes left, 80 / 35 admits at most 2 caravans.
    if (caravanCount > explorers().size() || caravanCount > reader.remaining() / kCaravanRecordSize) {
        refuseState("supply caravan count exceeds explorers or bytes");
    }
    std::vector<SupplyCaravan> caravans;
    caravans.reserve(caravanCount);
    std::map<EntityId, std::size_t> caravansOfOwner;
    for (std::uint64_t i = 0; i < caravanCount; ++i) {
        const SupplyCaravan caravan = readCaravan(reader);
        checkCaravan(*this, caravan, caravans.empty() ? 0 : caravans.back().caravan);
        caravans.push_back(caravan);
        // The per-polity limit applies only where supply routes exist; the count is raised first,
        // so reaching the limit exactly is accepted.
        if (hasSupplyRoutes(gameplayRevision()) &&
            ++caravansOfOwner[caravan.ownerPolity] > kMostCaravansPerPolity) {
            refuseState("too many caravans for a polity");
        }
    }

    const std::uint64_t campCount = reader.readU64("supply camp count");
    if (campCount > mostCamps(*this) || campCount > reader.remaining() / kCampRecordSize) {
        refuseState("supply camp count exceeds map or bytes");
    }
    std::vector<SupplyCamp> camps;
    camps.reserve(campCount);
    const std::set<CampKey> routed = routedDestinations(caravans);
    for (std::uint64_t i = 0; i < campCount; ++i) {
        const SupplyCamp camp = readCamp(reader);
        checkCamp(*this, camp, camps.empty() ? nullptr : &camps.back(), routed);
        camps.push_back(camp);
    }

    // Completes the link from the other side: every routed caravan needs a camp of its own polity
    // at its destination, with or without stock.
    for (const SupplyCaravan& caravan : caravans) {
        if (caravan.phase != static_cast<std::uint8_t>(CaravanPhase::Idle) &&
            !hasCampAt(camps, campKeyOf(caravan.ownerPolity, caravan.destination))) {
            refuseState("caravan route has no matching camp");
        }
    }
    if (hasSupplyRoutes(gameplayRevision())) {
        checkProvisionsPaidFor(*this, caravans, camps);
    }

    // The state receives the lists only here, so a refusal part-way never leaves half of them in
    // it.
    supplyCaravans() = std::move(caravans);
    supplyCamps() = std::move(camps);
}

void SimulationState::writeCaravanBlock(CanonicalWriter& writer) const {
    if (!hasSupplyCaravans(gameplayRevision())) {
        return;
    }
    writer.writeU64(supplyCaravans().size());
    // Records go out in the order held, without sorting. The lists must already be in ascending
    // caravan id and camp key order or the reader will refuse the result.
    for (const SupplyCaravan& caravan : supplyCaravans()) {
        writer.writeU64(caravan.caravan);
        writer.writeU64(caravan.ownerPolity);
        writer.writeU64(caravan.sourceSettlement);
        writer.writeI32(caravan.destination.q);
        writer.writeI32(caravan.destination.r);
        writeSplitU16(writer, caravan.cargo);
        writer.writeU8(caravan.phase);
    }
    writer.writeU64(supplyCamps().size());
    for (const SupplyCamp& camp : supplyCamps()) {
        writer.writeU64(camp.ownerPolity);
        writer.writeI32(camp.location.q);
        writer.writeI32(camp.location.r);
        writeSplitU16(writer, camp.stock);
    }
}

std::size_t caravanBlockSize(const SimulationState& state) {
    if (!hasSupplyCaravans(state.gameplayRevision())) {
        return 0;
    }
    // Must equal what writeCaravanBlock emits: 3 caravans and 2 camps take 3 * 35 + 2 * 18 = 141
    // bytes besides the two counts.
    return 2 * kListCountSize + state.supplyCaravans().size() * kCaravanRecordSize +
           state.supplyCamps().size() * kCampRecordSize;
}

} // namespace tavro
