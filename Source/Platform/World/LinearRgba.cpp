/*
 * Decodes sRGB colour channels to linear light, so 0.5 becomes about 0.214.
 */
#include "Platform/World/LinearRgba.h"

#include <cmath>

namespace tavro::platform {
namespace {

float decodeSrgb(float channel) {
    // Negative input also takes this straight segment, so pow gets no negative base.
    if (channel <= 0.04045f) {
        return channel / 12.92f;
    }
    return std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

} // namespace

LinearRgba LinearRgba::fromSrgb(float r, float g, float b, float a) {
    return {decodeSrgb(r), decodeSrgb(g), decodeSrgb(b), a};
}

} // namespace tavro::platform
