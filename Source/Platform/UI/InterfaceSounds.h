#pragma once

#include <functional>
#include <string>

namespace tavro::platform {

// The widgets' sounds (a button's hover and press) are cue names; the game plugs in what plays them.
// Without a player they are silent.
using InterfaceSoundPlayer = std::function<void(const std::string& cue)>;
void setInterfaceSoundPlayer(InterfaceSoundPlayer player);
void playInterfaceSound(const std::string& cue);

} // namespace tavro::platform
