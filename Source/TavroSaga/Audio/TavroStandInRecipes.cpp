/*
 * Synthesizes effects, ambience beds and music from sines, saws, plucks and seeded noise, layering
 * filtered and enveloped parts into one buffer. Thud, Hiss, Bell and Tap are also building blocks
 * of larger recipes, so a change to one of them is heard in the others. One-shots return their mix
 * as it is, while loops are made LoopJoinSeconds too long and handed to seamlessLoop. Variation
 * comes from the seed, so the order in which a recipe draws its numbers is part of its sound.
 * Gains only balance the parts within a recipe and may add up past 1.
 */
#include "TavroSaga/Audio/TavroStandInRecipes.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga::StandIn {
namespace {

using namespace platform::synth;

constexpr double LoopJoinSeconds = 0.4;
// D Dorian over two octaves, in Hz from D3.
constexpr double Dorian[] = {146.83, 164.81, 174.61, 196.00, 220.00, 246.94, 261.63,
                             293.66, 329.63, 349.23, 392.00, 440.00, 493.88, 523.25};

Samples Times(Samples Samples, float Gain) {
    scale(Samples, Gain);
    return Samples;
}

// Noise shaped by a band-pass with the given envelope.
Samples Hiss(std::uint64_t Seed, double Centre, double Q, double Seconds) {
    Samples Out = Noise(Seed).take(Seconds);
    bandPass(Out, Centre, Q);
    return Out;
}

// A chirp of birdsong: a quick rising and falling whistle.
Samples Chirp(double Pitch, double Seconds) {
    Samples Up = sine(Seconds / 2, Pitch, Pitch * 1.35);
    Samples Down = sine(Seconds / 2, Pitch * 1.35, Pitch * 1.1);
    mixInto(Up, Down, 1.0f, Up.size());
    attackRelease(Up, Seconds * 0.2, Seconds * 0.4);
    return Up;
}

// Scatters short sounds over a length with seeded times.
template <typename Make>
void Scatter(Samples& Into, std::uint64_t Seed, int Count, double Seconds, Make MakeOne) {
    Noise Picker(Seed);
    for (int i = 0; i < Count; ++i) {
        // The time is drawn before the sound, from the same generator that MakeOne reads. The
        // factor 0.92 holds starts clear of the very end, where a sound would be cut almost at
        // once.
        const double At = Picker.unit() * Seconds * 0.92;
        mixInto(Into, MakeOne(Picker), 1.0f, framesFor(At));
    }
    Into.resize(framesFor(Seconds));
}

} // namespace

// Case counts here, unlike in AmbienceBedStartSeconds, and renaming a cue changes its noise. The
// unsigned multiplication is meant to wrap.
std::uint64_t SeedOf(std::string_view Name) {
    std::uint64_t Hash = 0xcbf29ce484222325ull;
    for (char c : Name) {
        Hash ^= static_cast<unsigned char>(c);
        Hash *= 0x100000001b3ull;
    }
    return Hash;
}

// A tone sagging to 92 % of its pitch (1200 to 1104 Hz) under a 12 ms noise click that gives the
// hard edge; the decay of the tone scales with its length.
Samples Tap(std::uint64_t Seed, double Pitch, double Seconds) {
    Samples Body = sine(Seconds, Pitch, Pitch * 0.92);
    attackDecay(Body, 0.002, Seconds * 0.18);
    Samples Click = Noise(Seed).take(0.012);
    highPass(Click, 2500.0);
    attackDecay(Click, 0.0005, 0.003);
    mixInto(Body, Click, 0.6f);
    return Body;
}

Samples Seal(std::uint64_t Seed, double Pitch) {
    Samples Out = Thud(Seed, Pitch, 0.35);
    // The next seed keeps this noise from repeating the one inside Thud.
    Samples Press = Hiss(Seed + 1, 900.0, 1.5, 0.12);
    attackDecay(Press, 0.01, 0.03);
    mixInto(Out, Press, 0.5f);
    return Out;
}

Samples Bell(double Pitch, double Seconds) {
    Samples Out(framesFor(Seconds));
    const double Partials[] = {1.0, 2.0, 2.76, 5.4, 8.93};
    const float Gains[] = {1.0f, 0.6f, 0.45f, 0.25f, 0.12f};
    for (int i = 0; i < 5; ++i) {
        Samples Partial = sine(Seconds, Pitch * Partials[i], Pitch * Partials[i]);
        // Higher partials die sooner, which makes it ring like metal: in a 1.2 s bell the decay is
        // 0.36 s for the first and 0.072 s for the fifth.
        attackDecay(Partial, 0.002, Seconds * 0.3 / (1.0 + i));
        mixInto(Out, Partial, Gains[i]);
    }
    return Out;
}

Samples Horn(std::initializer_list<double> Pitches, double NoteSeconds) {
    Samples Out;
    std::size_t At = 0;
    for (double Pitch : Pitches) {
        // Notes last 15 % longer than their spacing, so each fades under the next; at 0.35 s
        // spacing a note runs about 0.4 s.
        Samples Note = saw(NoteSeconds * 1.15, Pitch, Pitch);
        Samples Fifth = saw(NoteSeconds * 1.15, Pitch * 1.498, Pitch * 1.498);
        mixInto(Note, Fifth, 0.3f);
        lowPass(Note, 1400.0);
        lowPass(Note, 2200.0);
        attackRelease(Note, 0.06, NoteSeconds * 0.35);
        mixInto(Out, Note, 1.0f, At);
        At += framesFor(NoteSeconds);
    }
    return Out;
}

Samples Twang(std::uint64_t Seed, double Pitch, double Seconds) {
    Samples Out = pluck(Seconds, Pitch, Seed, 0.8);
    lowPass(Out, 3500.0);
    attackRelease(Out, 0.001, Seconds * 0.3);
    Samples Snap = Noise(Seed + 7).take(0.02);
    attackDecay(Snap, 0.0005, 0.004);
    mixInto(Out, Snap, 0.4f);
    return Out;
}

Samples Whoosh(std::uint64_t Seed, double Centre, double Seconds) {
    Samples Out = Hiss(Seed, Centre, 1.2, Seconds);
    attackRelease(Out, Seconds * 0.45, Seconds * 0.5);
    return Out;
}

Samples Thud(std::uint64_t Seed, double Pitch, double Seconds) {
    Samples Out = sine(Seconds, Pitch, Pitch * 0.45);
    attackDecay(Out, 0.002, Seconds * 0.22);
    Samples Crack = Noise(Seed).take(Seconds * 0.4);
    lowPass(Crack, Pitch * 6.0);
    attackDecay(Crack, 0.001, Seconds * 0.06);
    mixInto(Out, Crack, 0.8f);
    return Out;
}

Samples Clank(std::uint64_t Seed, double Pitch) {
    // The body sits two octaves below the ring, a 600 Hz thud under a 2400 Hz clank, and the
    // longer bell stretches the result to 0.5 s.
    Samples Out = Thud(Seed, Pitch * 0.25, 0.3);
    Samples Ring = Bell(Pitch, 0.5);
    highPass(Ring, 800.0);
    mixInto(Out, Ring, 0.5f);
    return Out;
}

Samples Scratch(std::uint64_t Seed, double Seconds) {
    Samples Out = Hiss(Seed, 3200.0, 2.0, Seconds);
    tremolo(Out, 11.0, 0.9);
    attackRelease(Out, 0.02, 0.05);
    return Out;
}

Samples Coins(std::uint64_t Seed, int Count, double Seconds) {
    Samples Out;
    Scatter(Out, Seed, Count, Seconds, [](Noise& Pick) { return Bell(2300.0 + 900.0 * Pick.unit(), 0.18); });
    return Out;
}

Samples Voices(std::uint64_t Seed, double Pitch, double Seconds) {
    Samples Out(framesFor(Seconds));
    Noise Spread(Seed);
    for (int Voice = 0; Voice < 5; ++Voice) {
        // Each voice takes two draws, start pitch and then tremolo rate, so the five drift apart
        // instead of moving as one tone.
        const double From = Pitch * (0.85 + 0.3 * Spread.unit());
        Samples Shout = saw(Seconds, From, From * 1.25);
        tremolo(Shout, 5.0 + Spread.unit() * 2.0, 0.2);
        mixInto(Out, Shout, 0.3f);
    }
    lowPass(Out, 900.0);
    bandPass(Out, 700.0, 0.8);
    attackRelease(Out, 0.08, Seconds * 0.4);
    return Out;
}

Samples Steps(std::uint64_t Seed, double StepSeconds, double Pitch, double Seconds) {
    Samples Out(framesFor(Seconds + LoopJoinSeconds));
    // Rounded down: 2.4 s at 0.25 s a step gives 9 steps, the ninth at 2.0 s, inside the join,
    // where the next pass begins.
    const int Count = static_cast<int>((Seconds + LoopJoinSeconds) / StepSeconds);
    for (int i = 0; i < Count; ++i) {
        // Every second foot is lower, 120 then 102 Hz, so two steps make one stride; an odd number
        // of steps per loop would break the alternation at the seam.
        const double Foot = (i % 2 == 0) ? 1.0 : 0.85;
        Samples Step = Thud(Seed + i, Pitch * Foot, 0.14);
        Samples Gravel = Hiss(Seed + 100 + i, 1800.0, 1.0, 0.08);
        attackDecay(Gravel, 0.001, 0.02);
        mixInto(Step, Gravel, 0.35f);
        mixInto(Out, Step, 1.0f, framesFor(i * StepSeconds));
    }
    Out.resize(framesFor(Seconds + LoopJoinSeconds));
    return seamlessLoop(std::move(Out), LoopJoinSeconds);
}

Samples Oars(std::uint64_t Seed, double Seconds) {
    Samples Out = Hiss(Seed, 500.0, 0.7, Seconds + LoopJoinSeconds);
    scale(Out, 0.3f);
    const double Stroke = 1.5;
    // For a 3 s loop the strokes start at 0, 1.5 and 3.0 s, the last one covering the join; a
    // length that is no multiple of the stroke would break the rhythm there.
    for (int i = 0; i * Stroke < Seconds + LoopJoinSeconds; ++i) {
        Samples Pull = Whoosh(Seed + 10 + i, 1100.0, 0.7);
        mixInto(Out, Pull, 1.0f, framesFor(i * Stroke));
        Samples Splash = Hiss(Seed + 20 + i, 2500.0, 1.0, 0.2);
        attackDecay(Splash, 0.005, 0.05);
        mixInto(Out, Splash, 0.5f, framesFor(i * Stroke + 0.65));
    }
    Out.resize(framesFor(Seconds + LoopJoinSeconds));
    return seamlessLoop(std::move(Out), LoopJoinSeconds);
}

Samples Wheels(std::uint64_t Seed, double Rumble, double ClickSeconds, double Seconds) {
    Samples Out = Noise(Seed).take(Seconds + LoopJoinSeconds);
    lowPass(Out, Rumble);
    // A second pass steepens the cut, and the gain makes up for the level that filtering takes
    // away.
    lowPass(Out, Rumble);
    scale(Out, 4.0f);
    for (int i = 0; i * ClickSeconds < Seconds + LoopJoinSeconds; ++i) {
        Samples Creak = Tap(Seed + i, 320.0 + 40.0 * (i % 3), 0.09);
        mixInto(Out, Creak, 0.5f, framesFor(i * ClickSeconds));
    }
    Out.resize(framesFor(Seconds + LoopJoinSeconds));
    return seamlessLoop(std::move(Out), LoopJoinSeconds);
}

// The lambdas all add to Out, which starts empty and grows with the first mix. Any name not listed
// gets the last branch, the din with clashes, so a new bed needs a branch of its own.
Samples Bed(std::string_view Name, std::uint64_t Seed) {
    constexpr double Seconds = 8.0;
    const double Made = Seconds + LoopJoinSeconds;
    Samples Out;
    const auto Wind = [&](double Centre, float Gain) {
        Samples Air = Hiss(Seed, Centre, 0.8, Made);
        // One swell per 8 s loop. The slow swells of the other beds are whole cycles per loop too,
        // so that they meet at the seam.
        tremolo(Air, 1.0 / Seconds, 0.45, 0.1);
        mixInto(Out, Air, Gain);
    };
    const auto Surf = [&](double Waves, float Gain) {
        Samples Water = Noise(Seed + 1).take(Made);
        lowPass(Water, 1400.0);
        tremolo(Water, Waves / Seconds, 0.8);
        mixInto(Out, Water, Gain);
    };
    const auto Birds = [&](int Count, double Pitch) {
        Samples Song;
        Scatter(Song, Seed + 2, Count, Made, [Pitch](Noise& Pick) {
            return Chirp(Pitch * (0.8 + 0.5 * Pick.unit()), 0.09 + 0.08 * Pick.unit());
        });
        mixInto(Out, Song, 0.25f);
    };
    if (Name == "amb_wind") {
        Wind(520.0, 1.0f);
    } else if (Name == "amb_sea") {
        Samples Deep = Noise(Seed).take(Made);
        lowPass(Deep, 380.0);
        lowPass(Deep, 380.0);
        tremolo(Deep, 1.0 / Seconds, 0.35);
        mixInto(Out, Deep, 3.0f);
    } else if (Name == "amb_shore") {
        Surf(2.0, 1.0f);
    } else if (Name == "amb_harbour") {
        Surf(3.0, 0.6f);
        Samples Bells;
        Scatter(Bells, Seed + 3, 2, Made, [](Noise&) { return Bell(620.0, 1.5); });
        mixInto(Out, Bells, 0.15f);
        Samples Creaks;
        // The fixed seed gives each creak the same click; only pitch and time vary.
        Scatter(Creaks, Seed + 4, 5, Made,
                [Seed](Noise& Pick) { return Tap(Seed, 260.0 + 80.0 * Pick.unit(), 0.25); });
        mixInto(Out, Creaks, 0.2f);
    } else if (Name == "amb_countryside") {
        Wind(700.0, 0.5f);
        Birds(14, 2800.0);
    } else if (Name == "amb_forest") {
        Wind(380.0, 0.5f);
        Birds(22, 2000.0);
    } else if (Name == "amb_river") {
        Samples Flow = Hiss(Seed, 1300.0, 0.9, Made);
        tremolo(Flow, 7.0, 0.3);
        Samples Ripple = Hiss(Seed + 5, 2600.0, 2.0, Made);
        tremolo(Ripple, 3.0, 0.6);
        mixInto(Out, Flow, 1.0f);
        mixInto(Out, Ripple, 0.4f);
    } else if (Name == "amb_town") {
        Samples Murmur = Hiss(Seed, 420.0, 1.0, Made);
        tremolo(Murmur, 3.0 / Seconds, 0.3);
        mixInto(Out, Murmur, 1.0f);
        Samples Hammers;
        Scatter(Hammers, Seed + 6, 9, Made,
                [Seed](Noise& Pick) { return Tap(Seed, 900.0 + 500.0 * Pick.unit(), 0.12); });
        mixInto(Out, Hammers, 0.3f);
    } else {
        Samples Din = Hiss(Seed, 600.0, 0.7, Made);
        tremolo(Din, 4.0 / Seconds, 0.5);
        mixInto(Out, Din, 1.0f);
        Samples Clashes;
        Scatter(Clashes, Seed + 7, 12, Made,
                [Seed](Noise& Pick) { return Clank(Seed, 1600.0 + 1200.0 * Pick.unit()); });
        mixInto(Out, Clashes, 0.3f);
    }
    Out.resize(framesFor(Made));
    return seamlessLoop(std::move(Out), LoopJoinSeconds);
}

Samples Music(std::uint64_t Seed, double NoteSeconds, int Notes) {
    const double Seconds = NoteSeconds * Notes;
    const double Made = Seconds + LoopJoinSeconds;
    Samples Out = Times(sine(Made, 73.42, 73.42), 0.25f);
    Samples Fifth = sine(Made, 110.0, 110.0);
    tremolo(Fifth, 1.0 / Seconds, 0.3);
    mixInto(Out, Fifth, 0.15f);
    Noise Walk(Seed);
    int Degree = 7;
    for (int i = 0; i < Notes; ++i) {
        // A draw of 0.5 gives 2 - 2, staying on the note; 0.9 gives 4 - 2, two degrees up.
        const int StepBy = static_cast<int>(Walk.unit() * 5.0) - 2;
        // The upper bound is the last index of Dorian, so it must follow the table's length.
        Degree = std::clamp(Degree + StepBy, 2, 13);
        if (i % 4 == 0) {
            // The first of every four notes is held nearer the middle, as it also sets the bass.
            Degree = std::clamp(Degree, 4, 11);
        }
        Samples Note = pluck(NoteSeconds * 2.5, Dorian[Degree], Seed + i, 0.3);
        lowPass(Note, 2500.0);
        attackRelease(Note, 0.003, NoteSeconds);
        mixInto(Out, Note, 0.6f, framesFor(i * NoteSeconds));
        if (i % 4 == 0) {
            // Folds the degree into the lower octave and halves the pitch: degree 9 becomes 2, so
            // 174.61 Hz sounds at 87.3 Hz.
            Samples Low = pluck(NoteSeconds * 3.5, Dorian[(Degree + 7) % 7] / 2.0, Seed + 100 + i, 0.2);
            lowPass(Low, 1200.0);
            attackRelease(Low, 0.003, NoteSeconds);
            mixInto(Out, Low, 0.5f, framesFor(i * NoteSeconds));
        }
    }
    // The tails past the end ring on into the start through the join.
    Samples Loop(Out.begin(), Out.begin() + static_cast<std::ptrdiff_t>(framesFor(Made)));
    // The drone makes Out at least as long as Made. With 16 notes of 1 s the last rings until 17.5
    // s, so the 1.1 s past the 16.4 s cut are added at the start; the second bound stops a tail
    // longer than the loop.
    const std::size_t Tail = Out.size() - Loop.size();
    for (std::size_t i = 0; i < Tail && i < Loop.size(); ++i) {
        Loop[i] += Out[Loop.size() + i];
    }
    return seamlessLoop(std::move(Loop), LoopJoinSeconds);
}

} // namespace tavro::saga::StandIn
