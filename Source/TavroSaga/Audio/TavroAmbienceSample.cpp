#include "TavroSaga/Audio/TavroAmbienceSample.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga {
namespace {

float Unit(float Value) {
    return std::isfinite(Value) ? std::clamp(Value, 0.0f, 1.0f) : 0.0f;
}

} // namespace

FTavroAmbienceWeights ComputeAmbienceWeights(const FTavroAmbienceSample& Sample) {
    const float Z = Unit(Sample.Zoom);
    const float Near = 1.0f - Z;
    const float Town = Unit(Sample.SettlementNearness);
    const float Forest = Unit(Sample.WoodedShare);
    FTavroAmbienceWeights Weights{
        std::pow(Near, 1.2f) * Unit(Sample.CoastShare),
        (0.35f + 0.65f * Z) * Unit(Sample.OpenWaterShare),
        Sample.bNearestSettlementCoastal ? Town * Near : 0.0f,
        (1.0f - 0.5f * Forest) * Unit(Sample.OpenLandShare) * Near,
        Forest * Near,
        0.12f + 0.88f * std::pow(Z, 1.3f),
        Unit(Sample.RiverShare) * Near,
        std::sqrt(Near) * Near * Town,
        Sample.bBattle ? 0.8f * Near : 0.0f,
    };
    const float Height = 1.0f - 0.7f * Z;
    for (float& Weight : Weights) {
        Weight *= Height;
    }
    return Weights;
}

} // namespace tavro::saga
