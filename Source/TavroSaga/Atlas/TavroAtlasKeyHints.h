#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tavro::saga {

// The keys the Atlas's captions name, as the game's key table spells them; the shell hands them over. An
// empty hint leaves its caption without a key.
struct FTavroAtlasKeyHints {
    // By topic, in the topics' order.
    std::array<std::string, 8> Topics;
    // By page view: gameplay, history, sources.
    std::array<std::string, 3> Views;
    std::string Search;
    std::string PageUp;
    std::string PageDown;
    std::string PageStart;
    std::string PageEnd;
    std::string Back;
    std::string Forward;
    std::string Close;
    std::string PlayNarration;
    std::string PauseNarration;
    std::string StopNarration;
    std::string NarrationSwitch;
    std::string Compare;
    // The map's cancel key by its long name, for the pages' sentences: "Escape".
    std::string MapCancelName;
};

// A caption with its key in brackets after the gap: "CLOSE  [ESC]"; only the label without a key.
std::string AtlasKeyCaption(std::string_view Label, std::string_view Gap, std::string_view Hint);

} // namespace tavro::saga
