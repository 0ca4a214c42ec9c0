/*
 * Tests the settlement banner in two layers. The first tests call the functions that make its
 * texts, count units over the garrison limits and describe the chain control between two
 * formations. The later ones build the banner itself, feed it through its setters and look at what
 * is painted, which widgets it keeps and which callbacks a click reaches. Painting matters to
 * several of them, because the banner's place on the screen is known only after a paint in the
 * current frame.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroSettlementBanner.h"

#include "Platform/UI/Box.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/StackBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

constexpr std::uint8_t kFrontline = 1;
constexpr std::uint8_t kSupport = 2;
// A group is a role in the low bits plus a flag for ships, so a naval frontline has the same role
// as a land one but is a different group.
constexpr std::uint8_t kNavalFrontline = 1 | FTavroBannerUnitRow::kNavalBit;

// Role and force are taken apart with the two masks, so a naval support group would still get the
// support limit of 2. Linked is the number of the link group, and 0 means none.
FTavroBannerUnitRow Formation(tavro::EntityId Unit, std::uint8_t Group, std::uint64_t Linked = 0) {
    const bool bSupport = (Group & FTavroBannerUnitRow::kRoleBits) == kSupport;
    const bool bNaval = (Group & FTavroBannerUnitRow::kNavalBit) != 0;
    const std::string Role = bSupport ? "support" : "frontline";
    return FTavroBannerUnitRow{Unit,
                               "Unit " + std::to_string(Unit),
                               80,
                               Group,
                               static_cast<std::uint8_t>(bSupport ? 2 : 3),
                               bNaval ? "Ships, " + Role : (bSupport ? "Support" : "Frontline"),
                               Linked};
}

// Fills in a city of the player's with production known. Only the population has a default,
// because most cases differ in the project's numbers alone.
FTavroBannerCity OwnCity(std::uint8_t Project, std::uint32_t Progress, std::uint32_t Cost,
                         std::uint32_t PerTurn, std::uint32_t Turns, std::uint32_t Population = 4) {
    FTavroBannerCity City;
    City.Name = "Argos";
    City.bHasProduction = true;
    City.Population = Population;
    City.Project = Project;
    City.Progress = Progress;
    City.Cost = Cost;
    City.ProductionPerTurn = PerTurn;
    City.TurnsRemaining = Turns;
    return City;
}

TEST(SettlementBannerTexts, StateLabelAndTooltipForEachStateOfProduction) {
    struct FCase {
        FTavroBannerCity City;
        const char* State;
        const char* ToolTip;
    };
    // The production numbers stay in place, so the blank state text shows that being foreign hides
    // them.
    FTavroBannerCity Foreign = OwnCity(1, 2, 20, 2, 9);
    Foreign.bForeign = true;
    Foreign.Civilization = 2;
    // Has only a name and no production, which leaves "Manage Argos" as the whole tooltip.
    FTavroBannerCity Undetailed;
    Undetailed.Name = "Argos";
    // The cases separate states that are easy to mix up when no turns remain. A cost of 0 is
    // planning; 30 of 30 is ready; 3 of 20 is blocked, as work is left but no end is in sight.
    // Project 0 means that nothing is chosen, while 99 is a project without a known name and still
    // counts its turns. One turn left is written "1 turn", not "1 turns".
    const FCase Cases[] = {
        {OwnCity(1, 4, 20, 2, 3), "WARBAND · 3T",
         "Manage Argos · Population 4 · Warband 4/20 · 2 production/turn · 3 turns remaining"},
        {OwnCity(13, 4, 20, 2, 1), "COMPOSITE BOWS · 1T",
         "Manage Argos · Population 4 · Composite bows 4/20 · 2 production/turn · 1 turn remaining"},
        {OwnCity(2, 0, 0, 2, 0), "STOREHOUSE · PLANNING",
         "Manage Argos · Population 4 · Storehouse is planned; cost not available"},
        {OwnCity(3, 30, 30, 2, 0), "MONUMENT · READY",
         "Manage Argos · Population 4 · Monument 30/30 · ready to resolve"},
        {OwnCity(4, 3, 20, 2, 0), "FARM · BLOCKED",
         "Manage Argos · Population 4 · Farm 3/20 · blocked at 2 production/turn"},
        {OwnCity(0, 0, 0, 2, 0, 1234), "CHOOSE PROJECT",
         "Manage Argos · Population 1,234 · No project selected"},
        {OwnCity(99, 1, 5, 1, 4), "UNKNOWN PROJECT · 4T",
         "Manage Argos · Population 4 · Unknown project 1/5 · 1 production/turn · 4 turns remaining"},
        {Foreign, "", "Convene the Council with Persia"},
        {Undetailed, "", "Manage Argos"},
    };
    for (const FCase& Case : Cases) {
        EXPECT_EQ(GetProductionStateText(Case.City), Case.State) << Case.ToolTip;
        EXPECT_EQ(GetBannerTooltipText(Case.City), Case.ToolTip);
    }
    // 7 belongs to no known civilization, and the tooltip still gets a usable name.
    FTavroBannerCity Nobody = Foreign;
    Nobody.Civilization = 7;
    EXPECT_EQ(GetBannerTooltipText(Nobody), "Convene the Council with Unassigned civilization");
}

TEST(SettlementBannerTexts, PopulationIsCompactOnThePlate) {
    // Up to 999 the number is written out; 1234 is shortened to 1.2K. The tooltip has more room
    // and keeps every digit.
    EXPECT_EQ(GetBannerPopulationText(OwnCity(0, 0, 0, 1, 0, 999)), "POP 999");
    EXPECT_EQ(GetBannerPopulationText(OwnCity(0, 0, 0, 1, 0, 1234)), "POP 1.2K");
    EXPECT_EQ(GetBannerTooltipText(OwnCity(0, 0, 0, 1, 0, 1234567)),
              "Manage Argos · Population 1,234,567 · No project selected");
    FTavroBannerCity Foreign = OwnCity(0, 0, 0, 1, 0, 50);
    Foreign.bForeign = true;
    EXPECT_EQ(GetBannerPopulationText(Foreign), "");
}

TEST(SettlementBannerTexts, GarrisonLimitsCountEachGroupOverItsLimit) {
    // Frontline has 4 of 3 and support 1 of 2. The free support place does not make up for the
    // extra frontline unit, so the count is 1.
    const std::vector<FTavroBannerUnitRow> FourAndOne{Formation(1, kFrontline), Formation(2, kFrontline),
                                                      Formation(3, kSupport), Formation(4, kFrontline),
                                                      Formation(5, kFrontline)};
    EXPECT_EQ(CountUnitsOverLimit(FourAndOne), 1);
    EXPECT_EQ(GetGarrisonLimitsText(FourAndOne),
              "Frontline: 4 of 3\nSupport: 1 of 2\nA city holds one unit over its limit. Move one out before "
              "ending the turn.");
    // Five copies of one unit still count as five, since the limits go by rows and not by ids: 5 -
    // 3 = 2.
    std::vector<FTavroBannerUnitRow> Five(5, Formation(1, kFrontline));
    EXPECT_EQ(CountUnitsOverLimit(Five), 2);
    // The first 18 characters are exactly the frontline line with its line break.
    EXPECT_EQ(GetGarrisonLimitsText(Five).substr(0, 18), "Frontline: 5 of 3\n");
    // A sixth frontline unit would make 3 over the limit if ships shared the places of the land
    // units.
    Five.push_back(Formation(9, kNavalFrontline));
    EXPECT_EQ(CountUnitsOverLimit(Five), 2) << "ships count apart";
    EXPECT_EQ(CountUnitsOverLimit({}), 0);
}

TEST(SettlementBannerTexts, ChainControlsJoinOnlyPairsOfOneForceOrAlreadyLinked) {
    const auto Land = Formation(1, kFrontline);
    const auto Archer = Formation(2, kSupport);
    const auto Ship = Formation(3, kNavalFrontline);
    const auto LinkedLand = Formation(4, kFrontline, 77);
    // Shares link group 77 with a land unit. New links across forces are not offered, but an
    // existing one must stay visible so that it can be undone.
    const auto LinkedShip = Formation(5, kNavalFrontline, 77);

    const FTavroChainControl Pair = MakeChainControl(Land, Archer, true);
    EXPECT_TRUE(Pair.bShown);
    EXPECT_FALSE(Pair.bLinked);
    EXPECT_EQ(Pair.ToolTip, "Link Unit 1 and Unit 2: they move and attack as one");
    EXPECT_EQ(Pair.Colour, TavroUiTheme::InkMuted);
    EXPECT_FALSE(MakeChainControl(Land, Ship, true).bShown);
    EXPECT_FALSE(MakeChainControl(Land, Archer, false).bShown) << "no link delegate";

    const FTavroChainControl Linked = MakeChainControl(LinkedLand, LinkedShip, true);
    EXPECT_TRUE(Linked.bShown);
    EXPECT_TRUE(Linked.bLinked);
    EXPECT_EQ(Linked.ToolTip, "Unlink Unit 5 from Unit 4");
    // Both units carry 0. Comparing the numbers alone would call them linked.
    EXPECT_FALSE(MakeChainControl(Land, Formation(6, kFrontline), true).bLinked) << "0 is no group";
}

// Holds one banner and a link callback that records its calls. The test framework makes a new
// fixture for each test, so the recorded links always start empty.
class SettlementBanner : public ::testing::Test {
protected:
    static std::vector<std::string> Texts(const platform::DrawList& List) {
        std::vector<std::string> Out;
        for (const platform::TextShape& Text : testing::shapesOf<platform::TextShape>(List)) {
            Out.push_back(Text.text);
        }
        return Out;
    }
    static bool Has(const std::vector<std::string>& Texts, const std::string& Text) {
        return std::find(Texts.begin(), Texts.end(), Text) != Texts.end();
    }
    std::shared_ptr<STavroSettlementBanner> Banner =
        platform::makeWidget<STavroSettlementBanner>(STavroSettlementBanner::Arguments());
    std::vector<std::pair<tavro::EntityId, tavro::EntityId>> Links;
    std::vector<bool> LinkFlags;
    // The pair and the flag go into two lists at the same index, so Links[1] and LinkFlags[1]
    // describe the same click.
    STavroSettlementBanner::FLinkUnits Linker = [this](tavro::EntityId A, tavro::EntityId B, bool bLink) {
        Links.emplace_back(A, B);
        LinkFlags.push_back(bLink);
    };
};

TEST_F(SettlementBanner, AForeignCityShowsCrestAndNameOnly) {
    Banner->SetSettlement(2, "Sardis", true);
    // Production set on a foreign city is not kept: bHasProduction stays false, and neither
    // population nor state is drawn.
    Banner->SetProduction(12, 1, 2, 20, 2, 9);
    testing::PaintFixture Fixture(Banner, {400, 200});
    const std::vector<std::string> Drawn = Texts(Fixture.paint());
    EXPECT_TRUE(Has(Drawn, "Sardis"));
    EXPECT_FALSE(Has(Drawn, "POP 12"));
    EXPECT_FALSE(Has(Drawn, "WARBAND · 9T"));
    EXPECT_FALSE(Banner->GetCity().bHasProduction);
    EXPECT_EQ(Banner->GetTooltipText(), "Convene the Council with Persia");
}

TEST_F(SettlementBanner, AnOwnCityShowsPopulationAndStateAndANewSettlementClearsThem) {
    Banner->SetSettlement(1, "Argos", false);
    Banner->SetProduction(1234, 1, 4, 20, 2, 3);
    testing::PaintFixture Fixture(Banner, {400, 200});
    std::vector<std::string> Drawn = Texts(Fixture.paint());
    EXPECT_TRUE(Has(Drawn, "Argos"));
    EXPECT_TRUE(Has(Drawn, "POP 1.2K"));
    EXPECT_TRUE(Has(Drawn, "WARBAND · 3T"));
    // A new settlement drops the production of the one before, so Corinth cannot show the
    // population of Argos until its own is set.
    Banner->SetSettlement(1, "Corinth", false);
    Drawn = Texts(Fixture.paint());
    EXPECT_TRUE(Has(Drawn, "Corinth"));
    EXPECT_FALSE(Has(Drawn, "POP 1.2K"));
}

TEST_F(SettlementBanner, TheGarrisonNeedsRowsAndAHover) {
    testing::PaintFixture Fixture(Banner, {400, 300});
    // The hover is set before there are any rows. It is remembered, so the rows given next appear
    // without a second hover.
    Banner->SetHoveredOnMap(true);
    EXPECT_FALSE(Has(Texts(Fixture.paint()), "GARRISON · 0")) << "no formations";
    Banner->SetUnitRows({Formation(1, kFrontline), Formation(2, kFrontline)}, {}, Linker);
    EXPECT_TRUE(Has(Texts(Fixture.paint()), "GARRISON · 2"));
    Banner->SetHoveredOnMap(false);
    EXPECT_FALSE(Has(Texts(Fixture.paint()), "GARRISON · 2"));

    // The pointer over the banner itself shows it too.
    const auto Plate = Banner->GetScreenRect();
    ASSERT_TRUE(Plate.has_value());
    Fixture.host.pointerMoved(testing::PointerAt(Plate->left + 4, Plate->top + 4));
    EXPECT_TRUE(Has(Texts(Fixture.paint()), "GARRISON · 2"));
    // The map hover is already off, so once the pointer leaves nothing holds the garrison open.
    Fixture.host.pointerLeftWindow();
    EXPECT_FALSE(Has(Texts(Fixture.paint()), "GARRISON · 2"));

    Banner->SetHoveredOnMap(true);
    // Five frontline units against a limit of 3 give "+2 OVER LIMIT", and "80%" is the strength
    // Formation gives to each row.
    Banner->SetUnitRows(std::vector<FTavroBannerUnitRow>(5, Formation(1, kFrontline)), {}, Linker);
    const std::vector<std::string> Drawn = Texts(Fixture.paint());
    EXPECT_TRUE(Has(Drawn, "+2 OVER LIMIT"));
    EXPECT_TRUE(Has(Drawn, "80%"));
}

TEST_F(SettlementBanner, EqualRowsKeepTheListWidgets) {
    const std::vector<FTavroBannerUnitRow> Rows{Formation(1, kFrontline), Formation(2, kSupport)};
    // Each call gets its own copy of the rows, so the banner has to compare their contents to
    // notice that nothing changed.
    Banner->SetUnitRows(std::vector<FTavroBannerUnitRow>(Rows), {}, Linker);
    const auto& List = Banner->GetUnitListBox();
    ASSERT_EQ(List->slotCount(), 3u) << "two rows and the chain between them";
    // Holds the old widgets alive. Otherwise a rebuilt widget could land at a freed address and
    // pass for the old one.
    std::vector<std::shared_ptr<platform::Widget>> Before;
    std::vector<platform::ArrangedChild> Arranged;
    platform::FixedMetricsFont Font;
    List->arrangeChildren({Font, 1}, {{0, 0}, {236, 400}, 1}, Arranged);
    for (const auto& Child : Arranged) {
        Before.push_back(Child.widget);
    }
    Banner->SetUnitRows(std::vector<FTavroBannerUnitRow>(Rows), {}, Linker);
    Arranged.clear();
    List->arrangeChildren({Font, 2}, {{0, 0}, {236, 400}, 1}, Arranged);
    ASSERT_EQ(Arranged.size(), Before.size());
    for (std::size_t Index = 0; Index < Arranged.size(); ++Index) {
        EXPECT_EQ(Arranged[Index].widget, Before[Index]) << Index;
    }
    // The rows are equal again, but the missing link callback changes what the list must contain,
    // so it is rebuilt: the slots go from 3 to 2.
    Banner->SetUnitRows(std::vector<FTavroBannerUnitRow>(Rows), {}, {});
    Arranged.clear();
    List->arrangeChildren({Font, 3}, {{0, 0}, {236, 400}, 1}, Arranged);
    EXPECT_NE(Arranged.front().widget, Before.front()) << "the link delegate went: rebuilt";
    EXPECT_EQ(Arranged.size(), 2u) << "no chain control without a link delegate";
}

// The button of the list's slot at Index: a formation row, or the chain control's box around one.
std::shared_ptr<platform::Button> ButtonAt(const platform::VerticalBox& List, std::size_t Index) {
    platform::FixedMetricsFont Font;
    std::vector<platform::ArrangedChild> Arranged;
    List.arrangeChildren({Font, 1}, {{0, 0}, {236, 400}, 1}, Arranged);
    // An index past the last slot throws, which fails the test at once. A slot that holds no
    // button gives null instead.
    std::shared_ptr<platform::Widget> Slot = Arranged.at(Index).widget;
    if (auto* Around = dynamic_cast<platform::Box*>(Slot.get())) {
        Slot = Around->content();
    }
    return std::dynamic_pointer_cast<platform::Button>(Slot);
}

// Calls the button's handlers directly with a made-up geometry of 40 by 20 and a point inside it.
// No host and no paint are needed, so a test can click a button that was never drawn. Down has to
// come before up to make a click.
void Click(platform::Button& Target) {
    const platform::WidgetGeometry Geometry{{0, 0}, {40, 20}, 1};
    Target.onMouseButtonDown(Geometry, testing::PointerAt(5, 5, platform::Key::MouseLeft));
    Target.onMouseButtonUp(Geometry, testing::PointerAt(5, 5, platform::Key::MouseLeft));
}

TEST_F(SettlementBanner, RowsSelectAndTheChainLinksOrUnlinksThePairAsItStandsNow) {
    std::vector<tavro::EntityId> Selected;
    const auto Select = [&](tavro::EntityId Unit) { Selected.push_back(Unit); };
    Banner->SetUnitRows({Formation(1, kFrontline), Formation(2, kSupport)}, Select, Linker);
    const auto& List = *Banner->GetUnitListBox();
    // The slots are unit 1, the chain, unit 2, so index 2 selects the second unit and index 1 is
    // the chain between them.
    Click(*ButtonAt(List, 2));
    EXPECT_EQ(Selected, (std::vector<tavro::EntityId>{2}));
    const auto Chain = ButtonAt(List, 1);
    ASSERT_NE(Chain, nullptr);
    Click(*Chain);
    ASSERT_EQ(Links.size(), 1u);
    EXPECT_EQ(Links[0], (std::pair<tavro::EntityId, tavro::EntityId>{1, 2}));
    EXPECT_TRUE(LinkFlags[0]) << "not linked yet: link";

    // Linked now, with the list left as it was built: the click unlinks.
    std::vector<FTavroBannerUnitRow> Linked{Formation(1, kFrontline, 7), Formation(2, kSupport, 7)};
    // The chain reads the link state when it is clicked, not when it was built, so the same
    // control now sends false for the same pair.
    Banner->SetUnitRows(std::move(Linked), Select, Linker);
    Click(*ButtonAt(*Banner->GetUnitListBox(), 1));
    ASSERT_EQ(Links.size(), 2u);
    EXPECT_FALSE(LinkFlags[1]);
}

TEST_F(SettlementBanner, TheScreenRectIsThePlateOfTheLatestFrame) {
    testing::PaintFixture Fixture(Banner, {400, 300});
    EXPECT_FALSE(Banner->GetScreenRect().has_value()) << "never painted";
    Fixture.paint();
    const auto Rect = Banner->GetScreenRect();
    ASSERT_TRUE(Rect.has_value());
    EXPECT_GT(Rect->width, STavroSettlementBanner::kCrestSide + STavroSettlementBanner::kNameWidth);
    // A new frame makes the remembered rectangle stale, so a banner that is not painted in it
    // reports no place instead of its old one.
    Fixture.host.tick(1.0f / 60);
    EXPECT_FALSE(Banner->GetScreenRect().has_value()) << "a frame without a paint";
    Fixture.paint();
    // Nothing was moved or resized in between, so the same place comes back.
    EXPECT_EQ(Banner->GetScreenRect(), Rect);
}

TEST_F(SettlementBanner, ClicksOnCrestOrNameGoToTheBoundHandler) {
    int Clicks = 0;
    Banner->SetOnClicked([&] { ++Clicks; });
    testing::PaintFixture Fixture(Banner, {400, 300});
    Fixture.paint();
    // The rectangle is dereferenced without a check, which works only because the banner was
    // painted just before.
    const auto Rect = *Banner->GetScreenRect();
    const platform::PointerEvent Down =
        testing::PointerAt(Rect.left + 14, Rect.top + Rect.height / 2, platform::Key::MouseLeft);
    // Move, press and release share one point 14 in from the left edge at half height, and the
    // three together count as one click.
    Fixture.host.pointerMoved(Down);
    Fixture.host.pointerPressed(Down);
    Fixture.host.pointerReleased(Down);
    EXPECT_EQ(Clicks, 1);
}

} // namespace
} // namespace tavro::saga
