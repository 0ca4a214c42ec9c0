/*
 * Computes the height of mountain relief at a point of the map plane: the highest of several
 * ridge, peak and spur shapes, less the gullies, with noise on top. The point is first warped,
 * ridgeRelief and addPeak then raise the relief and the carve, and finishRelief applies noise,
 * edge fade and cap. SampleMountainRelief prepares each ridge and peak anew on every call, whereas
 * MountainReliefSampler prepares them once and files them in buckets, so that a sample visits only
 * those nearby. Both use the same helpers, and the reach constants must cover every shape, or the
 * buckets would miss some.
 */
#include "TavroSaga/Map/MountainRelief.h"

#include "TavroSaga/Geometry/MapHashes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavro::saga {

// The fixed values of one ridge pair: its two peaks, the saddle and the width noise.
struct MountainReliefSampler::Ridge {
    MapPlaneVector A;
    MapPlaneVector B;
    // Zero where the two peaks coincide; ridgeRelief then treats the ridge as a point at A.
    float SquareLength = 0.0f;
    double HeightA = 0.0;
    double HeightB = 0.0;
    double Saddle = 0.0; // where along the ridge it dips, 0.35..0.65
    double SaddleHeight = 0.0;
    double WidthNoise = 0.0;
};

// One spur of a peak and the gully beside it.
struct SpurShape {
    // Exactly one of a peak's two spurs is minor: shorter, narrower and lower than the other.
    bool bMinor = false;
    MapPlaneVector Direction;
    double Length = 0.0;
    MapPlaneVector GullyStart;
    MapPlaneVector GullyEnd;
};

// The fixed values of one hex of the range: its peak, ridge axis and two spurs.
struct MountainReliefSampler::Peak {
    MapPlaneVector Centre; // the hex centre
    MapPlaneVector Top;    // the peak centre
    double Height = 0.0;
    MapPlaneVector Axis;
    std::array<SpurShape, 2> Spurs;
};

namespace {

using Ridge = MountainReliefSampler::Ridge;
using Peak = MountainReliefSampler::Peak;

constexpr std::uint32_t kSaddleSeed = 0xA511E9B3u;
constexpr std::uint32_t kSaddleHeightSeed = 0x369DEA0Fu;
constexpr std::uint32_t kMinorSpurSeed = 0x6C8E9CF5u;
constexpr std::array<std::uint32_t, 2> kSpurBendSeeds = {0x9E3779B9u, 0xF024A0C4u};
constexpr std::array<std::uint32_t, 2> kSpurLengthSeeds = {0xC2B2AE35u, 0xEA879964u};
constexpr std::array<std::uint32_t, 2> kGullyTurnSeeds = {0xD3A2646Cu, 0x75EE1341u};

// Reaches in hex sizes, beyond which a ridge or peak adds nothing.
constexpr double kRidgeReach = 1.35;
constexpr double kEdgeReach = 1.3;
// The domain warp moves a point at most this far (0.1 along each axis), and a peak's spurs, shoulders and
// gullies end within this distance of its top.
constexpr double kWarpReach = 0.1415;
// The longest spur of a range from BuildMountainRanges is 1.16 * 1.15 = 1.334 hex sizes and its
// shoulder at most 0.95 wide, together 2.284. Raising any spur, shoulder or gully size may require
// raising this too.
constexpr double kPeakReach = 2.3;
// The sampler's buckets are never more than the grid's cells.
constexpr double kMostBuckets = 65536.0;

double distance(MapPlaneVector a, MapPlaneVector b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

MapPlaneVector normalisedOrZero(MapPlaneVector v) {
    const double squareLength = v.x * v.x + v.y * v.y;
    if (squareLength <= 1e-8) {
        return {};
    }
    const double length = std::sqrt(squareLength);
    return {v.x / length, v.y / length};
}

// The parameter (clamped to [0, 1]) of the point of segment from-to closest to p, and the distance to it.
std::pair<double, double> closestOnSegment(MapPlaneVector p, MapPlaneVector from, MapPlaneVector to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double squareLength = dx * dx + dy * dy;
    // A segment of no length gives 0, so the distance is measured to its start instead of dividing
    // by zero.
    const double t = squareLength > 0.0
                         ? std::clamp(((p.x - from.x) * dx + (p.y - from.y) * dy) / squareLength, 0.0, 1.0)
                         : 0.0;
    return {t, distance(p, {from.x + t * dx, from.y + t * dy})};
}

Ridge prepareRidge(const MountainRange& range, const MountainRidge& pair, double a) {
    Ridge ridge;
    // Lookups by at() throw if a ridge names a hex without a peak centre or height.
    ridge.A = range.PeakCentres.at(pair.first);
    ridge.B = range.PeakCentres.at(pair.second);
    const float dx = static_cast<float>(ridge.B.x - ridge.A.x);
    const float dy = static_cast<float>(ridge.B.y - ridge.A.y);
    ridge.SquareLength = dx * dx + dy * dy;
    ridge.HeightA = range.PeakHeights.at(pair.first);
    ridge.HeightB = range.PeakHeights.at(pair.second);
    // The second hex is folded into the seed of the first one's hash, so the result depends on the
    // order of the pair as stored in the range.
    const std::uint32_t other = HexFnv1a32(pair.second);
    const double l = HexHash01(pair.first, other ^ kSaddleSeed);
    const double m = HexHash01(pair.first, other ^ kSaddleHeightSeed);
    ridge.Saddle = 0.35 + 0.3 * l;
    // A share of the lower peak, between 0.28 and 0.56, so the saddle lies below both peaks. With
    // m = 0.5 and a scale of 0.4 the share is 0.4, and peaks of 160 and 200 get a saddle at 64.
    ridge.SaddleHeight = std::clamp((0.28 * m + 0.86) * range.RidgeHeightScale, 0.28, 0.56) *
                         std::min(ridge.HeightA, ridge.HeightB);
    // Taken once at the ridge's midpoint, so the noise widens or narrows the ridge as a whole.
    ridge.WidthNoise = ValueNoise2D((ridge.A.x + ridge.B.x) * 0.5, (ridge.A.y + ridge.B.y) * 0.5,
                                    static_cast<float>(0.91 * a));
    return ridge;
}

double ridgeRelief(const Ridge& ridge, MapPlaneVector p, double a) {
    const double ex = ridge.B.x - ridge.A.x;
    const double ey = ridge.B.y - ridge.A.y;
    // The position along the ridge, 0 at A and 1 at B; beyond either end the distance is measured
    // to that peak.
    const double h =
        ridge.SquareLength > 0.0f
            ? std::clamp(((p.x - ridge.A.x) * ex + (p.y - ridge.A.y) * ey) / ridge.SquareLength, 0.0, 1.0)
            : 0.0;
    const double e = distance(p, {ridge.A.x + h * ex, ridge.A.y + h * ey});
    if (e >= kRidgeReach * a) {
        return 0.0;
    }
    const double t = ridge.Saddle;
    // 0 at the saddle and 1 at either peak, whichever side is longer. With the saddle at 0.4, both
    // h = 0.7 and h = 0.2 give 0.5.
    const double u = std::clamp(std::abs(h - t) / (h >= t ? 1.0 - t : t), 0.0, 1.0);
    // The middle factor grows from 0.68 at the saddle to 1.0 at the peaks, so the ridge is
    // narrowest where it dips.
    const double width = (0.08 * ridge.WidthNoise + 0.85999995) * ((0.96 - 0.64 * u) * u * u + 0.68) * a;
    const double cross = RidgeProfile(static_cast<float>(e / width));
    // Falls to 0 exactly at the reach tested above, so the early return leaves no step in the
    // surface.
    const double broad = std::pow(1.0 - e / (kRidgeReach * a), 1.45);
    const double s = ridge.SaddleHeight;
    // The crest line runs from one peak down to the saddle and up to the other. Both branches give
    // the saddle height at h = t, and Smooth5 is level at its ends, so they join without a crease.
    const double height =
        h >= t
            ? s + Smooth5(static_cast<float>(std::clamp((h - t) / (1.0 - t), 0.0, 1.0))) * (ridge.HeightB - s)
            : ridge.HeightA + Smooth5(static_cast<float>(std::clamp(h / t, 0.0, 1.0))) * (s - ridge.HeightA);
    // Near the crest the narrow profile wins; farther out the broad apron, 0.34 of the crest's
    // height at most, takes over.
    return std::max(0.34 * broad * height, cross * height);
}

Peak preparePeak(const MountainRange& range, HexCoord hex, double a) {
    Peak peak;
    peak.Centre = HexCentreOnPlane(hex);
    peak.Top = range.PeakCentres.at(hex);
    peak.Height = range.PeakHeights.at(hex);
    const auto axis = range.RidgeAxes.find(hex);
    // A range without a stored axis for the hex gets it computed from its ridges, which gives the
    // same direction.
    peak.Axis = axis != range.RidgeAxes.end() ? axis->second : ComputeRidgeAxis(range, hex);
    const double ax = peak.Axis.x;
    const double ay = peak.Axis.y;
    const bool firstIsMinor = HexHash01(hex, kMinorSpurSeed) >= 0.5f;
    for (int i = 0; i < 2; ++i) {
        SpurShape& spur = peak.Spurs[i];
        spur.bMinor = (i != 0) != firstIsMinor;
        // The two spurs leave the peak on opposite sides, at right angles to the ridge axis,
        // before the bend of up to 0.29 tilts them along it.
        const MapPlaneVector perpendicular = i == 0 ? MapPlaneVector{ay, -ax} : MapPlaneVector{-ay, ax};
        const double bend = (HexHash01(hex, kSpurBendSeeds[i]) - 0.5) * 0.58;
        spur.Direction = normalisedOrZero({perpendicular.x + bend * ax, perpendicular.y + bend * ay});
        spur.Length = a * range.SpurLengthScale *
                      (HexHash01(hex, kSpurLengthSeeds[i]) * (spur.bMinor ? 0.303824 : 0.34) +
                       (spur.bMinor ? 0.732752 : 0.82));
        // The gully is turned off its spur by 0.25 to 0.45 radians, about 14 to 26 degrees,
        // negative for the first spur and positive for the second.
        const double turn =
            HexHash01(hex, kGullyTurnSeeds[i]) * (i == 0 ? -0.2 : 0.2) + (i == 0 ? -0.25 : 0.25);
        const MapPlaneVector gully =
            normalisedOrZero({spur.Direction.x * std::cos(turn) - spur.Direction.y * std::sin(turn),
                              spur.Direction.x * std::sin(turn) + spur.Direction.y * std::cos(turn)});
        const double gullyEnd = 1.18 * a * range.SpurLengthScale;
        // Starting 0.16 hex sizes from the top leaves the summit itself uncut.
        spur.GullyStart = {peak.Top.x + 0.16 * a * gully.x, peak.Top.y + 0.16 * a * gully.y};
        spur.GullyEnd = {peak.Top.x + gullyEnd * gully.x, peak.Top.y + gullyEnd * gully.y};
    }
    return peak;
}

// Raises the relief by the peak's body, skirt and spurs, and deepens the carve by its gullies.
void addPeak(const Peak& peak, MapPlaneVector p, double a, double gullyDepth, double& relief, double& carve) {
    const double L = peak.Height;
    const double dx = p.x - peak.Top.x;
    const double dy = p.y - peak.Top.y;
    // Nothing of the peak reaches this far.
    if (dx * dx + dy * dy >= kPeakReach * kPeakReach * a * a) {
        return;
    }
    // Distances in the frame of the ridge axis, scaled so that the body ends at 1: an ellipse
    // reaching 0.7 hex sizes along the axis and 0.58 across it.
    const double along = (dx * peak.Axis.x + dy * peak.Axis.y) / (0.7 * a);
    const double across = (dy * peak.Axis.x - dx * peak.Axis.y) / (0.58 * a);
    relief =
        std::max(relief, L * RidgeProfile(static_cast<float>(std::sqrt(along * along + across * across))));
    const double k = std::sqrt(dx * dx + dy * dy) / (1.22 * a);
    // Beyond the skirt the base of the power would be negative, which gives NaN for a fractional
    // exponent.
    if (k < 1.0) {
        relief = std::max(relief, std::pow(1.0 - k, 1.8) * L * 0.27);
    }
    for (const SpurShape& spur : peak.Spurs) {
        const bool minor = spur.bMinor;
        const MapPlaneVector end{peak.Top.x + spur.Length * spur.Direction.x,
                                 peak.Top.y + spur.Length * spur.Direction.y};
        const auto [c, f] = closestOnSegment(p, peak.Top, end);
        const double d = Smooth5(static_cast<float>(c));
        // Tapers toward the tip, from 0.38 to 0.14 hex sizes for the major spur. It stays above
        // zero, so it can be divided by below.
        const double halfWidth = ((minor ? 0.354008 : 0.38) - d * (minor ? 0.223584 : 0.24)) * a;
        // Falls to nothing at the tip, where d is 1, so the spur runs out into the ground instead
        // of ending in a wall.
        const double rise = (minor ? 0.46 : 0.66) * L * (1.0 - d);
        const double shape =
            f / halfWidth < 1.0 ? RidgeProfile(static_cast<float>(std::max(f / halfWidth, 0.0))) : 0.0;
        const double shoulderWidth =
            ((minor ? 0.88501996 : 0.95) - d * (minor ? 0.55895996 : 0.59999996)) * a;
        // A lower, softer flank two and a half times as wide as the spur's profile, such as 0.95
        // against 0.38 hex sizes at the root.
        const double shoulder = f < shoulderWidth ? std::pow(1.0 - f / shoulderWidth, 1.65) *
                                                        (minor ? 0.1012 : 0.1452) * L * (1.0 - d)
                                                  : 0.0;
        relief = std::max(relief, std::max(shape * rise, shoulder));

        const auto [n, o] = closestOnSegment(p, spur.GullyStart, spur.GullyEnd);
        // Widens from 0.035 hex sizes at the upper end to 0.105 at the lower.
        const double gullyWidth = (0.06999999 * n + 0.035) * a;
        if (o < gullyWidth) {
            const double depth = 1.0 - o / gullyWidth;
            // Reaches 1 at n = 0.72, so the cut deepens gradually from the gully's upper end.
            const double fall = std::clamp(n * 1.3888888, 0.0, 1.0);
            // The deepest gully counts and overlapping ones do not add up. On the centre line at n
            // = 0.72, a peak of 200 and a gully depth of 0.1 give 200 * 0.804 * 0.1 = 16.08.
            carve = std::max(carve, std::pow(depth, 2.5) * Smooth5(static_cast<float>(fall)) * L *
                                        (0.7 * n + 0.3) * gullyDepth);
        }
    }
}

MapPlaneVector warpedPoint(double x, double y, double a) {
    // Separate offsets and cell sizes keep the two shifts independent; with the same noise on both
    // axes points would move only along the diagonal.
    const double r = ValueNoise2D(x + 173.0, y + 619.0, static_cast<float>(0.72 * a));
    const double w = ValueNoise2D(x + 811.0, y + 257.0, static_cast<float>(0.67 * a));
    return {x + 0.1 * a * r, y + 0.1 * a * w};
}

// Noise detail on the carved relief, faded toward the range's edge and capped above its highest peak.
MountainReliefSample finishRelief(const MountainRange& range, MapPlaneVector warped, double relief,
                                  double carve, double highest, double nearest, double a) {
    // Without this, noise work would be spent on points that end at zero anyway, and the fade
    // below would turn negative past the edge.
    if (relief <= 0.0 || nearest >= kEdgeReach * a) {
        return {0.0f, nearest};
    }
    const double noiseA = ValueNoise2D(warped.x, warped.y, static_cast<float>(0.46 * a));
    const double noiseB = ValueNoise2D(warped.x + 37.0, warped.y - 71.0, static_cast<float>(0.17 * a));
    // Highest where the noise crosses zero, which draws narrow crest lines rather than round
    // bumps. Subtracting 0.32 below lets the detail lower the ground between crests as well as
    // raise it.
    const double crest = std::pow(1.0 - std::abs(noiseB), 2.4);
    double g = ((crest - 0.32) * range.FineNoiseAmplitude + noiseA * range.BroadNoiseAmplitude + 1.0) *
               (relief - carve);
    // A carve deeper than the relief would otherwise leave a negative height.
    g = std::max(g, 0.0);
    // Fades in a straight line from full height at one hex size to zero at 1.3; at 1.15 half is
    // left.
    if (nearest > a) {
        g *= 1.0 - (nearest - a) / (kEdgeReach * a - a);
    }
    // Noise may lift the ground at most 12 percent over the range's highest peak: with a peak of
    // 200, up to 224.
    g = std::min(g, 1.12 * highest);
    return {static_cast<float>(std::max(g, 0.0)), nearest};
}

double highestPeak(const MountainRange& range) {
    double highest = 0.0;
    for (const HexCoord hex : range.Hexes) {
        highest = std::max(highest, static_cast<double>(range.PeakHeights.at(hex)));
    }
    return highest;
}

// The distance from a point to a box, 0 inside it.
double distanceToBox(MapPlaneVector p, double minX, double minY, double maxX, double maxY) {
    // At most one of the two differences is positive, and between the box's sides neither is,
    // which gives 0 on that axis.
    const double dx = std::max({minX - p.x, 0.0, p.x - maxX});
    const double dy = std::max({minY - p.y, 0.0, p.y - maxY});
    return std::hypot(dx, dy);
}

// The distance between two boxes, 0 where they overlap.
double boxGap(double aMinX, double aMinY, double aMaxX, double aMaxY, double bMinX, double bMinY,
              double bMaxX, double bMaxY) {
    const double dx = std::max({bMinX - aMaxX, 0.0, aMinX - bMaxX});
    const double dy = std::max({bMinY - aMaxY, 0.0, aMinY - bMaxY});
    return std::hypot(dx, dy);
}

} // namespace

// A cross-section that is 1 at the centre and 0 from t = 1 outward; 0.5 gives about 0.42. It drops
// steeply next to the centre, which makes crests sharp. Negative input counts as 0.
float RidgeProfile(float t) {
    if (t >= 1.0f) {
        return 0.0f;
    }
    const float s = std::max(t, 0.0f);
    return std::clamp((1.0f - std::pow(s, 0.82f)) * 0.82f + std::pow(1.0f - s, 1.45f) * 0.18f, 0.0f, 1.0f);
}

float Smooth5(float t) {
    // Eases from 0 to 1 with no slope or curvature at either end; 0.5 gives 0.5. The input is not
    // clamped here, so callers must pass 0 to 1.
    return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
}

float RaiseAboveBase(float relief, float floor, float base, float width) {
    // One bad input falls back to the base, so NaN or infinity from the relief does not spread
    // into the result.
    if (!std::isfinite(relief) || !std::isfinite(floor) || !std::isfinite(base) || !std::isfinite(width)) {
        return base;
    }
    const float r = std::max(relief, 0.0f);
    const float t = std::clamp(r / std::max(width, 1e-8f), 0.0f, 1.0f);
    // Moves from the base to relief plus floor as the relief grows to the given width. With relief
    // 10, floor 4, base 10 and width 20 the weight is 0.5 and the result 10 + 0.5 * (14 - 10) =
    // 12.
    const float v = base + t * t * (3.0f - 2.0f * t) * (r + floor - base);
    // With a floor below the base the blend could dip under it.
    return std::max(v, base);
}

std::optional<BlendedBaseHeight> BlendBaseHeight(std::vector<BaseHeightSample> samples, double x, double y,
                                                 double radius) {
    // Samples come in by value because they are filtered and sorted in place. Values that are not
    // finite must go first, since a single NaN would spoil both sums.
    std::erase_if(samples, [](const BaseHeightSample& sample) {
        return !sample.bValid || !std::isfinite(sample.X) || !std::isfinite(sample.Y) ||
               !std::isfinite(sample.Height);
    });
    // One order of summing, whatever order the samples came in.
    std::stable_sort(samples.begin(), samples.end(),
                     [](const BaseHeightSample& a, const BaseHeightSample& b) { return a.Hex < b.Hex; });
    return BlendOrderedBaseHeight(samples, x, y, radius);
}

// Neither filters nor sorts: the caller must pass finite, valid samples in a fixed order, as the
// sum of floats depends on the order.
std::optional<BlendedBaseHeight> BlendOrderedBaseHeight(std::span<const BaseHeightSample> samples, double x,
                                                        double y, double radius) {
    double sum = 0.0;
    double total = 0.0;
    double nearest = std::numeric_limits<double>::infinity();
    for (const BaseHeightSample& sample : samples) {
        const double d = distance({sample.X, sample.Y}, {x, y});
        // Also takes out every sample when the radius is zero or negative, so the division below
        // has a positive divisor.
        if (d >= radius) {
            continue;
        }
        const double l = std::clamp(d / radius, 0.0, 1.0);
        const double m = 1.0 - l;
        // The weight is 1 at the sample itself and falls smoothly to 0 at the radius; halfway it
        // is 0.0625 * 3 = 0.1875.
        const double w = m * m * m * m * (4.0 * l + 1.0);
        sum += sample.Height * w;
        total += w;
        nearest = std::min(nearest, d);
    }
    // Covers both no sample in reach and samples so close to the rim that dividing by their weight
    // would be unstable.
    if (total <= 1e-8) {
        return std::nullopt;
    }
    return BlendedBaseHeight{static_cast<float>(sum / total), static_cast<float>(total), nearest};
}

MountainReliefSample SampleMountainRelief(const MountainRange& range, double x, double y, double size) {
    const double a = size;
    const MapPlaneVector warped = warpedPoint(x, y, a);
    double relief = 0.0;
    for (const MountainRidge& pair : range.Ridges) {
        relief = std::max(relief, ridgeRelief(prepareRidge(range, pair, a), warped, a));
    }
    double carve = 0.0;
    double highest = 0.0;
    double nearest = std::numeric_limits<double>::infinity();
    for (const HexCoord hex : range.Hexes) {
        const Peak peak = preparePeak(range, hex, a);
        highest = std::max(highest, peak.Height);
        // Measured from the unwarped point to the hex centre, not to the shifted peak, so the edge
        // fade follows the hexes. A range without hexes leaves this infinite, and finishRelief
        // returns 0.
        nearest = std::min(nearest, distance({x, y}, peak.Centre));
        addPeak(peak, warped, a, range.GullyDepthScale, relief, carve);
    }
    return finishRelief(range, warped, relief, carve, highest, nearest, a);
}

MountainReliefSampler::MountainReliefSampler(const MountainRange& range, double size)
    : range_(range), size_(size), highest_(static_cast<float>(highestPeak(range))) {
    const double a = size;
    for (const MountainRidge& pair : range.Ridges) {
        ridges_.push_back(prepareRidge(range, pair, a));
        // The full index lists 0, 1, 2 and so on serve Sample when a point falls outside the
        // buckets.
        allRidges_.push_back(static_cast<std::uint32_t>(allRidges_.size()));
    }
    for (const HexCoord hex : range.Hexes) {
        peaks_.push_back(preparePeak(range, hex, a));
        allPeaks_.push_back(static_cast<std::uint32_t>(allPeaks_.size()));
    }
    // Written as a negated comparison so that a NaN size is turned away too.
    if (peaks_.empty() || !(a > 0.0)) {
        return;
    }
    // Buckets half a hex size wide over the hex centres and everything the relief can reach around them.
    double minX = peaks_.front().Centre.x;
    double maxX = minX;
    double minY = peaks_.front().Centre.y;
    double maxY = minY;
    for (const Peak& peak : peaks_) {
        minX = std::min(minX, peak.Centre.x);
        maxX = std::max(maxX, peak.Centre.x);
        minY = std::min(minY, peak.Centre.y);
        maxY = std::max(maxY, peak.Centre.y);
    }
    // Peak reach and warp, plus one hex size for tops that stand off their hex centres.
    const double margin = (kPeakReach + kWarpReach + 1.0) * a;
    minX_ = minX - margin;
    minY_ = minY - margin;
    const double width = maxX + margin - minX_;
    const double height = maxY + margin - minY_;
    // Half a hex size, or coarser for a range so large that the buckets would outnumber the grid's cells.
    bucketSize_ = std::max(0.5 * a, std::sqrt(width * height / kMostBuckets));
    // A range of one hex spans 2 * 3.4415 = 6.883 hex sizes, which gives 14 columns and 14 rows of
    // half a hex size.
    columns_ = std::max(1, static_cast<int>(std::ceil(width / bucketSize_)));
    rows_ = std::max(1, static_cast<int>(std::ceil(height / bucketSize_)));
    buckets_.resize(static_cast<std::size_t>(columns_) * rows_);

    // Each ridge and peak is offered to the buckets its reach overlaps, in order, so every list ascends.
    const auto forBucketsWithin = [this](double x0, double y0, double x1, double y1, const auto& visit) {
        // Clamped so that a box reaching past the grid lands in its border buckets instead of
        // indexing outside the array.
        const int firstColumn =
            std::clamp(static_cast<int>(std::floor((x0 - minX_) / bucketSize_)), 0, columns_ - 1);
        const int lastColumn =
            std::clamp(static_cast<int>(std::floor((x1 - minX_) / bucketSize_)), 0, columns_ - 1);
        const int firstRow =
            std::clamp(static_cast<int>(std::floor((y0 - minY_) / bucketSize_)), 0, rows_ - 1);
        const int lastRow =
            std::clamp(static_cast<int>(std::floor((y1 - minY_) / bucketSize_)), 0, rows_ - 1);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const double bx = minX_ + column * bucketSize_;
                const double by = minY_ + row * bucketSize_;
                visit(buckets_[static_cast<std::size_t>(row) * columns_ + column], bx, by, bx + bucketSize_,
                      by + bucketSize_);
            }
        }
    };
    // Includes the warp, because Sample picks the bucket by the plain point while ridges are
    // measured from the warped one.
    const double ridgeReach = (kRidgeReach + kWarpReach) * a;
    for (std::uint32_t i = 0; i < ridges_.size(); ++i) {
        const Ridge& ridge = ridges_[i];
        const double rx0 = std::min(ridge.A.x, ridge.B.x);
        const double ry0 = std::min(ridge.A.y, ridge.B.y);
        const double rx1 = std::max(ridge.A.x, ridge.B.x);
        const double ry1 = std::max(ridge.A.y, ridge.B.y);
        forBucketsWithin(rx0 - ridgeReach, ry0 - ridgeReach, rx1 + ridgeReach, ry1 + ridgeReach,
                         [&](Bucket& bucket, double x0, double y0, double x1, double y1) {
                             // Tests against the ridge's bounding box, which contains the whole
                             // segment. A bucket may therefore list a ridge that adds nothing
                             // there, but does not miss one that does.
                             if (boxGap(x0, y0, x1, y1, rx0, ry0, rx1, ry1) < ridgeReach) {
                                 bucket.Ridges.push_back(i);
                             }
                         });
    }
    const double peakReach = (kPeakReach + kWarpReach) * a;
    // No warp is added here, since the distance to hex centres is taken from the unwarped point.
    const double edgeReach = kEdgeReach * a;
    for (std::uint32_t i = 0; i < peaks_.size(); ++i) {
        const Peak& peak = peaks_[i];
        forBucketsWithin(std::min(peak.Top.x - peakReach, peak.Centre.x - edgeReach),
                         std::min(peak.Top.y - peakReach, peak.Centre.y - edgeReach),
                         std::max(peak.Top.x + peakReach, peak.Centre.x + edgeReach),
                         std::max(peak.Top.y + peakReach, peak.Centre.y + edgeReach),
                         [&](Bucket& bucket, double x0, double y0, double x1, double y1) {
                             // A bucket's peaks serve two purposes, the shapes around the top and
                             // the nearest hex centre, so either reach is enough to list one.
                             if (distanceToBox(peak.Top, x0, y0, x1, y1) < peakReach ||
                                 distanceToBox(peak.Centre, x0, y0, x1, y1) < edgeReach) {
                                 bucket.Peaks.push_back(i);
                             }
                         });
    }
}

// Defined here, where Ridge and Peak are complete types, which destroying the stored elements
// requires.
MountainReliefSampler::~MountainReliefSampler() = default;

MountainReliefSample MountainReliefSampler::Sample(double x, double y) const {
    const double a = size_;
    const std::vector<std::uint32_t>* ridges = &allRidges_;
    const std::vector<std::uint32_t>* peaks = &allPeaks_;
    const double column = std::floor((x - minX_) / bucketSize_);
    const double row = std::floor((y - minY_) / bucketSize_);
    // Compared as doubles before the casts below, since converting a NaN or a huge value to an
    // integer is undefined. Points that fail keep the full lists.
    if (column >= 0.0 && row >= 0.0 && column < columns_ && row < rows_) {
        const Bucket& bucket =
            buckets_[static_cast<std::size_t>(row) * columns_ + static_cast<std::size_t>(column)];
        ridges = &bucket.Ridges;
        peaks = &bucket.Peaks;
    }
    // A bucket leaves out centres beyond the edge reach, so this distance is exact only below that
    // reach. Farther out it can exceed the one from SampleMountainRelief and is infinite for a
    // bucket without peaks.
    double nearest = std::numeric_limits<double>::infinity();
    for (const std::uint32_t i : *peaks) {
        nearest = std::min(nearest, distance({x, y}, peaks_[i].Centre));
    }
    // Beyond the range's edge the relief is nothing, whatever the ridges and peaks give.
    if (nearest >= kEdgeReach * a) {
        return {0.0f, nearest};
    }
    const MapPlaneVector warped = warpedPoint(x, y, a);
    double relief = 0.0;
    for (const std::uint32_t i : *ridges) {
        relief = std::max(relief, ridgeRelief(ridges_[i], warped, a));
    }
    double carve = 0.0;
    // Runs after the ridges, but relief and carve are both kept as maxima, so the order of ridges
    // and peaks does not change the result.
    for (const std::uint32_t i : *peaks) {
        addPeak(peaks_[i], warped, a, range_.GullyDepthScale, relief, carve);
    }
    // The cap uses the highest peak of the whole range, not of the bucket, or the surface could
    // jump at bucket borders.
    return finishRelief(range_, warped, relief, carve, highest_, nearest, a);
}

} // namespace tavro::saga
