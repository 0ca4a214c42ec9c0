/*
 * Checks the art table and the rules built on it against an independent copy of the data. Arts are
 * numbered from 1 and travel as 64-bit masks, which mask() builds from lists of numbers so that
 * expectations read like the table. The first tests pin rows, prerequisites and named constants;
 * the later ones use the same numbering to check era masks, which arts may be selected next, and
 * which arts a match's final era admits. The tests share only constant data, so their order does
 * not matter.
 */
#include "Rules/Arts.h"
#include "Rules/ResearchPacing.h"
#include "State/ResearchState.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

namespace tavro::test {
namespace {

// Art n sits at bit n - 1, so mask({4, 18}) sets bits 3 and 17 and gives 0x20008. Arts must lie in
// 1..64, since 0 would shift by a negative count. An empty list gives 0, which stands for no
// prerequisites.
std::uint64_t mask(std::initializer_list<int> arts) {
    std::uint64_t m = 0;
    for (const int art : arts) {
        m |= std::uint64_t{1} << (art - 1);
    }
    return m;
}

struct ExpectedArt {
    std::string_view key;
    int era;
    // The list only refers to its numbers. They live as long as kExpectedArts because they are
    // initialised in place there; copying an ExpectedArt would not copy them.
    std::initializer_list<int> prerequisites;
};

// The research table, art 1 first.
const ExpectedArt kExpectedArts[37] = {
    {"the-hearth", 1, {}},
    {"flintknapping", 1, {1}},
    {"watch-cairns", 1, {1}},
    {"trapping", 1, {1}},
    {"grain-cultivation", 1, {1}},
    {"bowyery", 1, {2}},
    {"dugout-canoes", 1, {1}},
    {"potters-kiln", 1, {1}},
    {"boundary-stones", 1, {3}},
    {"weaving", 1, {4}},
    {"herbal-lore", 1, {4}},
    {"star-reckoning", 1, {5}},
    {"burial-rites", 1, {11}},
    {"copper-working", 2, {2}},
    {"bronze-casting", 2, {14}},
    {"irrigation", 2, {5}},
    {"oared-galleys", 2, {7}},
    {"envoy-roads", 2, {9}},
    {"glyph-tallies", 2, {12}},
    {"composite-bows", 2, {6}},
    {"kiln-bricks", 2, {8}},
    {"fermentation", 2, {5}},
    {"oracle-houses", 2, {13}},
    {"chariotry", 2, {15}},
    {"salt-roads", 2, {4, 18}},
    {"iron-smelting", 3, {15}},
    {"surveyors-chains", 3, {9}},
    {"crop-rotation", 3, {16}},
    {"keeled-hulls", 3, {17}},
    {"siegecraft", 3, {21}},
    {"alphabetic-script", 3, {19}},
    {"coinage", 3, {25}},
    {"temple-cults", 3, {23}},
    {"falconry-scouts", 3, {3}},
    {"terrace-farming", 3, {28}},
    {"mystery-schools", 3, {33, 31}},
    {"iron-arrowheads", 3, {26, 20}},
};

TEST(ArtTable, HoldsEveryArtWithItsKeyEraAndPrerequisites) {
    // The counter is an int because an 8-bit one would wrap after 255 and the loop would not end.
    for (int art = 0; art <= 255; ++art) {
        SCOPED_TRACE(art);
        const ArtRow* row = findArtRow(static_cast<std::uint32_t>(art));
        if (art < 1 || art > 37) {
            EXPECT_EQ(row, nullptr);
            // Zero is also the answer for art 1, which has no prerequisites, so only the null row
            // tells an unknown art from a known one.
            EXPECT_EQ(artPrerequisites(static_cast<std::uint32_t>(art)), 0u);
            continue;
        }
        const ExpectedArt& expected = kExpectedArts[art - 1];
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->art, art);
        EXPECT_EQ(row->key, expected.key);
        EXPECT_EQ(static_cast<int>(row->era), expected.era);
        EXPECT_EQ(artPrerequisites(static_cast<std::uint32_t>(art)), mask(expected.prerequisites));
        EXPECT_EQ(isEraTwoArt(static_cast<std::uint8_t>(art)), expected.era == 2);
        EXPECT_EQ(isEraThreeArt(static_cast<std::uint8_t>(art)), expected.era == 3);
    }
}

TEST(ArtTable, NamedArtsMatchTheirKeys) {
    const std::pair<std::uint8_t, std::string_view> named[] = {
        {kWatchCairnsArt, "watch-cairns"},
        {kDugoutCanoesArt, "dugout-canoes"},
        {kPottersKilnArt, "potters-kiln"},
        {kWeavingArt, "weaving"},
        {kEnvoyRoadsArt, "envoy-roads"},
        {kCoinageArt, "coinage"},
        {kBowyeryArt, "bowyery"},
        {kBronzeCastingArt, "bronze-casting"},
        {kIronSmeltingArt, "iron-smelting"},
        {kTrappingArt, "trapping"},
        {kFlintknappingArt, "flintknapping"},
        {kCompositeBowsArt, "composite-bows"},
        {kSiegecraftArt, "siegecraft"},
        {kTheHearthArt, "the-hearth"},
    };
    for (const auto& [art, key] : named) {
        ASSERT_NE(findArtRow(art), nullptr) << key;
        EXPECT_EQ(findArtRow(art)->key, key);
    }
}

TEST(ArtEras, MasksAndStartingKnowledge) {
    // Art 1 is left out of the era one mask, though its row says era 1. The three era masks hold
    // twelve arts each: 2 to 13, 14 to 25 and 26 to 37.
    EXPECT_EQ(eraArtMask(1), mask({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(eraArtMask(2), 0x1FFE000ull);
    EXPECT_EQ(eraArtMask(3), 0x1FFE000000ull);
    // Era 0 falls back differently by function: here it answers as era three, while
    // startingEraKnowledge(0) below answers as era one.
    EXPECT_EQ(eraArtMask(0), eraArtMask(3));
    EXPECT_EQ(kArtsBeyondTheHearthMask, 0x1FFFFFFFFEull);
    EXPECT_EQ(startingEraKnowledge(1), 0x1ull);
    EXPECT_EQ(startingEraKnowledge(2), 0x1FFFull);
    EXPECT_EQ(startingEraKnowledge(3), 0x1FFFFFFull);
    EXPECT_EQ(startingEraKnowledge(0), 0x1ull);
    const std::pair<std::uint8_t, std::uint8_t> lastArts[] = {{0, 37}, {1, 13}, {2, 25}, {3, 37}, {9, 37}};
    for (const auto& [era, last] : lastArts) {
        EXPECT_EQ(lastArtOfEra(era), last) << int{era};
    }
}

TEST(ArtSelection, EraConditionPrerequisitesAndMastery) {
    // Art 1 does not count towards the era condition, so arts 1 to 6 make five era one arts, and
    // adding art 7 makes six.
    const std::uint64_t fiveEraOneArts = mask({1, 2, 3, 4, 5, 6});
    const std::uint64_t sixEraOneArts = fiveEraOneArts | mask({7});
    const std::uint64_t sixEraTwoArts = sixEraOneArts | mask({14, 15, 16, 17, 18, 20});
    struct Case {
        std::uint64_t mastered;
        int art;
        bool selectable;
    };
    // A selectable art is known, not yet mastered, has its prerequisites, and has enough mastered
    // arts of the era before. Art 14 needs art 2: five era one arts fail although art 2 is among
    // them, six pass, and six with art 8 in place of art 2 fail on the prerequisite alone. Art 26
    // fails with art 15 as the only era two art. The last case sets bits beyond art 37, which must
    // not disturb the answer.
    const Case cases[] = {
        {mask({1}), 1, false},
        {mask({1}), 38, false},
        {mask({1}), 0, false},
        {mask({1}), 2, true},
        {mask({1}), 6, false},
        {mask({1, 2}), 6, true},
        {mask({1, 2}), 2, false},
        {fiveEraOneArts, 14, false},
        {sixEraOneArts, 14, true},
        {(sixEraOneArts & ~mask({2})) | mask({8}), 14, false},
        {sixEraOneArts | mask({18}), 25, true},
        {sixEraOneArts | mask({9}), 25, false},
        {sixEraOneArts | mask({15}), 26, false},
        {sixEraTwoArts, 26, true},
        {sixEraTwoArts & ~mask({6}), 37, false},
        {sixEraTwoArts | mask({26}), 37, true},
        {sixEraTwoArts | mask({26, 37}), 37, false},
        {~std::uint64_t{0} & ~mask({36}), 36, true},
    };
    for (const Case& c : cases) {
        const auto art = static_cast<std::uint8_t>(c.art);
        EXPECT_EQ(isArtSelectable(c.mastered, art), c.selectable)
            << "art " << c.art << " mask " << c.mastered;
        // The mastered mask is the fourth field; the member function must agree with the free
        // function for the same mask.
        const ResearchState research{1, 0, 0, c.mastered};
        EXPECT_EQ(research.isArtSelectable(art), c.selectable) << "art " << c.art;
    }
}

TEST(FinalEraResearch, ArtsWithinTheFinalEraAsAMask) {
    struct Case {
        GameplayRevision revision;
        std::uint8_t finalEra;
        std::uint64_t arts;
    };
    // The final era limits arts at revisions 16, 18 and 22. Revisions 15 and 23, on either side,
    // give all 37 arts even with final era 1.
    const Case cases[] = {
        {16, 1, 0x1FFFull},       {22, 2, 0x1FFFFFFull},    {22, 3, 0x1FFFFFFFFFull},
        {15, 1, 0x1FFFFFFFFFull}, {23, 1, 0x1FFFFFFFFFull}, {18, 1, 0x1FFFull},
    };
    for (const Case& c : cases) {
        MatchRules rules;
        rules.gameplayRevision = c.revision;
        rules.finalEra = c.finalEra;
        EXPECT_EQ(artsWithinFinalEra(rules), c.arts) << int{c.revision} << " era " << int{c.finalEra};
        for (std::uint32_t art = 0; art <= 40; ++art) {
            // The range test must come first: for art 0 the unsigned art - 1 wraps to a shift
            // count far beyond 63.
            const bool within = art >= 1 && art <= 37 && ((c.arts >> (art - 1)) & 1) != 0;
            EXPECT_EQ(artWithinFinalEra(art, rules), within) << art;
        }
    }
}

} // namespace
} // namespace tavro::test
