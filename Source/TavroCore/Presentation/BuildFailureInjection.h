#pragma once

#include <cstdint>

namespace tavro::presentation_detail {

enum class BuildKind : std::uint8_t { Snapshot, Events };

// A test seam: arms one failure of the next build step of that kind and generation on this thread.
// Nothing outside the tests arms it.
void armBuildFailureForTesting(BuildKind kind, int generation);
// Called by each build step; throws once when armed for it.
void failIfArmed(BuildKind kind, int generation);

} // namespace tavro::presentation_detail
