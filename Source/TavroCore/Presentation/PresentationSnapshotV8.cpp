/*
 * Builds the eighth snapshot on top of the seventh, adding yields to known tiles and a food
 * forecast to owned settlements. The seventh build runs without tile records; they are made here,
 * either for the whole map or by patching records handed in from an earlier snapshot. Patching is
 * chosen when the basis of those records matches the new one in world, polity and revision, and it
 * then touches only farms and tiles whose knowledge or sight changed. The new basis goes back to
 * the caller for the next build.
 */
#include "Presentation/PresentationSnapshotV8.h"

#include "Play/Visibility/PolitySight.h"
#include "Presentation/BuildFailureInjection.h"
#include "Presentation/GuardedBuild.h"
#include "Presentation/PolityPresence.h"
#include "Presentation/RetainedBuildFailure.h"
#include "State/SimulationState.h"
#include "World/KnownTileSet.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace tavro::presentation_v8 {
namespace {

// The one order for both sorting and searching the farms: (1, 5) comes before (2, 0), and (1, 5)
// before (1, 6). A search in another order than the sort would miss farms.
bool byQThenR(HexCoord a, HexCoord b) {
    return a.q != b.q ? a.q < b.q : a.r < b.r;
}

// Farms the polity may see: its own, and any other whose hex it sees now; each hex once.
std::vector<HexCoord> visibleFarms(const SimulationState& state, EntityId polity, const PolitySight& sight) {
    std::vector<HexCoord> farms;
    for (const Settlement& settlement : state.settlements()) {
        for (const HexCoord& farm : settlement.farms) {
            if (settlement.ownerPolity == polity || sight.isVisible(farm)) {
                farms.push_back(farm);
            }
        }
    }
    // Sorting comes first because unique drops only neighbouring duplicates, and because withYield
    // looks farms up by binary search.
    std::sort(farms.begin(), farms.end(), byQThenR);
    farms.erase(std::unique(farms.begin(), farms.end()), farms.end());
    return farms;
}

// Copies the record from below and fills in the yields. The farms must be sorted by byQThenR.
PresentationTile withYield(const SimulationState& state, EntityId polity,
                           const presentation_v7::PresentationTile& known,
                           const std::vector<HexCoord>& farms) {
    PresentationTile tile{known};
    // An unknown tile keeps zero yields and no farm mark, and the state is not asked for its
    // yield.
    if (known.visibility == presentation_v6::kTileUnknown) {
        return tile;
    }
    const bool farm = std::binary_search(farms.begin(), farms.end(), known.hex, byQThenR);
    // The farm flag tells what the polity may see, not what stands on the hex: a foreign farm out
    // of sight is passed as no farm. A missing yield makes value() throw, which ends the build
    // instead of showing zeros.
    const TileYield yield = state.tileYield(known.hex, farm, polity).value();
    tile.food = yield.totalFood;
    tile.gold = yield.gold;
    tile.science = yield.science;
    tile.resource = yield.resource;
    tile.farm = farm ? 1 : 0;
    return tile;
}

PresentationSettlement withFood(const SimulationState& state,
                                const presentation_v7::PresentationSettlement& below) {
    PresentationSettlement settlement{below};
    // A settlement the polity does not own keeps the zero defaults, so its food is not shown.
    if (below.owned == 0) {
        return settlement;
    }
    const SettlementFoodPreview food = state.previewSettlementFood(below.id).value();
    settlement.foodIncome = food.foodProduced;
    settlement.consumption = food.foodStep.consumption;
    settlement.netFood = food.foodStep.netFood;
    // This is the stock before the coming step, so netFood is not yet counted in it.
    settlement.storedFood = food.foodStep.storedBefore;
    settlement.storageCapacity = food.foodStep.storageCapacity;
    // Each optional is split into a flag and a count: 3 turns become 1 and 3, an empty one becomes
    // 0 and 0. Read the flag first, since a count of 0 alone does not tell whether growth is
    // expected.
    settlement.growthExpected = food.turnsToGrowth ? 1 : 0;
    settlement.turnsToGrowth = food.turnsToGrowth.value_or(0);
    settlement.starvationExpected = food.turnsToStarvation ? 1 : 0;
    settlement.turnsToStarvation = food.turnsToStarvation.value_or(0);
    return settlement;
}

TileBasis basisOf(const SimulationState& state, EntityId polity, const PolitySight& sight,
                  std::vector<HexCoord> farms) {
    TileBasis basis;
    basis.map = state.worldMap();
    basis.climate = state.climate();
    basis.polity = polity;
    basis.revision = state.gameplayRevision();
    // A polity that does not exist is treated like one without a knowledge set: knows stays false
    // and knownWords stays empty.
    const KnownTileSet* known = presentation_detail::polityExists(state, polity)
                                    ? findKnownTileSet(state.polityKnowledge(), polity)
                                    : nullptr;
    basis.knows = known != nullptr;
    if (known != nullptr) {
        basis.knownWords = known->words;
    }
    basis.visible = sight.visibleTiles();
    basis.farms = std::move(farms);
    return basis;
}

// Records made from the earlier basis differ from those of this one only where the knowledge or the sight
// changed, and on farm tiles, whose yields hang on more than the tile: everywhere else their inputs are
// the same shared surface and climate under the same rules.
bool sharesWorld(const TileBasis& earlier, const TileBasis& now) {
    // The equal sizes matter to changedTiles, which indexes both bases by the sizes of the later
    // one. The farm lists are left out because the farms of both bases are rewritten in any case.
    return earlier.map.radius() == now.map.radius() &&
           earlier.map.surfaceIdentity() == now.map.surfaceIdentity() &&
           earlier.climate.tilesIdentity() == now.climate.tilesIdentity() && earlier.polity == now.polity &&
           earlier.revision == now.revision && earlier.knows == now.knows &&
           earlier.knownWords.size() == now.knownWords.size() && earlier.visible.size() == now.visible.size();
}

// The canonical indices whose records may differ between the two bases; each may come more than once.
std::vector<std::uint64_t> changedTiles(const TileBasis& earlier, const TileBasis& now) {
    std::vector<std::uint64_t> changed;
    for (std::size_t word = 0; word < now.knownWords.size(); ++word) {
        // The exclusive or leaves the bits that differ, and each round clears the lowest one. With
        // 0101 before and 0110 now in word 2, the result is 0011, which gives tiles 128 and 129.
        for (std::uint64_t bits = earlier.knownWords[word] ^ now.knownWords[word]; bits != 0;
             bits &= bits - 1) {
            changed.push_back(word * 64 + static_cast<std::uint64_t>(std::countr_zero(bits)));
        }
    }
    // Compared a block at a time: the sight of a large map is mostly unchanged.
    const std::size_t count = now.visible.size();
    constexpr std::size_t kBlock = 4096;
    for (std::size_t first = 0; first < count; first += kBlock) {
        // The last block may be short: 10000 tiles are compared as 4096, 4096 and 1808.
        const std::size_t length = std::min(kBlock, count - first);
        if (std::memcmp(earlier.visible.data() + first, now.visible.data() + first, length) == 0) {
            continue;
        }
        for (std::size_t i = first; i < first + length; ++i) {
            if (earlier.visible[i] != now.visible[i]) {
                changed.push_back(i);
            }
        }
    }
    // Both lists are needed: a farm no longer shown must lose its mark, and a new one must gain
    // it.
    for (const std::vector<HexCoord>* farms : {&earlier.farms, &now.farms}) {
        for (const HexCoord& farm : *farms) {
            // A farm hex without an index on this map has no record to rewrite.
            if (const std::optional<std::uint64_t> index = now.map.tileIndex(farm)) {
                changed.push_back(*index);
            }
        }
    }
    return changed;
}

PresentationSnapshot buildStep(const SimulationState& state, EntityId polity, const PolitySight& sight,
                               ReusedTiles& reused, TileBasis* basisOut) {
    presentation_detail::failIfArmed(presentation_detail::BuildKind::Snapshot, 8);
    // The tiles below are made one at a time into this generation's records, not gathered first.
    presentation_v7::PresentationSnapshot below;
    if (presentation_v7::buildPresentationSnapshot(state, polity, sight, below,
                                                   presentation_v6::TileRecords::Left) !=
        PresentationBuildStatus::Built) {
        throw presentation_detail::RetainedSnapshotBuildFailure();
    }
    PresentationSnapshot snapshot;
    // Both branches below write into this storage. The old records are gone from reused from here
    // on, even if a later step throws.
    snapshot.tiles = std::move(reused.tiles);
    TileBasis basis = basisOf(state, polity, sight, visibleFarms(state, polity, sight));
    // This refers into basis, so basis may be moved out only after the last use of farms.
    const std::vector<HexCoord>& farms = basis.farms;
    const presentation_v6::PresentedTiles presented(state, polity, sight);
    // Patching takes a record's position as its canonical tile index, so the record count must fit
    // the map as well as the basis.
    if (reused.basis && snapshot.tiles.size() == presented.count() && sharesWorld(*reused.basis, basis)) {
        for (const std::uint64_t index : changedTiles(*reused.basis, basis)) {
            // The record is made afresh, not adjusted, so an index that comes twice gives the same
            // result.
            snapshot.tiles[static_cast<std::size_t>(index)] =
                withYield(state, polity, presented.tileAt(index), farms);
        }
    } else {
        // Clearing keeps the capacity, so the reserve allocates only when the old storage is too
        // small.
        snapshot.tiles.clear();
        snapshot.tiles.reserve(static_cast<std::size_t>(presented.count()));
        presented.forEach([&](const presentation_v7::PresentationTile& tile) {
            snapshot.tiles.push_back(withYield(state, polity, tile, farms));
        });
    }
    snapshot.settlements.reserve(below.settlements.size());
    for (const presentation_v7::PresentationSettlement& settlement : below.settlements) {
        snapshot.settlements.push_back(withFood(state, settlement));
    }
    snapshot.units = std::move(below.units);
    presentation_detail::carryScalarsAndLists(snapshot, below);
    // Handed over last, so a throw in any earlier step leaves the caller's basis as it was.
    if (basisOut != nullptr) {
        *basisOut = std::move(basis);
    }
    return snapshot;
}

} // namespace

PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  const PolitySight& sight, PresentationSnapshot& out,
                                                  ReusedTiles reused, TileBasis* basis) {
    // The step moves the tiles out of reused, this call's own parameter. A caller that moved its
    // records in does not get them back on failure.
    return presentation_detail::guardedBuild(out,
                                             [&] { return buildStep(state, polity, sight, reused, basis); });
}

PresentationBuildStatus buildPresentationSnapshot(const SimulationState& state, EntityId polity,
                                                  PresentationSnapshot& out) {
    // No records are passed on here, so this form makes every tile anew.
    return presentation_detail::withPolitySight(state, polity, [&](const PolitySight& sight) {
        return buildPresentationSnapshot(state, polity, sight, out);
    });
}

} // namespace tavro::presentation_v8
