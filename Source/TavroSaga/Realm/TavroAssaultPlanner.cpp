/*
 * Lets the player pick formations for one assault on a hex, shows what each strike is forecast to
 * cost, and sends the order once that forecast matches the campaign. Open stores the holder's
 * callbacks in Session, fills the plan's slots and asks for a first forecast; ticking a box
 * changes the plan and asks again. Each forecast is stamped with PlanRevision, and tick and
 * ConfirmAssault compare that stamp with the campaign's current revision to notice a stale plan.
 * The frame is laid out once and reads its changing texts through bound attributes, while the two
 * lists are emptied and refilled. Session is empty whenever the planner is closed.
 */
#include "TavroSaga/Realm/TavroAssaultPlanner.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroAssaultSlots.h"

#include "Rules/AssaultSlots.h"
#include "Rules/UnitKinds.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/CheckBox.h"
#include "Platform/UI/ScaleBox.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/TextBlock.h"

#include <algorithm>

namespace tavro::saga {
namespace {

using platform::Attribute;
using platform::makeWidget;
using platform::UiColour;
using platform::UiMargin;

// The planner sorts and groups rows by this one flag, so a kind in any other group counts as not
// support and is listed with the frontline.
bool IsSupportKind(std::uint8_t Kind) {
    return tavro::assaultSlotOfRole(Kind) == tavro::AssaultSlot::Support;
}

} // namespace

// The order matters: BuildLayout copies ButtonStyle into both buttons, so the style has to exist
// first. BuildLayout also creates RowsBox and StrikeBox, which Close uses without a null test.
STavroAssaultPlanner::STavroAssaultPlanner(FArguments Arguments) : Delegates(std::move(Arguments)) {
    ButtonStyle = MakeParchmentButtonStyle();
    setContent(BuildLayout());
    setVisibility(platform::Visibility::Collapsed);
}

// Returns false and leaves the planner closed when the campaign is not running or its gameplay
// revision is unsupported. Revision, PlayerUnits, UnitName, UnitsThatCanAttack and the three
// callbacks that make and read the preview are called without a test, so the holder must set them;
// ResetAssaultPreview and StatusText may be left empty.
bool STavroAssaultPlanner::Open(FTavroAssaultPlannerSource Source, tavro::HexCoord Target,
                                tavro::EntityId InitiatingUnit) {
    // Runs before the checks, so even a refused Open ends the earlier session and resets that
    // holder's preview.
    Close();
    if (!Source.IsCampaignRunning || !Source.IsCampaignRunning()) {
        return false;
    }
    // A holder without this callback reads as 0, which is below kFirstAssaultRevision and is
    // therefore refused. Both bounds are inclusive: 13 and 22 pass, 12 and 23 do not.
    const std::uint8_t Revision = Source.GameplayRevision ? Source.GameplayRevision() : 0;
    if (Revision < kFirstAssaultRevision || Revision > kLastAssaultRevision) {
        return false;
    }
    // Session and the target must be in place before the rows are built, because
    // BuildAssaultFormationRows returns at once without a session and measures distances to
    // Plan.Target.
    Session = std::move(Source);
    Plan = FTavroAssaultPlan{};
    Plan.Target = Target;
    bOpen = true;
    bSituationChanged = false;
    StatusText.clear();
    setVisibility(platform::Visibility::Visible);
    BuildAssaultFormationRows();
    // The initiating unit takes its slot before the others are filled in, so a full group cannot
    // leave it out. With three frontline slots and eligible frontline units 2, 4, 6 and 9,
    // starting from 9 gives 9, 2, 4; in plain row order 9 would be the one left over.
    if (const FTavroAssaultFormationRow* Initiator = FindRow(InitiatingUnit);
        Initiator && Initiator->bEligible) {
        AssignAssaultSlot(Plan, Initiator->Unit, Initiator->bSupport, true);
    }
    // Fills the remaining slots in row order, lowest unit id first within each group. A refusal is
    // ignored here: it just means the group is full, and the row stays listed with its box
    // unticked.
    for (const FTavroAssaultFormationRow& Row : Rows) {
        if (Row.bEligible && !IsAssaultSlotFilled(Plan, Row.Unit)) {
            AssignAssaultSlot(Plan, Row.Unit, Row.bSupport, true);
        }
    }
    BuildAssaultStrikeList();
    return true;
}

void STavroAssaultPlanner::Close() {
    // The preview has to be reset while Session still exists, since the callback lives inside it.
    // Closing a planner that is already closed skips this step and repeats only harmless clearing.
    if (Session && Session->ResetAssaultPreview) {
        Session->ResetAssaultPreview();
    }
    bOpen = false;
    bForecastReady = false;
    Session.reset();
    Plan = FTavroAssaultPlan{};
    bSituationChanged = false;
    Rows.clear();
    RowsBox->clearSlots();
    ExplainedLines = 0;
    StrikeBox->clearSlots();
    setVisibility(platform::Visibility::Collapsed);
}

// Close alone stays silent, because Open and a successful confirmation use it too; only this path
// calls OnClosed_.
void STavroAssaultPlanner::Cancel() {
    Close();
    if (Delegates.OnClosed_) {
        Delegates.OnClosed_();
    }
}

// Enables the confirm button and is tested again before the order goes out. The test of Session
// comes before the calls through it, and the forecast must have succeeded, carry no rejection and
// belong to the present revision. Without an OnConfirm_ callback no plan counts as current, so
// ConfirmAssault can call it untested.
bool STavroAssaultPlanner::IsPlanCurrent() const {
    return bOpen && Session && Session->IsCampaignRunning() && bForecastReady &&
           PlanRevision == Session->Revision() && Session->AssaultPreview().rejected == 0 &&
           static_cast<bool>(Delegates.OnConfirm_);
}

bool STavroAssaultPlanner::IsFormationAssigned(tavro::EntityId Unit) const {
    return IsAssaultSlotFilled(Plan, Unit);
}

// The pointer leads into Rows and is valid only until the rows are next rebuilt; null means the
// unit is not listed.
const FTavroAssaultFormationRow* STavroAssaultPlanner::FindRow(tavro::EntityId Unit) const {
    const auto Found = std::find_if(
        Rows.begin(), Rows.end(), [Unit](const FTavroAssaultFormationRow& Row) { return Row.Unit == Unit; });
    return Found == Rows.end() ? nullptr : &*Found;
}

void STavroAssaultPlanner::ToggleAssaultFormation(tavro::EntityId Unit, bool bChecked) {
    if (!bOpen || !Session) {
        return;
    }
    const FTavroAssaultFormationRow* Row = FindRow(Unit);
    // Removing is allowed for a row that is no longer eligible, so the player can drop a formation
    // that moved out of reach. Putting it back is not, even though its box stays enabled until the
    // next rebuild.
    if (!Row || (bChecked && !Row->bEligible)) {
        return;
    }
    if (!AssignAssaultSlot(Plan, Unit, Row->bSupport, bChecked)) {
        StatusText = std::string(kAssaultGroupFullText);
        return;
    }
    // A changed plan gets a forecast of its own, so a pending request to look again is dropped
    // along with the old message.
    StatusText.clear();
    bSituationChanged = false;
    // Only the strikes are rebuilt. Rebuilding the rows would discard the very check box whose
    // handler is running, and the ticks and group counts already follow the plan through their
    // bindings.
    BuildAssaultStrikeList();
}

// Rows go first because each strike takes its title from the row of its formation.
void STavroAssaultPlanner::Rebuild() {
    BuildAssaultFormationRows();
    BuildAssaultStrikeList();
}

void STavroAssaultPlanner::tick(const platform::WidgetGeometry& Geometry, float DeltaSeconds) {
    CompoundWidget::tick(Geometry, DeltaSeconds);
    if (!bOpen || !Session) {
        return;
    }
    // Goes through Cancel rather than Close so that the holder is told the planner went away by
    // itself.
    if (!Session->IsCampaignRunning()) {
        Cancel();
        return;
    }
    // Rebuilding stamps the new revision, so this runs once per change and not on every frame. The
    // flag keeps the change in mind afterwards, as the revisions match again by then. For example,
    // a forecast made at revision 40 is renewed when 41 appears, and PlanRevision becomes 41.
    if (Session->Revision() != PlanRevision) {
        Rebuild();
        bSituationChanged = true;
        StatusText = std::string(kAssaultSituationChangedText);
    }
}

bool STavroAssaultPlanner::ConfirmAssault() {
    if (!bOpen || !Session) {
        return false;
    }
    // Figures that changed under the player are not accepted on the same press. The first press
    // after a change refreshes both lists, clears the flag and returns false; the next one can go
    // through if nothing has moved since. The revision test also catches a change that tick has
    // not seen yet.
    if (Session->Revision() != PlanRevision || bSituationChanged) {
        Rebuild();
        bSituationChanged = false;
        StatusText = std::string(kAssaultReviewAgainText);
        return false;
    }
    if (!IsPlanCurrent()) {
        return false;
    }
    // The callback receives its own copy of the plan, so closing the planner from inside it does
    // not alter the order. That is also why Session is tested again after a refusal. On success
    // the planner closes without OnClosed_, since the holder already knows.
    if (Delegates.OnConfirm_(Plan)) {
        Close();
        return true;
    }
    // The order was refused: the holder's feedback, and a forecast of the campaign as it now stands.
    if (Session) {
        StatusText = Session->StatusText ? Session->StatusText() : std::string();
        Rebuild();
    }
    return false;
}

void STavroAssaultPlanner::BuildAssaultFormationRows() {
    if (!Session || !RowsBox) {
        return;
    }
    // The old rows are kept aside because they hold the labels of assigned formations that the
    // campaign may no longer list.
    std::vector<FTavroAssaultFormationRow> Previous = std::move(Rows);
    Rows.clear();
    RowsBox->clearSlots();
    ExplainedLines = 0;
    const std::vector<tavro::EntityId> CanAttack = Session->UnitsThatCanAttack(Plan.Target);
    auto InReach = [&CanAttack](tavro::EntityId Unit) {
        return std::find(CanAttack.begin(), CanAttack.end(), Unit) != CanAttack.end();
    };
    for (const FTavroAssaultCandidate& Candidate : Session->PlayerUnits()) {
        const tavro::AssaultSlot Group = tavro::assaultSlotOfRole(Candidate.Kind);
        // Any group other than these two stays ineligible. Support needs a maximum range above 1
        // and the target in reach, from whatever distance; frontline must be able to attack and
        // also stand next to the target. A frontline unit two hexes away is thus left out even if
        // it could strike from there.
        bool bEligible = false;
        if (Group == tavro::AssaultSlot::Support) {
            bEligible = tavro::unitKindMaxRange(Candidate.Kind) > 1 && InReach(Candidate.Unit);
        } else if (Group == tavro::AssaultSlot::Frontline) {
            bEligible = tavro::hexDistance(Candidate.Hex, Plan.Target) == 1 && InReach(Candidate.Unit);
        }
        // An assigned formation stays listed after losing its eligibility; otherwise it would hold
        // a slot with no box to free it.
        if (!bEligible && !IsAssaultSlotFilled(Plan, Candidate.Unit)) {
            continue;
        }
        Rows.push_back(
            {Candidate.Unit,
             AssaultFormationLabel(Session->UnitName(Candidate.Unit), Candidate.Unit, Candidate.Hex),
             IsSupportKind(Candidate.Kind), bEligible});
    }
    // Catches assigned formations missing from PlayerUnits altogether. Their old row returns,
    // marked ineligible, so the slot can still be emptied by hand. FindRow searches the new list,
    // which keeps a formation from appearing twice.
    for (FTavroAssaultFormationRow& Kept : Previous) {
        if (IsAssaultSlotFilled(Plan, Kept.Unit) && !FindRow(Kept.Unit)) {
            Kept.bEligible = false;
            Rows.push_back(std::move(Kept));
        }
    }
    // Frontline comes before support, then ids ascend. Open relies on this order when it fills the
    // slots.
    std::sort(Rows.begin(), Rows.end(),
              [](const FTavroAssaultFormationRow& Left, const FTavroAssaultFormationRow& Right) {
                  return Left.bSupport != Right.bSupport ? !Left.bSupport : Left.Unit < Right.Unit;
              });
    for (const bool bSupport : {false, true}) {
        // The count in the header is bound to the plan, so it follows a toggle without a rebuild.
        RowsBox->addSlot(
            platform::StackBox::Slot(MakeTextBlock(Attribute<std::string>::bound([this, bSupport] {
                                                       return AssaultRoleHeaderText(
                                                           bSupport, CountAssaultGroup(Plan, bSupport));
                                                   }),
                                                   MakeUiFont(14, "Bold"), [] { return TavroUiTheme::Ink; }))
                .autoSize()
                .padding(UiMargin{0, 6, 0, 8}));
        for (const FTavroAssaultFormationRow& Row : Rows) {
            if (Row.bSupport != bSupport) {
                continue;
            }
            // Unit and eligibility are copied for the lambdas, because a reference into Rows would
            // dangle after the next rebuild.
            const tavro::EntityId Unit = Row.Unit;
            const bool bEligible = Row.bEligible;
            // The tick is read from the plan, not kept by the box, so a refused toggle shows as
            // unticked again. Whether the box is enabled is settled here once: an ineligible row
            // stays usable only if it holds a slot at this moment.
            auto Box = makeWidget<platform::CheckBox>(
                platform::CheckBox::Arguments()
                    .checked(Attribute<bool>::bound([this, Unit] { return IsFormationAssigned(Unit); }))
                    .onCheckChanged([this, Unit](bool bChecked) { ToggleAssaultFormation(Unit, bChecked); })
                    .label(MakeTextBlock(
                        Row.Label + (bEligible ? "" : std::string(kAssaultUnavailableMark)),
                        MakeUiFont(12, "Regular"),
                        [bEligible] { return bEligible ? TavroUiTheme::Ink : TavroUiTheme::InkMuted; },
                        {.bWrap = true})),
                platform::Widget::Options().enabled(bEligible || IsFormationAssigned(Unit)));
            RowsBox->addSlot(
                platform::StackBox::Slot(std::move(Box)).autoSize().padding(UiMargin{0, 0, 0, 10}));
        }
    }
    // This can also happen while ineligible assigned rows are listed, in which case the
    // explanation follows below them.
    if (std::none_of(Rows.begin(), Rows.end(),
                     [](const FTavroAssaultFormationRow& Row) { return Row.bEligible; })) {
        AddIneligibleFormations(CanAttack);
    }
}

// An empty planner says why: the rule for who may join, then each formation near the target and its reason.
void STavroAssaultPlanner::AddIneligibleFormations(const std::vector<tavro::EntityId>& CanAttack) {
    auto Line = [this](std::string Text, const char* Weight, UiMargin Padding) {
        RowsBox->addSlot(platform::StackBox::Slot(MakeTextBlock(std::move(Text), MakeUiFont(12, Weight),
                                                                TavroUiTheme::InkMuted, {.bWrap = true}))
                             .autoSize()
                             .padding(Padding));
    };
    // The rule wraps over about two rows of the list.
    ExplainedLines = 2;
    // Stands even when no formation is near; the header and reasons below are added only if there
    // are some.
    Line(std::string(kAssaultNobodyMayJoinText), "Regular", UiMargin{0, 4, 0, 10});
    std::vector<std::pair<std::int32_t, FTavroAssaultCandidate>> Nearby;
    for (const FTavroAssaultCandidate& Candidate : Session->PlayerUnits()) {
        const std::int32_t Distance = tavro::hexDistance(Candidate.Hex, Plan.Target);
        if (Distance <= kAssaultNearbyDistance) {
            Nearby.emplace_back(Distance, Candidate);
        }
    }
    if (Nearby.empty()) {
        return;
    }
    // Nearest first, with the lower unit id ahead at equal distance, so the order does not depend
    // on the snapshot.
    std::stable_sort(Nearby.begin(), Nearby.end(), [](const auto& Left, const auto& Right) {
        return Left.first != Right.first ? Left.first < Right.first : Left.second.Unit < Right.second.Unit;
    });
    // A formation's line wraps over about two rows too.
    ExplainedLines += 1 + 2 * Nearby.size();
    Line(std::string(kAssaultNearbyHeader), "Bold", UiMargin{0, 6, 0, 6});
    for (const auto& [Distance, Candidate] : Nearby) {
        const bool bCanStrike =
            std::find(CanAttack.begin(), CanAttack.end(), Candidate.Unit) != CanAttack.end();
        Line(AssaultFormationLabel(Session->UnitName(Candidate.Unit), Candidate.Unit, Candidate.Hex) +
                 " \u00b7 " + AssaultIneligibleReason(Candidate.Kind, Distance, bCanStrike),
             "Regular", UiMargin{0, 0, 0, 6});
    }
}

void STavroAssaultPlanner::BuildAssaultStrikeList() {
    if (!Session || !StrikeBox) {
        return;
    }
    // Makes the holder compute the forecast for this plan; the revision is read right after it and
    // becomes the stamp that later checks compare against. The result is fetched separately
    // through AssaultPreview.
    bForecastReady = Session->PreviewAssault(Plan);
    PlanRevision = Session->Revision();
    StrikeBox->clearSlots();
    StrikeBox->addSlot(
        platform::StackBox::Slot(MakeTextBlock(std::string(kAssaultStrikeHeader), MakeUiFont(14, "Bold"),
                                               [] { return TavroUiTheme::Ink; }))
            .autoSize()
            .padding(UiMargin{0, 6, 0, 8}));
    const tavro::CoordinatedAssaultPreview Preview = Session->AssaultPreview();
    // Leaves only the header in the list. The bound headline reads the same preview and its
    // message, so it covers this case.
    if (!bForecastReady || Preview.rejected != 0) {
        return;
    }
    // The reported count is capped by the container's size, so the loop cannot index past its end.
    const std::size_t Count = std::min<std::size_t>(Preview.strikeCount, Preview.strikes.size());
    for (std::size_t Index = 0; Index < Count; ++Index) {
        const tavro::CoordinatedStrikePreview& Strike = Preview.strikes[Index];
        // A strike whose formation has no row still gets a title, with a general word in place of
        // the label.
        const FTavroAssaultFormationRow* Row = FindRow(Strike.formation);
        auto Block = makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments());
        Block->addSlot(
            platform::StackBox::Slot(MakeTextBlock(AssaultStrikeTitle(Index, Row ? Row->Label : "Formation"),
                                                   MakeUiFont(12, "Bold"), [] { return TavroUiTheme::Ink; },
                                                   {.bWrap = true}))
                .autoSize());
        // A blocked strike is not shown in the danger colour even if it would count as lost.
        const bool bLost = IsAssaultStrikeLost(Strike) && Strike.blocked == 0;
        Block->addSlot(platform::StackBox::Slot(
                           MakeTextBlock(AssaultStrikeCostLine(Strike), MakeUiFont(11, "Regular"),
                                         [bLost] { return bLost ? TavroUiTheme::Danger : TavroUiTheme::Ink; },
                                         {.bWrap = true}))
                           .autoSize()
                           .padding(UiMargin{0, 3, 0, 0}));
        StrikeBox->addSlot(
            platform::StackBox::Slot(std::move(Block)).autoSize().padding(UiMargin{0, 0, 0, 12}));
    }
}

std::string STavroAssaultPlanner::GetAssaultForecastHeadline() const {
    if (!bOpen || !Session) {
        return {};
    }
    return AssaultForecastHeadline(bForecastReady, Session->AssaultPreview(),
                                   Session->AssaultPreviewMessage(), Plan.Target);
}

// Explanation lines count as rows. With no rows and three formations near the target they come to
// 2 + 1 + 2 * 3 = 9, so the box grows as it would for nine listed formations.
float STavroAssaultPlanner::GetPlannerHeight() const {
    return AssaultPlannerHeight(CountAssaultGroup(Plan, false) + CountAssaultGroup(Plan, true),
                                Rows.size() + ExplainedLines);
}

// Called once, from the constructor. The lambdas capture this and read the members whenever the
// attribute is evaluated, so later changes need no new layout.
std::shared_ptr<platform::Widget> STavroAssaultPlanner::BuildLayout() {
    RowsBox = makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments());
    StrikeBox = makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments());
    StrikeScroll = makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(StrikeBox));
    auto RowsScroll = makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(RowsBox));

    auto Columns = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
    Columns->addSlot(platform::StackBox::Slot(RowsScroll).fill().padding(UiMargin{0, 0, 14, 0}));
    Columns->addSlot(platform::StackBox::Slot(StrikeScroll).fill().padding(UiMargin{14, 0, 0, 0}));

    auto Buttons = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
    const UiMargin ButtonPadding{12, 10, 12, 10};
    Buttons->addSlot(
        platform::StackBox::Slot(
            makeWidget<platform::Button>(
                platform::Button::Arguments()
                    .style(ButtonStyle)
                    .contentPadding(ButtonPadding)
                    .horizontalAlignment(platform::HorizontalAlignment::Center)
                    .content(MakeTextBlock(KeyBracketCaption("CANCEL", ETavroKeyScope::AssaultPlanner,
                                                             ETavroKeyAction::CancelAssault),
                                           MakeUiFont(14, "Regular"), TavroUiTheme::Parchment))
                    .onClicked([this] { Cancel(); })))
            .fill()
            .padding(UiMargin{0, 0, 6, 0}));
    // The enabled state is bound to IsPlanCurrent, so the button greys out by itself when the
    // campaign moves on or the forecast is rejected.
    Buttons->addSlot(platform::StackBox::Slot(
                         makeWidget<platform::Button>(
                             platform::Button::Arguments()
                                 .style(ButtonStyle)
                                 .contentPadding(ButtonPadding)
                                 .horizontalAlignment(platform::HorizontalAlignment::Center)
                                 .content(MakeTextBlock(std::string("CONFIRM ASSAULT"),
                                                        MakeUiFont(14, "Bold"), TavroUiTheme::Parchment))
                                 .onClicked([this] { ConfirmAssault(); }),
                             platform::Widget::Options().enabled(
                                 Attribute<bool>::bound([this] { return IsPlanCurrent(); }))))
                         .fill()
                         .padding(UiMargin{6, 0, 0, 0}));

    auto Column = makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments());
    Column->addSlot(
        platform::StackBox::Slot(MakeTextBlock(std::string("COORDINATED ASSAULT"), MakeUiFont(22, "Bold"),
                                               [] { return TavroUiTheme::Ink; }))
            .autoSize());
    Column->addSlot(platform::StackBox::Slot(
                        MakeTextBlock(std::string("Choose formations \u00b7 review every strike \u00b7 "
                                                  "confirm once"),
                                      MakeUiFont(12, "Regular"), [] { return TavroUiTheme::InkMuted; }))
                        .autoSize()
                        .padding(UiMargin{0, 4, 0, 10}));
    Column->addSlot(
        platform::StackBox::Slot(
            MakeTextBlock(Attribute<std::string>::bound([this] { return GetAssaultForecastHeadline(); }),
                          MakeUiFont(13, "Bold"), [] { return TavroUiTheme::Accent; }, {.bWrap = true}))
            .autoSize()
            .padding(UiMargin{0, 0, 0, 12}));
    // The one part that fills the leftover height; the rest takes its natural size. Long lists
    // therefore scroll in their columns and the buttons stay in view.
    Column->addSlot(platform::StackBox::Slot(Columns).fill());
    Column->addSlot(
        platform::StackBox::Slot(MakeTextBlock(Attribute<std::string>::bound([this] { return StatusText; }),
                                               MakeUiFont(12, "Regular"), [] { return TavroUiTheme::Danger; },
                                               {.bWrap = true}))
            .autoSize()
            .padding(UiMargin{0, 12, 0, 8}));
    Column->addSlot(platform::StackBox::Slot(Buttons).autoSize());
    Column->addSlot(
        platform::StackBox::Slot(
            MakeTextBlock(
                std::string(KeyHintFor(ETavroKeyScope::AssaultPlanner, ETavroKeyAction::ConfirmAssault)) +
                    " confirms \u00b7 " +
                    std::string(KeyHintFor(ETavroKeyScope::AssaultPlanner, ETavroKeyAction::HoldTurnKey)) +
                    " never launches an attack \u00b7 Cancel spends nothing",
                MakeUiFont(10, "Regular"), [] { return TavroUiTheme::InkMuted; }))
            .autoSize()
            .padding(UiMargin{0, 8, 0, 0}));

    auto Scroll = makeWidget<platform::Border>(
        platform::Border::Arguments()
            .background(Attribute<platform::Brush>::bound([] { return *GetParchmentScrollBrush(); }))
            .padding(UiMargin::all(24))
            .content(Column));
    auto Sized =
        makeWidget<platform::Box>(platform::Box::Arguments()
                                      .width(760.0f)
                                      .height(Attribute<float>::bound([this] { return GetPlannerHeight(); }))
                                      .content(Scroll));
    // The dark translucent backdrop surrounds the centred box. Scaling goes downwards only, so the
    // planner shrinks to fit a small window but is never enlarged beyond its own size.
    return makeWidget<platform::Border>(
        platform::Border::Arguments()
            .background(platform::Brush::solid(UiColour{0, 0, 0, 0.65f}))
            .padding(UiMargin::all(20))
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .verticalAlignment(platform::VerticalAlignment::Center)
            .content(makeWidget<platform::ScaleBox>(platform::ScaleBox::Arguments()
                                                        .rule(platform::ScaleRule::ScaleToFit)
                                                        .direction(platform::ScaleDirection::DownOnly)
                                                        .content(Sized))));
}

} // namespace tavro::saga
