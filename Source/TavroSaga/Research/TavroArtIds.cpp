/*
 * Supplies the case-blind half of key equality, reached when sizes match but bytes differ.
 */
#include "TavroSaga/Research/TavroArtIds.h"

#include "Platform/Base/Utf8Text.h"

namespace tavro::saga {

bool FTavroArtKeyEqual::EqualIgnoringCase(std::string_view Left, std::string_view Right) {
    return platform::equalsIgnoringAsciiCase(Left, Right);
}

} // namespace tavro::saga
