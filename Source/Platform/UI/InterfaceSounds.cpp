/*
 * Holds one program-wide player callback and passes cue names to it; an empty cue or an unset
 * player makes the request do nothing.
 */
#include "Platform/UI/InterfaceSounds.h"

namespace tavro::platform {
namespace {

InterfaceSoundPlayer& soundPlayer() {
    static InterfaceSoundPlayer player;
    return player;
}

} // namespace

void setInterfaceSoundPlayer(InterfaceSoundPlayer player) {
    soundPlayer() = std::move(player);
}

void playInterfaceSound(const std::string& cue) {
    if (!cue.empty() && soundPlayer()) {
        soundPlayer()(cue);
    }
}

} // namespace tavro::platform
