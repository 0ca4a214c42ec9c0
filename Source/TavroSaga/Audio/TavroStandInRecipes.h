#pragma once

#include "Platform/Audio/Synthesis.h"

#include <cstdint>
#include <string_view>

// The recipes of the stand-in sounds, by the kind of sound: short taps and seals, bells and horns,
// twangs, whooshes and thuds, and the loops. Each takes a seed so that variants differ.
namespace tavro::saga::StandIn {

using platform::synth::Samples;

// FNV-1a of the name: the seed of its sound.
std::uint64_t SeedOf(std::string_view Name);

Samples Tap(std::uint64_t Seed, double Pitch, double Seconds);
Samples Seal(std::uint64_t Seed, double Pitch);
Samples Bell(double Pitch, double Seconds);
Samples Horn(std::initializer_list<double> Pitches, double NoteSeconds);
Samples Twang(std::uint64_t Seed, double Pitch, double Seconds);
Samples Whoosh(std::uint64_t Seed, double Centre, double Seconds);
Samples Thud(std::uint64_t Seed, double Pitch, double Seconds);
Samples Clank(std::uint64_t Seed, double Pitch);
Samples Scratch(std::uint64_t Seed, double Seconds);
Samples Coins(std::uint64_t Seed, int Count, double Seconds);
Samples Voices(std::uint64_t Seed, double Pitch, double Seconds);

// Loops, already joined.
Samples Steps(std::uint64_t Seed, double StepSeconds, double Pitch, double Seconds);
Samples Oars(std::uint64_t Seed, double Seconds);
Samples Wheels(std::uint64_t Seed, double Rumble, double ClickSeconds, double Seconds);
Samples Bed(std::string_view Name, std::uint64_t Seed);
Samples Music(std::uint64_t Seed, double NoteSeconds, int Notes);

} // namespace tavro::saga::StandIn
