// Writes the built-in authored world table (a C++ source of the core, generated at build time) from the
// outline in Outline.h.
//
//   AuthoredWorldTool OUTPUT.cpp     write the table
//   AuthoredWorldTool --preview      print the map as text, one character a hex
//
// The drawing is done in doubles, but only with + - * / and sqrt (no library transcendentals, and the
// build turns off contraction into fused multiply-add), so every IEEE machine writes the same bytes.
// The fitted counts, ranges and telling rows are then checked exactly; the tool fails if one is off.

#include "Outline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRadius = 48;
constexpr int kLandRows = 5538;
constexpr int kOceanRows = 1519;
constexpr int kRainfallBands = 68;
constexpr std::int64_t kOne = std::int64_t{1} << 32;
constexpr std::uint8_t kOcean = 16;
constexpr std::uint8_t kLand = 17;

// The raw Fixed value of n / d, rounded half up (all values here are positive).
constexpr std::int64_t ratioRaw(std::int64_t n, std::int64_t d) {
    return ((n << 32) + d / 2) / d;
}

const std::int64_t kTemperatureMin = ratioRaw(1253, 10000);
const std::int64_t kTemperatureMax = ratioRaw(9374, 10000);
const std::int64_t kRainfallMin = ratioRaw(212, 10000);
const std::int64_t kDeepestSea = -(kOne / 8);

struct Row {
    std::int64_t elevation = 0;
    std::uint8_t terrainClass = kLand;
    std::int64_t temperature = 0;
    std::int64_t rainfall = 0;
};

struct Hex {
    int q, r;
};

// Rows whose values the world is known by; they are set exactly.
struct TellingRow {
    Hex hex;
    Row row;
};
const std::array<TellingRow, 4> kTellingRows{{
    {{-25, -11}, {2340245648, kLand, 1999133481, 3964585196}}, // first start, the Greek homeland
    {{22, 11}, {3036118522, kLand, 2601955693, 615171470}},    // second start, Persis
    {{0, 0}, {1840910598, kLand, 2486944314, 1982292598}},     // the Syrian steppe
    {{-28, 0}, {-536870912, kOcean, 2891944646, 4294967296}},  // the Libyan Sea south of Crete
}};

// --- geometry in the plane of the hex grid, one unit per hex step ----------------------------------

constexpr double kRowHeight = 0.8660254037844386; // sqrt(3) / 2
constexpr double kCentreLon = 38.5;
constexpr double kCentreLat = 34.7;
constexpr double kLonPerColumn = 0.524;
constexpr double kLatPerRow = 0.436;

struct Vec {
    double x, y;
};

Vec planeOf(Hex h) {
    return {h.q + h.r / 2.0, h.r * kRowHeight};
}
Vec planeOf(outline::Point p) {
    return {(p.lon - kCentreLon) / kLonPerColumn, (kCentreLat - p.lat) / kLatPerRow * kRowHeight};
}
double latitudeOf(Hex h) {
    return kCentreLat - kLatPerRow * h.r;
}

std::vector<Vec> planeOf(const std::vector<outline::Point>& points) {
    std::vector<Vec> out;
    for (const outline::Point& p : points) {
        out.push_back(planeOf(p));
    }
    return out;
}

double segmentDistance(Vec p, Vec a, Vec b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

double polylineDistance(Vec p, const std::vector<Vec>& line) {
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        best = std::min(best, segmentDistance(p, line[i], line[i + 1]));
    }
    if (line.size() == 1) {
        best = segmentDistance(p, line[0], line[0]);
    }
    return best;
}

bool insideRing(Vec p, const std::vector<Vec>& ring) {
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Vec a = ring[i], b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Positive inside the ring, negative outside: the distance to its edge.
double signedDistance(Vec p, const std::vector<Vec>& ring) {
    double edge = std::numeric_limits<double>::max();
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        edge = std::min(edge, segmentDistance(p, ring[j], ring[i]));
    }
    return insideRing(p, ring) ? edge : -edge;
}

double ramp(double signedDist, double width) {
    return std::clamp(0.5 + signedDist / width, 0.0, 1.0);
}

double bump(double distance, double halfWidth) {
    const double t = distance / halfWidth;
    if (t >= 1.0) {
        return 0.0;
    }
    const double s = 1.0 - t * t;
    return s * s;
}

// --- deterministic value noise -----------------------------------------------------------------------

std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double lattice(std::int64_t ix, std::int64_t iy, std::uint64_t salt) {
    const std::uint64_t h = mix(static_cast<std::uint64_t>(ix) * 0x9E3779B97F4A7C15ull ^
                                mix(static_cast<std::uint64_t>(iy) + salt));
    return static_cast<double>(h >> 11) / 9007199254740992.0;
}

// Smooth noise in [0, 1] with features `spacing` hexes apart.
double noise(Vec p, double spacing, std::uint64_t salt) {
    const double fx = p.x / spacing, fy = p.y / spacing;
    const double x0 = std::floor(fx), y0 = std::floor(fy);
    const auto ix = static_cast<std::int64_t>(x0), iy = static_cast<std::int64_t>(y0);
    auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double tx = smooth(fx - x0), ty = smooth(fy - y0);
    const double a = lattice(ix, iy, salt), b = lattice(ix + 1, iy, salt);
    const double c = lattice(ix, iy + 1, salt), d = lattice(ix + 1, iy + 1, salt);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double fractalNoise(Vec p, double spacing, std::uint64_t salt) {
    return (2.0 * noise(p, spacing, salt) + noise(p, spacing / 2.0, salt + 1)) / 3.0;
}

std::int64_t toRaw(double value) {
    return static_cast<std::int64_t>(std::floor(value * 4294967296.0 + 0.5));
}

// --- the grid ----------------------------------------------------------------------------------------

class Grid {
public:
    Grid() {
        for (int r = -kRadius; r <= kRadius; ++r) {
            for (int q = std::max(-kRadius, -kRadius - r); q <= std::min(kRadius, kRadius - r); ++q) {
                index_[{q, r}] = static_cast<int>(hexes_.size());
                hexes_.push_back({q, r});
            }
        }
    }
    std::size_t size() const { return hexes_.size(); }
    Hex at(std::size_t i) const { return hexes_[i]; }
    int indexOf(Hex h) const {
        const auto it = index_.find({h.q, h.r});
        return it == index_.end() ? -1 : it->second;
    }
    std::vector<int> neighbours(std::size_t i) const {
        static constexpr int kDirections[6][2] = {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}};
        std::vector<int> out;
        for (const auto& d : kDirections) {
            const int n = indexOf({hexes_[i].q + d[0], hexes_[i].r + d[1]});
            if (n >= 0) {
                out.push_back(n);
            }
        }
        return out;
    }
    // Steps from every tile to the nearest tile for which `source` holds; -1 if there is none.
    std::vector<int> distanceFrom(const std::vector<bool>& source) const {
        std::vector<int> distance(size(), -1);
        std::deque<int> queue;
        for (std::size_t i = 0; i < size(); ++i) {
            if (source[i]) {
                distance[i] = 0;
                queue.push_back(static_cast<int>(i));
            }
        }
        while (!queue.empty()) {
            const int t = queue.front();
            queue.pop_front();
            for (const int n : neighbours(static_cast<std::size_t>(t))) {
                if (distance[static_cast<std::size_t>(n)] < 0) {
                    distance[static_cast<std::size_t>(n)] = distance[static_cast<std::size_t>(t)] + 1;
                    queue.push_back(n);
                }
            }
        }
        return distance;
    }

private:
    std::vector<Hex> hexes_;
    std::map<std::pair<int, int>, int> index_;
};

int tellingIndex(const Grid& grid, const TellingRow& t) {
    return grid.indexOf(t.hex);
}

// --- drawing -----------------------------------------------------------------------------------------

struct Shapes {
    std::vector<std::pair<outline::Kind, std::vector<Vec>>> areas;
    std::vector<std::pair<const outline::ReliefArea*, std::vector<Vec>>> relief;
    std::vector<std::pair<const outline::Ridge*, std::vector<Vec>>> ridges;
    std::vector<std::pair<const outline::River*, std::vector<Vec>>> rivers;
    std::vector<std::pair<Vec, double>> rain;

    Shapes() {
        for (const auto& a : outline::kAreas) {
            areas.emplace_back(a.kind, planeOf(a.ring));
        }
        for (const auto& a : outline::kRelief) {
            relief.emplace_back(&a, planeOf(a.ring));
        }
        for (const auto& r : outline::kRidges) {
            ridges.emplace_back(&r, planeOf(r.line));
        }
        for (const auto& r : outline::kRivers) {
            rivers.emplace_back(&r, planeOf(r.line));
        }
        for (const auto& r : outline::kRain) {
            rain.emplace_back(planeOf(outline::Point{r.lon, r.lat}), r.rainfall);
        }
    }

    bool isLand(Vec p) const {
        bool land = true;
        for (const auto& [kind, ring] : areas) {
            if (insideRing(p, ring)) {
                land = kind == outline::Kind::Land;
            }
        }
        return land;
    }

    double valley(Vec p) const {
        double v = 0.0;
        for (const auto& [river, line] : rivers) {
            v = std::max(v, 1.0 - polylineDistance(p, line) / river->halfWidth);
        }
        return v;
    }

    double ridgeHeight(Vec p, double* strongest) const {
        double sum = 0.0;
        *strongest = 0.0;
        for (const auto& [ridge, line] : ridges) {
            const double b = bump(polylineDistance(p, line), ridge->halfWidth);
            sum += ridge->height * b;
            *strongest = std::max(*strongest, b);
        }
        return sum;
    }

    double baseRainfall(Vec p) const {
        double weighted = 0.0, total = 0.0;
        for (const auto& [at, value] : rain) {
            const double dx = p.x - at.x, dy = p.y - at.y;
            const double d2 = dx * dx + dy * dy;
            const double w = 1.0 / (d2 * std::sqrt(d2) + 1.0);
            weighted += w * value;
            total += w;
        }
        return weighted / total;
    }
};

// Land where the outline says so, the coast then moved so that exactly kLandRows tiles are Land.
std::vector<bool> drawCoast(const Grid& grid, const Shapes& shapes) {
    static constexpr double kSamples[7][2] = {{0, 0},    {0.4, 0},        {0.2, 0.3464}, {-0.2, 0.3464},
                                              {-0.4, 0}, {-0.2, -0.3464}, {0.2, -0.3464}};
    std::vector<double> coverage(grid.size());
    std::vector<bool> land(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const Vec c = planeOf(grid.at(i));
        int count = 0;
        for (const auto& s : kSamples) {
            count += shapes.isLand({c.x + s[0], c.y + s[1]}) ? 1 : 0;
        }
        coverage[i] = count / 7.0;
        land[i] = count >= 4;
    }
    std::vector<bool> sea(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        sea[i] = !land[i];
    }
    const std::vector<int> toSea = grid.distanceFrom(sea);
    const std::vector<int> toLand = grid.distanceFrom(land);

    // Distance from the drawn coast, a little coverage and noise to break ties the way a real coast would.
    std::vector<double> score(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const int d = land[i] ? toSea[i] : toLand[i];
        const double depth = d < 0 ? 99.0 : d - 0.5;
        score[i] = (land[i] ? depth : -depth) + 0.6 * (coverage[i] - 0.5) +
                   0.7 * (fractalNoise(planeOf(grid.at(i)), 3.0, 11) - 0.5);
    }
    for (const TellingRow& t : kTellingRows) {
        score[static_cast<std::size_t>(tellingIndex(grid, t))] = t.row.terrainClass == kLand ? 1e9 : -1e9;
    }
    std::vector<std::size_t> order(grid.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return score[a] > score[b]; });
    std::vector<bool> fitted(grid.size(), false);
    for (int k = 0; k < kLandRows; ++k) {
        fitted[order[static_cast<std::size_t>(k)]] = true;
    }
    return fitted;
}

struct Drawing {
    std::vector<Row> rows;
    std::vector<double> rainfall;    // before banding
    std::vector<double> temperature; // before fitting to the range
};

Drawing draw(const Grid& grid) {
    const Shapes shapes;
    const std::vector<bool> land = drawCoast(grid, shapes);
    std::vector<bool> sea(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        sea[i] = !land[i];
    }
    const std::vector<int> toSea = grid.distanceFrom(sea);
    const std::vector<int> toLand = grid.distanceFrom(land);

    Drawing out;
    out.rows.resize(grid.size());
    out.rainfall.resize(grid.size());
    out.temperature.resize(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const Hex h = grid.at(i);
        const Vec p = planeOf(h);
        Row& row = out.rows[i];
        double elevation = 0.0;
        double rain = 1.0;
        if (!land[i]) {
            row.terrainClass = kOcean;
            const int d = std::min(std::max(toLand[i], 1), 6);
            row.elevation = -(kOne * d / 48);
        } else {
            row.terrainClass = kLand;
            const int coast = toSea[i] < 0 ? 12 : std::min(toSea[i], 12);
            elevation = 0.03 + 0.012 * coast;
            for (const auto& [area, ring] : shapes.relief) {
                const double s = ramp(signedDistance(p, ring), 4.0);
                if (area->relief == outline::Relief::Plateau) {
                    elevation = std::max(elevation, area->height * s);
                }
            }
            for (const auto& [area, ring] : shapes.relief) {
                const double s = ramp(signedDistance(p, ring), 4.0);
                if (area->relief == outline::Relief::Plain) {
                    elevation = elevation * (1.0 - s) + std::min(elevation, area->height) * s;
                } else if (area->relief == outline::Relief::Basin) {
                    elevation -= area->height * s;
                }
            }
            double ridgeFactor = 0.0;
            elevation += shapes.ridgeHeight(p, &ridgeFactor);
            elevation += 0.09 * (fractalNoise(p, 4.0, 23) - 0.5) * (0.5 + elevation);
            const double valley = shapes.valley(p);
            elevation *= 1.0 - 0.55 * valley;
            elevation = std::clamp(elevation, 0.0, 1.0);
            row.elevation = toRaw(elevation);

            rain = shapes.baseRainfall(p);
            rain += 0.32 * valley;
            rain += coast == 1 ? 0.05 : 0.0;
            rain += 0.12 * ridgeFactor;
            rain += 0.08 * (fractalNoise(p, 3.0, 37) - 0.5);
            rain = std::clamp(rain, 0.0, 1.0);
        }
        out.rainfall[i] = rain;

        // Warm south, cold north, cooler with height and deep in the northern continent.
        const double lat = latitudeOf(h);
        double t = 0.0;
        if (lat <= 30.0) {
            t = 0.673 + 0.0184 * 4.7 + 0.0092 * (30.0 - lat);
        } else if (lat <= 40.0) {
            t = 0.673 + 0.0184 * (kCentreLat - lat);
        } else {
            t = 0.673 - 0.0184 * 5.3 - 0.024 * (lat - 40.0);
        }
        t -= 0.22 * elevation;
        if (land[i] && lat > 42.0) {
            t -= 0.03 * std::min(toSea[i] < 0 ? 12 : toSea[i], 12) / 12.0;
        }
        t += 0.02 * (fractalNoise(p, 5.0, 41) - 0.5);
        out.temperature[i] = t;
    }
    return out;
}

// The rainfall bands: 65 steps from the driest to full rain, and the three telling Land rainfalls.
std::vector<std::int64_t> rainfallBands() {
    std::set<std::int64_t> bands;
    for (std::int64_t k = 0; k <= 64; ++k) {
        bands.insert(kRainfallMin + (kOne - kRainfallMin) * k / 64);
    }
    for (const TellingRow& t : kTellingRows) {
        bands.insert(t.row.rainfall);
    }
    return {bands.begin(), bands.end()};
}

void fitRainfall(const Grid& grid, Drawing& d) {
    const std::vector<std::int64_t> bands = rainfallBands();
    std::vector<std::size_t> band(grid.size());
    std::vector<int> users(bands.size(), 0);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const std::int64_t raw = toRaw(d.rainfall[i]);
        std::size_t best = 0;
        for (std::size_t b = 1; b < bands.size(); ++b) {
            if (std::llabs(bands[b] - raw) < std::llabs(bands[best] - raw)) {
                best = b;
            }
        }
        band[i] = best;
    }
    std::vector<bool> pinned(grid.size(), false);
    for (const TellingRow& t : kTellingRows) {
        const auto i = static_cast<std::size_t>(tellingIndex(grid, t));
        pinned[i] = true;
        band[i] =
            static_cast<std::size_t>(std::find(bands.begin(), bands.end(), t.row.rainfall) - bands.begin());
    }
    for (std::size_t i = 0; i < grid.size(); ++i) {
        ++users[band[i]];
    }
    // Every band is used: an empty one takes the Land tile nearest to it whose own band keeps a user.
    for (std::size_t b = 0; b < bands.size(); ++b) {
        if (users[b] > 0) {
            continue;
        }
        std::size_t pick = grid.size();
        std::int64_t gap = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < grid.size(); ++i) {
            if (pinned[i] || d.rows[i].terrainClass != kLand || users[band[i]] < 2) {
                continue;
            }
            const std::int64_t g = std::llabs(toRaw(d.rainfall[i]) - bands[b]);
            if (g < gap) {
                gap = g;
                pick = i;
            }
        }
        --users[band[pick]];
        band[pick] = b;
        ++users[b];
    }
    for (std::size_t i = 0; i < grid.size(); ++i) {
        d.rows[i].rainfall = bands[band[i]];
    }
}

// Temperatures stretched onto the range, keeping sea level at the latitude of the centre where it is.
void fitTemperature(const Grid& grid, Drawing& d) {
    const double anchor = 2891944646.0 / 4294967296.0;
    const double lo = *std::min_element(d.temperature.begin(), d.temperature.end());
    const double hi = *std::max_element(d.temperature.begin(), d.temperature.end());
    const double tMin = kTemperatureMin / 4294967296.0, tMax = kTemperatureMax / 4294967296.0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const double t = d.temperature[i];
        const double fitted = t <= anchor ? tMin + (t - lo) * (anchor - tMin) / (anchor - lo)
                                          : anchor + (t - anchor) * (tMax - anchor) / (hi - anchor);
        d.rows[i].temperature = std::clamp(toRaw(fitted), kTemperatureMin, kTemperatureMax);
    }
    const auto coldest = std::min_element(d.temperature.begin(), d.temperature.end()) - d.temperature.begin();
    const auto warmest = std::max_element(d.temperature.begin(), d.temperature.end()) - d.temperature.begin();
    d.rows[static_cast<std::size_t>(coldest)].temperature = kTemperatureMin;
    d.rows[static_cast<std::size_t>(warmest)].temperature = kTemperatureMax;
}

std::vector<Row> buildTable(const Grid& grid) {
    Drawing d = draw(grid);
    fitRainfall(grid, d);
    fitTemperature(grid, d);
    for (const TellingRow& t : kTellingRows) {
        d.rows[static_cast<std::size_t>(tellingIndex(grid, t))] = t.row;
    }
    return d.rows;
}

// --- checks ------------------------------------------------------------------------------------------

int hexDistance(Hex a, Hex b) {
    const int dq = a.q - b.q, dr = a.r - b.r;
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

std::vector<std::string> problemsOf(const Grid& grid, const std::vector<Row>& rows) {
    std::vector<std::string> problems;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) {
            problems.push_back(what);
        }
    };
    int land = 0, ocean = 0;
    std::int64_t tLo = kOne, tHi = 0, pLo = kOne, pHi = 0, eLo = kOne, eHi = -kOne;
    std::set<std::int64_t> rainfalls;
    double northSum = 0, southSum = 0;
    int north = 0, south = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const Row& row = rows[i];
        land += row.terrainClass == kLand;
        ocean += row.terrainClass == kOcean;
        expect(row.terrainClass == kLand ? row.elevation >= 0 : row.elevation < 0,
               "elevation sign at row " + std::to_string(i));
        tLo = std::min(tLo, row.temperature);
        tHi = std::max(tHi, row.temperature);
        pLo = std::min(pLo, row.rainfall);
        pHi = std::max(pHi, row.rainfall);
        eLo = std::min(eLo, row.elevation);
        eHi = std::max(eHi, row.elevation);
        rainfalls.insert(row.rainfall);
        if (grid.at(i).r < 0) {
            northSum += static_cast<double>(row.temperature);
            ++north;
        } else if (grid.at(i).r > 0) {
            southSum += static_cast<double>(row.temperature);
            ++south;
        }
    }
    expect(land == kLandRows, "Land rows " + std::to_string(land));
    expect(ocean == kOceanRows, "Ocean rows " + std::to_string(ocean));
    expect(eLo == kDeepestSea && eHi == kOne, "elevation range");
    expect(tLo == kTemperatureMin && tHi == kTemperatureMax, "temperature range");
    expect(pLo == kRainfallMin && pHi == kOne, "rainfall range");
    expect(static_cast<int>(rainfalls.size()) == kRainfallBands,
           "rainfall bands " + std::to_string(rainfalls.size()));
    expect(northSum / north < southSum / south, "the north is not colder than the south");
    for (const TellingRow& t : kTellingRows) {
        const Row& row = rows[static_cast<std::size_t>(tellingIndex(grid, t))];
        expect(row.elevation == t.row.elevation && row.terrainClass == t.row.terrainClass &&
                   row.temperature == t.row.temperature && row.rainfall == t.row.rainfall,
               "telling row (" + std::to_string(t.hex.q) + ", " + std::to_string(t.hex.r) + ")");
    }
    expect(hexDistance(kTellingRows[0].hex, kTellingRows[1].hex) == 69, "start distance");
    for (int s = 0; s < 2; ++s) {
        expect(kTellingRows[s].row.elevation < kOne * 3 / 4, "a start is a mountain");
    }
    return problems;
}

// --- output ------------------------------------------------------------------------------------------

std::string tableSource(const Grid& grid, const std::vector<Row>& rows) {
    std::ostringstream out;
    out << "// Generated at build time by tools/AuthoredWorldTool from its outline of the Eastern "
           "Mediterranean.\n"
           "// Do not edit: change the outline, and the build writes this file again.\n"
           "// Columns: elevation, terrain class, temperature, rainfall (raw 32.32 fixed point).\n\n"
           "#include \"World/AuthoredWorldTable.h\"\n\n"
           "namespace tavro {\n"
           "namespace {\n\n"
           "constexpr AuthoredTableRow kRows[kAuthoredWorldTableRows] = {\n";
    int lastRow = kRadius + 1;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (grid.at(i).r != lastRow) {
            lastRow = grid.at(i).r;
            out << "    // r = " << lastRow << "\n";
        }
        const Row& row = rows[i];
        out << "    {" << row.elevation << ", " << int{row.terrainClass} << ", " << row.temperature << ", "
            << row.rainfall << "},\n";
    }
    out << "};\n\n"
           "} // namespace\n\n"
           "std::span<const AuthoredTableRow, kAuthoredWorldTableRows> authoredWorldTable() {\n"
           "    return kRows;\n"
           "}\n\n"
           "} // namespace tavro\n";
    return out.str();
}

std::string preview(const Grid& grid, const std::vector<Row>& rows) {
    std::ostringstream out;
    int lastRow = kRadius + 1;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const Hex h = grid.at(i);
        if (h.r != lastRow) {
            if (lastRow <= kRadius) {
                out << "\n";
            }
            lastRow = h.r;
            // Rows shift half a hex each; start every row where its first hex sits.
            const int firstX2 = 2 * std::max(-kRadius, -kRadius - h.r) + h.r;
            out << std::string(static_cast<std::size_t>(firstX2 + 2 * kRadius), ' ');
        }
        const Row& row = rows[i];
        char c = '~';
        if (row.terrainClass == kLand) {
            if (row.elevation >= kOne * 3 / 4) {
                c = '^';
            } else if (row.elevation >= kOne * 13 / 25) {
                c = 'n';
            } else if (row.rainfall <= kOne * 9 / 50) {
                c = ':';
            } else if (row.rainfall <= kOne * 19 / 50) {
                c = '-';
            } else {
                c = '.';
            }
        }
        for (int s = 0; s < 2; ++s) {
            if (h.q == kTellingRows[s].hex.q && h.r == kTellingRows[s].hex.r) {
                c = s == 0 ? 'G' : 'P';
            }
        }
        out << c << ' ';
    }
    out << "\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv) {
    const bool optionOtherThanPreview = argc == 2 && argv[1][0] == '-' && std::string(argv[1]) != "--preview";
    if (argc != 2 || optionOtherThanPreview) {
        std::cerr << "usage: AuthoredWorldTool OUTPUT.cpp | --preview\n";
        return 2;
    }
    const Grid grid;
    const std::vector<Row> rows = buildTable(grid);
    const std::vector<std::string> problems = problemsOf(grid, rows);
    for (const std::string& p : problems) {
        std::cerr << "authored world table: " << p << "\n";
    }
    const std::string arg = argv[1];
    if (arg == "--preview") {
        std::cout << preview(grid, rows);
        return problems.empty() ? 0 : 1;
    }
    if (!problems.empty()) {
        return 1;
    }
    std::ofstream file(arg, std::ios::binary);
    file << tableSource(grid, rows);
    return file.good() ? 0 : 1;
}
