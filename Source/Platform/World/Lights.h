#pragma once

#include "Platform/World/Actor.h"
#include "Platform/World/LinearRgba.h"
#include "Platform/World/SceneComponent.h"

#include <string>

namespace tavro::platform {

// What the renderer reads of a sun: it shines along the component's forward direction.
struct SunlightValues {
    float intensity = 1.0f;
    LinearRgba color{1.0f, 1.0f, 1.0f, 1.0f};
    bool movable = false;

    constexpr bool operator==(const SunlightValues&) const = default;
};

class SunlightComponent : public SceneComponent {
public:
    using SceneComponent::SceneComponent;

    const SunlightValues& values() const { return values_; }
    SunlightValues& values() { return values_; }

private:
    SunlightValues values_;
};

enum class SkySource : unsigned char {
    // The scene's own surroundings.
    Surroundings,
    // The cube texture at CubemapPath.
    CubeTexture,
};

// What the renderer reads of the sky's ambient light.
struct SkyAmbienceValues {
    float intensity = 1.0f;
    LinearRgba color{1.0f, 1.0f, 1.0f, 1.0f};
    bool movable = false;
    SkySource source = SkySource::Surroundings;
    std::string cubemapPath;

    bool operator==(const SkyAmbienceValues&) const = default;
};

class SkyAmbienceComponent : public SceneComponent {
public:
    using SceneComponent::SceneComponent;

    const SkyAmbienceValues& values() const { return values_; }
    SkyAmbienceValues& values() { return values_; }

private:
    SkyAmbienceValues values_;
};

// An actor that is only a sun: its light is its root, so the actor's rotation aims it.
class SunActor : public Actor {
public:
    SunActor() : light_(createComponent<SunlightComponent>("Light")) { setRootComponent(&light_); }
    SunlightComponent& light() { return light_; }

private:
    SunlightComponent& light_;
};

// An actor that is only the sky's ambient light.
class SkyActor : public Actor {
public:
    SkyActor() : light_(createComponent<SkyAmbienceComponent>("Light")) { setRootComponent(&light_); }
    SkyAmbienceComponent& light() { return light_; }

private:
    SkyAmbienceComponent& light_;
};

} // namespace tavro::platform
