/*
 * Turns mountain ranges into triangle meshes, one per surface section, and into a surface height
 * for the hexes of each range. For each range a RangeSurface lays a regular grid over the hexes,
 * samples relief and ground height at every grid vertex, and then walks the cells. Each cell's two
 * triangles are cut along hex borders so that only explored hexes are drawn, sorted into sections
 * by slope, height and curvature, and closed with walls towards unexplored neighbours. The grid
 * must be laid out and fully sampled before any triangle is emitted, because normals and curvature
 * read neighbouring vertices. The clipping, classification and grid box are also offered on their
 * own to other code.
 */
#include "TavroSaga/Map/MountainSurfaces.h"

#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Geometry/MapHashes.h"
#include "TavroSaga/Map/MountainRelief.h"
#include "TavroSaga/Map/RuntimeMeshBuilding.h"
#include "TavroSaga/Map/TerrainTiles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <span>

namespace tavro::saga {
namespace {

using platform::Vector3;

constexpr double kSize = kMapHexSize;
// The grid spans the hex centres and this much around them.
constexpr double kBoundsMargin = 129.99999523162842;
// Together with kFinestCell this sets the grid spacing: small ranges use 6.25 unit cells, and
// larger ones widen the cell so that the count stays near this figure.
constexpr double kMostGridCells = 65536.0;
constexpr float kFinestCell = 6.25f;
// The relief floor lies this far above the lowest base height of the range.
constexpr float kFloorRise = 19.0f;
// Relief lies flat within the first distance of a clearing hex's centre and is whole again at the second.
constexpr double kClearingFlat = 110.0;
constexpr double kClearingWhole = 130.0;
constexpr double kBaseBlendRadius = 200.0;
// Counted in hex steps, and tied to kBaseBlendRadius: a sample outside this reach is never seen by
// the blend. The surface cache's surrounding reach has to cover it too, or a change further out
// would leave old meshes in use.
constexpr int kBaseBlendReach = 2;
constexpr float kRiseWidth = 48.0f;
// Cells where no corner reaches this relief stay open ground.
constexpr float kLeastDrawnRelief = 0.75f;
constexpr float kCurvatureScale = 2.857143f;
constexpr std::uint32_t kRangeTintSeed = 0xB5297A4Du;
// In world units: wide enough for the rounding of clipped points, and small beside the finest cell
// of 6.25.
constexpr double kSideTolerance = 0.1;

// Any non-zero value counts, and a hex missing from the map counts as unexplored.
bool isVisible(const TileVisibilityMap& visibility, HexCoord hex) {
    const auto found = visibility.find(hex);
    return found != visibility.end() && found->second != 0;
}

HexCoord neighbourOf(HexCoord hex, HexCoord offset) {
    return {hex.q + offset.q, hex.r + offset.r};
}

double planarDistance(double dx, double dy) {
    return std::sqrt(dx * dx + dy * dy);
}

bool isFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The shoelace sum over x and y; z plays no part. Counterclockwise polygons give a positive area
// and clockwise ones a negative one, so (0,0), (1,0), (1,1) gives 0.5. An empty polygon gives 0.
double PolygonSignedArea(std::span<const Vector3> polygon) {
    double twice = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector3& a = polygon[i];
        const Vector3& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5;
}

// The corners of a hex at 30 + 60k degrees, k = 0..5.
std::array<Vector3, 6> hexCorners(HexCoord hex, double size) {
    // The cosines and sines are worked out at the first call and shared by all later ones.
    static const std::array<MapPlaneVector, 6> kUnitCorners = [] {
        std::array<MapPlaneVector, 6> corners;
        for (int k = 0; k < 6; ++k) {
            const double angle = (30.0 + 60.0 * k) * std::numbers::pi / 180.0;
            corners[k] = {std::cos(angle), std::sin(angle)};
        }
        return corners;
    }();
    const MapPlaneVector centre = HexCentreOnPlane(hex);
    // HexCentreOnPlane lays the centres out for kMapHexSize, so another size scales the centre as
    // well as the corner offsets.
    const double scale = size / kMapHexSize;
    std::array<Vector3, 6> corners;
    for (int k = 0; k < 6; ++k) {
        corners[k] = {centre.x * scale + size * kUnitCorners[k].x,
                      centre.y * scale + size * kUnitCorners[k].y, 0.0};
    }
    return corners;
}

// The tint hangs on the first hex in the list, so the order of a range's hexes matters: the same
// hexes led by another one may get another tint.
float rangeTint(const MountainRange& range) {
    return range.Hexes.empty() ? 0.0f : HexHash01(range.Hexes.front(), kRangeTintSeed);
}

MountainSurfaceWeights classifySurface(double x, double y, const MountainRange& range, float tint,
                                       float relief, float highest, float normalZ, float curvature,
                                       double size) {
    // The noise is read at world coordinates, so triangles that meet at a point get the same
    // values there.
    const float noiseA = ValueNoise2D(x - 43.0, y + 101.0, static_cast<float>(0.16 * size));
    const float noiseB = ValueNoise2D(x + 233.0, y - 149.0, static_cast<float>(0.31 * size));
    const float flat = std::clamp(normalZ, 0.0f, 1.0f);
    // Steep ground holds no snow: the ramp is 0 up to a normal z of 0.1 and reaches 1 at 0.35.
    const float flatRamp = std::clamp((flat - 0.1f) * 4.0f, 0.0f, 1.0f);
    const float c = std::clamp(curvature, -1.0f, 1.0f);
    const float convex = std::max(c, 0.0f);
    const float concave = std::max(-c, 0.0f);
    // Full convexity brings the shade down to 0.55, and full concavity lifts it to 1.12, so
    // hollows gather more snow than crests.
    const float shade = std::min(1.0f - 0.45f * convex + 0.12f * concave, 1.12f);
    // A range without positive height gets the fraction 0, which avoids dividing by zero.
    const float f = highest > 0.0f ? std::clamp(relief / highest, 0.0f, 1.0f) : 0.0f;
    const float line = std::clamp(range.SnowLine + 0.08f, 0.56f, 0.72f);
    // The factor is 1 / 0.18, so snow fades in over 0.18 of the height. A SnowLine of 0.6 gives a
    // line of 0.68, with no snow at that fraction and the full ramp at 0.86.
    const float above = std::clamp((f - line) * 5.5555553f, 0.0f, 1.0f);
    MountainSurfaceWeights weights;
    weights.HeightFraction = f;
    weights.Snow = std::clamp(
        Smooth5(flatRamp) * (0.11f * noiseB + 0.89f) * Smooth5(above) * std::max(shade, 0.45f), 0.0f, 1.0f);
    // Slope dominates: a vertical face has flat = 0 and reaches 0.72 + 0.08 = 0.80 before noise
    // and convexity are added.
    weights.Cliff = std::clamp(
        (1.0f - std::abs(noiseA)) * 0.14f + (1.0f - flat) * 0.72f + 0.18f * convex + 0.08f, 0.0f, 1.0f);
    weights.Tint = tint;
    return weights;
}

// Where a range's vertices lie: a grid over its hex centres and the margin around them.
struct RangeGrid {
    double MinX = 0.0;
    double MinY = 0.0;
    float Cell = kFinestCell;
    int Columns = 0;
    int Rows = 0;
};

// Needs at least one hex, or the bounds stay infinite; the callers test for that first. The
// cache's snapshot area and the clearing test also rest on this layout, through
// MountainRangeGridBox.
RangeGrid layOutRangeGrid(const MountainRange& range) {
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (const HexCoord hex : range.Hexes) {
        const MapPlaneVector centre = HexCentreOnPlane(hex);
        minX = std::min(minX, centre.x);
        maxX = std::max(maxX, centre.x);
        minY = std::min(minY, centre.y);
        maxY = std::max(maxY, centre.y);
    }
    RangeGrid grid;
    grid.MinX = minX - kBoundsMargin;
    grid.MinY = minY - kBoundsMargin;
    const double width = maxX + kBoundsMargin - grid.MinX;
    const double height = maxY + kBoundsMargin - grid.MinY;
    // An extent of 3200 by 3200 gives sqrt(10240000 / 65536) = 12.5 units per cell, while a single
    // hex, about 260 across, falls back to the finest cell of 6.25.
    grid.Cell = std::max(static_cast<float>(std::sqrt(width * height / kMostGridCells)), kFinestCell);
    // These count vertices, one more than the cells. A width of 260 at 6.25 needs 42 cells and so
    // 43 columns, and the last vertex may lie a little beyond the margin.
    grid.Columns = 1 + static_cast<int>(std::ceil(width / grid.Cell));
    grid.Rows = 1 + static_cast<int>(std::ceil(height / grid.Cell));
    return grid;
}

// The flat-ground weight around the clearing hexes: 0 flat, 1 full relief, and the height it lies flat at.
struct ClearingMask {
    float Weight = 1.0f;
    float Height = 0.0f;
};

// Base heights around one hex, already in the order they are summed.
std::vector<BaseHeightSample> baseSamplesAround(HexCoord hex, const MountainSurroundings& around) {
    std::vector<BaseHeightSample> samples;
    for (int dq = -kBaseBlendReach; dq <= kBaseBlendReach; ++dq) {
        // The limits on dr keep the third axial coordinate within the reach too, which leaves a
        // hexagon instead of a rhombus: dq = -2 allows dr from 0 to 2, dq = 0 from -2 to 2, 19
        // hexes in all.
        for (int dr = std::max(-kBaseBlendReach, -dq - kBaseBlendReach);
             dr <= std::min(kBaseBlendReach, -dq + kBaseBlendReach); ++dr) {
            const HexCoord near{hex.q + dq, hex.r + dr};
            // Unexplored hexes add no sample, so their heights do not show in the visible ground.
            // The list may end up empty.
            if (isVisible(around.Visibility, near)) {
                const MapPlaneVector centre = HexCentreOnPlane(near);
                samples.push_back(
                    {near, centre.x, centre.y, HeightAt(around.Heights, near) + kTileTopRise, true});
            }
        }
    }
    return samples;
}

// One range's grid and everything its triangles are emitted from.
class RangeSurface {
public:
    // The range, the surroundings and the output are held by reference and must outlive this
    // object. Without the culled sampler, relief() measures every point against the whole range.
    RangeSurface(const MountainRange& range, const MountainSurroundings& around, ReliefSampling sampling,
                 MountainSurfaceBuild& out)
        : range_(range), around_(around), out_(out), tint_(rangeTint(range)) {
        if (sampling == ReliefSampling::Culled) {
            sampler_ = std::make_unique<MountainReliefSampler>(range, kSize);
        }
    }

    void build() {
        if (range_.Hexes.empty()) {
            return;
        }
        layOutGrid();
        // Fills the heights that emitCells reads. The surface heights need only the floor from
        // layOutGrid, which is why buildReliefSurfaceHeights can leave this step out.
        sampleGrid();
        writeReliefSurfaceHeights();
        emitCells();
    }
    void buildReliefSurfaceHeights() {
        if (range_.Hexes.empty()) {
            return;
        }
        layOutGrid();
        writeReliefSurfaceHeights();
    }

private:
    float relief(double x, double y) const {
        return sampler_ ? sampler_->Sample(x, y).Height : SampleMountainRelief(range_, x, y, kSize).Height;
    }

    const std::vector<BaseHeightSample>& samplesAround(HexCoord hex) {
        // Many grid vertices fall into the same hex, so its sample list is gathered once and kept
        // for the life of this object.
        auto found = baseSamples_.find(hex);
        if (found == baseSamples_.end()) {
            found = baseSamples_.emplace(hex, baseSamplesAround(hex, around_)).first;
        }
        return found->second;
    }

    std::optional<BlendedBaseHeight> blendAt(double x, double y, HexCoord hex) {
        return BlendOrderedBaseHeight(samplesAround(hex), x, y, kBaseBlendRadius);
    }

    void layOutGrid() {
        highest_ = 0.0f;
        float lowestBase = std::numeric_limits<float>::infinity();
        for (const HexCoord hex : range_.Hexes) {
            // Both height maps must hold an entry for every hex of the range.
            highest_ = std::max(highest_, range_.PeakHeights.at(hex));
            lowestBase = std::min(lowestBase, range_.BaseHeights.at(hex));
        }
        floor_ = lowestBase + kFloorRise;
        const RangeGrid grid = layOutRangeGrid(range_);
        minX_ = grid.MinX;
        minY_ = grid.MinY;
        cell_ = grid.Cell;
        columns_ = grid.Columns;
        rows_ = grid.Rows;
    }

    Vector3 vertexAt(int row, int column) const {
        // The cell is widened to double before multiplying, exactly as in sampleGrid and
        // cornerWeights. A different formula could shift the position by a rounding step, and
        // cornerWeights would no longer recognise the point as a grid vertex.
        return {minX_ + column * static_cast<double>(cell_), minY_ + row * static_cast<double>(cell_),
                final_[index(row, column)]};
    }
    std::size_t index(int row, int column) const { return static_cast<std::size_t>(row) * columns_ + column; }

    ClearingMask ReliefClearingMask(double x, double y, HexCoord hex) const {
        ClearingMask mask;
        const auto consider = [&](HexCoord candidate) {
            // Only the vertex's own hex and its six neighbours are tried, which spares a search
            // through all clearings.
            if (!around_.ClearingHexes.contains(candidate)) {
                return;
            }
            const MapPlaneVector centre = HexCentreOnPlane(candidate);
            const double d = planarDistance(x - centre.x, y - centre.y);
            double w = 1.0;
            if (d < kClearingFlat) {
                w = 0.0;
            } else if (d < kClearingWhole) {
                const double e = d - kClearingFlat;
                // A smoothstep over the 20 units between the two distances, multiplied out. At e =
                // 10 it gives (0.0075 - 0.0025) * 100 = 0.5 and at e = 20 exactly 1, so it joins
                // the full relief without a jump.
                w = (0.0075 - 0.00025 * e) * e * e;
            }
            // The strongest flattening wins, and on a tie the clearing tried first. A clearing too
            // far away has weight 1 and leaves the mask untouched.
            if (w < mask.Weight) {
                mask.Weight = static_cast<float>(w);
                mask.Height = HeightAt(around_.Heights, candidate) + kTileTopRise;
            }
        };
        consider(hex);
        for (const HexCoord offset : HexNeighbourOffsets) {
            consider(neighbourOf(hex, offset));
        }
        return mask;
    }

    void sampleGrid() {
        const std::size_t count = static_cast<std::size_t>(rows_) * columns_;
        // Both height arrays and the lazily filled normals and weights are reset together, so none
        // of them can carry values from another grid.
        masked_.assign(count, 0.0f);
        final_.assign(count, 0.0f);
        vertexWeights_.assign(count, {});
        vertexWeightsKnown_.assign(count, false);
        normals_.assign(count, {});
        normalKnown_.assign(count, false);
        vertexHexes_.assign(count, {});
        for (int row = 0; row < rows_; ++row) {
            for (int column = 0; column < columns_; ++column) {
                const double x = minX_ + column * static_cast<double>(cell_);
                const double y = minY_ + row * static_cast<double>(cell_);
                const HexCoord hex = WorldToHex(x, y, static_cast<float>(kSize));
                vertexHexes_[index(row, column)] = hex;
                const ClearingMask mask = ReliefClearingMask(x, y, hex);
                const float masked = relief(x, y) * mask.Weight;
                const std::optional<BlendedBaseHeight> blend = blendAt(x, y, hex);
                // With no explored hex inside the blend radius, the relief floor stands in for the
                // ground.
                float base = blend ? blend->Average : floor_;
                // Near a clearing the ground is drawn towards the clearing's own height: base 40,
                // clearing 20 and weight 0.5 give 30. With weight 1 the base stays as it was.
                base = (base - mask.Height) * mask.Weight + mask.Height;
                masked_[index(row, column)] = masked;
                final_[index(row, column)] = RaiseAboveBase(masked, floor_, base, kRiseWidth);
            }
        }
    }

    void writeReliefSurfaceHeights() {
        for (const HexCoord hex : range_.Hexes) {
            const MapPlaneVector centre = HexCentreOnPlane(hex);
            // A hex with no explored sample in reach gets no entry at all. Clearings do not
            // flatten the height written here.
            if (const std::optional<BlendedBaseHeight> blend = blendAt(centre.x, centre.y, hex)) {
                out_.ReliefSurfaceHeights[hex] =
                    RaiseAboveBase(relief(centre.x, centre.y), floor_, blend->Average, kRiseWidth) -
                    kTileTopRise;
            }
        }
    }

    void emitCells() {
        reserveSections();
        for (int row = 0; row + 1 < rows_; ++row) {
            for (int column = 0; column + 1 < columns_; ++column) {
                const bool drawn = isDrawnCell(row, column);
                if (!drawn) {
                    continue;
                }
                const Vector3 p00 = vertexAt(row, column);
                const Vector3 p01 = vertexAt(row, column + 1);
                const Vector3 p10 = vertexAt(row + 1, column);
                const Vector3 p11 = vertexAt(row + 1, column + 1);
                const HexCoord h00 = vertexHexes_[index(row, column)];
                const HexCoord h01 = vertexHexes_[index(row, column + 1)];
                const HexCoord h10 = vertexHexes_[index(row + 1, column)];
                const HexCoord h11 = vertexHexes_[index(row + 1, column + 1)];
                // Both triangles share the diagonal from p00 to p11 and run clockwise in x and y.
                // Clipping keeps that order and the walls are wound to match, so a change here
                // must be made there too. The hexes are listed in the order of the corners.
                EmitMountainTriangle({p00, p11, p01}, {h00, h11, h01});
                EmitMountainTriangle({p00, p10, p11}, {h00, h10, h11});
            }
        }
    }

    bool isDrawnCell(int row, int column) const {
        // The test reads the relief before it is joined to the ground, since final_ also holds the
        // ground's own height. One corner at 0.75 is enough to draw the whole cell.
        return masked_[index(row, column)] >= kLeastDrawnRelief ||
               masked_[index(row, column + 1)] >= kLeastDrawnRelief ||
               masked_[index(row + 1, column)] >= kLeastDrawnRelief ||
               masked_[index(row + 1, column + 1)] >= kLeastDrawnRelief;
    }

    // Every section may take most of the range's triangles; room that is never written costs nothing.
    void reserveSections() {
        std::size_t cells = 0;
        for (int row = 0; row + 1 < rows_; ++row) {
            for (int column = 0; column + 1 < columns_; ++column) {
                cells += isDrawnCell(row, column) ? 1 : 0;
            }
        }
        // Two triangles per cell and half a triangle more for clipped pieces and walls: 1000 cells
        // reserve 2500 triangles in each section, with three vertices each because triangles do
        // not share vertices.
        const std::size_t triangles = cells * 5 / 2;
        for (platform::RuntimeMesh& mesh : out_.Sections) {
            mesh.reserve(mesh.vertexCount() + triangles * 3, mesh.triangleCount() + triangles);
        }
    }

    // The hexes are those of the three corners.
    void EmitMountainTriangle(const std::array<Vector3, 3>& triangle, const std::array<HexCoord, 3>& hexes) {
        // A hex is convex, so a triangle with all its corners in one hex lies wholly inside it and
        // needs no clipping.
        if (hexes[0] == hexes[1] && hexes[1] == hexes[2]) {
            if (isVisible(around_.Visibility, hexes[0])) {
                EmitMountainPolygon(hexes[0], {triangle.begin(), triangle.end()});
            }
            return;
        }
        const auto [qLow, qHigh] = std::minmax({hexes[0].q, hexes[1].q, hexes[2].q});
        const auto [rLow, rHigh] = std::minmax({hexes[0].r, hexes[1].r, hexes[2].r});
        // The search goes one hex beyond the corners' own, because a triangle can cut across a hex
        // that holds none of its corners. Hexes it does not touch come back from the clipping as
        // an empty polygon.
        for (std::int32_t q = qLow - 1; q <= qHigh + 1; ++q) {
            for (std::int32_t r = rLow - 1; r <= rHigh + 1; ++r) {
                const HexCoord hex{q, r};
                if (!isVisible(around_.Visibility, hex)) {
                    continue;
                }
                std::vector<Vector3> polygon = ClipTriangleToHex(triangle, hex, kSize);
                if (!polygon.empty()) {
                    EmitMountainPolygon(hex, std::move(polygon));
                }
            }
        }
    }

    // The side of the hex an edge lies along, numbered by the neighbour direction across it.
    static std::optional<int> FindHexSide(const std::array<Vector3, 6>& corners, const Vector3& a,
                                          const Vector3& b) {
        for (int k = 0; k < 6; ++k) {
            const Vector3& from = corners[k];
            const Vector3& to = corners[(k + 1) % 6];
            const double sx = to.x - from.x;
            const double sy = to.y - from.y;
            const double length = std::sqrt(sx * sx + sy * sy);
            const auto onSide = [&](const Vector3& p) {
                // The point's position is split into the distance along the side and the distance
                // off it, both in world units. Both ends of the edge must pass for the same side,
                // so an edge through the inside of the hex finds none.
                const double along = ((p.x - from.x) * sx + (p.y - from.y) * sy) / length;
                const double off = ((p.y - from.y) * sx - (p.x - from.x) * sy) / length;
                return std::abs(off) <= kSideTolerance && along >= -kSideTolerance &&
                       along <= length + kSideTolerance;
            };
            if (onSide(a) && onSide(b)) {
                // The side from corner k to k + 1 faces the neighbour in direction 5 - k.
                return 5 - k;
            }
        }
        return std::nullopt;
    }

    void EmitMountainPolygon(HexCoord hex, std::vector<Vector3> polygon) {
        if (polygon.size() < 3) {
            return;
        }
        // A fan from the first point covers the polygon because a triangle clipped to a hex stays
        // convex. Five points give three triangles.
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
            const std::array<Vector3, 3> triangle{polygon[0], polygon[k], polygon[k + 1]};
            const Vector3 centroid = (triangle[0] + triangle[1] + triangle[2]) / 3.0;
            const MountainSurfaceWeights weights = MountainVertexColor(centroid.x, centroid.y);
            MountainSection section = MountainSection::Rock;
            // The order settles overlaps: snow goes before cliff, cliff before upper, and rock
            // takes the rest. The whole triangle gets the section found at its centroid.
            if (weights.Snow > 0.22f) {
                section = MountainSection::Snow;
            } else if (weights.Cliff > 0.62f) {
                section = MountainSection::Cliff;
            } else if (weights.HeightFraction > 0.34f) {
                section = MountainSection::Upper;
            }
            AddMountainTriangle(section, triangle, false);
        }
        // Walls close the surface where it meets unexplored ground.
        if (!bordersUnexplored(hex)) {
            return;
        }
        const float groundTop = HeightAt(around_.Heights, hex) + kTileTopRise;
        const std::array<Vector3, 6> corners = hexCorners(hex, kSize);
        for (std::size_t j = 0; j < polygon.size(); ++j) {
            const Vector3& top0 = polygon[j];
            const Vector3& top1 = polygon[(j + 1) % polygon.size()];
            const std::optional<int> side = FindHexSide(corners, top0, top1);
            if (!side || isVisible(around_.Visibility, neighbourOf(hex, HexNeighbourOffsets[*side]))) {
                continue;
            }
            // The bottom never lies above the top. With the surface at 12 and the ground at 15 it
            // stays at 12, the wall has no height there, and AddMountainTriangle drops a triangle
            // that has collapsed.
            const Vector3 bottom0{top0.x, top0.y, std::min(top0.z, static_cast<double>(groundTop))};
            const Vector3 bottom1{top1.x, top1.y, std::min(top1.z, static_cast<double>(groundTop))};
            AddMountainTriangle(MountainSection::Rock, {top0, bottom0, bottom1}, true);
            AddMountainTriangle(MountainSection::Rock, {top0, bottom1, top1}, true);
        }
    }

    bool bordersUnexplored(HexCoord hex) {
        // Asked for each polygon but answered once per hex, as the visibility does not change
        // during a build.
        auto found = bordersUnexplored_.find(hex);
        if (found == bordersUnexplored_.end()) {
            bool borders = false;
            for (const HexCoord offset : HexNeighbourOffsets) {
                borders = borders || !isVisible(around_.Visibility, neighbourOf(hex, offset));
            }
            found = bordersUnexplored_.emplace(hex, borders).first;
        }
        return found->second;
    }

    // Rounded half up and held inside the grid; held first, so that the rounding is a plain truncation.
    std::pair<int, int> nearestGridPoint(double x, double y) const {
        // With cells of 6.25, a point 9 units from the edge gives 1.94 and so column 1, and one at
        // 10 units gives 2.1 and column 2.
        const double column = std::clamp((x - minX_) / cell_ + 0.5, 0.0, static_cast<double>(columns_ - 1));
        const double row = std::clamp((y - minY_) / cell_ + 0.5, 0.0, static_cast<double>(rows_ - 1));
        return {static_cast<int>(row), static_cast<int>(column)};
    }

    // Normals depend on the grid vertex alone, and every corner and centroid asks for one.
    Vector3 MountainGridNormal(int row, int column) {
        const std::size_t at = index(row, column);
        // Worked out on first use, since vertices in cells that are not drawn may never need a
        // normal.
        if (!normalKnown_[at]) {
            normals_[at] = computeGridNormal(row, column);
            normalKnown_[at] = true;
        }
        return normals_[at];
    }

    Vector3 computeGridNormal(int row, int column) const {
        // At the grid's edge the missing neighbour is replaced by the vertex itself, and the
        // division below uses the actual span of one or two cells. If both sides fall together,
        // the slope is 0.
        const int left = std::max(column - 1, 0);
        const int right = std::min(column + 1, columns_ - 1);
        const int down = std::max(row - 1, 0);
        const int up = std::min(row + 1, rows_ - 1);
        const double dx = right > left ? (final_[index(row, right)] - final_[index(row, left)]) /
                                             ((right - left) * static_cast<double>(cell_))
                                       : 0.0;
        const double dy = up > down ? (final_[index(up, column)] - final_[index(down, column)]) /
                                          ((up - down) * static_cast<double>(cell_))
                                    : 0.0;
        // The normal of a height field with these slopes. Heights of 10 and 22.5 over two cells of
        // 6.25 give dx = 1 and a z of about 0.707; z stays positive, so the surface never
        // overhangs.
        return Vector3{-dx, -dy, 1.0}.normalized();
    }

    MountainSurfaceWeights MountainVertexColor(double x, double y) {
        const auto [row, column] = nearestGridPoint(x, y);
        const float centre = final_[index(row, column)];
        // The mean of the four direct neighbours; beyond the edge the vertex counts as its own
        // neighbour.
        const float around = (final_[index(row, std::max(column - 1, 0))] +
                              final_[index(row, std::min(column + 1, columns_ - 1))] +
                              final_[index(std::max(row - 1, 0), column)] +
                              final_[index(std::min(row + 1, rows_ - 1), column)]) *
                             0.25f;
        // Positive where the vertex stands above its neighbours. A centre at 10 with a mean of 8
        // and cells of 6.25 gives 2 * 2.857143 / 6.25, about 0.91. Dividing by the cell makes the
        // measure depend on slope instead of grid spacing.
        const float curvature = std::clamp((centre - around) * kCurvatureScale / cell_, -1.0f, 1.0f);
        const Vector3 normal = MountainGridNormal(row, column);
        return classifySurface(x, y, range_, tint_, masked_[index(row, column)], highest_,
                               static_cast<float>(normal.z), curvature, kSize);
    }

    // Most corners are grid vertices, shared by six triangles: their weights are worked out once.
    MountainSurfaceWeights cornerWeights(const Vector3& p, int row, int column) {
        // The point has been rounded to float by AddMountainTriangle, so the grid position is
        // rounded the same way before the exact comparison. Points made by clipping usually differ
        // and are worked out directly.
        const float gridX = static_cast<float>(minX_ + column * static_cast<double>(cell_));
        const float gridY = static_cast<float>(minY_ + row * static_cast<double>(cell_));
        if (p.x != gridX || p.y != gridY) {
            return MountainVertexColor(p.x, p.y);
        }
        const std::size_t at = index(row, column);
        if (!vertexWeightsKnown_[at]) {
            vertexWeights_[at] = MountainVertexColor(p.x, p.y);
            vertexWeightsKnown_[at] = true;
        }
        return vertexWeights_[at];
    }

    void AddMountainTriangle(MountainSection section, std::array<Vector3, 3> triangle, bool bWall) {
        for (Vector3& p : triangle) {
            // Rounding comes first, so that the tests below judge the triangle that is actually
            // added. A value that is not finite drops the whole triangle.
            p = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
            if (!isFinite(p)) {
                return;
            }
        }
        const Vector3 e1 = triangle[1] - triangle[0];
        const Vector3 e2 = triangle[2] - triangle[0];
        const double longest =
            std::max({e1.lengthSquared(), e2.lengthSquared(), (triangle[2] - triangle[1]).lengthSquared()});
        // The cross product's squared length is four times the squared area. Slivers and triangles
        // with coinciding corners, such as walls without height, end here, before any vertex is
        // added.
        if (e1.cross(e2).lengthSquared() <= std::max(1e-8 * longest, 1e-8)) {
            return;
        }
        const auto slot = static_cast<std::size_t>(section);
        platform::RuntimeMesh& mesh = out_.Sections[slot];
        const std::uint32_t first = mesh.addVertex(triangle[0]);
        mesh.addVertex(triangle[1]);
        mesh.addVertex(triangle[2]);
        const std::optional<std::uint32_t> added = AppendShadedTriangle(mesh, first, first + 1, first + 2);
        // The triangle count at the end rises only for triangles the mesh accepted.
        if (!added) {
            return;
        }
        for (int k = 0; k < 3; ++k) {
            platform::MeshCorner& corner = mesh.corner(*added, k);
            const Vector3& p = triangle[k];
            const auto [row, column] = nearestGridPoint(p.x, p.y);
            // Surface corners take the smooth grid normal, so that neighbouring triangles shade as
            // one slope. Wall corners keep the normal they already have, because the grid normal
            // describes the slope and not the wall.
            if (!bWall) {
                corner.normal = MountainGridNormal(row, column);
            }
            // The starting axis switches to y when the normal lies almost along x, since taking
            // out the part along the normal would leave next to nothing to normalise.
            Vector3 tangent =
                std::abs(corner.normal.x) > 0.95 ? Vector3{0.0, 1.0, 0.0} : Vector3{1.0, 0.0, 0.0};
            tangent = (tangent - corner.normal * corner.normal.dot(tangent)).normalized();
            corner.tangent = tangent;
            corner.binormalSign = 1.0f;
            const MountainSurfaceWeights weights = cornerWeights(p, row, column);
            // The weights travel in the vertex colour in this fixed order; whatever reads the
            // colour has to use the same one.
            corner.color = {weights.HeightFraction, weights.Cliff, weights.Snow, weights.Tint};
        }
        ++out_.TriangleCounts[slot];
    }

    const MountainRange& range_;
    const MountainSurroundings& around_;
    MountainSurfaceBuild& out_;
    float tint_ = 0.0f;
    std::unique_ptr<MountainReliefSampler> sampler_;
    HexMap<std::vector<BaseHeightSample>> baseSamples_;
    float highest_ = 0.0f;
    float floor_ = 0.0f;
    double minX_ = 0.0;
    double minY_ = 0.0;
    float cell_ = kFinestCell;
    int columns_ = 0;
    int rows_ = 0;
    // The relief after the clearing mask, without the ground. It decides which cells are drawn and
    // how high up the range a point counts.
    std::vector<float> masked_;
    // The height that is drawn, relief and ground together. Normals and curvature are taken from
    // it.
    std::vector<float> final_;
    // An element is valid only where the flag beside it is set; the normals work the same way.
    std::vector<MountainSurfaceWeights> vertexWeights_;
    std::vector<bool> vertexWeightsKnown_;
    std::vector<Vector3> normals_;
    std::vector<bool> normalKnown_;
    std::vector<HexCoord> vertexHexes_;
    HexMap<bool> bordersUnexplored_;
};

} // namespace

MountainSurfaceWeights ClassifyMountainSurface(double x, double y, const MountainRange& range, float relief,
                                               float highest, float normalZ, float curvature, double size) {
    // Hashes the tint at each call, where RangeSurface works it out once per range.
    return classifySurface(x, y, range, rangeTint(range), relief, highest, normalZ, curvature, size);
}

std::vector<Vector3> ClipTriangleToHex(const std::array<Vector3, 3>& triangle, HexCoord hex, double size) {
    // Scales with the hex: a size of 100 gives 1e-6. Triangles without real area are turned away
    // before clipping and once more after it.
    const double leastArea = size * size * 1e-10;
    if (!isFinite(triangle[0]) || !isFinite(triangle[1]) || !isFinite(triangle[2]) ||
        std::abs(PolygonSignedArea(triangle)) <= leastArea) {
        return {};
    }
    // The side value is the side's length times the distance from it, and a hex side is as long as
    // its size, so this lets points lie about 1e-7 units outside. Points on a shared border
    // therefore count as inside both hexes.
    const double inside = -1e-7 * size;
    const std::array<Vector3, 6> corners = hexCorners(hex, size);
    const auto sideValue = [&corners](int k, const Vector3& p) {
        const Vector3& from = corners[k];
        const Vector3& to = corners[(k + 1) % 6];
        // Positive on the inner side, because the corners run counterclockwise.
        return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
    };
    // Most triangles tried against a hex lie wholly beyond one of its sides.
    for (int k = 0; k < 6; ++k) {
        if (sideValue(k, triangle[0]) < inside && sideValue(k, triangle[1]) < inside &&
            sideValue(k, triangle[2]) < inside) {
            return {};
        }
    }
    // A triangle cut by six sides keeps at most nine points.
    constexpr std::size_t kMostPoints = 12;
    // The polygon is cut against one side after another, each pass working on what the last one
    // left. An empty result ends the loop early.
    std::array<Vector3, kMostPoints> polygon{triangle[0], triangle[1], triangle[2]};
    std::size_t count = 3;
    for (int k = 0; k < 6 && count > 0; ++k) {
        std::array<Vector3, kMostPoints> clipped;
        std::size_t kept = 0;
        // One step can add two points, so the loop stops while there is still room for both.
        for (std::size_t i = 0; i < count && kept + 2 <= kMostPoints; ++i) {
            const Vector3& p = polygon[i];
            const Vector3& q = polygon[(i + 1) % count];
            const double sp = sideValue(k, p);
            const double sq = sideValue(k, q);
            const bool pInside = sp >= inside;
            const bool qInside = sq >= inside;
            if (pInside) {
                clipped[kept++] = p;
            }
            if (pInside != qInside) {
                // The fraction of the way from p to the side: values of 3 and -1 give 0.75. The
                // clamp catches a point counted as inside with a slightly negative value, and two
                // nearly equal values keep p itself instead of dividing by almost zero.
                const double t = std::abs(sp - sq) > 1e-8 ? std::clamp(sp / (sp - sq), 0.0, 1.0) : 0.0;
                // The height is interpolated along with x and y, so the cut point stays on the
                // triangle's edge.
                clipped[kept++] = p + (q - p) * t;
            }
        }
        polygon = clipped;
        count = kept;
    }
    const double tolerance = std::max(1e-7 * size, 1e-8);
    const auto same = [tolerance](const Vector3& a, const Vector3& b) {
        return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
               std::abs(a.z - b.z) <= tolerance;
    };
    // A point goes when it repeats its predecessor in the clipped ring, the first point's being the last.
    std::vector<Vector3> kept;
    kept.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Adding count before taking 1 off keeps the unsigned index from wrapping at i = 0.
        if (!same(polygon[i], polygon[(i + count - 1) % count])) {
            kept.push_back(polygon[i]);
        }
    }
    if (kept.size() < 3 || std::abs(PolygonSignedArea(kept)) <= leastArea) {
        return {};
    }
    return kept;
}

MountainGridBox MountainRangeGridBox(const MountainRange& range) {
    if (range.Hexes.empty()) {
        return {};
    }
    const RangeGrid grid = layOutRangeGrid(range);
    // The box ends at the last grid vertex, so it can reach past the margin: a single hex gets 42
    // cells of 6.25, or 262.5 units, instead of 260.
    return {grid.MinX, grid.MinY, grid.MinX + (grid.Columns - 1) * static_cast<double>(grid.Cell),
            grid.MinY + (grid.Rows - 1) * static_cast<double>(grid.Cell)};
}

bool ClearingReachesRanges(const std::vector<MountainRange>& ranges, HexCoord clearing) {
    const MapPlaneVector centre = HexCentreOnPlane(clearing);
    return std::any_of(ranges.begin(), ranges.end(), [&centre](const MountainRange& range) {
        if (range.Hexes.empty()) {
            return false;
        }
        // A clearing flattens only vertices closer to its centre than the whole-relief distance.
        const MountainGridBox box = MountainRangeGridBox(range);
        // The box is wider than the hexes it holds, so true means only that a vertex may be
        // flattened, while false rules it out.
        return centre.x > box.MinX - kClearingWhole && centre.x < box.MaxX + kClearingWhole &&
               centre.y > box.MinY - kClearingWhole && centre.y < box.MaxY + kClearingWhole;
    });
}

MountainSurfaceBuild BuildMountainSurfaceMeshes(const std::vector<MountainRange>& ranges,
                                                const MountainSurroundings& surroundings,
                                                ReliefSampling sampling) {
    MountainSurfaceBuild build;
    for (platform::RuntimeMesh& section : build.Sections) {
        section = NewRuntimeMeshDescription(1);
    }
    for (const MountainRange& range : ranges) {
        // The object lives for this one range, and its sampler and caches go with it. All ranges
        // append to the same section meshes, so their order decides the layout.
        RangeSurface(range, surroundings, sampling, build).build();
    }
    return build;
}

TileHeightMap MountainReliefSurfaceHeights(const std::vector<MountainRange>& ranges,
                                           const MountainSurroundings& surroundings) {
    MountainSurfaceBuild heightsOnly;
    for (const MountainRange& range : ranges) {
        // Gives the same heights as a full build but samples only the hex centres and adds no
        // triangles.
        RangeSurface(range, surroundings, ReliefSampling::Culled, heightsOnly).buildReliefSurfaceHeights();
    }
    // Returning a member would copy the map without the move.
    return std::move(heightsOnly.ReliefSurfaceHeights);
}

} // namespace tavro::saga
