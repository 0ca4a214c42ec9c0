/*
 * Checks the words a player reads about an art: its effect under a given gameplay revision, what
 * it unlocks and leads to, and its historical context. Expected effects are either the constants
 * below or the catalogue's own EffectText, read through Catalog, so a failure shows which of the
 * two sources was picked. The view-based tests build an FTavroResearchView with MakeView and pass
 * it to the text functions. The context test also supplies its own atlas lookup over a small map,
 * so the records it relies on are all in the test.
 */
#include "ResearchViewFixture.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroArtEffectTexts.h"
#include "TavroSaga/Research/TavroArtHistoricalContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>

namespace tavro::saga::test {
namespace {

// The constants from here to kStars repeat the revision-specific wordings in full. The comparisons
// are exact, so a changed space or full stop in the game text has to be repeated here.
const std::string kSupplyCaravan =
    "Unlocks the noncombat Supply Caravan (16 production). Assign an owned source city and a discovered land "
    "camp. It buys up to 24 provisions at 4 per gold, delivers, returns and repeats. Camps hold 48; one "
    "provision "
    "sustains one ground formation per upkeep within 4 route tiles (Supplied) or 6 (Strained). Only "
    "delivered "
    "stock counts; protect the road and caravan.";
const std::string kSight =
    "Every city sees +1 tile farther. Newly visible surroundings are revealed immediately, "
    "helping you spot approaching forces.";
const std::string kCanoes =
    "Civilian settler parties can travel along a known coastline in dugout canoes. Each water tile must "
    "touch "
    "discovered Land. Deep ocean, combat formations and Supply Caravans remain excluded. Disembark before "
    "founding a city.";
const std::string kKiln =
    "Every city gains +40 food storage, including cities with Storehouses. The growth "
    "threshold does not increase. Captured reserves are limited by the new ruler's storage "
    "capacity.";
const std::string kStones =
    "Each city can build up to 8 farms within 2 tiles. Completed outer farms contribute food, "
    "gold and science; one tile is never worked by two cities. Existing farms survive "
    "capture, but new construction follows the ruler's research.";
const std::string kRites =
    "Every city gains +10 happiness to its target. Happiness moves toward that target at the "
    "normal gradual rate, improving morale and production as thresholds are reached.";
const std::string kFarms =
    "Your completed farms gain +2 food each. The farm improvement contributes 4 food instead "
    "of 2; terrain yields are added separately.";
const std::string kRest =
    "Rest restores +10 health per upkeep while supplied or strained, capped at full health. "
    "Isolated formations still cannot heal.";
const std::string kStars =
    "Each owned, unoccupied city generates +2 science per turn, accelerating subsequent discoveries.";

// Dereferences the found row without a check, so Id must name an art in the content table; a
// misspelt id would crash the test instead of failing it.
std::string Catalog(const char* Id) {
    return std::string(FindArtContent(Id)->EffectText);
}

TEST(ArtEffectText, TheRevisionMatrix) {
    // Text is a reference, yet the two Catalog(...) temporaries further down stay valid: binding
    // them inside this braced initialisation extends their lifetime to that of Rules.
    const struct {
        const char* Id;
        const std::string& Text;
        std::uint8_t FirstRevision; // the text applies from here through 22
    } Rules[] = {{"weaving", kSupplyCaravan, 20},
                 {"watch-cairns", kSight, 18},
                 {"dugout-canoes", kCanoes, 18},
                 {"potters-kiln", kKiln, 18},
                 {"boundary-stones", kStones, 18},
                 {"burial-rites", kRites, 18},
                 {"grain-cultivation", kFarms, 17},
                 {"herbal-lore", kRest, 17},
                 {"star-reckoning", kStars, 17},
                 {"bowyery", Catalog("bowyery"), 23},
                 {"drilled-phalanx", Catalog("drilled-phalanx"), 23}};
    for (const auto& Rule : Rules) {
        // The values sit on both sides of the edges at 17, 18, 20 and 22, with 0 and 255 as the
        // ends of the byte range.
        for (const std::uint8_t Revision : {0, 1, 16, 17, 18, 19, 20, 22, 23, 255}) {
            // For weaving, which starts at 20, revisions 20 and 22 expect kSupplyCaravan, while 19
            // and 23 expect the catalogue text. The two rows that start at 23 can never satisfy
            // both bounds, so they expect the catalogue text at each revision.
            const bool bRule = Revision >= Rule.FirstRevision && Revision <= 22;
            EXPECT_EQ(DescribeArtEffect(Rule.Id, Revision), bRule ? Rule.Text : Catalog(Rule.Id))
                << Rule.Id << " under revision " << int{Revision};
        }
    }
    // Spells out the catalogue wording once, because the loop compares against Catalog and would
    // not notice a changed row.
    EXPECT_EQ(DescribeArtEffect("weaving", 19),
              "Counts as completed research. No Clothier building or gold modifier in current rules.");
    EXPECT_EQ(DescribeArtEffect("Watch-Cairns", 18), kSight) << "ids match without regard to case";
    // The root and an unknown id both give an empty text, not an error, even at a revision that
    // has its own rules.
    EXPECT_EQ(DescribeArtEffect("the-hearth", 22), "");
    EXPECT_EQ(DescribeArtEffect("no-such-art", 22), "");
}

// Unlocks follows the revision, as grain-cultivation at 17 shows with kFarms, and the root has its
// own line although DescribeArtEffect returns nothing for it. LeadsTo joins the names of later
// arts with a dot, falls back to "Its own rewards." when there are none, and is empty for an
// unknown id.
TEST(ArtEffectText, UnlocksAndLeadsTo) {
    const struct {
        const char* Selected;
        std::uint8_t Revision;
        std::string Unlocks;
        std::string LeadsTo;
    } Cases[] = {
        {"the-hearth", 22,
         "Warband · Settler Party · Explorer Party · Farms · the first fields and the first fires.",
         "Every art of Era 1."},
        {"iron-arrowheads", 22, Catalog("iron-arrowheads"), "Crossbows"},
        {"mystery-schools", 1, Catalog("mystery-schools"), "Mathematics · Universities"},
        {"grain-cultivation", 17, kFarms, "Star Reckoning · Irrigation · Fermentation"},
        {"the-long-memory", 22, Catalog("the-long-memory"), "Its own rewards."},
        {"no-such-art", 22, "", ""},
    };
    for (const auto& Case : Cases) {
        const FTavroResearchView View =
            MakeView(Case.Selected, {{}, "", 0, 5, RulesWith(2, 3, Case.Revision)});
        EXPECT_EQ(GetUnlocksText(View), Case.Unlocks) << Case.Selected;
        EXPECT_EQ(GetLeadsToText(View), Case.LeadsTo) << Case.Selected;
    }
}

TEST(ArtHistoricalContext, FromTheArtsAtlasEntry) {
    // Keys carry the prefix "research." while the cases pass bare art ids, so the code under test
    // has to add it. As the cases show, a false first flag makes a record count as absent, and a
    // false second flag keeps the text but marks it UNAPPROVED.
    const std::map<std::string, FTavroResearchAtlasEntry> Records{
        {"research.bowyery", {true, true, "Bows are older than farming."}},
        {"research.weaving", {true, false, "Loom weights survive."}},
        {"research.siegecraft", {false, true, "How sieges play."}},
    };
    // Captures Records by reference, so the map has to outlive this lookup and its copies.
    const FTavroResearchAtlasLookup Atlas =
        [&](std::string_view Id) -> std::optional<FTavroResearchAtlasEntry> {
        for (const auto& [Key, Entry] : Records) {
            // The sizes are compared first because std::equal reads as many characters from Id as
            // Key has. The casts matter as well: std::tolower is undefined for negative char
            // values.
            if (Key.size() == Id.size() && std::equal(Key.begin(), Key.end(), Id.begin(), [](char A, char B) {
                    return std::tolower(static_cast<unsigned char>(A)) ==
                           std::tolower(static_cast<unsigned char>(B));
                })) {
                return Entry;
            }
        }
        return std::nullopt;
    };
    const std::string Unavailable = "HISTORICAL CONTEXT UNAVAILABLE\n\nNo sourced historical record is "
                                    "loaded for this discovery. Its current "
                                    "effects and planned applications remain separate from history.";
    const struct {
        const char* Selected;
        bool bWithAtlas;
        std::string Context;
    } Cases[] = {
        {"bowyery", true, "HISTORICAL CONTEXT\n\nBows are older than farming."},
        {"Bowyery", true, "HISTORICAL CONTEXT\n\nBows are older than farming."},
        {"weaving", true, "HISTORICAL CONTEXT · UNAPPROVED\n\nLoom weights survive."},
        {"siegecraft", true, Unavailable},
        {"trapping", true, Unavailable},
        {"bowyery", false, Unavailable},
        {"the-hearth", false,
         "A shared fire, fields to tend, and paths beyond the next hill. Your campaign begins with the "
         "choices made "
         "here."},
        {"no-such-art", true, ""},
    };
    for (const auto& Case : Cases) {
        // The conditional mixes a named object with a temporary, so its result is a temporary in
        // both cases and the const reference keeps it alive for the loop body.
        const FTavroResearchAtlasLookup& Used = Case.bWithAtlas ? Atlas : FTavroResearchAtlasLookup{};
        EXPECT_EQ(GetContextText(MakeView(Case.Selected), Used), Case.Context) << Case.Selected;
    }
    EXPECT_FALSE(FindResearchAtlasEntry(Atlas, "siegecraft").has_value()) << "a gameplay concept is no entry";
    EXPECT_TRUE(FindResearchAtlasEntry(Atlas, "weaving").has_value()) << "approval is not tested here";
    EXPECT_FALSE(FindResearchAtlasEntry({}, "bowyery").has_value());
}

} // namespace
} // namespace tavro::saga::test
