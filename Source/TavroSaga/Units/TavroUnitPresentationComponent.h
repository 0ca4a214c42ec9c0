#pragma once

#include "Platform/World/ActorComponent.h"
#include "Platform/World/Vectors.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace tavro::saga {

// Plays a named map cue at a world position.
using FTavroMapCuePlayer = std::function<void(std::string_view cueName, const platform::Vector3& location)>;

// The living units of the map: animated meshes that walk, fight, are hit and die.
// Pending: the unit presentation component (its timeline, animation, placement and projectiles) fills this.
class UTavroUnitPresentationComponent : public platform::ActorComponent {
public:
    using platform::ActorComponent::ActorComponent;

    void SetCuePlayer(FTavroMapCuePlayer player) { CuePlayer = std::move(player); }
    const FTavroMapCuePlayer& GetCuePlayer() const { return CuePlayer; }

    // Pending: the unit presentation component's reset empties its visuals, markers and timeline.
    void ResetPresentation() {}
    // Pending: the unit presentation component reports whether any visual still animates.
    bool IsAnimating() const { return false; }
    // Pending: the unit presentation component reports the animated position of a unit it shows.
    std::optional<platform::Vector3> FindAnimatedUnitLocation(std::uint64_t unitId) const {
        (void)unitId;
        return std::nullopt;
    }

private:
    FTavroMapCuePlayer CuePlayer;
};

} // namespace tavro::saga
