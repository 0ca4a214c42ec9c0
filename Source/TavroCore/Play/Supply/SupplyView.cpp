/*
 * Lays out what one polity's supply searches need to know of each tile, and sets up the ring
 * search that walks over those tiles. The view packs foreign presence and anchors into one byte
 * per tile, so most questions are a single array read, and the sorted anchor lists are searched
 * when a mark says there is something to find. A ring search must be started on a hex before it is
 * advanced; numbered stamps let the next start forget the last search without clearing its arrays.
 */
#include "Play/Supply/SupplyView.h"

#include "Play/Movement/RouteStepCost.h"
#include "Play/Supply/SupplyRules.h"
#include "Rules/RuleFeatures.h"
#include "Rules/Supply.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <limits>

namespace tavro {
namespace {

using AnchorIndex = std::vector<std::pair<std::uint64_t, EntityId>>;

// Anchors off the map are dropped. Two settlements beside the same ocean tile keep an entry each:
// (40, 7) and (40, 3) are sorted so that 3 comes first.
AnchorIndex indexAnchors(const WorldMap& map, const std::vector<SupplyAnchor>& anchors) {
    AnchorIndex index;
    index.reserve(anchors.size());
    for (const SupplyAnchor& anchor : anchors) {
        if (const std::optional<std::uint64_t> at = map.tileIndex(anchor.hex)) {
            index.emplace_back(*at, anchor.settlement);
        }
    }
    // Sorted by tile, then id, so the first entry of a tile carries its smallest settlement id.
    std::sort(index.begin(), index.end());
    return index;
}

// Marks are joined by OR, since a tile can carry several: a foreign unit (1) in a foreign
// settlement (2) gives 3. A hex off the map is passed over.
void markTile(const WorldMap& map, std::vector<std::uint8_t>& marks, HexCoord hex, std::uint8_t mark) {
    if (const std::optional<std::uint64_t> at = map.tileIndex(hex)) {
        marks[*at] |= mark;
    }
}

void markAnchors(std::vector<std::uint8_t>& marks, const AnchorIndex& anchors, std::uint8_t mark) {
    for (const auto& anchor : anchors) {
        marks[anchor.first] |= mark;
    }
}

} // namespace

// Keeps the state, its known tiles and a lent context by address, so all of them must outlive the
// view.
SupplyView::SupplyView(const SimulationState& state, EntityId polity, RouteContext* terrain)
    : state_(&state), polity_(polity), revision_(state.gameplayRevision()), sight_(state, polity),
      terrain_(terrain) {
    const WorldMap& map = state.worldMap();
    const std::size_t tiles = static_cast<std::size_t>(map.tileCount());
    marks_.assign(tiles, 0);
    // With a lent context the two passage tables stay empty, which holds because passable tests
    // for the context before it would index them.
    if (terrain_ == nullptr) {
        landPassage_.assign(tiles, 0);
        navalPassage_.assign(tiles, 0);
    }

    known_ = findKnownTileSet(state.polityKnowledge(), polity);
    for (const Settlement& settlement : state.settlements()) {
        if (settlement.ownerPolity != polity) {
            markTile(map, marks_, settlement.location, kForeignSettlement);
        }
    }
    for (const Unit& unit : state.units()) {
        if (unit.ownerPolity != polity) {
            markTile(map, marks_, unit.location, kForeignUnit);
        }
    }

    const SupplyAnchors land = supplyAnchors(map, state.settlements(), polity, false);
    hasSettlement_ = land.hasSettlement;
    landAnchors_ = indexAnchors(map, land.anchors);
    navalAnchors_ = indexAnchors(map, supplyAnchors(map, state.settlements(), polity, true).anchors);
    markAnchors(marks_, landAnchors_, kLandAnchor);
    markAnchors(marks_, navalAnchors_, kNavalAnchor);
}

// Called when the table still holds 0 for the tile. The answer is stored as 2 or 1, so that a
// closed tile is not mistaken for one not yet asked about. It writes mutable tables from a const
// method, so one view must not be asked from two threads at once.
bool SupplyView::lookUpPassage(HexCoord hex, std::uint64_t index, MovementDomain domain) const {
    const bool open = isPassableTerrain(state_->worldMap(), state_->climate(), hex, domain, revision_);
    (domain == MovementDomain::Naval ? navalPassage_ : landPassage_)[index] = open ? 2 : 1;
    return open;
}

bool SupplyView::hasAnchors(MovementDomain domain) const {
    return !(domain == MovementDomain::Naval ? navalAnchors_ : landAnchors_).empty();
}

// The pair with id 0 sorts ahead of the tile's real entries, so the search lands on its smallest
// id. With (40, 3) and (40, 7) stored, tile 40 gives 3, while tile 41 finds no entry of its own
// and gives 0.
EntityId SupplyView::anchorOnTile(std::uint64_t index, bool naval) const {
    const AnchorIndex& anchors = naval ? navalAnchors_ : landAnchors_;
    const auto at =
        std::lower_bound(anchors.begin(), anchors.end(), std::pair<std::uint64_t, EntityId>{index, 0});
    return at != anchors.end() && at->first == index ? at->second : 0;
}

RingSearch::RingSearch(const WorldMap& map)
    : radius_(map.radius()), stamp_(static_cast<std::size_t>(map.tileCount()), 0),
      ringOf_(static_cast<std::size_t>(map.tileCount()), 0) {
    const std::int32_t radius = map.radius();
    rows_.reserve(static_cast<std::size_t>(2 * radius + 1));
    // Canonical order runs row after row, so each row starts where the one before it ends.
    std::int64_t start = 0;
    // For radius 2, row -2 runs from q 0 to 2 and starts at 0, row -1 runs from -1 to 2 and starts
    // at 3, and row 0 runs from -2 to 2 and starts at 7.
    for (std::int32_t r = -radius; r <= radius; ++r) {
        const std::int32_t firstQ = std::max(-radius, -radius - r);
        const std::int32_t lastQ = std::min(radius, radius - r);
        rows_.push_back({start, firstQ, lastQ});
        start += lastQ - firstQ + 1;
    }
}

void RingSearch::start(HexCoord hex) {
    // A new generation makes all earlier stamps stale at once. When the counter is full the stamps
    // are wiped first, or old ones would match again after it starts over.
    if (generation_ == std::numeric_limits<std::uint32_t>::max()) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        generation_ = 0;
    }
    ++generation_;
    ringNumber_ = 0;
    ring_.clear();
    const std::optional<std::uint64_t> at = tileIndexOf(hex);
    if (!at) {
        // A start off the map leaves the ring empty, so the next advance finds nothing and returns
        // false.
        return;
    }
    mark(*at);
    ringOf_[*at] = 0;
    ring_.emplace_back(hex, *at);
}

bool RingSearch::inCurrentRing(std::uint64_t index) const {
    // The visited test is needed because ringOf_ still holds values from earlier searches. It
    // stores the low eight bits, so the ring number is cut the same way: ring 300 is kept and
    // compared as 44.
    return index < stamp_.size() && visited(index) && ringOf_[index] == (ringNumber_ & 0xFF);
}

} // namespace tavro
