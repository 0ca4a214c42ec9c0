#pragma once

#include <cstdint>

namespace tavro {

// A failed build leaves its output as it was.
enum class PresentationBuildStatus : std::uint8_t { Built = 0, Failed = 1 };

} // namespace tavro
