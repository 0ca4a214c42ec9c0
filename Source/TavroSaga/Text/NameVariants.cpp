/*
 * Mixes the seed with wrapping 64-bit arithmetic and takes a remainder to choose the suffix.
 */
#include "TavroSaga/Text/NameVariants.h"

namespace tavro::saga {

std::string PickNameVariant(std::string_view BaseName, std::uint32_t VariantCount, std::uint64_t Seed) {
    if (VariantCount <= 1) {
        return std::string(BaseName);
    }
    std::uint64_t Mixed = Seed * 0x9E3779B97F4A7C15ull;
    Mixed ^= Mixed >> 31;
    // The remainder runs from 0 to the count less 1, so suffixes start at 1.
    const std::uint64_t Variant = Mixed % VariantCount + 1;
    return std::string(BaseName) + "_" + std::to_string(Variant);
}

} // namespace tavro::saga
