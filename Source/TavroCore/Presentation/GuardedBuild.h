#pragma once

#include "Play/Visibility/PolitySight.h"
#include "Presentation/PresentationBuildStatus.h"

namespace tavro::presentation_detail {

// Runs a generation's build step: its result replaces out only when the whole step succeeded.
template <typename Out, typename Step> PresentationBuildStatus guardedBuild(Out& out, Step&& step) {
    try {
        out = step();
        return PresentationBuildStatus::Built;
    } catch (...) {
        return PresentationBuildStatus::Failed;
    }
}

// Marks the polity's sight once, then runs the build that takes it.
template <typename Build>
PresentationBuildStatus withPolitySight(const SimulationState& state, EntityId polity, Build&& build) {
    try {
        const PolitySight sight(state, polity);
        return build(sight);
    } catch (...) {
        return PresentationBuildStatus::Failed;
    }
}

} // namespace tavro::presentation_detail
