/*
 * Turns the known river tiles of a snapshot into transforms for strips of water and the banks
 * beneath them. A first pass indexes the known tiles by hex; a second turns each river tile with a
 * drainage direction into a curved ribbon and each one without into a single pool. A ribbon runs
 * from the tile's own river point towards the downstream one and takes its bend from the tiles
 * before and after. River points depend on nothing but hex and size, so neighbouring tiles meet
 * without sharing any state.
 */
#include "TavroSaga/Map/RiverSegments.h"

#include "TavroSaga/Geometry/HexKeyedMaps.h"
#include "TavroSaga/Map/TerrainTiles.h"

#include <array>
#include <cmath>
#include <numbers>

namespace tavro::saga {
namespace {

using Tile = presentation_v9::PresentationTile;

constexpr double kSmallestSize = 1e-8;
constexpr std::uint8_t kFreshwaterRiver = 1;
constexpr std::uint8_t kLargestRiverSize = 3;

constexpr double kRiverPointInnerRadius = 10.08;
constexpr double kRiverPointRadiusStep = 0.031058823529411764; // up to 18 at the last step
// How far toward its river point a river reaches a hex it cannot follow into.
constexpr double kUnknownDownstreamReach = 0.75;
constexpr double kMouthReach = 0.5;
// A mouth is 1.75 times as wide at its last piece.
constexpr double kMouthWideningPerPieceSquared = 0.0029296875;

// Lifts are added to the tile height. Water is placed 0.55 above a ribbon's bank and 2 above a
// pool's, so the bank does not cover it.
constexpr double kCueLift = 20.0;
constexpr double kBankLift = 19.45;
constexpr double kPoolBankLift = 18.0;
// These are added to the length scale, so on the four-unit mesh they lengthen water by 3 and bank
// by 4.5 map units. Neighbouring pieces overlap and cover the wedge where the river bends.
constexpr double kCueLengthMargin = 0.75;
constexpr double kBankLengthMargin = 1.125;
constexpr double kBankWidthMargin = 7.0;
// The ribbon mesh is four units long.
constexpr double kLengthPerRibbonUnit = 0.25;

// The width is the cross scale of a ribbon's water, to which its bank adds a margin; pools take
// their two scales as they stand.
struct SizeLook {
    double width;
    platform::Vector3 poolCueScale;
    platform::Vector3 poolBankScale;
};
// By river size 1, 2, 3.
constexpr std::array<SizeLook, kLargestRiverSize> kSizeLooks = {{
    {7.0, {4.62, 11.0, 1.0}, {7.56, 18.0, 1.0}},
    {10.0, {6.3, 15.0, 1.0}, {9.24, 22.0, 1.0}},
    {14.0, {8.4, 20.0, 1.0}, {11.34, 27.0, 1.0}},
}};

MapPlaneVector plus(MapPlaneVector a, MapPlaneVector b) {
    return {a.x + b.x, a.y + b.y};
}
MapPlaneVector minus(MapPlaneVector a, MapPlaneVector b) {
    return {a.x - b.x, a.y - b.y};
}
MapPlaneVector scaled(MapPlaneVector v, double k) {
    return {v.x * k, v.y * k};
}
// The point that far of the way from a to b.
MapPlaneVector toward(MapPlaneVector a, MapPlaneVector b, double fraction) {
    return plus(a, scaled(minus(b, a), fraction));
}
// b mirrored through a.
MapPlaneVector mirrored(MapPlaneVector b, MapPlaneVector a) {
    return minus(scaled(a, 2.0), b);
}

MapPlaneVector hexCentre(HexCoord hex, double size) {
    return scaled(HexCentreOnPlane(hex), std::max(size, kSmallestSize) / kMapHexSize);
}

// A drainage value past the neighbour offsets means no outflow. Test it before calling step, which
// indexes the offsets unchecked.
bool hasDirection(std::uint8_t drainage) {
    return drainage < HexNeighbourOffsets.size();
}

HexCoord step(HexCoord hex, std::uint8_t direction) {
    const HexCoord offset = HexNeighbourOffsets[direction];
    return {hex.q + offset.q, hex.r + offset.r};
}

// The size range does more than filter: ribbons and pools index kSizeLooks with riverSize - 1, so
// a size of 0 or 4 would read outside the table.
bool isRiver(const Tile& tile) {
    return IsKnownTile(tile) && tile.freshwaterClass == kFreshwaterRiver && tile.riverSize >= 1 &&
           tile.riverSize <= kLargestRiverSize;
}

const Tile* find(const HexMap<const Tile*>& known, HexCoord hex) {
    const auto entry = known.find(hex);
    return entry == known.end() ? nullptr : entry->second;
}

// The largest river draining into the tile; among equals the one with the smaller q, then r.
const Tile* upstreamOf(const Tile& tile, const HexMap<const Tile*>& known) {
    const Tile* best = nullptr;
    for (const HexCoord offset : HexNeighbourOffsets) {
        const Tile* neighbour = find(known, {tile.hex.q + offset.q, tile.hex.r + offset.r});
        if (!neighbour || !isRiver(*neighbour) || !hasDirection(neighbour->drainage) ||
            step(neighbour->hex, neighbour->drainage) != tile.hex) {
            continue;
        }
        // No two neighbours share both q and r, so the tie rule leaves one winner whatever the
        // order of the offsets.
        const bool wins = !best || neighbour->riverSize > best->riverSize ||
                          (neighbour->riverSize == best->riverSize &&
                           (neighbour->hex.q < best->hex.q ||
                            (neighbour->hex.q == best->hex.q && neighbour->hex.r < best->hex.r)));
        if (wins) {
            best = neighbour;
        }
    }
    return best;
}

// The Catmull-Rom segment from e to a through f before and n after it.
MapPlaneVector curvePoint(MapPlaneVector e, MapPlaneVector a, MapPlaneVector m0, MapPlaneVector m1,
                          double t) {
    // Cubic Hermite weights: t = 0 gives e and t = 1 gives a exactly, while the tangents m0 and m1
    // set the heading there. At t = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125.
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double h00 = 2.0 * t3 - 3.0 * t2 + 1.0;
    const double h10 = t3 - 2.0 * t2 + t;
    const double h01 = 3.0 * t2 - 2.0 * t3;
    const double h11 = t3 - t2;
    return plus(plus(scaled(e, h00), scaled(m0, h10)), plus(scaled(a, h01), scaled(m1, h11)));
}

platform::Transform turnedAbout(MapPlaneVector at, double z, double yawRadians, platform::Vector3 scale) {
    return {{at.x, at.y, z}, platform::Quaternion::fromAxisAngle({0.0, 0.0, 1.0}, yawRadians), scale};
}

void appendRibbon(const Tile& tile, const HexMap<const Tile*>& known, double size,
                  const TileHeightLookup& height, std::vector<FTavroRiverSegment>& out) {
    const MapPlaneVector e = GetRiverPoint(tile.hex, size);
    const HexCoord downstream = step(tile.hex, tile.drainage);
    const Tile* below = find(known, downstream);
    MapPlaneVector a = GetRiverPoint(downstream, size);
    bool mouth = false;
    // The end is shortened before f, n and the tangents are worked out, so they fit the stretch
    // that is drawn. With e at 0 and the next point at 40, the curve stops at 30 beside an unknown
    // tile and at 20 beside ocean.
    if (!below) {
        a = toward(e, a, kUnknownDownstreamReach);
    } else if (IsOceanTile(*below)) {
        a = toward(e, a, kMouthReach);
        mouth = true;
    }
    const Tile* above = upstreamOf(tile, known);
    // A missing point before or after is mirrored, which makes that tangent a - e. With both
    // missing, the curve is the straight line from e to a in equal pieces.
    const MapPlaneVector f = above ? GetRiverPoint(above->hex, size) : mirrored(a, e);
    const MapPlaneVector n = below && isRiver(*below) && hasDirection(below->drainage)
                                 ? GetRiverPoint(step(downstream, below->drainage), size)
                                 : mirrored(e, a);

    const SizeLook& look = kSizeLooks[tile.riverSize - 1];
    const double h0 = height(tile.hex);
    // Beside ocean or an unknown tile the ribbon stays level at its own tile's height.
    const double h1 = below && !mouth ? double(height(downstream)) : h0;
    // If upstreamOf picks this tile for a downstream river whose own curve runs full length, that
    // curve starts with the same tangent as m1 here, so the joint has no kink. Other tributaries
    // can meet it at an angle.
    const MapPlaneVector m0 = scaled(minus(a, f), 0.5);
    const MapPlaneVector m1 = scaled(minus(n, e), 0.5);

    MapPlaneVector p = e;
    for (int i = 0; i < kRiverPiecesPerTile; ++i) {
        const MapPlaneVector q = curvePoint(e, a, m0, m1, double(i + 1) / kRiverPiecesPerTile);
        const MapPlaneVector along = minus(q, p);
        const double yaw = std::atan2(along.y, along.x);
        const double length = std::hypot(along.x, along.y) * kLengthPerRibbonUnit;
        // Pieces turn about the vertical axis alone, so a slope becomes sixteen level steps, each
        // at the height of its middle. From 32 down to 0 they stand at 31, 29 and so on to 1,
        // before the lift.
        const double z = h0 + (i * (1.0 / kRiverPiecesPerTile) + 0.5 / kRiverPiecesPerTile) * (h1 - h0);
        // The widening grows with the square of the piece number, so it shows mostly near the sea:
        // at size 1 the width is about 7.02 at the first piece, 8.31 at the eighth and 12.25 at
        // the last.
        const double width =
            mouth ? look.width * (1.0 + double(i + 1) * (i + 1) * kMouthWideningPerPieceSquared) : look.width;
        const MapPlaneVector middle = scaled(plus(p, q), 0.5);
        out.push_back({turnedAbout(middle, z + kCueLift, yaw, {length + kCueLengthMargin, width, 1.0}),
                       turnedAbout(middle, z + kBankLift, yaw,
                                   {length + kBankLengthMargin, width + kBankWidthMargin, 1.0}),
                       tile.riverSize - 1, VisibilityWeight(tile)});
        p = q;
    }
}

void appendPool(const Tile& tile, double size, const TileHeightLookup& height,
                std::vector<FTavroRiverSegment>& out) {
    const MapPlaneVector e = GetRiverPoint(tile.hex, size);
    const double h0 = height(tile.hex);
    const SizeLook& look = kSizeLooks[tile.riverSize - 1];
    out.push_back({platform::Transform{{e.x, e.y, h0 + kCueLift}, {}, look.poolCueScale},
                   platform::Transform{{e.x, e.y, h0 + kPoolBankLift}, {}, look.poolBankScale},
                   tile.riverSize - 1, VisibilityWeight(tile)});
}

} // namespace

MapPlaneVector GetRiverPoint(HexCoord hex, double size) {
    // Unsigned arithmetic makes negative coordinates and overflow wrap in a defined way. Ribbons
    // of adjacent tiles each compute their shared point through this hash, so changing a constant
    // moves every river.
    std::uint32_t h =
        (static_cast<std::uint32_t>(hex.q) * 0x9E3779B9u) ^ (static_cast<std::uint32_t>(hex.r) * 0x85EBCA6Bu);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    // One byte picks the radius and 16 mixed bits the angle, 16384 being a quarter turn. This
    // offset does not scale with size; only the centre does.
    const double radius = ((h >> 16) & 255u) * kRiverPointRadiusStep + kRiverPointInnerRadius;
    const double angle = ((h ^ (h >> 16)) & 0xFFFFu) * (2.0 * std::numbers::pi / 65536.0);
    const MapPlaneVector centre = hexCentre(hex, size);
    return {centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius};
}

std::vector<FTavroRiverSegment> BuildRiverSegments(const presentation_v9::PresentationSnapshot& snapshot,
                                                   double size, const TileHeightLookup& height) {
    HexMap<const Tile*> known;
    known.reserve(snapshot.tiles.size());
    for (const Tile& tile : snapshot.tiles) {
        // All known tiles go in before any ribbon is built, because a ribbon may need tiles that
        // come later in the snapshot. The map points into the snapshot's tiles and keeps the first
        // of any with the same hex.
        if (IsKnownTile(tile)) {
            known.emplace(tile.hex, &tile);
        }
    }
    std::vector<FTavroRiverSegment> segments;
    for (const Tile& tile : snapshot.tiles) {
        if (!isRiver(tile)) {
            continue;
        }
        if (hasDirection(tile.drainage)) {
            appendRibbon(tile, known, size, height, segments);
        } else {
            appendPool(tile, size, height, segments);
        }
    }
    return segments;
}

} // namespace tavro::saga
