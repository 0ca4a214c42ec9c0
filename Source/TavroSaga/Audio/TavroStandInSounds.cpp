/*
 * Turns catalog rows into synthesized sounds and registers them by asset path.
 * RegisterStandInSounds hands the registry one maker per row; each maker calls MakeStandInSound,
 * which uses Bed for ambience and otherwise looks the base name up in Recipes. The full name seeds
 * the noise and its numeric suffix sets the pitch, so variants share a recipe without sounding
 * alike. The channel then fixes the peak level, whatever the recipe's own gains. A new cue
 * therefore needs a catalog row and a recipe, and a new looping unit cue also needs its name in
 * IsLoop.
 */
#include "TavroSaga/Audio/TavroStandInSounds.h"

#include "TavroSaga/Audio/TavroAudioSettings.h"
#include "TavroSaga/Audio/TavroStandInRecipes.h"

#include "Platform/Assets/AssetRegistry.h"

#include <array>
#include <functional>
#include <map>

namespace tavro::saga {
namespace {

using platform::synth::Samples;
using namespace StandIn;

// The loudest sample of each channel's stand-ins, so the channels sit together before the player's volumes.
constexpr std::array<float, kTavroAudioChannelCount> ChannelPeaks{0.35f, 0.3f, 0.7f, 0.45f};

// The number at the end of a variant's name ("arrow_hit_2" -> 2), 1 without one.
int VariantOf(std::string_view Name) {
    const char Last = Name.empty() ? '1' : Name.back();
    // Only a single digit from 1 to 9 after an underscore counts: "arrow_hit_12" gives 1, and so
    // does "arrow_hit_0".
    return Name.size() > 2 && Name[Name.size() - 2] == '_' && Last >= '1' && Last <= '9' ? Last - '0' : 1;
}

std::string_view BaseOf(std::string_view Name) {
    // VariantOf gives 1 for both "arrow_hit" and "arrow_hit_1", so the "_1" suffix needs its own
    // test before it is cut.
    return VariantOf(Name) > 1 || (Name.size() > 2 && Name.substr(Name.size() - 2) == "_1")
               ? Name.substr(0, Name.size() - 2)
               : Name;
}

// AfterSeconds counts from the start of First, not from its end, so the two overlap when it is
// shorter than First. First is taken by value and can be moved in to save a copy.
Samples Then(Samples First, const Samples& Second, double AfterSeconds, float Gain = 1.0f) {
    platform::synth::mixInto(First, Second, Gain, platform::synth::framesFor(AfterSeconds));
    return First;
}

using FRecipe = std::function<Samples(std::uint64_t Seed, double Pitch)>;

// Every cue by its base name; a variant plays its base recipe a little higher or lower.
const std::map<std::string_view, FRecipe, std::less<>>& Recipes() {
    // Built on the first call and kept for good; the keys view string literals, so they stay
    // valid. Each recipe gets the seed and the pitch factor, and one that ignores the factor can
    // vary only through its noise.
    static const std::map<std::string_view, FRecipe, std::less<>> Table{
        // Interface: taps, seals, pages and coins.
        {"ui_hover", [](auto s, double p) { return Tap(s, 1800 * p, 0.05); }},
        {"ui_click", [](auto s, double p) { return Tap(s, 1200 * p, 0.08); }},
        {"ui_open",
         [](auto s, double p) { return Then(Tap(s, 900 * p, 0.08), Tap(s, 1350 * p, 0.1), 0.06); }},
        {"ui_close",
         [](auto s, double p) { return Then(Tap(s, 1350 * p, 0.08), Tap(s, 900 * p, 0.1), 0.06); }},
        {"ui_back", [](auto s, double p) { return Tap(s, 700 * p, 0.1); }},
        {"ui_select",
         [](auto s, double p) { return Then(Tap(s, 1500 * p, 0.06), Tap(s, 2000 * p, 0.08), 0.04); }},
        {"ui_toggle", [](auto s, double p) { return Tap(s, 1000 * p, 0.06); }},
        {"ui_confirm", [](auto, double p) { return Bell(880 * p, 0.4); }},
        {"ui_error",
         [](auto s, double p) { return Then(Thud(s, 180 * p, 0.15), Thud(s, 150 * p, 0.18), 0.14); }},
        {"ui_seal", [](auto s, double p) { return Seal(s, 140 * p); }},
        {"ui_stone_tap", [](auto s, double p) { return Thud(s, 420 * p, 0.12); }},
        {"ui_coins", [](auto s, double) { return Coins(s, 5, 0.35); }},
        {"ui_coins_spend", [](auto s, double) { return Coins(s, 9, 0.6); }},
        {"ui_page_turn", [](auto s, double p) { return Whoosh(s, 3000 * p, 0.3); }},
        {"ui_scroll", [](auto s, double p) { return Whoosh(s, 2200 * p, 0.45); }},
        {"ui_book_open",
         [](auto s, double p) { return Then(Thud(s, 160 * p, 0.2), Whoosh(s, 2600 * p, 0.3), 0.05); }},
        {"ui_quill", [](auto s, double) { return Scratch(s, 0.4); }},
        // Events: bells and horns.
        {"turn_start", [](auto, double p) { return Bell(660 * p, 1.2); }},
        {"turn_end", [](auto, double p) { return Bell(440 * p, 1.4); }},
        {"notification", [](auto, double p) { return Bell(990 * p, 0.6); }},
        {"research_complete",
         [](auto, double p) {
             // The offsets of a nested Then all count from the first bell: strokes fall at 0, 0.15
             // and 0.3 s, each still ringing under the next.
             return Then(Then(Bell(523 * p, 1.2), Bell(659 * p, 1.2), 0.15), Bell(784 * p, 1.4), 0.3);
         }},
        {"building_complete",
         [](auto s, double p) { return Then(Thud(s, 200 * p, 0.3), Bell(587 * p, 1.0), 0.1); }},
        {"peace", [](auto, double p) { return Then(Bell(392 * p, 1.6), Bell(494 * p, 1.6), 0.25, 0.8f); }},
        {"city_founded",
         [](auto, double p) {
             // A rise through an octave, D to A to D, with notes 0.35 s apart; the last one ends
             // the call at about 1.1 s.
             return Horn({146.8 * p, 220 * p, 293.7 * p}, 0.35);
         }},
        {"city_captured",
         [](auto s, double p) {
             // Offset 0 puts the thud under the first note; its 90 Hz stays fixed whatever the
             // variant.
             return Then(Horn({110 * p, 146.8 * p}, 0.5), Thud(s, 90, 0.4), 0.0);
         }},
        {"war_declared",
         [](auto s, double p) {
             // 0.9 s is two notes of 0.45 s, so the thud lands with the third and lowest note;
             // change both together.
             return Then(Horn({98 * p, 98 * p, 73.4 * p}, 0.45), Thud(s, 70, 0.5), 0.9);
         }},
        {"victory",
         [](auto, double p) {
             return Horn({146.8 * p, 196 * p, 220 * p, 293.7 * p}, 0.4);
         }},
        {"defeat",
         [](auto, double p) {
             return Horn({220 * p, 174.6 * p, 146.8 * p}, 0.6);
         }},
        // Combat: twangs, whooshes and thuds.
        {"arrow_hit", [](auto s, double p) { return Thud(s, 500 * p, 0.15); }},
        {"attack_club",
         [](auto s, double p) { return Then(Whoosh(s, 700 * p, 0.2), Thud(s, 150 * p, 0.25), 0.15); }},
        {"attack_spear",
         [](auto s, double p) { return Then(Whoosh(s, 1200 * p, 0.18), Tap(s, 700 * p, 0.1), 0.14); }},
        {"attack_sword",
         [](auto s, double p) { return Then(Whoosh(s, 1800 * p, 0.15), Clank(s, 2400 * p), 0.1); }},
        {"block_shield", [](auto s, double p) { return Clank(s, 1500 * p); }},
        {"bolt_hit", [](auto s, double p) { return Thud(s, 160 * p, 0.35); }},
        {"bolt_loose", [](auto s, double p) { return Twang(s, 110 * p, 0.5); }},
        {"boulder_hit", [](auto s, double p) { return Thud(s, 70 * p, 0.7); }},
        {"bow_loose", [](auto s, double p) { return Twang(s, 240 * p, 0.4); }},
        {"catapult_release",
         [](auto s, double p) { return Then(Twang(s, 65 * p, 0.6), Whoosh(s, 500 * p, 0.5), 0.05); }},
        {"catapult_winch",
         [](auto s, double p) {
             Samples Ratchet;
             for (int i = 0; i < 8; ++i) {
                 // Each offset counts from the start of the whole ratchet, so the taps fall 0.09 s
                 // apart with the last at 0.63 s. The seed moves with i to give each tap its own
                 // click.
                 Ratchet = Then(std::move(Ratchet), Tap(s + i, 1400 * p, 0.04), i * 0.09);
             }
             return Ratchet;
         }},
        {"charge",
         [](auto s, double p) { return Then(Voices(s, 180 * p, 1.2), Whoosh(s, 300, 1.2), 0.0, 0.5f); }},
        {"death_fall",
         [](auto s, double p) { return Then(Thud(s, 110 * p, 0.4), Whoosh(s, 400 * p, 0.3), 0.0, 0.4f); }},
        {"hit_flesh", [](auto s, double p) { return Thud(s, 230 * p, 0.12); }},
        {"javelin_hit", [](auto s, double p) { return Thud(s, 380 * p, 0.18); }},
        {"javelin_throw", [](auto s, double p) { return Whoosh(s, 1400 * p, 0.35); }},
        {"ram_charge", [](auto s, double p) { return Whoosh(s, 350 * p, 1.0); }},
        {"ram_impact",
         [](auto s, double p) { return Then(Thud(s, 60 * p, 0.8), Clank(s, 700 * p), 0.0, 0.5f); }},
        {"ship_sink",
         [](auto s, double p) {
             Samples Water = Whoosh(s, 260 * p, 2.2);
             // At 9 Hz the 2.2 s wash pulses about 20 times, which breaks it into bubbling.
             platform::synth::tremolo(Water, 9.0, 0.5);
             return Water;
         }},
        {"sling_release",
         [](auto s, double p) { return Then(Twang(s, 420 * p, 0.2), Whoosh(s, 1600 * p, 0.25), 0.0); }},
        {"sling_whirl",
         [](auto s, double p) {
             Samples Whirl = Whoosh(s, 900 * p, 0.9);
             platform::synth::tremolo(Whirl, 6.0, 0.8);
             return Whirl;
         }},
        {"stone_hit", [](auto s, double p) { return Thud(s, 300 * p, 0.2); }},
        {"volley_flight",
         [](auto s, double p) {
             Samples Flight = Whoosh(s, 2000 * p, 1.1);
             // At 23 Hz the pulses run together into a flutter rather than separate beats.
             platform::synth::tremolo(Flight, 23.0, 0.4);
             return Flight;
         }},
        {"war_cry", [](auto s, double p) { return Voices(s, 200 * p, 0.9); }},
        // Units: orders and selections are short, the marches and rowing loop.
        {"march_infantry", [](auto s, double) { return Steps(s, 0.25, 120, 2.0); }},
        {"march_skirmisher", [](auto s, double) { return Steps(s, 0.2, 170, 2.0); }},
        {"row_ship", [](auto s, double) { return Oars(s, 3.0); }},
        {"roll_engine", [](auto s, double) { return Wheels(s, 140, 0.5, 2.0); }},
        {"roll_caravan", [](auto s, double) { return Wheels(s, 220, 0.4, 2.0); }},
        {"order_attack",
         [](auto, double p) {
             return Horn({196 * p, 293.7 * p}, 0.18);
         }},
        {"order_fortify",
         [](auto s, double p) { return Then(Thud(s, 150 * p, 0.2), Tap(s, 800 * p, 0.08), 0.12); }},
        {"order_move_land",
         [](auto s, double p) { return Then(Thud(s, 200 * p, 0.12), Thud(s, 180 * p, 0.12), 0.14); }},
        {"order_move_sea",
         [](auto s, double p) { return Then(Whoosh(s, 800 * p, 0.3), Tap(s, 600 * p, 0.08), 0.2); }},
        {"select_civilian", [](auto s, double p) { return Tap(s, 1600 * p, 0.1); }},
        {"select_engine",
         [](auto s, double p) { return Then(Tap(s, 300 * p, 0.15), Tap(s, 360 * p, 0.12), 0.08); }},
        {"select_infantry",
         [](auto s, double p) { return Then(Thud(s, 180 * p, 0.15), Clank(s, 1900 * p), 0.03, 0.4f); }},
        {"select_ship", [](auto, double p) { return Bell(520 * p, 0.5); }},
        {"select_skirmisher",
         [](auto s, double p) { return Then(Tap(s, 1100 * p, 0.07), Tap(s, 1300 * p, 0.07), 0.05); }},
        // Music: two loops in D Dorian.
        {"music_title", [](auto s, double) { return Music(s, 1.0, 16); }},
        {"music_explore", [](auto s, double) { return Music(s, 0.5, 32); }},
    };
    return Table;
}

// Music and ambience loop by channel. The unit cues mix loops with one-shot orders and selections,
// so their loops are named one by one.
bool IsLoop(const FTavroSoundCueEntry& Entry) {
    const ETavroAudioChannel Channel = ChannelForFolder(Entry.Folder);
    if (Channel == ETavroAudioChannel::Music || Channel == ETavroAudioChannel::Ambience) {
        return true;
    }
    for (std::string_view Loop :
         {"march_infantry", "march_skirmisher", "row_ship", "roll_engine", "roll_caravan"}) {
        if (Entry.Name == Loop) {
            return true;
        }
    }
    return false;
}

} // namespace

platform::Sound MakeStandInSound(const FTavroSoundCueEntry& Entry) {
    platform::Sound Sound;
    Sound.name = std::string(Entry.Name);
    Sound.looping = IsLoop(Entry);
    // The seed comes from the full name, not the base, so arrow_hit_2 gets noise of its own as
    // well as its higher pitch.
    const std::uint64_t Seed = SeedOf(Entry.Name);
    const ETavroAudioChannel Channel = ChannelForFolder(Entry.Folder);
    // Bed picks by full name and takes no pitch, so a bed never reaches the recipe table.
    if (Channel == ETavroAudioChannel::Ambience) {
        Sound.samples = Bed(Entry.Name, Seed);
    } else {
        const auto Found = Recipes().find(BaseOf(Entry.Name));
        // A variant is a few semitones from its neighbours: 1 as written, 2 higher, 3 lower.
        constexpr double VariantPitch[] = {1.0, 1.0, 1.12, 0.9};
        // VariantOf is at least 1, so slot 0 is only filler; variants past 3 reuse the 0.9 of the
        // third. The thud of arrow_hit_2 thus starts at 500 x 1.12 = 560 Hz.
        const double Pitch = VariantPitch[std::min(VariantOf(Entry.Name), 3)];
        // A cue without a recipe still sounds, as a plain 1000 Hz tap.
        Sound.samples = Found != Recipes().end() ? Found->second(Seed, Pitch) : Tap(Seed, 1000.0, 0.08);
    }
    // Done last, because layered parts can add up past full scale and recipes differ in loudness.
    // ChannelPeaks is indexed by the enumerator, so its order must follow ETavroAudioChannel.
    platform::synth::normalizePeak(Sound.samples, ChannelPeaks[static_cast<std::size_t>(Channel)]);
    return Sound;
}

void RegisterStandInSounds(platform::AssetRegistry& Registry) {
    for (const FTavroSoundCueEntry& Entry : SoundCueCatalog()) {
        // The lambda keeps its own copy of the row, as it may run after the loop has ended; the
        // copied views still rely on the catalog's text staying alive.
        Registry.add(SoundCueAssetPath(Entry), std::make_shared<const platform::SoundSource>(
                                                   [Entry] { return MakeStandInSound(Entry); }));
    }
}

} // namespace tavro::saga
