/*
 * Exercises the assault planner widget, the slot rules behind it and the texts it draws, with a
 * fake in place of a running campaign. FakeCampaign hands the widget closures through Source(),
 * and the Planner helper records what comes back through the confirm and closed delegates. A
 * typical test opens the widget on kTarget, changes the fake, then ticks, toggles or confirms and
 * checks the status, the sent plans or the painted text. The closures read the fake live, so a
 * change made after Open reaches the widget at its next read. The slot and forecast tests call
 * plain functions and need neither helper.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroAssaultPlanner.h"
#include "TavroSaga/Realm/TavroAssaultSlots.h"

#include <gtest/gtest.h>

#include <map>

namespace tavro::saga {
namespace {

constexpr std::uint8_t kWarband = 1;
constexpr std::uint8_t kArcher = 2;
constexpr std::uint8_t kJavelinHunters = 7;

// A campaign the planner reads: units, which can attack, a preview that echoes the plan's strikes.
struct FakeCampaign {
    bool bRunning = true;
    std::uint8_t GameplayRevision = 22;
    std::uint64_t Revision = 1;
    std::vector<FTavroAssaultCandidate> Units;
    // Returned for whatever hex is asked, so any limit by distance or kind has to come from the
    // planner's own reading of Units.
    std::vector<tavro::EntityId> CanAttack;
    tavro::CoordinatedAssaultPreview Preview;
    bool bRefuse = false;
    std::vector<FTavroAssaultPlan> Previews;
    int Resets = 0;

    // The closures that read or write fields capture this, so the fake must stay at one address
    // and outlive the widget. The tests declare the campaign before the Planner, which is
    // therefore destroyed first.
    FTavroAssaultPlannerSource Source() {
        FTavroAssaultPlannerSource S;
        S.IsCampaignRunning = [this] { return bRunning; };
        S.GameplayRevision = [this] { return GameplayRevision; };
        S.Revision = [this] { return Revision; };
        S.PlayerUnits = [this] { return Units; };
        S.UnitName = [](tavro::EntityId) { return std::string("Warband"); };
        S.UnitsThatCanAttack = [this](tavro::HexCoord) { return CanAttack; };
        // A refusal travels in the preview's rejected field while the call itself still returns
        // true. Nothing else in Preview is written, so strikes that a test stored there survive
        // the forecast.
        S.PreviewAssault = [this](const FTavroAssaultPlan& Plan) {
            Previews.push_back(Plan);
            Preview.rejected = bRefuse ? 1 : 0;
            return true;
        };
        S.AssaultPreview = [this] { return Preview; };
        S.AssaultPreviewMessage = [] { return std::string("No formation can reach the target."); };
        S.ResetAssaultPreview = [this] { ++Resets; };
        S.StatusText = [] { return std::string("Command rejected: the target moved."); };
        return S;
    }
};

// The delegates capture this, so a Planner must not be copied or moved once built. The confirm
// delegate records the plan before it answers with bAccept, so Sent also grows for a plan that is
// then refused.
struct Planner {
    Planner() {
        Widget = platform::makeWidget<STavroAssaultPlanner>(STavroAssaultPlanner::FArguments()
                                                                .OnConfirm([this](FTavroAssaultPlan Plan) {
                                                                    Sent.push_back(Plan);
                                                                    return bAccept;
                                                                })
                                                                .OnClosed([this] { ++Closed; }));
    }
    std::shared_ptr<STavroAssaultPlanner> Widget;
    std::vector<FTavroAssaultPlan> Sent;
    bool bAccept = true;
    int Closed = 0;
};

constexpr tavro::HexCoord kTarget{0, 0};

// Ids are out of order on purpose of the checks: 14 comes before 11, so a plan or list sorted by
// id cannot merely be copying this order. The fake is returned before Source() is called, so the
// closures point at the test's own object.
FakeCampaign FourWarbandsAndArchers() {
    FakeCampaign Campaign;
    Campaign.Units = {{14, kWarband, {1, 0}},  {11, kWarband, {0, 1}}, {12, kWarband, {-1, 0}},
                      {13, kWarband, {0, -1}}, {20, kArcher, {2, 0}},  {21, kJavelinHunters, {1, -1}},
                      {22, kWarband, {3, 0}}};
    // Javelin unit 21 is listed and stands next to the target, so only its kind can keep it out.
    // Warband 22 is missing here and also stands three hexes away.
    Campaign.CanAttack = {11, 12, 13, 14, 20, 21};
    return Campaign;
}

// Id 0 marks an empty slot, so it can never be assigned. The third argument picks the support
// group and the fourth says whether to add or remove.
TEST(AssaultSlots, GroupsRefuseIdZeroFullGroupsAndTheOtherGroup) {
    FTavroAssaultPlan Plan;
    EXPECT_FALSE(AssignAssaultSlot(Plan, 0, false, true));
    EXPECT_TRUE(AssignAssaultSlot(Plan, 5, true, true));
    EXPECT_TRUE(AssignAssaultSlot(Plan, 5, true, true)); // already there
    // Unit 5 already holds a support slot, and one formation may not stand in both groups.
    EXPECT_FALSE(AssignAssaultSlot(Plan, 5, false, true));
    EXPECT_TRUE(AssignAssaultSlot(Plan, 6, true, true));
    EXPECT_FALSE(AssignAssaultSlot(Plan, 7, true, true));
    // Removing a unit that holds no slot reports false, just as adding it to the full group did.
    EXPECT_FALSE(AssignAssaultSlot(Plan, 7, true, false));
    EXPECT_TRUE(AssignAssaultSlot(Plan, 5, true, false));
    // Removal empties the slot in place: 6 stays in the second slot and does not slide forward.
    EXPECT_EQ(Plan.Support, (std::array<std::uint64_t, 2>{0, 6}));
    EXPECT_FLOAT_EQ(AssaultPlannerHeight(0, 0), 400);
    EXPECT_FLOAT_EQ(AssaultPlannerHeight(5, 12), 620);
    // 402 less the frame's 246 leaves 156, which fits 60 plus 32 for each of three rows.
    EXPECT_FLOAT_EQ(AssaultPlannerHeight(2, 3), 402);
}

TEST(AssaultPlanner, TheHeightFollowsItsContentBetweenItsBounds) {
    // The last case has both inputs set: 530 less 246 leaves 284, matching 60 plus 7 times 32 for
    // the rows and not 350 scaled to four formations, which is 280. The taller of the two contents
    // decides the height.
    struct Case {
        std::uint32_t Formations;
        std::size_t Rows;
        float Height;
    };
    // Content of 60, 350 and 636 over the frame's 246: 306 rises to 400, 596 stays, 882 falls to 620.
    for (const Case& Row : {Case{0, 0, 400}, Case{5, 0, 596}, Case{0, 18, 620}, Case{4, 7, 530}}) {
        EXPECT_FLOAT_EQ(AssaultPlannerHeight(Row.Formations, Row.Rows), Row.Height)
            << Row.Formations << " formations, " << Row.Rows << " rows";
    }
}

// The initiator takes the first slot even though its id is the highest of the adjacent warbands;
// 11 and 12 then fill the rest. Warband 13 is eligible too but finds the three slots taken.
TEST(AssaultPlanner, OpeningChoosesTheInitiatorThenTheLowestEligibleIds) {
    FakeCampaign Campaign = FourWarbandsAndArchers();
    Planner P;
    ASSERT_TRUE(P.Widget->Open(Campaign.Source(), kTarget, 14));
    EXPECT_EQ(P.Widget->GetPlan().Frontline, (std::array<std::uint64_t, 3>{14, 11, 12}));
    EXPECT_EQ(P.Widget->GetPlan().Support, (std::array<std::uint64_t, 2>{20, 0}));
    // Rows: frontline by id, then support; the javelins and the distant warband are not listed.
    std::vector<tavro::EntityId> Listed;
    for (const auto& Row : P.Widget->GetRows())
        Listed.push_back(Row.Unit);
    EXPECT_EQ(Listed, (std::vector<tavro::EntityId>{11, 12, 13, 14, 20}));
    // A toggle on a full group leaves the plan alone and explains itself in the status text.
    // Unticking 12 frees a slot and clears that text, after which the same toggle succeeds.
    P.Widget->ToggleAssaultFormation(13, true);
    EXPECT_EQ(P.Widget->GetStatusText(), kAssaultGroupFullText);
    EXPECT_FALSE(P.Widget->IsFormationAssigned(13));
    P.Widget->ToggleAssaultFormation(12, false);
    EXPECT_EQ(P.Widget->GetStatusText(), "");
    P.Widget->ToggleAssaultFormation(13, true);
    EXPECT_TRUE(P.Widget->IsFormationAssigned(13));
}

// Each refusal is provoked by its own condition: revision 12 with a running campaign, then
// revision 13 with a stopped one. The widget must stay collapsed after both.
TEST(AssaultPlanner, RefusesToOpenOutsideItsRevisionsOrWithoutACampaign) {
    FakeCampaign Campaign = FourWarbandsAndArchers();
    Planner P;
    Campaign.GameplayRevision = 12;
    EXPECT_FALSE(P.Widget->Open(Campaign.Source(), kTarget, 14));
    Campaign.GameplayRevision = 13;
    Campaign.bRunning = false;
    EXPECT_FALSE(P.Widget->Open(Campaign.Source(), kTarget, 14));
    EXPECT_EQ(P.Widget->visibility(), platform::Visibility::Collapsed);
}

// The delegate receives the plan and answers false, so the planner stays open with the campaign's
// own status text for the player to read.
TEST(AssaultPlanner, ARefusedConfirmStaysOpenAndCancelTells) {
    FakeCampaign Campaign = FourWarbandsAndArchers();
    Planner P;
    P.bAccept = false;
    ASSERT_TRUE(P.Widget->Open(Campaign.Source(), kTarget, 14));
    EXPECT_TRUE(P.Sent.empty());
    EXPECT_FALSE(P.Widget->ConfirmAssault());
    EXPECT_EQ(P.Sent.size(), 1u);
    EXPECT_TRUE(P.Widget->IsOpen());
    EXPECT_EQ(P.Widget->GetStatusText(), "Command rejected: the target moved.");
    P.Widget->Cancel();
    EXPECT_EQ(P.Closed, 1);
    EXPECT_FALSE(P.Widget->IsOpen());
    // Only a lower bound is checked, because the count also includes any reset made before the
    // cancel.
    EXPECT_GE(Campaign.Resets, 1);
    // Once closed, a confirmation must not reach the delegate, so Sent keeps its single earlier
    // plan.
    EXPECT_FALSE(P.Widget->ConfirmAssault());
    EXPECT_EQ(P.Sent.size(), 1u);
}

// No tick runs between the revision change and the confirmation, so the confirmation itself has to
// notice that the forecast is stale. It shows the review text and sends nothing; the second call
// finds the plan current again and sends it.
TEST(AssaultPlanner, ARevisionChangeMakesTheFirstConfirmationReviewOnly) {
    FakeCampaign Campaign = FourWarbandsAndArchers();
    Planner P;
    ASSERT_TRUE(P.Widget->Open(Campaign.Source(), kTarget, 14));
    Campaign.Revision = 2;
    EXPECT_FALSE(P.Widget->IsPlanCurrent());
    EXPECT_FALSE(P.Widget->ConfirmAssault());
    EXPECT_EQ(P.Widget->GetStatusText(), kAssaultReviewAgainText);
    EXPECT_TRUE(P.Sent.empty());
    EXPECT_TRUE(P.Widget->ConfirmAssault());
    EXPECT_EQ(P.Sent.size(), 1u);
    EXPECT_FALSE(P.Widget->IsOpen());
    // A successful confirmation closes the planner without calling OnClosed, unlike Cancel or a
    // campaign that stops.
    EXPECT_EQ(P.Closed, 0);
}

TEST(AssaultPlanner, TickReforecastsAChangedCampaignAndClosesAStoppedOne) {
    FakeCampaign Campaign = FourWarbandsAndArchers();
    Planner P;
    testing::PaintFixture Fixture(P.Widget, {1280, 800});
    ASSERT_TRUE(P.Widget->Open(Campaign.Source(), kTarget, 11));
    // Warband 11 steps out of reach: it keeps its ticked row, marked unavailable and muted.
    Campaign.Revision = 2;
    // Index 1 is warband 11, the initiator here. CanAttack still lists it, so its new distance of
    // three hexes is what makes it unavailable.
    Campaign.Units[1].Hex = {0, 3};
    Fixture.host.tick(0.016f);
    EXPECT_TRUE(P.Widget->IsSituationChanged());
    EXPECT_EQ(P.Widget->GetStatusText(), kAssaultSituationChangedText);
    const auto Texts = testing::shapesOf<platform::TextShape>(Fixture.paint());
    const auto Unavailable = std::find_if(Texts.begin(), Texts.end(), [](const platform::TextShape& Shape) {
        return Shape.text == "Warband 11 \u00b7 (0, 3) \u00b7 UNAVAILABLE";
    });
    ASSERT_NE(Unavailable, Texts.end());
    EXPECT_EQ(Unavailable->colour, TavroUiTheme::InkMuted);
    // Unticking it clears the notice, so the next confirmation sends at once.
    P.Widget->ToggleAssaultFormation(11, false);
    EXPECT_FALSE(P.Widget->IsSituationChanged());
    EXPECT_FALSE(P.Widget->IsFormationAssigned(11));
    Campaign.bRunning = false;
    Fixture.host.tick(0.016f);
    EXPECT_FALSE(P.Widget->IsOpen());
    // Closing because the campaign stopped does tell the owner, once.
    EXPECT_EQ(P.Closed, 1);
}

// Opening still succeeds with nobody eligible, so the player can read why. The initiator passed to
// Open gets no slot of its own accord: the plan holds the target and two empty groups.
TEST(AssaultPlanner, ATargetNoFormationReachesListsNothingAndCannotConfirm) {
    FakeCampaign Campaign = FourWarbandsAndArchers();
    Campaign.CanAttack.clear();
    Campaign.bRefuse = true;
    Planner P;
    testing::PaintFixture Fixture(P.Widget, {1280, 800});
    ASSERT_TRUE(P.Widget->Open(Campaign.Source(), kTarget, 14));
    EXPECT_EQ(P.Widget->GetPlan(), (FTavroAssaultPlan{kTarget, {}, {}}));
    EXPECT_TRUE(P.Widget->GetRows().empty());
    // The revision has not moved since Open, so a plan can fail to be current for reasons other
    // than a stale revision.
    EXPECT_FALSE(P.Widget->IsPlanCurrent());
    EXPECT_EQ(P.Widget->GetAssaultForecastHeadline(), "No formation can reach the target.");
    std::vector<std::string> Texts;
    for (const auto& Shape : testing::shapesOf<platform::TextShape>(Fixture.paint()))
        Texts.push_back(Shape.text);
    EXPECT_NE(std::find(Texts.begin(), Texts.end(), "FRONTLINE  0/3"), Texts.end());
    EXPECT_NE(std::find(Texts.begin(), Texts.end(), "SUPPORT  0/2"), Texts.end());
    EXPECT_FALSE(P.Widget->ConfirmAssault() && !P.Sent.empty());
}

// Five formations cover the reasons: 14 is adjacent but spent, 22 is too far for the frontline, 21
// has too short a range, and 30 is nine hexes out and gets no line at all.
TEST(AssaultPlanner, AnEmptyPlannerSaysWhyAndGivesEachNearbyFormationItsReason) {
    FakeCampaign Campaign = FourWarbandsAndArchers();
    Campaign.CanAttack = {20};
    Campaign.Units = {{14, kWarband, {1, 0}},
                      {22, kWarband, {3, 0}},
                      {21, kJavelinHunters, {1, -1}},
                      {20, kArcher, {0, 3}},
                      {30, kWarband, {9, 0}}};
    Campaign.CanAttack.clear();
    Campaign.bRefuse = true;
    Planner P;
    testing::PaintFixture Fixture(P.Widget, {1280, 800});
    ASSERT_TRUE(P.Widget->Open(Campaign.Source(), kTarget, 14));
    std::vector<std::string> Texts;
    for (const auto& Shape : testing::shapesOf<platform::TextShape>(Fixture.paint()))
        Texts.push_back(Shape.text);
    // Joining the painted texts with spaces lets a reason be found even when it is drawn as
    // several text shapes.
    const auto Shows = [&Texts](const std::string& Wanted) {
        std::string Joined;
        for (const std::string& Text : Texts) {
            Joined += Text + " ";
        }
        return Joined.find(Wanted) != std::string::npos;
    };
    EXPECT_TRUE(Shows("No formation may join")) << ::testing::PrintToString(Texts);
    EXPECT_TRUE(Shows("NEARBY FORMATIONS"));
    EXPECT_TRUE(Shows("cannot strike the target this turn")) << "the warband next to it, spent";
    // Warband 22 cannot strike either, since CanAttack is empty, yet its distance is the reason
    // given. The distance is judged before the ability to strike.
    EXPECT_TRUE(Shows("3 hexes from the target; frontline formations stand next to it"));
    EXPECT_TRUE(Shows("a range of 1 is too short to support"));
    EXPECT_FALSE(Shows("Warband 30")) << "too far away to be a nearby formation";

    // The counterpart: with eligible formations, no painted text may carry the empty notice.
    FakeCampaign Ready = FourWarbandsAndArchers();
    Planner Q;
    testing::PaintFixture Filled(Q.Widget, {1280, 800});
    ASSERT_TRUE(Q.Widget->Open(Ready.Source(), kTarget, 14));
    for (const auto& Shape : testing::shapesOf<platform::TextShape>(Filled.paint()))
        EXPECT_EQ(Shape.text.find("No formation may join"), std::string::npos) << "a planner with formations";
}

// The distance and range reasons appear even when the unit could strike, and an unlisted kind such
// as 0 falls through to the general reason.
TEST(AssaultForecast, EachKindOfFormationHasItsReasonForStayingOut) {
    struct Case {
        std::uint8_t Kind;
        std::int32_t Distance;
        bool bCanStrike;
        std::string Reason;
    };
    for (const Case& C : std::vector<Case>{
             {kWarband, 2, true, "2 hexes from the target; frontline formations stand next to it"},
             {kWarband, 1, false, "cannot strike the target this turn"},
             {kJavelinHunters, 1, true, "a range of 1 is too short to support"},
             {kArcher, 2, false, "cannot strike the target this turn"},
             {0, 1, true, "cannot join a coordinated assault"}}) {
        EXPECT_EQ(AssaultIneligibleReason(C.Kind, C.Distance, C.bCanStrike), C.Reason) << int(C.Kind);
    }
}

// A Hold of 0 lets the strike go ahead; another value is the reason it is held back, written to
// both the strike and its preview so that they agree.
tavro::CoordinatedStrikePreview Strike(tavro::EntityId Unit, std::uint8_t Hold) {
    tavro::CoordinatedStrikePreview S;
    S.formation = Unit;
    S.blocked = Hold;
    S.preview.rejected = Hold;
    return S;
}

TEST(AssaultForecast, HeadlinePluralsAndBonusOrder) {
    tavro::CoordinatedAssaultPreview Preview;
    Preview.strikeCount = 5;
    Preview.approachSectors = 2;
    Preview.flankBonus = 1;
    Preview.braceDenied = 1;
    EXPECT_EQ(AssaultForecastHeadline(true, Preview, "", {3, -2}),
              "ASSAULT (3, -2) \u00b7 5 formations \u00b7 2 approach sectors \u00b7 +15% attack \u00b7 BRACE "
              "DENIED");
    // A count of one takes the singular, and a zero bonus or brace flag drops its part together
    // with its separator.
    Preview.strikeCount = 1;
    Preview.approachSectors = 1;
    Preview.flankBonus = 0;
    Preview.braceDenied = 0;
    EXPECT_EQ(AssaultForecastHeadline(true, Preview, "", {0, 0}),
              "ASSAULT (0, 0) \u00b7 1 formation \u00b7 1 approach sector");
    // The false first argument wins although the preview itself is not rejected.
    EXPECT_EQ(AssaultForecastHeadline(false, Preview, "", {0, 0}), kAssaultForecastUnavailableText);
    // A rejected preview replaces the whole headline with the message, with no target or counts
    // around it.
    Preview.rejected = 1;
    EXPECT_EQ(AssaultForecastHeadline(true, Preview, "Out of reach.", {0, 0}), "Out of reach.");
}

TEST(AssaultForecast, CostLinesHoldOrCount) {
    tavro::CoordinatedStrikePreview Lost = Strike(9, 0);
    Lost.preview.damageDealt = 12;
    Lost.preview.damageTaken = 30;
    Lost.preview.attackerHealthBefore = 20;
    // 20 less the 30 taken gives -10, but the line must show 0, as health is never drawn below
    // zero.
    Lost.preview.attackerHealthAfter = -10;
    Lost.preview.attackerDestroyed = 1;
    Lost.preview.spendsAmmunition = 2;
    Lost.preview.skirmisher = 1;
    Lost.preview.captures = 1;
    EXPECT_EQ(AssaultStrikeCostLine(Lost), "DEAL 12 \u00b7 TAKE 30\nHealth 20 \u2192 0 \u00b7 WILL BE "
                                           "LOST\n1 ATTACK \u00b7 2 AMMO \u00b7 MOVE LEFT 1 \u00b7 CAPTURE");
    EXPECT_TRUE(IsAssaultStrikeLost(Lost));
    // Ammunition, capture and loss are left at their defaults and must vanish from the line, while
    // the attack and the remaining move are still printed.
    tavro::CoordinatedStrikePreview Plain = Strike(9, 0);
    Plain.preview.attackerHealthBefore = 10;
    Plain.preview.attackerHealthAfter = 8;
    EXPECT_EQ(AssaultStrikeCostLine(Plain),
              "DEAL 0 \u00b7 TAKE 0\nHealth 10 \u2192 8\n1 ATTACK \u00b7 MOVE LEFT 0");
    // A held strike costs nothing, so its line gives only the reason for codes 1, 2 and 3.
    EXPECT_EQ(AssaultStrikeCostLine(Strike(9, 1)),
              "HOLD \u00b7 selected target already resolved \u00b7 no cost");
    EXPECT_EQ(AssaultStrikeCostLine(Strike(9, 2)), "HOLD \u00b7 no effective damage \u00b7 no cost");
    EXPECT_EQ(AssaultStrikeCostLine(Strike(9, 3)),
              "HOLD \u00b7 defenses breached; melee capture needed \u00b7 no cost");
    EXPECT_EQ(AssaultRoleHeaderText(true, 0), "SUPPORT  0/2");
    // The index counts from zero and the printed number from one.
    EXPECT_EQ(AssaultStrikeTitle(0, "Archer 4 \u00b7 (1, 1)"), "1. Archer 4 \u00b7 (1, 1)");
}

TEST(AssaultPlanner, StrikeListDrawsALostFormationInDanger) {
    FakeCampaign Campaign = FourWarbandsAndArchers();
    Campaign.Preview.strikeCount = 2;
    Campaign.Preview.strikes[0] = Strike(14, 0);
    Campaign.Preview.strikes[0].preview.attackerDestroyed = 1;
    // Unit 99 is not among the campaign's units. UnitName would still answer "Warband" for it, so
    // the plain "Formation" shows that the title depends on finding the unit.
    Campaign.Preview.strikes[1] = Strike(99, 2);
    Planner P;
    testing::PaintFixture Fixture(P.Widget, {1280, 800});
    ASSERT_TRUE(P.Widget->Open(Campaign.Source(), kTarget, 14));
    // Keyed by text, so when two shapes share a string the colour of the later one is kept.
    std::map<std::string, platform::UiColour> Colours;
    for (const auto& Shape : testing::shapesOf<platform::TextShape>(Fixture.paint()))
        Colours[Shape.text] = Shape.colour;
    EXPECT_TRUE(Colours.contains("1. Warband 14 \u00b7 (1, 0)"));
    EXPECT_TRUE(Colours.contains("2. Formation"));
    bool bDangerLine = false;
    for (const auto& [Text, Colour] : Colours)
        bDangerLine =
            bDangerLine || (Text.find("WILL BE LOST") != std::string::npos && Colour == TavroUiTheme::Danger);
    EXPECT_TRUE(bDangerLine);
    // A held strike is drawn in the ordinary ink; the danger colour is checked on the lost
    // formation's line.
    EXPECT_EQ(Colours["HOLD \u00b7 no effective damage \u00b7 no cost"], TavroUiTheme::Ink);
}

} // namespace
} // namespace tavro::saga
