#pragma once

#include <string>

namespace tavro::platform {

// A group of sounds sharing one volume; the mixer reads it on every block, so a change reaches every
// playing voice of the class at once.
class SoundClass {
public:
    explicit SoundClass(std::string name, float volume = 1.0f) : name_(std::move(name)), volume_(volume) {}

    const std::string& name() const { return name_; }
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = volume; }

private:
    std::string name_;
    float volume_;
};

} // namespace tavro::platform
