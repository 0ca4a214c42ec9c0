/*
 * Turns a channel number into its display name; 3 and all higher numbers share the last one.
 */
#include "TavroSaga/Interface/TavroAudioChannelName.h"

namespace tavro::saga {

std::string AudioChannelName(std::uint8_t Channel) {
    switch (Channel) {
    case 0:
        return "Music";
    case 1:
        return "Ambience";
    case 2:
        return "Effects";
    default:
        return "Interface";
    }
}

} // namespace tavro::saga
