#include "TavroSaga/Research/TavroArtContent.h"

#include "TavroSaga/Research/TavroArtIds.h"
#include "TavroSaga/Research/TavroArtWords.h"

#include "Platform/Base/Utf8Text.h"

#include <array>

namespace tavro::saga {
namespace {

constexpr std::uint8_t kColumnCount = 3;

// The Standard science cost by era and column; eras 12 and 13 have no column-0 arts.
// clang-format off
constexpr std::array<std::array<std::int32_t, kColumnCount>, kArtEraCount> kScienceCostByEra{{
    {20, 25, 35},
    {40, 50, 70},
    {75, 95, 135},
    {145, 180, 250},
    {270, 340, 475},
    {520, 650, 910},
    {1000, 1250, 1750},
    {1900, 2400, 3350},
    {3700, 4600, 6450},
    {7050, 8800, 12300},
    {13600, 17000, 23800},
    {0, 32000, 44800},
    {0, 60000, 84000},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, kArtEraCount> kEraNames{{
    {"Hearth & Stone", "10,000 BCE"},
    {"Age of Bronze", "3,000 BCE"},
    {"Age of Iron", "1,200 BCE"},
    {"Classical Age", "500 BCE"},
    {"Age of Faith", "500 CE"},
    {"High Medieval", "1,000 CE"},
    {"Sail & Discovery", "1450 CE"},
    {"Enlightenment", "1650 CE"},
    {"Age of Industry", "1800 CE"},
    {"Steel & Current", "1880 CE"},
    {"Atomic Age", "1940 CE"},
    {"Information Age", "1990 CE"},
    {"The Horizon", "near future"},
}};
// clang-format on

constexpr std::string_view kPrerequisiteSeparator = ", ";

// Display names to ids over every row; a later row with an equal name would replace an earlier one.
const FTavroArtKeyMap<std::string_view>& IdsByDisplayName() {
    static const FTavroArtKeyMap<std::string_view> Names = [] {
        FTavroArtKeyMap<std::string_view> Map;
        for (const FTavroArtContent& Row : ArtContentTable()) {
            Map.insert_or_assign(std::string(Row.DisplayName), Row.Id);
        }
        return Map;
    }();
    return Names;
}

} // namespace

std::int32_t ArtScienceCost(std::int32_t Era, std::uint8_t Column) {
    if (Era < 1 || Era > kArtEraCount || Column >= kColumnCount) {
        return 0;
    }
    return kScienceCostByEra[static_cast<std::size_t>(Era - 1)][Column];
}

const std::vector<FTavroArtContent>& ArtContentTable() {
    static const std::vector<FTavroArtContent> Table = [] {
        std::vector<FTavroArtContent> Rows;
        Rows.reserve(LiveArtWords().size() + PreviewArtWords().size());
        for (const FTavroLiveArtWords& Words : LiveArtWords()) {
            const ArtRow& Core = *findArtRow(Words.Art);
            const auto Era = static_cast<std::int32_t>(Core.era);
            Rows.push_back({Core.key, Words.DisplayName, Era, Words.Category, Words.Column,
                            ArtScienceCost(Era, Words.Column), Words.Prerequisite, Words.EffectText,
                            Words.Lore});
        }
        for (const FTavroPreviewArtWords& Words : PreviewArtWords()) {
            Rows.push_back({Words.Id, Words.DisplayName, Words.Era, Words.Category, Words.Column,
                            ArtScienceCost(Words.Era, Words.Column), Words.Prerequisite, Words.EffectText,
                            {}});
        }
        return Rows;
    }();
    return Table;
}

const std::vector<FTavroArtEra>& ArtEraTable() {
    static const std::vector<FTavroArtEra> Eras = [] {
        std::vector<FTavroArtEra> Rows;
        for (std::int32_t Era = 1; Era <= kArtEraCount; ++Era) {
            const auto& [Name, DateLabel] = kEraNames[static_cast<std::size_t>(Era - 1)];
            Rows.push_back({Era, Name, DateLabel, ArtScienceCost(Era, 1)});
        }
        return Rows;
    }();
    return Eras;
}

const FTavroArtContent* FindArtContent(std::string_view ArtId) {
    for (const FTavroArtContent& Row : ArtContentTable()) {
        if (platform::equalsIgnoringAsciiCase(Row.Id, ArtId)) {
            return &Row;
        }
    }
    return nullptr;
}

std::uint8_t ArtIdToIndex(std::string_view ArtId) {
    if (platform::equalsIgnoringAsciiCase(ArtId, TheHearthArtId)) {
        return kTheHearthArt;
    }
    static const FTavroArtKeyMap<std::uint8_t> Numbers = [] {
        FTavroArtKeyMap<std::uint8_t> Map;
        for (const ArtRow& Row : ArtTable) {
            if (Row.art != kTheHearthArt) {
                Map.emplace(std::string(Row.key), Row.art);
            }
        }
        return Map;
    }();
    const auto Found = Numbers.find(ArtId);
    return Found != Numbers.end() ? Found->second : 0;
}

std::string_view FindResearchArtByNumber(std::uint8_t ArtNumber) {
    if (ArtNumber == kTheHearthArt) {
        return TheHearthArtId;
    }
    for (const FTavroArtContent& Row : ArtContentTable()) {
        if (Row.Era <= kLastLiveArtEra && ArtIdToIndex(Row.Id) == ArtNumber) {
            return Row.Id;
        }
    }
    return {};
}

std::vector<std::string_view> ArtPrerequisites(const FTavroArtContent& Row) {
    std::vector<std::string_view> Ids;
    std::string_view Rest = Row.Prerequisite;
    while (!Rest.empty()) {
        const std::size_t Cut = Rest.find(kPrerequisiteSeparator);
        const std::string_view Piece = Rest.substr(0, Cut);
        Rest = Cut == std::string_view::npos ? std::string_view{} : Rest.substr(Cut + kPrerequisiteSeparator.size());
        if (Piece.empty()) {
            continue;
        }
        const auto Found = IdsByDisplayName().find(Piece);
        if (Found != IdsByDisplayName().end()) {
            Ids.push_back(Found->second);
        }
    }
    return Ids;
}

std::vector<std::string_view> ArtDependents(std::string_view ArtId) {
    std::vector<std::string_view> Dependents;
    for (const FTavroArtContent& Row : ArtContentTable()) {
        for (const std::string_view Prerequisite : ArtPrerequisites(Row)) {
            if (platform::equalsIgnoringAsciiCase(Prerequisite, ArtId)) {
                Dependents.push_back(Row.Id);
                break;
            }
        }
    }
    return Dependents;
}

std::string_view ArtEraName(std::int32_t Era) {
    return Era >= 1 && Era <= kArtEraCount ? ArtEraTable()[static_cast<std::size_t>(Era - 1)].Name
                                           : std::string_view{};
}

std::string_view ArtCategoryName(ETavroArtCategory Category) {
    switch (Category) {
    case ETavroArtCategory::Sustenance:
        return "Sustenance";
    case ETavroArtCategory::Craft:
        return "Craft";
    case ETavroArtCategory::Warfare:
        return "Warfare";
    case ETavroArtCategory::Seafaring:
        return "Seafaring";
    case ETavroArtCategory::GovernanceAndLetters:
        return "Governance & Letters";
    default:
        return "Mysteries";
    }
}

ETavroInterfaceIconKind ArtCategoryIcon(ETavroArtCategory Category) {
    return ArtCategoryIconKind(static_cast<std::uint8_t>(Category));
}

} // namespace tavro::saga
