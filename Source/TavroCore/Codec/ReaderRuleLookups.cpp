/*
 * Answers the rule questions that arise while decoded records are judged, using nothing but the
 * arguments passed in. Project, defense, difficulty and research questions are plain functions
 * over bytes, tables and masks. FarmClaims is built once from the whole settlement list, keeps
 * sorted copies of the tiles, and is then queried for one settlement at a time. tradeHistories
 * makes a single pass over the relations and returns vectors in the order of the polity list, so
 * its results belong to that list and order.
 */
#include "Codec/ReaderRuleLookups.h"

#include "Codec/StateVersions.h"

#include "Rules/SettlementProjects.h"
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"

#include <algorithm>

namespace tavro::state_codec {
namespace {

// Prerequisite arts of each art (index art - 1) as a mask, besides the era condition.
constexpr std::uint64_t bit(unsigned art) {
    // Art 1 is bit 0 and art 37 is bit 36. Art 0 would make the shift count wrap to a huge value,
    // which is undefined.
    return std::uint64_t{1} << (art - 1);
}
// Joined bits must all be mastered: the entry at index 24, for art 25, asks for both art 4 and art
// 18.
constexpr std::uint64_t kArtPrerequisites[37] = {
    0,
    bit(1),
    bit(1),
    bit(1),
    bit(1),
    bit(2),
    bit(1),
    bit(1),
    bit(3),
    bit(4),
    bit(4),
    bit(5),
    bit(11),
    bit(2),
    bit(14),
    bit(5),
    bit(7),
    bit(9),
    bit(12),
    bit(6),
    bit(8),
    bit(5),
    bit(13),
    bit(15),
    bit(4) | bit(18),
    bit(15),
    bit(9),
    bit(16),
    bit(17),
    bit(21),
    bit(19),
    bit(25),
    bit(23),
    bit(3),
    bit(28),
    bit(33) | bit(31),
    bit(26) | bit(20),
};

// Both ends of the range are included.
unsigned masteredAmong(const ResearchState& research, unsigned first, unsigned last) {
    unsigned count = 0;
    for (unsigned art = first; art <= last; ++art) {
        count += research.hasMastered(art) ? 1 : 0;
    }
    return count;
}

} // namespace

// Unit projects take their cost from the unit table; the switch is reached just for bytes without
// a unit row.
std::uint32_t projectCost(std::uint8_t project) {
    if (const UnitProjectRow* row = findUnitProjectRow(project)) {
        return row->cost;
    }
    switch (static_cast<SettlementProject>(project)) {
    case SettlementProject::Storehouse:
        return 18;
    case SettlementProject::Monument:
        return 40;
    case SettlementProject::Farm:
        return 14;
    case SettlementProject::Market:
        return 24;
    case SettlementProject::SupplyCaravan:
        return 16;
    default:
        return 0;
    }
}

// A unit project becomes storable together with its unit kind. An unknown byte is storable at no
// version.
bool projectStorableAtVersion(std::uint8_t project, std::uint32_t version) {
    if (const UnitProjectRow* row = findUnitProjectRow(project)) {
        return version >= unitKindMinStateVersion(row->unitKind);
    }
    switch (static_cast<SettlementProject>(project)) {
    case SettlementProject::Storehouse:
    case SettlementProject::Monument:
    case SettlementProject::Farm:
        return true;
    case SettlementProject::Market:
        return version >= kFirstVersionWithMarkets;
    case SettlementProject::SupplyCaravan:
        return version >= kFirstVersionWithSupplyCaravans;
    default:
        return false;
    }
}

bool isNavalUnitProject(std::uint8_t project) {
    const UnitProjectRow* row = findUnitProjectRow(project);
    return row && row->domain == static_cast<std::uint32_t>(MovementDomain::Naval);
}

// A neighbour without a surface counts as not ocean, so tiles at the map edge need no special
// case.
bool hasOceanNeighbour(const WorldMap& map, HexCoord location) {
    for (const HexCoord n : hexNeighbours(location)) {
        const auto surface = map.surfaceAt(n);
        if (surface && surface->terrainClass == kTerrainOcean) {
            return true;
        }
    }
    return false;
}

std::int64_t maximumDefense(std::uint32_t population) {
    // The division drops the remainder before 80 is added: population 79 gives 1 + 80 = 81.
    return std::int64_t{population} / 40 + 80;
}

// Multiplying before dividing keeps precision: 10 on Easy is 30 / 4 = 7, where dividing first
// would give 6. Results truncate toward zero.
std::int64_t difficultyScaledValue(std::int64_t value, std::uint8_t difficulty) {
    switch (static_cast<MatchDifficulty>(difficulty)) {
    case MatchDifficulty::Easy:
        return value * 3 / 4;
    case MatchDifficulty::Hard:
        return value * 5 / 4;
    case MatchDifficulty::Chill:
        return value / 2;
    default:
        return value;
    }
}

bool artSelectable(const ResearchState& research, std::uint8_t art) {
    // Art 1 is not selectable. The range test also keeps the table index below within its 37
    // entries.
    if (art < 2 || art > 37 || research.hasMastered(art)) {
        return false;
    }
    // Arts 14 to 25 open once six of arts 2 to 13 are mastered, whichever six they are.
    if (art >= 14 && art <= 25 && masteredAmong(research, 2, 13) < 6) {
        return false;
    }
    // The last group counts arts 14 to 25 alone; arts mastered from 2 to 13 do not help here.
    if (art >= 26 && masteredAmong(research, 14, 25) < 6) {
        return false;
    }
    const std::uint64_t prerequisites = kArtPrerequisites[art - 1];
    return (research.masteredArts & prerequisites) == prerequisites;
}

FarmClaims::FarmClaims(const std::vector<Settlement>& settlements) {
    for (const Settlement& s : settlements) {
        for (const HexCoord farm : s.farms) {
            farms_.push_back(farm.packed());
        }
        settlementTiles_.emplace_back(s.location.packed(), s.id);
    }
    // The lookups below use binary search, so both lists must stay sorted after construction.
    std::sort(farms_.begin(), farms_.end());
    std::sort(settlementTiles_.begin(), settlementTiles_.end());
}

bool FarmClaims::isFarm(HexCoord h) const {
    return std::binary_search(farms_.begin(), farms_.end(), h.packed());
}

bool FarmClaims::nearOtherSettlement(HexCoord h, EntityId self) const {
    const auto settledBySomeoneElse = [&](HexCoord tile) {
        // Id 0 sorts before real ids, so the search lands on the tile's first entry and the loop
        // can walk all settlements sharing it.
        auto it = std::lower_bound(settlementTiles_.begin(), settlementTiles_.end(),
                                   std::pair{tile.packed(), EntityId{0}});
        for (; it != settlementTiles_.end() && it->first == tile.packed(); ++it) {
            if (it->second != self) {
                return true;
            }
        }
        return false;
    };
    // The tile itself is tested as well as its neighbours, because hexNeighbours(h) does not
    // include h.
    if (settledBySomeoneElse(h)) {
        return true;
    }
    const auto around = hexNeighbours(h);
    return std::any_of(around.begin(), around.end(), settledBySomeoneElse);
}

bool FarmClaims::hasCandidate(const WorldMap& map, const Settlement& s, bool secondRing) const {
    // The second ring raises the farm limit from 6 to 8; at the limit no tile is searched.
    const std::size_t limit = secondRing ? 8 : 6;
    if (s.farms.size() >= limit) {
        return false;
    }
    // With the second ring enabled, the distance from other settlements matters for first-ring
    // tiles too, not just the outer ones.
    const auto eligible = [&](HexCoord h) {
        const auto surface = map.surfaceAt(h);
        return surface && surface->terrainClass == kTerrainLand && !isFarm(h) &&
               !(secondRing && nearOtherSettlement(h, s.id));
    };
    for (const HexCoord n : hexNeighbours(s.location)) {
        if (eligible(n)) {
            return true;
        }
        if (!secondRing) {
            continue;
        }
        for (const HexCoord m : hexNeighbours(n)) {
            // Neighbours of a neighbour include the centre and first-ring tiles; the distance test
            // leaves the outer ring. Meeting a tile twice does not change the answer.
            if (hexDistance(m, s.location) == 2 && eligible(m)) {
                return true;
            }
        }
    }
    return false;
}

TradeHistory tradeHistories(const std::vector<Polity>& polities,
                            const std::vector<DiplomaticRelation>& relations, std::uint64_t turn) {
    TradeHistory history{std::vector<std::uint64_t>(polities.size(), 0),
                         std::vector<bool>(polities.size(), false)};
    const auto add = [&](EntityId polity, std::uint64_t turns) {
        const Polity* p = findPolity(polities, polity);
        if (!p) {
            return;
        }
        // The found polity's offset in the list is its index in both result vectors.
        const auto i = static_cast<std::size_t>(p - polities.data());
        // The builtin stores the wrapped sum even on overflow, so turns[i] means nothing once
        // overflowed[i] is set.
        if (__builtin_add_overflow(history.turns[i], turns, &history.turns[i])) {
            history.overflowed[i] = true;
        }
    };
    for (const DiplomaticRelation& r : relations) {
        if (r.tradeOpeningPolity == 0) {
            continue;
        }
        // A route still open counts up to the current turn. One opened on turn 10 and closed on
        // turn 25 adds 15 to both polities.
        const std::uint64_t end = r.tradeClosingPolity != 0 ? r.tradeClosedTurn : turn;
        // The relation checks put the opening turn at or before the end.
        const std::uint64_t turns = end - r.tradeOpenedTurn;
        add(r.lowPolity, turns);
        add(r.highPolity, turns);
    }
    return history;
}

} // namespace tavro::state_codec
