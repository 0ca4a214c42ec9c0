#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::saga {

// One of a name's numbered variants ("arrow_hit" -> "arrow_hit_1".."arrow_hit_3"), always the same for
// the same seed; a count of 1 or less keeps the name as it is.
std::string PickNameVariant(std::string_view BaseName, std::uint32_t VariantCount, std::uint64_t Seed);

} // namespace tavro::saga
