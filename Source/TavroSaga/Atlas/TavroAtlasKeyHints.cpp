/*
 * Builds a caption, adding gap and brackets only with a hint, so a keyless label gets no trailing
 * blanks.
 */
#include "TavroSaga/Atlas/TavroAtlasKeyHints.h"

namespace tavro::saga {

std::string AtlasKeyCaption(std::string_view Label, std::string_view Gap, std::string_view Hint) {
    std::string Caption(Label);
    if (!Hint.empty()) {
        Caption.append(Gap).append("[").append(Hint).append("]");
    }
    return Caption;
}

} // namespace tavro::saga
