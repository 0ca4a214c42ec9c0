#pragma once

#include "TavroSaga/Map/MountainRanges.h"

#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace tavro::saga {

// The relief at a point and the distance to the range's nearest hex centre.
struct MountainReliefSample {
    float Height = 0.0f;
    double NearestCentre = std::numeric_limits<double>::infinity();
};

// A ridge's cross-section: 1 at its line, falling to 0 at t = 1.
float RidgeProfile(float t);
// Quintic smoothstep of a t already in [0, 1].
float Smooth5(float t);
// Lifts the relief so that it rises smoothly out of the ground (base) instead of standing on the range
// floor; never below the base; the base for any input that is not finite.
float RaiseAboveBase(float relief, float floor, float base, float width);

// A ground height near a point, to blend the range's foot into.
struct BaseHeightSample {
    HexCoord Hex;
    double X = 0.0;
    double Y = 0.0;
    float Height = 0.0f;
    bool bValid = true;
};
struct BlendedBaseHeight {
    float Average = 0.0f;
    float TotalWeight = 0.0f;
    double Nearest = std::numeric_limits<double>::infinity();
};
// A smooth weighted average of the samples within the radius; none when none lies inside.
std::optional<BlendedBaseHeight> BlendBaseHeight(std::vector<BaseHeightSample> samples, double x, double y,
                                                 double radius);
// The same for samples already valid and in ascending hex order.
std::optional<BlendedBaseHeight> BlendOrderedBaseHeight(std::span<const BaseHeightSample> samples, double x,
                                                        double y, double radius);

// The range's heightfield at a world point, measured against every ridge and hex of the range.
MountainReliefSample SampleMountainRelief(const MountainRange& range, double x, double y, double size);

// The same heightfield with each ridge's and hex's fixed values worked out once and every ridge and hex
// left out where it cannot reach the point, so that rebuilding a range stays fast. Heights are exactly
// those of SampleMountainRelief; the nearest distance is exact wherever it shapes the height (within 1.3
// hex sizes), and otherwise at least that far.
class MountainReliefSampler {
public:
    MountainReliefSampler(const MountainRange& range, double size);
    ~MountainReliefSampler();
    MountainReliefSampler(const MountainReliefSampler&) = delete;
    MountainReliefSampler& operator=(const MountainReliefSampler&) = delete;

    MountainReliefSample Sample(double x, double y) const;

    struct Ridge;
    struct Peak;

private:
    struct Bucket {
        std::vector<std::uint32_t> Ridges;
        std::vector<std::uint32_t> Peaks;
    };
    const MountainRange& range_;
    double size_;
    float highest_ = 0.0f;
    std::vector<Ridge> ridges_;
    std::vector<Peak> peaks_;
    std::vector<std::uint32_t> allRidges_;
    std::vector<std::uint32_t> allPeaks_;
    double minX_ = 0.0;
    double minY_ = 0.0;
    double bucketSize_ = 1.0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Bucket> buckets_;
};

} // namespace tavro::saga
