/*
 * Feeds hand-built research facts to the functions behind the research tab and compares the era
 * line, status text, icon kind and bar fraction with exact results. Campaign derives the arts in
 * scope from a revision and a final era, and the tables then set progress, cost, science per turn
 * and queue on top of that. No widget is needed, and the tests share only constants, so they can
 * run in any order.
 */
#include "TavroSaga/Research/TavroResearchTabStatus.h"

#include "Rules/RuleFeatures.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

using tavro::artBit;
using tavro::artRangeMask;
using tavro::artsThrough;

constexpr std::uint64_t kHearth = artBit(tavro::kTheHearthArt);

// A campaign of the revision and final era with its in-scope arts.
FTavroResearchTabFacts Campaign(std::uint8_t Revision, std::uint8_t FinalEra, std::uint64_t Mastered) {
    FTavroResearchTabFacts Facts;
    Facts.Rules.gameplayRevision = Revision;
    Facts.Rules.finalEra = FinalEra;
    // A limit needs both a revision that has final-era limits and a final era below 3. Revision 22
    // with final era 1 puts 13 arts in scope and with 2 puts 25, while revision 15 keeps all 37
    // whatever final era is given.
    const bool bLimited = tavro::hasFinalEraLimits(Revision) && FinalEra < 3;
    Facts.InScopeArts = bLimited ? artsThrough(tavro::lastArtOfEra(FinalEra)) : artsThrough(tavro::kLastArt);
    Facts.Research.masteredArts = Mastered;
    return Facts;
}

TEST(ResearchTab, EraLineCountsMasteredArtsAndHoldsTheFinalEra) {
    // The Hearth counts too, so arts 2 to 7 make seven. With the final era at 1 this mask still
    // reads Era 1, and with 2 it reads Era 2.
    const std::uint64_t SixOfEraOne = kHearth | artRangeMask(2, 7);
    const std::uint64_t SixOfEraTwo = SixOfEraOne | artRangeMask(14, 19);
    struct Case {
        FTavroResearchTabFacts Facts;
        const char* Line;
    };
    const Case Cases[] = {
        {Campaign(22, 1, kHearth), "Era 1 · 1/13 arts"},
        {Campaign(22, 1, SixOfEraOne), "Era 1 · 7/13 arts"},
        {Campaign(22, 2, SixOfEraOne), "Era 2 · 7/25 arts"},
        {Campaign(22, 2, SixOfEraTwo), "Era 2 · 13/25 arts"},
        // Before final-era limits every art is in scope and only era three holds the count.
        {Campaign(15, 1, SixOfEraTwo), "Era 3 · 13/37 arts"},
        {Campaign(22, 1, kHearth | artRangeMask(2, 6)), "Era 1 · 6/13 arts"},
        // Mastered arts outside the scope count too.
        {Campaign(22, 1, kHearth | artBit(30)), "Era 1 · 2/13 arts"},
        {FTavroResearchTabFacts{}, "Era 1 · 1/37 arts"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(FormatEraProgressText(C.Facts), C.Line);
    }
}

TEST(ResearchTab, StatusNamesTheArtItsProgressTurnsAndPlan) {
    // Turns are the missing cost divided by the science per turn, rounded up: 7 of 20 at 3 per
    // turn leaves 13, which takes 5 turns. Zero science has no turn count and gets its own words,
    // and an empty queue adds no suffix.
    const auto Researching = [](std::uint32_t Progress, std::uint32_t Cost, std::uint32_t PerTurn,
                                std::size_t Planned = 0, std::uint8_t Art = tavro::kGrainCultivationArt) {
        FTavroResearchTabFacts Facts = Campaign(22, 1, kHearth);
        Facts.Research.currentArt = Art;
        Facts.Research.progress = Progress;
        Facts.Research.researchPerTurn = PerTurn;
        Facts.CurrentCost = Cost;
        Facts.PlannedArts = Planned;
        return Facts;
    };
    struct Case {
        FTavroResearchTabFacts Facts;
        const char* Status;
        ETavroInterfaceIconKind Icon;
        float Fraction;
    };
    FTavroResearchTabFacts Unchosen = Campaign(22, 1, kHearth);
    Unchosen.ResearchKey = "F2";
    const FTavroResearchTabFacts AllMastered = Campaign(22, 1, artsThrough(13));
    // A cost of zero reads as complete even with an art chosen. The bar has to give 0 instead of
    // dividing by zero, while the icon still follows the current art.
    FTavroResearchTabFacts Priceless = Researching(5, 0, 3);
    // In the row of largest numbers, rounding up by adding the divisor less one in 32 bits would
    // wrap and give 0 turns instead of 1.
    const Case Cases[] = {
        {Researching(19, 20, 3), "Grain Cultivation\n19/20 · 1 turn", ETavroInterfaceIconKind::GrainSheaf,
         0.95f},
        {Researching(20, 20, 3), "Grain Cultivation\n20/20 · 0 turns", ETavroInterfaceIconKind::GrainSheaf,
         1},
        {Researching(7, 20, 3), "Grain Cultivation\n7/20 · 5 turns", ETavroInterfaceIconKind::GrainSheaf,
         0.35f},
        // Progress beyond the cost leaves nothing missing and a full bar.
        {Researching(25, 20, 3), "Grain Cultivation\n25/20 · 0 turns", ETavroInterfaceIconKind::GrainSheaf,
         1},
        {Researching(0, 20, 0), "Grain Cultivation\n0/20 · no science yet",
         ETavroInterfaceIconKind::GrainSheaf, 0},
        {Researching(0, 20, 4, 3, tavro::kDugoutCanoesArt), "Dugout Canoes\n0/20 · 5 turns · 3 queued",
         ETavroInterfaceIconKind::SailingShip, 0},
        {Researching(0, 20, 4, 0, tavro::kHerbalLoreArt), "Herbal Lore\n0/20 · 5 turns",
         ETavroInterfaceIconKind::StarOverHorizon, 0},
        // The largest numbers still divide without wrapping.
        {Researching(0, 0xFFFFFFFFu, 0xFFFFFFFFu), "Grain Cultivation\n0/4294967295 · 1 turn",
         ETavroInterfaceIconKind::GrainSheaf, 0},
        {Priceless, "All current research complete", ETavroInterfaceIconKind::GrainSheaf, 0},
        {Unchosen, "Choose an art to research · F2", ETavroInterfaceIconKind::WarningTriangle, 0},
        {AllMastered, "All current research complete", ETavroInterfaceIconKind::StarOverHorizon, 0},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(FormatResearchStatusText(C.Facts), C.Status);
        EXPECT_EQ(GetResearchTabIconKind(C.Facts), C.Icon) << C.Status;
        EXPECT_FLOAT_EQ(GetResearchProgressFraction(C.Facts), C.Fraction) << C.Status;
    }
}

// Art 99 gets a fallback title and icon, while the numbers still come from the facts: 3 less 1 at
// 1 per turn is 2 turns.
TEST(ResearchTab, AnArtWithoutACatalogRowReadsResearch) {
    FTavroResearchTabFacts Facts;
    Facts.Research.currentArt = 99;
    Facts.Research.progress = 1;
    Facts.Research.researchPerTurn = 1;
    Facts.CurrentCost = 3;
    EXPECT_EQ(FormatResearchStatusText(Facts), "Research\n1/3 · 2 turns");
    EXPECT_EQ(GetResearchTabIconKind(Facts), ETavroInterfaceIconKind::Anvil);
}

} // namespace
} // namespace tavro::saga
