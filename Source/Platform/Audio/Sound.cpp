/*
 * Makes a sound on first request, then drops the maker with whatever it captured.
 */
#include "Platform/Audio/Sound.h"

namespace tavro::platform {

std::shared_ptr<const Sound> SoundSource::get() const {
    if (sound_ == nullptr && maker_) {
        sound_ = std::make_shared<const Sound>(maker_());
        maker_ = nullptr;
    }
    return sound_;
}

} // namespace tavro::platform
