/*
 * Groups the snapshot's mountain tiles into connected ranges and derives each range's shape from
 * hashes of its hexes, so equal input gives equal ranges. A flood fill over the sorted hexes
 * collects one range at a time. Its peaks are then placed, its ridges listed between adjacent
 * hexes, and last its ridge axes computed, which need all the peak centres of the range.
 */
#include "TavroSaga/Map/MountainRanges.h"

#include "TavroSaga/Geometry/MapHashes.h"
#include "TavroSaga/Geometry/TileClassification.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace tavro::saga {
namespace {

constexpr std::uint32_t kRangeHashFactor = 0xC25491A3u;
constexpr std::uint32_t kFreeAxisSeed = 0xA341316Cu;
constexpr float kPeakFloor = 150.0f;
constexpr float kPeakRise = 110.0f;

float shapeField(std::uint32_t hash, int shift, float step, float least) {
    return static_cast<float>((hash >> shift) & 63u) * step + least;
}

void applyShape(MountainRange& range) {
    // The whole range takes its shape from its lowest hex, so a lower mountain hex joining the
    // range reshapes all of it.
    const std::uint32_t h = HexFnv1a32(range.Hexes.front()) * kRangeHashFactor;
    range.RidgeHeightScale = shapeField(h, 0, 0.0034920636f, 0.3f);
    range.BroadNoiseAmplitude = shapeField(h, 6, 0.001904762f, 0.1f);
    range.FineNoiseAmplitude = shapeField(h, 12, 0.0012698413f, 0.05f);
    range.SnowLine = shapeField(h, 18, 0.0022222223f, 0.48f);
    range.PeakJitter = shapeField(h, 24, 0.011111111f, 0.7f);
    // These two share their bits with the noise amplitudes.
    range.SpurLengthScale = shapeField(h, 6, 0.0055555557f, 0.8f);
    range.GullyDepthScale = shapeField(h, 12, 0.00079365086f, 0.055f);
}

// A neighbour lies after the hex along its direction: by q where the direction steps in q, else by r.
bool liesAfter(HexCoord hex, HexCoord neighbour, HexCoord offset) {
    // For hex (2, 3) and neighbour (3, 2) this holds as 2 < 3, and from the other side it does
    // not, so an adjacent pair is recorded from one end only.
    return offset.q != 0 ? hex.q < neighbour.q : hex.r < neighbour.r;
}

// The axis from the given ridges; those without the hex are passed over.
MapPlaneVector ridgeAxisOver(const MountainRange& range, HexCoord hex,
                             std::span<const MountainRidge> ridges) {
    const auto own = range.PeakCentres.find(hex);
    double sxx = 0.0;
    double sxy = 0.0;
    double syy = 0.0;
    int pairs = 0;
    for (const auto& [a, b] : ridges) {
        if (a != hex && b != hex) {
            continue;
        }
        // Counted before the checks below: a hex whose ridges are all skipped gets angle 0, not
        // the hashed angle.
        ++pairs;
        const auto other = range.PeakCentres.find(a == hex ? b : a);
        if (own == range.PeakCentres.end() || other == range.PeakCentres.end()) {
            continue;
        }
        double dx = other->second.x - own->second.x;
        double dy = other->second.y - own->second.y;
        const double squareLength = dx * dx + dy * dy;
        if (squareLength <= 1e-8) {
            continue;
        }
        const double length = std::sqrt(squareLength);
        dx /= length;
        dy /= length;
        // Sums products of the unit direction, which are the same for opposite directions.
        // Neighbours at (1, 0) and (-1, 0) give sxx = 2 and the axis (1, 0), where adding the
        // vectors themselves would cancel to nothing.
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
    }
    const double angle = pairs > 0 ? 0.5 * std::atan2(2.0 * sxy, sxx - syy)
                                   : static_cast<double>(HexHash01(hex, kFreeAxisSeed)) * std::numbers::pi;
    return {std::cos(angle), std::sin(angle)};
}

} // namespace

std::vector<MountainRange> BuildMountainRanges(const presentation_v9::PresentationSnapshot& snapshot,
                                               double size, const TileHeightLookup& baseHeight) {
    HexMap<float> elevations;
    std::vector<HexCoord> mountains;
    for (const auto& tile : snapshot.tiles) {
        // The map doubles as the set of known mountain hexes. A second tile with the same hex
        // fails to insert, so the first one's elevation stands.
        if (IsMountainTile(tile) && elevations.emplace(tile.hex, 0.0f).second) {
            const double elevation =
                static_cast<double>(tile.elevation.raw()) / static_cast<double>(Fixed::kOneRaw);
            elevations[tile.hex] = static_cast<float>(std::clamp(elevation, 0.0, 1.0));
            mountains.push_back(tile.hex);
        }
    }
    std::sort(mountains.begin(), mountains.end());

    const double hexSize = std::max(size, 1e-8);
    const double scale = hexSize / kMapHexSize;
    HexSet assigned;
    std::vector<MountainRange> ranges;
    for (const HexCoord start : mountains) {
        // Starts come in ascending order, so each new range begins at its lowest hex and the
        // ranges are ordered by it.
        if (!assigned.insert(start).second) {
            continue;
        }
        MountainRange range;
        std::vector<HexCoord> stack{start};
        while (!stack.empty()) {
            const HexCoord hex = stack.back();
            stack.pop_back();
            range.Hexes.push_back(hex);
            for (const HexCoord offset : HexNeighbourOffsets) {
                const HexCoord next{hex.q + offset.q, hex.r + offset.r};
                // Marked as assigned when pushed, not when popped, so a hex with several
                // neighbours in the range enters the stack once.
                if (elevations.contains(next) && assigned.insert(next).second) {
                    stack.push_back(next);
                }
            }
        }
        std::sort(range.Hexes.begin(), range.Hexes.end());
        applyShape(range);

        for (const HexCoord hex : range.Hexes) {
            const std::uint32_t g = HexFnv1a32(hex);
            const double angle = static_cast<double>(g % 360u) * std::numbers::pi / 180.0;
            // The hash gives 0.1 to 0.25 hex sizes, which the range's jitter of 0.7 to 1.4 turns
            // into 0.07 to 0.35.
            const double reach =
                (static_cast<double>((g >> 9) & 255u) * 0.0005882353 + 0.1) * size * range.PeakJitter;
            const MapPlaneVector centre = HexCentreOnPlane(hex);
            range.PeakCentres[hex] = {centre.x * scale + std::cos(angle) * reach,
                                      centre.y * scale + std::sin(angle) * reach};
            const float f = elevations[hex];
            // Squaring keeps middling elevations low: 0.5 gives 150 + 110 * 0.25 = 177.5, and 1
            // gives 260.
            range.PeakHeights[hex] = kPeakFloor + kPeakRise * f * f;
            range.BaseHeights[hex] = baseHeight ? baseHeight(hex) : 0.0f;
            for (const HexCoord offset : HexNeighbourOffsets) {
                const HexCoord next{hex.q + offset.q, hex.r + offset.r};
                if (elevations.contains(next) && liesAfter(hex, next, offset)) {
                    range.Ridges.emplace_back(hex, next);
                }
            }
        }
        std::sort(range.Ridges.begin(), range.Ridges.end());
        // Each hex's ridges in ridge order, so that a large range is not searched once per hex.
        HexMap<std::vector<MountainRidge>> ridgesOf;
        // Keeping ridge order also means the axis sums are added in the same order as in
        // ComputeRidgeAxis, so both give the same floating-point result.
        for (const MountainRidge& ridge : range.Ridges) {
            ridgesOf[ridge.first].push_back(ridge);
            ridgesOf[ridge.second].push_back(ridge);
        }
        // A separate pass, because an axis reads the peak centres of neighbours that the loop
        // above may reach later.
        for (const HexCoord hex : range.Hexes) {
            const auto own = ridgesOf.find(hex);
            range.RidgeAxes[hex] =
                ridgeAxisOver(range, hex,
                              own != ridgesOf.end() ? std::span<const MountainRidge>(own->second)
                                                    : std::span<const MountainRidge>());
        }
        ranges.push_back(std::move(range));
    }
    return ranges;
}

MapPlaneVector ComputeRidgeAxis(const MountainRange& range, HexCoord hex) {
    // Walks every ridge of the range for one hex; the per-hex lists above avoid that cost when all
    // axes are needed.
    return ridgeAxisOver(range, hex, range.Ridges);
}

} // namespace tavro::saga
