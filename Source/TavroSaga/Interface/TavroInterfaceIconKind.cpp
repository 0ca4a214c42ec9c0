/*
 * Adds categories 0 to 4 to the first icon's number, so those five enum values must stay
 * consecutive: 2 gives 13 + 2, CrossedBlades.
 */
#include "TavroSaga/Interface/TavroInterfaceIconKind.h"

namespace tavro::saga {

ETavroInterfaceIconKind ArtCategoryIconKind(std::uint8_t Category) {
    constexpr std::uint8_t kFirstCategoryIcon =
        static_cast<std::uint8_t>(ETavroInterfaceIconKind::GrainSheaf);
    return Category < 5 ? static_cast<ETavroInterfaceIconKind>(kFirstCategoryIcon + Category)
                        : ETavroInterfaceIconKind::StarOverHorizon;
}

} // namespace tavro::saga
