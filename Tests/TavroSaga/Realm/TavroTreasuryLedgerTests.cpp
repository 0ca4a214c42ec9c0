/*
 * Tests how treasury ledger lines become display rows and how the ledger screen draws them. The
 * row tests feed hand-made lines to the row functions and compare texts, colours and order. The
 * screen tests share a fixture whose members stand for the campaign: the screen reads them through
 * callbacks, so a test changes a member, ticks or paints, and looks for the drawn texts. Totals
 * must follow at the next paint, but rows only after the generation has changed and a tick has
 * run.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroTreasuryLedgerRows.h"
#include "TavroSaga/Realm/TavroTreasuryLedgerScreen.h"

#include "Platform/UI/StackBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using Kind = ETavroLedgerKind;

// The three leading fields all take Turn and the balance is 100 + Turn, so a test can foretell the
// balance text from the turn alone: turn 12 gives "112".
FTavroLedgerLine Line(std::uint64_t Turn, Kind LineKind, std::uint64_t Amount, std::string Label = "") {
    return FTavroLedgerLine{Turn, Turn, Turn, LineKind, Amount, 100 + Turn, std::move(Label)};
}

TEST(TreasuryLedgerRows, OnlyProcurementCityPriorityAndForwardProvisionsGoOut) {
    for (std::uint8_t Value = 0; Value <= 8; ++Value) {
        const bool bOutgoing = Value == 3 || Value == 7 || Value == 8;
        EXPECT_EQ(FindLedgerKindRow(static_cast<Kind>(Value)).List,
                  bOutgoing ? ETavroLedgerList::Outgoing : ETavroLedgerList::Incoming)
            << int(Value);
    }
    // A value outside the known kinds still yields a usable row, because the lookup falls back to
    // the caravan road one.
    EXPECT_EQ(FindLedgerKindRow(static_cast<Kind>(40)).SourceLabel, "Caravan road");
}

TEST(TreasuryLedgerRows, EachKindShowsItsSourceIconAndGold) {
    // The kind, not the amount, decides the form of the gold text. Road opened and Market built
    // show a dash in muted ink, while forward provisions with the same amount 0 show "-0" in the
    // danger colour.
    struct FCase {
        Kind LineKind;
        std::uint64_t Amount;
        const char* Source;
        std::uint8_t Icon;
        const char* Gold;
        const platform::UiColour* Colour;
    };
    const FCase Cases[] = {
        {Kind::CaravanRoad, 4, "Caravan road", 20, "+4", &TavroUiTheme::Success},
        {Kind::Market, 3, "Market", 21, "+3", &TavroUiTheme::Success},
        {Kind::CapturedMarket, 2, "Captured Market", 21, "+2", &TavroUiTheme::Success},
        {Kind::Procurement, 30, "Procurement", 11, "-30", &TavroUiTheme::Danger},
        {Kind::RoadOpened, 0, "Road opened", 20, "—", &TavroUiTheme::InkMuted},
        {Kind::MarketBuilt, 0, "Market built", 21, "—", &TavroUiTheme::InkMuted},
        {Kind::LocalCommerce, 5, "Local commerce", 21, "+5", &TavroUiTheme::Success},
        {Kind::CityPriority, 5, "City priority", 11, "-5", &TavroUiTheme::Danger},
        {Kind::ForwardProvisions, 0, "Forward provisions", 20, "-0", &TavroUiTheme::Danger},
    };
    for (const FCase& Case : Cases) {
        const FTavroLedgerRow Row = MakeLedgerRow(Line(12, Case.LineKind, Case.Amount, "label"), 0);
        EXPECT_EQ(Row.Source, Case.Source);
        EXPECT_EQ(Row.IconKind, Case.Icon) << Case.Source;
        EXPECT_EQ(Row.Gold, Case.Gold) << Case.Source;
        EXPECT_EQ(Row.GoldColour, *Case.Colour) << Case.Source;
        EXPECT_EQ(Row.Turn, "12");
        EXPECT_EQ(Row.Balance, "112");
        EXPECT_EQ(Row.Description, "label");
    }
    // Filled in directly because Line would fix the balance at 103 for turn 3, too short to need a
    // separator.
    const FTavroLedgerRow Large = MakeLedgerRow({3, 3, 3, Kind::Procurement, 1234, 12345, "label"}, 0);
    EXPECT_EQ(Large.Gold, "-1,234") << "gold figures group their thousands";
    EXPECT_EQ(Large.Balance, "12,345");
    // The second argument picks the stripe: 0 and 4 give Background, 1 gives Panel.
    EXPECT_EQ(MakeLedgerRow(Line(1, Kind::Market, 1), 0).Shade, TavroUiTheme::Background);
    EXPECT_EQ(MakeLedgerRow(Line(1, Kind::Market, 1), 1).Shade, TavroUiTheme::Panel);
    EXPECT_EQ(MakeLedgerRow(Line(1, Kind::Market, 1), 4).Shade, TavroUiTheme::Background);
}

TEST(TreasuryLedgerRows, EachListRunsNewestFirst) {
    // Turns rise in the input and the two sides alternate, so the expected orders 3, 1 and 4, 2
    // need both the split and the reversal.
    const std::vector<FTavroLedgerLine> Lines{Line(1, Kind::LocalCommerce, 2), Line(2, Kind::Procurement, 9),
                                              Line(3, Kind::Market, 1), Line(4, Kind::CityPriority, 5)};
    const FTavroLedgerSplit Split = SplitNewestFirst(Lines);
    ASSERT_EQ(Split.Incoming.size(), 2u);
    ASSERT_EQ(Split.Outgoing.size(), 2u);
    EXPECT_EQ(Split.Incoming[0]->Turn, 3u);
    EXPECT_EQ(Split.Incoming[1]->Turn, 1u);
    EXPECT_EQ(Split.Outgoing[0]->Turn, 4u);
    EXPECT_EQ(Split.Outgoing[1]->Turn, 2u);
}

// The screen over a plain vector of lines and a generation the test turns.
class TreasuryLedgerScreen : public ::testing::Test {
protected:
    // Each callback captures this and reads the members when the screen calls it, so a test may
    // change them after Make. Lines come as a pointer that is null when bCampaign is false, which
    // keeps a missing campaign distinct from an empty ledger.
    std::shared_ptr<STavroTreasuryLedgerScreen> Make() {
        return platform::makeWidget<STavroTreasuryLedgerScreen>(
            STavroTreasuryLedgerScreen::Arguments()
                .Totals([this] { return Totals; })
                .Lines([this] { return bCampaign ? &Lines : nullptr; })
                .Generation([this] { return Generation; }));
    }
    static std::vector<std::string> Texts(const platform::DrawList& List) {
        std::vector<std::string> Out;
        for (const platform::TextShape& Text : testing::shapesOf<platform::TextShape>(List)) {
            Out.push_back(Text.text);
        }
        return Out;
    }
    // Compares whole texts, so "-8" is not found inside a longer one such as "-80".
    static bool Has(const std::vector<std::string>& Texts, const std::string& Text) {
        return std::find(Texts.begin(), Texts.end(), Text) != Texts.end();
    }

    std::vector<FTavroLedgerLine> Lines;
    FTavroTreasuryTotals Totals;
    std::uint64_t Generation = 1;
    bool bCampaign = true;
};

TEST_F(TreasuryLedgerScreen, WithoutLinesTheTotalsReadZeroAndTheNoteShows) {
    bCampaign = false;
    auto Screen = Make();
    testing::PaintFixture Fixture(Screen, {1280, 720});
    const std::vector<std::string> Drawn = Texts(Fixture.paint());
    EXPECT_EQ(Screen->GetRowCount(), 0);
    EXPECT_TRUE(Has(Drawn, "0 gold"));
    EXPECT_TRUE(Has(Drawn, "-0"));
    EXPECT_TRUE(Has(Drawn, std::string(STavroTreasuryLedgerScreen::kEmptyNote)));
    const auto Shapes = testing::shapesOf<platform::TextShape>(Fixture.list);
    const auto Note = std::find_if(Shapes.begin(), Shapes.end(), [](const platform::TextShape& Shape) {
        return Shape.text == STavroTreasuryLedgerScreen::kEmptyNote;
    });
    ASSERT_NE(Note, Shapes.end());
    EXPECT_EQ(Note->font.face, platform::FontFace::Italic);
}

TEST_F(TreasuryLedgerScreen, OneLineHidesTheNoteAndTotalsFollowAtOnce) {
    Lines = {Line(2, Kind::LocalCommerce, 3, "1 per city + worked-tile gold")};
    // Expected as "23 gold", "+30", "-7" and "+4" in that order; the "102" below is the line's
    // balance, 100 + turn 2.
    Totals = {23, 30, 7, 4};
    auto Screen = Make();
    testing::PaintFixture Fixture(Screen, {1280, 720});
    const std::vector<std::string> Drawn = Texts(Fixture.paint());
    EXPECT_EQ(Screen->GetRowCount(), 1);
    EXPECT_FALSE(Has(Drawn, std::string(STavroTreasuryLedgerScreen::kEmptyNote)));
    for (const char* Text :
         {"23 gold", "+30", "-7", "+4", "Local commerce", "+3", "102", "INCOMING", "OUTGOING"}) {
        EXPECT_TRUE(Has(Drawn, Text)) << Text;
    }
    // The generation stays the same and the test runs no tick, so the new figure may not depend on
    // a rebuild of the rows.
    Totals.Gold = 99;
    EXPECT_TRUE(Has(Texts(Fixture.paint()), "99 gold"));
}

TEST_F(TreasuryLedgerScreen, ItRebuildsWhenTheGenerationChangesEvenWithAsManyLines) {
    Lines = {Line(1, Kind::Market, 2), Line(2, Kind::Procurement, 8)};
    auto Screen = Make();
    testing::PaintFixture Fixture(Screen, {1280, 720});
    ASSERT_EQ(Screen->GetRowCount(), 2);
    EXPECT_TRUE(Has(Texts(Fixture.paint()), "-8"));

    // Another campaign with as many lines.
    Lines = {Line(1, Kind::Market, 2), Line(2, Kind::CityPriority, 5)};
    // The generation is still 1, so the tick must leave the drawn 8 in place although Lines now
    // holds a 5.
    Fixture.host.tick(1.0f / 60);
    EXPECT_TRUE(Has(Texts(Fixture.paint()), "-8")) << "same generation: the rows stay";
    // The row count is 2 before and after, so it cannot reveal the new content; the generation has
    // to.
    Generation = 2;
    Fixture.host.tick(1.0f / 60);
    const std::vector<std::string> Drawn = Texts(Fixture.paint());
    EXPECT_FALSE(Has(Drawn, "-8"));
    EXPECT_TRUE(Has(Drawn, "-5"));
    EXPECT_EQ(Screen->GetRowCount(), 2);
}

} // namespace
} // namespace tavro::saga
