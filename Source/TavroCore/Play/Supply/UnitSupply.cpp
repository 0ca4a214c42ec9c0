/*
 * Finds how well units are supplied by searching rings of tiles outward from each unit, first for
 * a settlement's anchor and then, for a cut-off land unit under the supply-route rules, for a
 * stocked camp. settlementSupplyOf judges one unit by settlements alone, and politySupplyRecords
 * runs it over a polity's units in order while their camp draws share one copy of the stock. The
 * SimulationState methods either reuse a whole-polity result kept under its inputs or search for a
 * single unit. Both ways must give the same record, so the order of units and of camps matters.
 */
#include "Play/Supply/SupplyAsks.h"
#include "Play/Supply/SupplyInputs.h"
#include "Play/Supply/SupplyView.h"

#include "Rules/RuleFeatures.h"
#include "Rules/Supply.h"
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {
namespace {

// The binary search needs the isolations sorted by ascending unit id. A unit without a record has
// been isolated for 0 turns.
std::uint8_t turnsIsolatedOf(const std::vector<IsolationRecord>& isolations, EntityId unit) {
    const auto at = std::lower_bound(isolations.begin(), isolations.end(), unit,
                                     [](const IsolationRecord& r, EntityId id) { return r.unit < id; });
    return at != isolations.end() && at->unit == unit ? at->turnsIsolated : 0;
}

// The full range is inclusive: with a fullRange of 3, distance 3 is Supplied and distance 4 is
// Strained. Nothing here tests the outer limit, so the caller must end its search there. The
// distance is stored in eight bits, so the ranges must stay below 256.
void supplyAt(UnitSupplyRecord& record, std::uint32_t distance, std::uint32_t fullRange) {
    const bool supplied = distance <= fullRange;
    record.distance = static_cast<std::uint8_t>(distance);
    record.status = static_cast<std::uint8_t>(supplied ? SupplyStatus::Supplied : SupplyStatus::Strained);
    record.reason = static_cast<std::uint8_t>(supplied ? SupplyReason::WithinFullRange
                                                       : SupplyReason::WithinStrainedRange);
}

// Distance and source are overwritten along with the status, so the record never names a
// settlement that does not supply the unit.
void cutOff(UnitSupplyRecord& record, SupplyReason reason) {
    record.status = static_cast<std::uint8_t>(SupplyStatus::CutOff);
    record.reason = static_cast<std::uint8_t>(reason);
    record.distance = kNoSupplyDistance;
    record.sourceSettlement = 0;
}

// A cut-off land unit draws one provision from the first stocked camp of its polity in the nearest ring.
void drawFromCamp(const SupplyView& view, const Unit& unit, RingSearch& search,
                  std::vector<SupplyCamp>& camps, UnitSupplyRecord& record) {
    // The same search object has just served the settlement search, so it must be restarted at
    // this unit.
    search.start(unit.location);
    while (true) {
        // Rings are the outer loop and camps the inner one, so a nearer camp wins wherever it
        // stands in the list. Within one ring the first listed camp with stock wins.
        for (SupplyCamp& camp : camps) {
            if (camp.ownerPolity != view.polity() || camp.stock == 0) {
                continue;
            }
            if (!search.inCurrentRing(camp.location)) {
                continue;
            }
            record.campSupplied = 1;
            record.campLocation = camp.location;
            // The record shows the stock before this draw: a camp holding 3 is reported as 3 and
            // leaves 2 for the next unit.
            record.campStock = camp.stock;
            supplyAt(record, search.ringNumber(), kCampFullSupplyRange);
            camp.stock = static_cast<std::uint16_t>(camp.stock - 1);
            return;
        }
        // The last ring has been looked at by now, so the limit is tested before advancing. On
        // giving up, the record stays cut off as the caller passed it in.
        if (search.ringNumber() == kCampMostSupplyRange ||
            !search.advance(
                [&](HexCoord hex, std::uint64_t index) { return view.campSearchMayEnter(hex, index); })) {
            return;
        }
    }
}

} // namespace

// Judges the unit by settlements only and leaves the camp fields at their defaults. The two early
// returns set just a reason, so status and distance also keep their defaults there. The search is
// restarted here, which lets one object serve many units in turn.
UnitSupplyRecord settlementSupplyOf(const SupplyView& view, const Unit& unit, RingSearch& search) {
    UnitSupplyRecord record;
    record.unit = unit.id;
    record.domain = unitKindMovementDomain(unit.kind);
    record.isolatedTurns = turnsIsolatedOf(view.state().isolations(), unit.id);
    const MovementDomain domain = static_cast<MovementDomain>(record.domain);
    if (!view.hasSettlement()) {
        record.reason = static_cast<std::uint8_t>(SupplyReason::NoSettlement);
        return record;
    }
    if (!view.hasAnchors(domain)) {
        record.reason = static_cast<std::uint8_t>(SupplyReason::NoAnchorForDomain);
        return record;
    }
    const bool naval = domain == MovementDomain::Naval;
    const std::uint32_t mostRange = naval ? kNavalMostSupplyRange : kLandMostSupplyRange;
    const std::uint32_t fullRange = naval ? kNavalFullSupplyRange : kLandFullSupplyRange;
    search.start(unit.location);
    while (true) {
        // Id 0 means no settlement. The lowest id in the ring wins, so anchors of settlements 7
        // and 4 at the same distance give 4 whatever the order of the ring's entries.
        EntityId source = 0;
        for (const auto& entry : search.ring()) {
            const EntityId settlement = view.anchorSettlementAt(entry.second, domain);
            if (settlement != 0 && (source == 0 || settlement < source)) {
                source = settlement;
            }
        }
        if (source != 0) {
            record.sourceSettlement = source;
            supplyAt(record, search.ringNumber(), fullRange);
            return record;
        }
        if (search.ringNumber() == mostRange || !search.advance([&](HexCoord hex, std::uint64_t index) {
                return view.settlementSearchMayEnter(hex, index, domain);
            })) {
            cutOff(record, SupplyReason::NoSourceInRange);
            return record;
        }
    }
}

// Records follow the order of state.units(). Evaluation stops after the unit named by through,
// whose record is then the last. If through matches none of the polity's units, all of them are
// evaluated.
std::vector<UnitSupplyRecord> politySupplyRecords(const SupplyView& view, RingSearch& search,
                                                  EntityId through) {
    const SimulationState& state = view.state();
    const bool camps = hasSupplyRoutes(state.gameplayRevision());
    // Stock drawn here belongs to this evaluation only.
    std::vector<SupplyCamp> campCopy = camps ? state.supplyCamps() : std::vector<SupplyCamp>{};
    std::vector<UnitSupplyRecord> records;
    for (const Unit& unit : state.units()) {
        if (unit.ownerPolity != view.polity()) {
            continue;
        }
        UnitSupplyRecord record = settlementSupplyOf(view, unit, search);
        // Earlier units draw first: with one camp in reach holding a stock of 1, the first cut-off
        // land unit is supplied and the second stays cut off.
        if (camps && record.status == static_cast<std::uint8_t>(SupplyStatus::CutOff) &&
            record.domain == static_cast<std::uint8_t>(MovementDomain::Land)) {
            drawFromCamp(view, unit, search, campCopy, record);
        }
        records.push_back(record);
        if (unit.id == through) {
            break;
        }
    }
    return records;
}

// Leaves camps out of account. An unknown unit gets a default record carrying only its id.
UnitSupplyRecord SimulationState::unitSupplyRecord(EntityId unitId) const {
    const Unit* unit = findUnit(units(), unitId);
    if (unit == nullptr) {
        UnitSupplyRecord record;
        record.unit = unitId;
        return record;
    }
    const SupplyView view(*this, unit->ownerPolity);
    RingSearch search(worldMap());
    return settlementSupplyOf(view, *unit, search);
}

std::shared_ptr<const KeptSupplyRecords> SimulationState::keptSupplyRecords(EntityId polity) const {
    return keptSupplyRecords(supplyInputsOf(*this, polity));
}

// Holds at most one result per polity, and changed inputs replace it. Callers share ownership, so
// a result they still hold outlives its replacement here.
std::shared_ptr<const KeptSupplyRecords> SimulationState::keptSupplyRecords(SupplyInputs inputs,
                                                                            RouteContext* terrain) const {
    const EntityId polity = inputs.polity;
    // The iterator is used again after the evaluation, so nothing in between may add to or remove
    // from keptSupply_.
    const auto same = std::find_if(keptSupply_.begin(), keptSupply_.end(),
                                   [&](const auto& kept) { return kept->inputs.polity == polity; });
    if (same != keptSupply_.end() && (*same)->inputs == inputs) {
        return *same;
    }
    const SupplyView view(*this, polity, terrain);
    RingSearch search(worldMap());
    auto kept = std::make_shared<const KeptSupplyRecords>(
        KeptSupplyRecords{std::move(inputs), politySupplyRecords(view, search)});
    if (same != keptSupply_.end()) {
        *same = kept;
    } else {
        keptSupply_.push_back(kept);
    }
    return kept;
}

std::vector<UnitSupplyRecord> SimulationState::unitSupplyStatus(EntityId polity) const {
    return keptSupplyRecords(polity)->records;
}

// Without the supply-route rules no camp is ever drawn on, so the settlement-only record is
// already complete.
UnitSupplyRecord SimulationState::supplyRecordOfUnit(EntityId unitId) const {
    const Unit* unit = findUnit(units(), unitId);
    if (unit == nullptr || !hasSupplyRoutes(gameplayRevision())) {
        return unitSupplyRecord(unitId);
    }
    return keptRecordOfUnit(keptSupplyRecords(unit->ownerPolity), unitId);
}

// A unit absent from the kept records falls back to its own settlement search.
UnitSupplyRecord SimulationState::keptRecordOfUnit(const std::shared_ptr<const KeptSupplyRecords>& kept,
                                                   EntityId unitId) const {
    for (const UnitSupplyRecord& record : kept->records) {
        if (record.unit == unitId) {
            return record;
        }
    }
    return unitSupplyRecord(unitId);
}

UnitSupplyRecord SimulationState::supplyRecordOfOneUnit(EntityId unitId, RouteContext* terrain) const {
    SupplyAsks asks(terrain);
    return supplyRecordOfOneUnit(unitId, asks);
}

// Tries the cheapest way first: a kept result, then the whole polity if the map is large beside
// the searches, then this unit's own search, and last the polity's units up to this one. The asks
// object carries the view and the search from one call to the next.
UnitSupplyRecord SimulationState::supplyRecordOfOneUnit(EntityId unitId, SupplyAsks& asks) const {
    const Unit* unit = findUnit(units(), unitId);
    if (unit == nullptr || !hasSupplyRoutes(gameplayRevision())) {
        return unitSupplyRecord(unitId);
    }
    const EntityId polity = unit->ownerPolity;
    SupplyInputs now = supplyInputsOf(*this, polity);
    const KnownTileSet* known = findKnownTileSet(polityKnowledge(), polity);
    // The view is dropped as soon as the inputs, the state or the known tile set it was laid out
    // for differ, or later asks would read an outdated map.
    if (!asks.inputs || *asks.inputs != now || asks.state != this || asks.known != known) {
        asks.inputs = std::move(now);
        asks.state = this;
        asks.known = known;
        asks.view.reset();
    }
    // From here on the inputs are read from asks, since now may have been moved from.
    const SupplyInputs& inputs = *asks.inputs;
    const auto kept = std::find_if(keptSupply_.begin(), keptSupply_.end(),
                                   [&](const auto& entry) { return entry->inputs == inputs; });
    if (kept != keptSupply_.end()) {
        return keptRecordOfUnit(*kept, unitId);
    }
    // Laying out the view costs the whole map, the searches only the units' surroundings: where the map
    // outweighs them the polity is evaluated whole and kept, as the next ask may find nothing changed.
    const std::uint64_t searchedTiles =
        static_cast<std::uint64_t>(std::count_if(units().begin(), units().end(),
                                                 [&](const Unit& u) { return u.ownerPolity == polity; })) *
        WorldMap::tileCountFor(kNavalMostSupplyRange);
    // With 4 units and 100 tiles for each search the sum is 400, so a map of 1000 tiles is
    // evaluated whole and one of 300 is not.
    if (worldMap().tileCount() > searchedTiles) {
        return keptRecordOfUnit(keptSupplyRecords(inputs, asks.terrain), unitId);
    }
    // Only a cut-off land unit's camp draw depends on other units, and only on those before it; any other
    // unit's record is its own search, so orders given one unit after another need not search the whole
    // polity each time.
    if (!asks.view) {
        asks.view.emplace(*this, polity, asks.terrain);
    }
    if (!asks.search) {
        asks.search.emplace(worldMap());
    }
    const SupplyView& view = *asks.view;
    RingSearch& search = *asks.search;
    const UnitSupplyRecord own = settlementSupplyOf(view, *unit, search);
    if (own.status != static_cast<std::uint8_t>(SupplyStatus::CutOff) ||
        own.domain != static_cast<std::uint8_t>(MovementDomain::Land)) {
        return own;
    }
    // No ring finds a camp nearer than its hex distance, and the draws of the units before only lower stock.
    const HexCoord at = unit->location;
    // This tests the undrawn stock, so it can only rule a camp out. When one remains, the earlier
    // units' draws have to be replayed to know what is left.
    if (std::none_of(supplyCamps().begin(), supplyCamps().end(), [&](const SupplyCamp& camp) {
            return camp.ownerPolity == polity && camp.stock > 0 &&
                   hexDistance(camp.location, at) <= kCampMostSupplyRange;
        })) {
        return own;
    }
    // The unit was found above and belongs to this polity, so the evaluation stops right after its
    // record and back() is that record.
    return politySupplyRecords(view, search, unitId).back();
}

// A hex off the map has no index and is impassable.
bool SimulationState::isCampSupplyPassable(EntityId polity, HexCoord hex) const {
    const std::optional<std::uint64_t> index = worldMap().tileIndex(hex);
    return index && SupplyView(*this, polity).campSearchMayEnter(hex, *index);
}

} // namespace tavro
