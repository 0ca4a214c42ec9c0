#pragma once

#include <string>
#include <vector>

namespace tavro::saga {

struct FTavroAtlasIndex;

// A narration the game has a text for, under the asset name it is looked up by.
struct FTavroNarrationScript {
    std::string AssetName;
    std::string Text;
};

// Every narration the build records, in a fixed order, under the names the screens ask for: the unit
// cards' quotation, About and full entry, the mastery card's art quotations, and the Atlas's historical
// pages. This is the one list: each text the game reads aloud joins it here. Concept pages read texts of
// the campaign's rules, which only the running game knows, so they are not recorded.
std::vector<FTavroNarrationScript> ListNarrationScripts(const FTavroAtlasIndex& Atlas);

} // namespace tavro::saga
