/*
 * Holds at most one armed failure per thread and throws it when the matching build step asks.
 */
#include "Presentation/BuildFailureInjection.h"

#include <stdexcept>

namespace tavro::presentation_detail {
namespace {

struct Armed {
    BuildKind kind = BuildKind::Snapshot;
    int generation = 0; // 0 when disarmed
};
thread_local Armed armed;

} // namespace

void armBuildFailureForTesting(BuildKind kind, int generation) {
    armed = Armed{kind, generation};
}

void failIfArmed(BuildKind kind, int generation) {
    if (armed.generation == generation && armed.kind == kind) {
        // Disarmed before the throw, so a retry of the same step passes this check.
        armed = Armed{};
        throw std::runtime_error("injected presentation build failure");
    }
}

} // namespace tavro::presentation_detail
