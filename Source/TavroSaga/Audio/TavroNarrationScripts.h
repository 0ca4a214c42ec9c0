#pragma once

#include <string>
#include <vector>

namespace tavro::saga {

// A narration the game has a text for, under the asset name it is looked up by.
struct FTavroNarrationScript {
    std::string AssetName;
    std::string Text;
};

// Every narration the build records, in a fixed order. This is the one list: each text the game reads
// aloud joins it here.
// Pending: the art quotations and the Atlas pages join the list with their texts.
std::vector<FTavroNarrationScript> ListNarrationScripts();

} // namespace tavro::saga
