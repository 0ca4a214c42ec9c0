#pragma once

#include "Foundation/EntityId.h"
#include "Play/Movement/RouteContext.h"
#include "Play/Visibility/PolitySight.h"
#include "Rules/MatchRules.h"
#include "Rules/RuleFeatures.h"
#include "Rules/UnitKinds.h"
#include "State/EntityRecords.h"
#include "State/SupplyRecords.h"
#include "World/HexCoord.h"
#include "World/KnownTileSet.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tavro {

class SimulationState;
class WorldMap;

// What a polity's supply searches ask of each tile, gathered once for all its units: what it has
// discovered and sees now, where foreign forces and cities stand, and where its supply starts. A caller
// that lays out several views over one unchanged world may lend its route context, whose terrain facts
// then answer each tile's passability once for all of them.
class SupplyView {
public:
    SupplyView(const SimulationState& state, EntityId polity, RouteContext* terrain = nullptr);

    const SimulationState& state() const { return *state_; }
    EntityId polity() const { return polity_; }

    // Whether a settlement supply search for the domain may take the tile into its next ring. Inline, with
    // the camp search's test: the ring searches ask them for every neighbour they look at.
    bool settlementSearchMayEnter(HexCoord hex, std::uint64_t index, MovementDomain domain) const {
        if (!discovered(index) || !passable(hex, index, domain)) {
            return false;
        }
        // Foreign cities were known landmarks until caravans came; from then on only a city in sight blocks.
        const std::uint8_t marks = marks_[index];
        const bool cityBlocks = (marks & kForeignSettlement) != 0 &&
                                (!hasSupplyRoutes(revision_) || sight_.isVisibleIndex(index));
        return !cityBlocks && !((marks & kForeignUnit) != 0 && sight_.isVisibleIndex(index));
    }
    // Whether a camp supply search may: discovered passable land with no foreign force or city seen on it.
    bool campSearchMayEnter(HexCoord hex, std::uint64_t index) const {
        if (!discovered(index) || !passable(hex, index, MovementDomain::Land)) {
            return false;
        }
        return !seesForeignPresence(index);
    }

    // Whether the polity sees a foreign force or city on the tile.
    bool seesForeignPresence(std::uint64_t index) const {
        return (marks_[index] & (kForeignUnit | kForeignSettlement)) != 0 && sight_.isVisibleIndex(index);
    }

    bool hasSettlement() const { return hasSettlement_; }
    bool hasAnchors(MovementDomain domain) const;
    // The smallest settlement id among the domain's anchors on the tile; 0 when none. Inline: a ring search
    // asks it for every tile it reaches, and most tiles hold no anchor.
    EntityId anchorSettlementAt(std::uint64_t index, MovementDomain domain) const {
        const bool naval = domain == MovementDomain::Naval;
        return (marks_[index] & (naval ? kNavalAnchor : kLandAnchor)) != 0 ? anchorOnTile(index, naval) : 0;
    }

private:
    static constexpr std::uint8_t kForeignUnit = 1;
    static constexpr std::uint8_t kForeignSettlement = 2;
    static constexpr std::uint8_t kLandAnchor = 4;
    static constexpr std::uint8_t kNavalAnchor = 8;

    bool passable(HexCoord hex, std::uint64_t index, MovementDomain domain) const {
        if (terrain_ != nullptr) {
            return passableByFacts(hex, index, domain);
        }
        const std::uint8_t known = (domain == MovementDomain::Naval ? navalPassage_ : landPassage_)[index];
        return known != 0 ? known == 2 : lookUpPassage(hex, index, domain);
    }
    bool lookUpPassage(HexCoord hex, std::uint64_t index, MovementDomain domain) const;
    // Facts and isPassableTerrain judge a tile alike: Ocean for ships; Land, and under terrain movement a
    // climate record and no mountains, for an army.
    bool passableByFacts(HexCoord hex, std::uint64_t index, MovementDomain domain) const {
        const TerrainFacts facts = terrain_->terrainAt(index, hex);
        if (domain == MovementDomain::Naval) {
            return facts.ocean;
        }
        return domain == MovementDomain::Land &&
               (hasTerrainMovement(revision_) ? facts.passableOnLand : facts.land);
    }
    EntityId anchorOnTile(std::uint64_t index, bool naval) const;
    bool discovered(std::uint64_t index) const { return known_ != nullptr && known_->containsIndex(index); }

    const SimulationState* state_;
    EntityId polity_;
    GameplayRevision revision_;
    bool hasSettlement_ = false;
    // The polity's discovered tiles, read in place: the state does not change while a view reads it.
    const KnownTileSet* known_ = nullptr;
    PolitySight sight_; // what the polity sees now, laid out once
    // Per tile: a foreign force, a foreign city, and the domains whose anchors stand there.
    std::vector<std::uint8_t> marks_;
    RouteContext* terrain_ = nullptr;
    // Without a lent context, each tile's passability per domain, looked up on first ask: 0 not yet,
    // 1 closed, 2 open.
    mutable std::vector<std::uint8_t> landPassage_;
    mutable std::vector<std::uint8_t> navalPassage_;
    // (tile index, smallest settlement id) sorted by tile.
    std::vector<std::pair<std::uint64_t, EntityId>> landAnchors_;
    std::vector<std::pair<std::uint64_t, EntityId>> navalAnchors_;
};

// Breadth-first rings out from one hex over a map, the visited tiles marked per search so that one
// scratch serves every unit of a step.
class RingSearch {
public:
    explicit RingSearch(const WorldMap& map);

    void start(HexCoord hex);
    std::uint32_t ringNumber() const { return ringNumber_; }
    const std::vector<std::pair<HexCoord, std::uint64_t>>& ring() const { return ring_; }
    // Whether the tile belongs to the ring the search stands at.
    bool inCurrentRing(std::uint64_t index) const;
    bool inCurrentRing(HexCoord hex) const {
        const std::optional<std::uint64_t> index = tileIndexOf(hex);
        return index && inCurrentRing(*index);
    }

    // The next ring: each hex's neighbours in the fixed order, on the map, not yet visited and admitted.
    // False when it is empty.
    template <typename Admit> bool advance(Admit&& admit) {
        next_.clear();
        for (const auto& [hex, index] : ring_) {
            for (const HexCoord offset : kNeighbourOffsets) {
                const HexCoord neighbour{hex.q + offset.q, hex.r + offset.r};
                const std::optional<std::uint64_t> at = tileIndexOf(neighbour);
                if (!at || visited(*at) || !admit(neighbour, *at)) {
                    continue;
                }
                mark(*at);
                next_.emplace_back(neighbour, *at);
            }
        }
        ring_.swap(next_);
        ++ringNumber_;
        for (const auto& entry : ring_) {
            ringOf_[entry.second] = static_cast<std::uint8_t>(ringNumber_ & 0xFF);
        }
        return !ring_.empty();
    }

private:
    // hexNeighbours' order, added in place: a ring only holds on-map tiles, far from the 32-bit edge.
    static constexpr std::array<HexCoord, 6> kNeighbourOffsets{
        {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}},
    };

    // A map row: its first tile's canonical index and its q range.
    struct Row {
        std::int64_t start;
        std::int32_t firstQ;
        std::int32_t lastQ;
    };

    // The map's canonical tile index, from a row table built once: a search asks it for every neighbour.
    std::optional<std::uint64_t> tileIndexOf(HexCoord hex) const {
        const std::int64_t row = std::int64_t{hex.r} + radius_;
        if (row < 0 || row >= static_cast<std::int64_t>(rows_.size())) {
            return std::nullopt;
        }
        const Row& at = rows_[static_cast<std::size_t>(row)];
        if (hex.q < at.firstQ || hex.q > at.lastQ) {
            return std::nullopt;
        }
        return static_cast<std::uint64_t>(at.start + (hex.q - at.firstQ));
    }
    bool visited(std::uint64_t index) const { return stamp_[index] == generation_; }
    void mark(std::uint64_t index) { stamp_[index] = generation_; }

    std::int64_t radius_;
    std::vector<Row> rows_;
    std::vector<std::uint32_t> stamp_;
    std::vector<std::uint8_t> ringOf_;
    std::uint32_t generation_ = 0;
    std::uint32_t ringNumber_ = 0;
    std::vector<std::pair<HexCoord, std::uint64_t>> ring_;
    std::vector<std::pair<HexCoord, std::uint64_t>> next_;
};

// The settlement supply of one unit of the view's polity.
UnitSupplyRecord settlementSupplyOf(const SupplyView& view, const Unit& unit, RingSearch& search);

// Every unit of the view's polity in unit order: settlement supply, and where caravans supply, camp
// supply for cut-off land units drawn from a copy of the camps. With a unit named, the records stop at it.
std::vector<UnitSupplyRecord> politySupplyRecords(const SupplyView& view, RingSearch& search,
                                                  EntityId through = 0);

} // namespace tavro
