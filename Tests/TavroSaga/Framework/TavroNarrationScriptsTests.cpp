/*
 * Checks the list of narration scripts, each an asset name with the text to be read. One test
 * lists them with the shipped Atlas index and the other with an empty one, which separates the
 * scripts that come from the Atlas from those that do not. Both gather the list into a map so that
 * names can be looked up.
 */
#include "Atlas/AtlasShippedIndex.h"

#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Framework/TavroNarrationScripts.h"

#include <gtest/gtest.h>

#include <map>

namespace tavro::saga::testing {
namespace {

TEST(NarrationScripts, EveryNameIsPlainOnceAndOneTheScreensAskFor) {
    const std::vector<FTavroNarrationScript> Scripts = ListNarrationScripts(test::ShippedAtlasIndex());
    std::map<std::string, std::string> Texts;
    for (const FTavroNarrationScript& Script : Scripts) {
        EXPECT_TRUE(IsNarrationAssetName(Script.AssetName)) << Script.AssetName;
        EXPECT_FALSE(Script.Text.empty()) << Script.AssetName;
        // The insertion reports false for a name already in the map, so a duplicate fails here and
        // is named.
        EXPECT_TRUE(Texts.emplace(Script.AssetName, Script.Text).second) << Script.AssetName;
    }
    // The names the introduction card, the mastery card and the Atlas look up, with their texts.
    EXPECT_TRUE(Texts.contains("unitquote_unit_slingers"));
    EXPECT_TRUE(Texts.contains("unitintro_unit_slingers"));
    // This one must stop the test, because the subscript below would otherwise insert an empty
    // text for a missing name.
    ASSERT_TRUE(Texts.contains("unitquote_support_supply_caravan"));
    EXPECT_EQ(Texts["unitquote_support_supply_caravan"],
              "A distant line holds because many hands keep the road alive.");
    EXPECT_TRUE(Texts.contains("quote_salt_roads"));
    EXPECT_TRUE(Texts.contains("narration_civilization_greece"));
}

// The cards' and quotations' texts do not depend on the index, while the civilization's narration
// disappears with it.
TEST(NarrationScripts, WithoutAnAtlasTheCardsAndQuotationsStillRead) {
    const FTavroAtlasIndex Empty;
    const std::vector<FTavroNarrationScript> Scripts = ListNarrationScripts(Empty);
    std::map<std::string, std::string> Texts;
    for (const FTavroNarrationScript& Script : Scripts) {
        Texts.emplace(Script.AssetName, Script.Text);
    }
    EXPECT_TRUE(Texts.contains("unitquote_unit_slingers"));
    EXPECT_TRUE(Texts.contains("quote_salt_roads"));
    EXPECT_FALSE(Texts.contains("narration_civilization_greece"));
}

} // namespace
} // namespace tavro::saga::testing
