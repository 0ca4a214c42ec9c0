#pragma once

#include <stdexcept>

namespace tavro::presentation_detail {

// A generation below failed; the generation above fails with it.
struct RetainedSnapshotBuildFailure : std::runtime_error {
    RetainedSnapshotBuildFailure() : std::runtime_error("retained presentation snapshot build failed") {}
};

struct RetainedEventBuildFailure : std::runtime_error {
    RetainedEventBuildFailure() : std::runtime_error("retained presentation event build failed") {}
};

} // namespace tavro::presentation_detail
