#include "TavroSaga/Research/TavroArtContent.h"

#include "Platform/Base/Utf8Text.h"

#include <unordered_map>

namespace tavro::saga {

const std::vector<FTavroArtContent>& ArtContentTable() {
    static const std::vector<FTavroArtContent> Table = [] {
        std::vector<FTavroArtContent> Rows;
        for (const ArtRow& Row : ArtTable) {
            if (Row.art != kTheHearthArt) {
                Rows.push_back({std::string(Row.key), static_cast<std::uint8_t>(Row.era)});
            }
        }
        return Rows;
    }();
    return Table;
}

std::uint8_t ArtIdToIndex(std::string_view ArtId) {
    if (platform::equalsIgnoringAsciiCase(ArtId, TheHearthArtId)) {
        return kTheHearthArt;
    }
    static const std::unordered_map<std::string, std::uint8_t> Numbers = [] {
        std::unordered_map<std::string, std::uint8_t> Map;
        for (const ArtRow& Row : ArtTable) {
            if (Row.art != kTheHearthArt) {
                Map.emplace(std::string(Row.key), Row.art);
            }
        }
        return Map;
    }();
    const auto Found = Numbers.find(platform::toAsciiLower(ArtId));
    return Found != Numbers.end() ? Found->second : 0;
}

} // namespace tavro::saga
