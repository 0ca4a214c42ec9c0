/*
 * Merges the words of the live arts and of the previews into one catalog and answers lookups on it
 * by id, by art number and along prerequisites in both directions. The lookup structures are
 * function-local statics, built on first use and kept for the rest of the program. Dependents are
 * built from prerequisite rows, those from prerequisite ids, those from the display-name map, and
 * that from the catalog; this chain must stay free of cycles, because re-entering a static's own
 * initialization is undefined. Prerequisite and dependent lists run parallel to the catalog, so a
 * row's position is their shared key.
 */
#include "TavroSaga/Research/TavroArtContent.h"

#include "TavroSaga/Research/TavroArtIds.h"
#include "TavroSaga/Research/TavroArtWords.h"

#include "Platform/Base/Utf8Text.h"

#include <array>
#include <utility>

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

// Indexed by era minus one, so the order is the meaning. A pair left out at the end would still
// compile and give that era empty texts.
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

// The id lookup's open-addressing table: a power of two well above the 148 rows, holding row indices.
constexpr std::size_t kSlots = 512;
// Row indices start at 0, so a negative value can never be mistaken for a row.
constexpr std::int16_t kEmpty = -1;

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

// The text's pieces split at ", ", empty ones dropped, each looked up by display name; unknown ones skipped.
std::vector<std::string_view> ResolvePrerequisiteText(std::string_view Text) {
    // With "A, , B" the first pass takes "A" and leaves ", B"; the second cuts at 0, giving an
    // empty piece that is dropped; the third finds no separator, takes "B" whole and empties Rest,
    // which ends the loop.
    std::vector<std::string_view> Ids;
    std::string_view Rest = Text;
    while (!Rest.empty()) {
        const std::size_t Cut = Rest.find(kPrerequisiteSeparator);
        const std::string_view Piece = Rest.substr(0, Cut);
        Rest = Cut == std::string_view::npos ? std::string_view{}
                                             : Rest.substr(Cut + kPrerequisiteSeparator.size());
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

// Rows are only ever the table's own.
std::size_t TableIndex(const FTavroArtContent& Row) {
    // Pointer subtraction is defined only within one array, so a copied row must not be passed
    // here, nor to the functions below that take a row and index by it.
    return static_cast<std::size_t>(&Row - ArtContentTable().data());
}

} // namespace

std::int32_t ArtScienceCost(std::int32_t Era, std::uint8_t Column) {
    // Eras count from 1 and columns from 0: era 3, column 2 reads the third line's last entry,
    // 135, while era 14 or column 3 gives 0. A 0 also comes from the table itself for column 0 of
    // eras 12 and 13.
    if (Era < 1 || Era > kArtEraCount || Column >= kColumnCount) {
        return 0;
    }
    return kScienceCostByEra[static_cast<std::size_t>(Era - 1)][Column];
}

std::vector<FTavroArtContent> BuildArtContentTable() {
    std::vector<FTavroArtContent> Rows;
    Rows.reserve(LiveArtWords().size() + PreviewArtWords().size());
    // Live rows must come first and in art-number order, since ArtNumberOfRow derives the number
    // from the position alone.
    for (const FTavroLiveArtWords& Words : LiveArtWords()) {
        // Id and era come from the rules' own row, so the catalog cannot disagree with them. The
        // result is dereferenced directly, so each live entry's art number needs a row in the
        // rules.
        const ArtRow& Core = *findArtRow(Words.Art);
        const auto Era = static_cast<std::int32_t>(Core.era);
        Rows.push_back({Core.key, Words.DisplayName, Era, Words.Category, Words.Column,
                        ArtScienceCost(Era, Words.Column), Words.Prerequisite, Words.EffectText, Words.Lore});
    }
    for (const FTavroPreviewArtWords& Words : PreviewArtWords()) {
        Rows.push_back({Words.Id,
                        Words.DisplayName,
                        Words.Era,
                        Words.Category,
                        Words.Column,
                        ArtScienceCost(Words.Era, Words.Column),
                        Words.Prerequisite,
                        Words.EffectText,
                        {}});
    }
    return Rows;
}

const std::vector<FTavroArtEra>& ArtEraTable() {
    static const std::vector<FTavroArtEra> Eras = [] {
        std::vector<FTavroArtEra> Rows;
        for (std::int32_t Era = 1; Era <= kArtEraCount; ++Era) {
            const auto& [Name, DateLabel] = kEraNames[static_cast<std::size_t>(Era - 1)];
            // Column 1 has a cost in all thirteen eras, unlike column 0: era 1 gets 25 and era 13
            // gets 60000.
            Rows.push_back({Era, Name, DateLabel, ArtScienceCost(Era, 1)});
        }
        return Rows;
    }();
    return Eras;
}

const FTavroArtContent* FindArtContent(std::string_view ArtId) {
    // Open addressing over a power-of-two table of row indices: a tree browse asks thousands of times, and
    // the first row of an id wins as a scan in table order would find it.
    static const std::array<std::int16_t, kSlots> Slots = [] {
        std::array<std::int16_t, kSlots> Table;
        Table.fill(kEmpty);
        const std::vector<FTavroArtContent>& Rows = ArtContentTable();
        for (std::size_t Index = 0; Index < Rows.size(); ++Index) {
            std::size_t Slot = FTavroArtKeyHash{}(Rows[Index].Id) % kSlots;
            // Linear probing: a slot taken by a different id moves the search one on, and slot 511
            // wraps to 0. The loop also stops at an equal id, whose slot is then left alone, so
            // the earlier row stays. Hash and equality must agree on which ids are the same, or
            // equal ids would start at different slots.
            while (Table[Slot] != kEmpty &&
                   !FTavroArtKeyEqual{}(Rows[static_cast<std::size_t>(Table[Slot])].Id, Rows[Index].Id)) {
                Slot = (Slot + 1) % kSlots;
            }
            if (Table[Slot] == kEmpty) {
                Table[Slot] = static_cast<std::int16_t>(Index);
            }
        }
        return Table;
    }();
    const std::vector<FTavroArtContent>& Rows = ArtContentTable();
    // An unknown id ends at the first empty slot. With 148 rows in 512 slots at least 364 stay
    // empty, so the walk terminates; a full table would make it endless.
    for (std::size_t Slot = FTavroArtKeyHash{}(ArtId) % kSlots; Slots[Slot] != kEmpty;
         Slot = (Slot + 1) % kSlots) {
        const FTavroArtContent& Row = Rows[static_cast<std::size_t>(Slots[Slot])];
        if (FTavroArtKeyEqual{}(Row.Id, ArtId)) {
            return &Row;
        }
    }
    return nullptr;
}

std::uint8_t ArtNumberOfRow(const FTavroArtContent& Row) {
    const std::size_t Index = TableIndex(Row);
    // The first live row gets kFlintknappingArt and each later one the next number, so row 35 is
    // art 37. Row 36 is the first preview and gets 0.
    return Index < LiveArtWords().size() ? static_cast<std::uint8_t>(Index + kFlintknappingArt) : 0;
}

std::uint8_t ArtIdToIndex(std::string_view ArtId) {
    if (platform::equalsIgnoringAsciiCase(ArtId, TheHearthArtId)) {
        return kTheHearthArt;
    }
    static const FTavroArtKeyMap<std::uint8_t> Numbers = [] {
        FTavroArtKeyMap<std::uint8_t> Map;
        for (const ArtRow& Row : ArtTable) {
            // The root is answered before the map is consulted, so its row is left out here.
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
        // The era test does more than save lookups: previews have number 0, so without it a
        // request for art 0 would return the first preview's id instead of an empty one.
        if (Row.Era <= kLastLiveArtEra && ArtIdToIndex(Row.Id) == ArtNumber) {
            return Row.Id;
        }
    }
    return {};
}

const std::vector<std::string_view>& ArtPrerequisites(const FTavroArtContent& Row) {
    // Rows never change, so each row's text is resolved once.
    static const std::vector<std::vector<std::string_view>> Resolved = [] {
        std::vector<std::vector<std::string_view>> Lists;
        for (const FTavroArtContent& Each : ArtContentTable()) {
            // A row without prerequisites still adds an empty list, which keeps list positions
            // equal to row positions.
            Lists.push_back(ResolvePrerequisiteText(Each.Prerequisite));
        }
        return Lists;
    }();
    return Resolved[TableIndex(Row)];
}

const std::vector<const FTavroArtContent*>& ArtPrerequisiteRows(const FTavroArtContent& Row) {
    static const std::vector<std::vector<const FTavroArtContent*>> Resolved = [] {
        std::vector<std::vector<const FTavroArtContent*>> Lists;
        for (const FTavroArtContent& Each : ArtContentTable()) {
            std::vector<const FTavroArtContent*> Rows;
            for (const std::string_view Id : ArtPrerequisites(Each)) {
                // Never null, because the ids resolved from the text are taken from catalog rows.
                // ArtDependents dereferences these pointers on that ground.
                Rows.push_back(FindArtContent(Id));
            }
            Lists.push_back(std::move(Rows));
        }
        return Lists;
    }();
    return Resolved[TableIndex(Row)];
}

const std::vector<std::string_view>& ArtDependents(std::string_view ArtId) {
    // Each row's dependents in table order, gathered once.
    static const std::vector<std::vector<std::string_view>> Dependents = [] {
        const std::vector<FTavroArtContent>& Table = ArtContentTable();
        std::vector<std::vector<std::string_view>> Lists(Table.size());
        for (const FTavroArtContent& Row : Table) {
            for (const FTavroArtContent* Prerequisite : ArtPrerequisiteRows(Row)) {
                std::vector<std::string_view>& List = Lists[TableIndex(*Prerequisite)];
                // A row that names the same prerequisite twice would otherwise be listed twice.
                // Comparing with the last entry is enough, because a row's prerequisites are all
                // handled before the next row starts.
                if (List.empty() || List.back() != Row.Id) {
                    List.push_back(Row.Id);
                }
            }
        }
        return Lists;
    }();
    // A static empty list, so that a reference can be returned for an unknown id. The root gets it
    // too, being no catalog row.
    static const std::vector<std::string_view> None;
    const FTavroArtContent* Row = FindArtContent(ArtId);
    return Row != nullptr ? Dependents[TableIndex(*Row)] : None;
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
    // The enumerator's number is what selects the icon, so renumbering the categories would change
    // the icons.
    return ArtCategoryIconKind(static_cast<std::uint8_t>(Category));
}

} // namespace tavro::saga
