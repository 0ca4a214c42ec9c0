/*
 * Shows and edits the production queue of the selected or the inspected city. The panel is built
 * once with a fixed set of rows, and each row asks by its zero-based position for its text, its
 * visibility and whether its arrows are enabled. The mode is turned into a city on each of these
 * calls, so the same widgets follow a change of city. Planned entries come from the controller and
 * the running project from the session's presentation; clicks go to the controller, and the
 * bindings then read the new state without a rebuild.
 */
#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Shell/TavroCityLedgerTexts.h"
#include "TavroSaga/Shell/TavroShellText.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/UI/StackBox.h"

#include <algorithm>

namespace tavro::saga {
namespace {

using platform::Attribute;
using platform::UiMargin;
using platform::Visibility;

// The panel always holds this many planned rows, as many as a queue may plan.
constexpr std::int32_t kPlannedRows = 10;

// Collapsed takes no room in the layout, so unused rows leave no gap beneath the planned ones.
Visibility ShownWhen(bool bShown) {
    return bShown ? Visibility::Visible : Visibility::Collapsed;
}

} // namespace

// Any mode other than Inspected means the selected city. The result may be 0, which
// FindCityProductionRecord treats as no city.
tavro::EntityId STavroGameShell::GetCityOfMode(ETavroCityMode Mode) const {
    return Mode == ETavroCityMode::Inspected ? InspectedCity : SelectedCity;
}

// Yields the city's settlement record only while it has a project running. Null covers several
// cases alike: no controller, no city, no owned settlement with that id, or a project of 0. The
// pointer leads into the presentation's own list, so callers use it at once and do not store it.
const presentation_v9::PresentationSettlement*
STavroGameShell::FindCityProductionRecord(ETavroCityMode Mode) const {
    const tavro::EntityId City = GetCityOfMode(Mode);
    if (OwnerController == nullptr || City == 0) {
        return nullptr;
    }
    const auto& Settlements = OwnerController->GetCampaignSession()->GetPresentation().settlements;
    // Ownership is part of the match, so a settlement with the right id that is not owned gives no
    // record.
    const auto Found = std::find_if(Settlements.begin(), Settlements.end(),
                                    [City](const auto& Each) { return Each.id == City && Each.owned != 0; });
    // The end test has to come first, as the project may only be read from a settlement that was
    // found.
    return Found != Settlements.end() && Found->project != 0 ? &*Found : nullptr;
}

// The running project is not counted among the planned entries; it is passed as a separate flag,
// so the formatter can tell an idle city from one that is working with nothing planned.
std::string STavroGameShell::GetProductionQueueHeaderText(ETavroCityMode Mode) const {
    if (OwnerController == nullptr) {
        return {};
    }
    const tavro::EntityId City = GetCityOfMode(Mode);
    return FormatQueueHeader(OwnerController->GetProductionQueue(City).size(),
                             FindCityProductionRecord(Mode) != nullptr,
                             OwnerController->GetProductionQueueNote(City));
}

// A position outside the queue gives an empty string. With three planned entries, positions 0 to 2
// give a line and 3 to 9 give nothing.
std::string STavroGameShell::GetProductionQueueLineText(ETavroCityMode Mode, std::int32_t Position) const {
    if (OwnerController == nullptr || Position < 0) {
        return {};
    }
    // The queue is held in a local vector, so the size test and the indexing below look at the
    // same entries.
    const std::vector<std::uint8_t> Queue = OwnerController->GetProductionQueue(GetCityOfMode(Mode));
    if (static_cast<std::size_t>(Position) >= Queue.size()) {
        return {};
    }
    return FormatQueueLine(static_cast<std::size_t>(Position), FindCityProductionRecord(Mode) != nullptr,
                           Queue[static_cast<std::size_t>(Position)]);
}

// Uses the same range as GetProductionQueueLineText, and the two must stay in step, or a row could
// show with no text or hide a planned entry. Three entries make rows 0 to 2 visible and collapse
// the other seven.
Visibility STavroGameShell::GetProductionQueueLineVisibility(ETavroCityMode Mode,
                                                             std::int32_t Position) const {
    return ShownWhen(OwnerController != nullptr && Position >= 0 &&
                     static_cast<std::size_t>(Position) <
                         OwnerController->GetProductionQueue(GetCityOfMode(Mode)).size());
}

// Empty without a running project. GetCurrentProjectVisibility tests the same record, so the row
// that would show this text is collapsed in that case.
std::string STavroGameShell::GetCurrentProjectText(ETavroCityMode Mode) const {
    const presentation_v9::PresentationSettlement* City = FindCityProductionRecord(Mode);
    return City != nullptr ? FormatCurrentProject(*City) : std::string();
}

Visibility STavroGameShell::GetCurrentProjectVisibility(ETavroCityMode Mode) const {
    return ShownWhen(FindCityProductionRecord(Mode) != nullptr);
}

// Decided by the controller apart from the project row's visibility, so a project can be named
// while its cancel button is collapsed.
Visibility STavroGameShell::GetCancelProductionVisibility(ETavroCityMode Mode) const {
    return ShownWhen(OwnerController != nullptr && OwnerController->CanCancelProduction(GetCityOfMode(Mode)));
}

// The city is looked up at the click and not at build time, so the cancel applies to the city the
// mode points to now.
platform::Reply STavroGameShell::CancelCityProduction(ETavroCityMode Mode) {
    if (OwnerController != nullptr) {
        OwnerController->CancelProduction(GetCityOfMode(Mode));
    }
    return platform::Reply::handled();
}

// Both the entry and the place it would move to must lie in the queue. With three entries,
// position 0 with step -1 aims at -1 and is refused, position 2 with step 1 aims at 3 and is
// refused, and position 1 may go either way. An empty queue refuses everything.
bool STavroGameShell::CanMovePlannedEntry(ETavroCityMode Mode, std::int32_t Position,
                                          std::int32_t Step) const {
    if (OwnerController == nullptr) {
        return false;
    }
    const auto Count =
        static_cast<std::int64_t>(OwnerController->GetProductionQueue(GetCityOfMode(Mode)).size());
    // Widened to 64 bits before the addition, so no pair of 32-bit values can overflow and wrap
    // into the valid range.
    const std::int64_t Target = std::int64_t{Position} + Step;
    return Position >= 0 && Position < Count && Target >= 0 && Target < Count;
}

// Turns a step into the pair of positions the controller takes: position 2 with step -1 asks for a
// move from 2 to 1. The range is not tested here; the arrow buttons bind their enabled state to
// CanMovePlannedEntry with the same arguments.
platform::Reply STavroGameShell::MovePlannedEntry(ETavroCityMode Mode, std::int32_t Position,
                                                  std::int32_t Step) {
    if (OwnerController != nullptr) {
        OwnerController->MoveProductionQueueEntry(GetCityOfMode(Mode), Position, Position + Step);
    }
    return platform::Reply::handled();
}

// Positions are places in the queue and not lasting names for entries. Once entry 1 of three is
// gone, row 1 shows what was entry 2 and row 2 collapses.
platform::Reply STavroGameShell::RemoveQueuedProject(ETavroCityMode Mode, std::int32_t Position) {
    if (OwnerController != nullptr) {
        OwnerController->RemoveProductionQueueEntry(GetCityOfMode(Mode), Position);
    }
    return platform::Reply::handled();
}

// The bindings and click handlers hold this shell by plain pointer, so the panel must not outlive
// it. The mode is copied into each of them, which lets a panel for either city exist beside the
// other.
std::shared_ptr<platform::Widget> STavroGameShell::BuildProductionQueue(ETavroCityMode Mode) {
    // Gives the cancel, arrow and remove buttons one look. The enabled state is an attribute, so a
    // caller can pass a plain true or a function that is asked again as the queue changes.
    auto MakeSmallButton = [this](std::string Caption, std::shared_ptr<platform::ToolTip> Tip,
                                  UiMargin Padding, std::function<void()> Click, Attribute<bool> bEnabled) {
        return platform::makeWidget<platform::Button>(
            platform::Button::Arguments()
                .content(MakeShellText(std::move(Caption), ButtonTextStyle.Font, ButtonTextStyle.Color))
                .style(ParchmentButtonStyle)
                .contentPadding(Padding)
                .onClicked(std::move(Click)),
            platform::Widget::Options().enabled(std::move(bEnabled)).toolTip(std::move(Tip)));
    };
    auto Panel = platform::makeWidget<platform::VerticalBox>(platform::StackBox::Arguments().slot(
        platform::StackBox::Slot(
            MakeShellText(Attribute<std::string>([this, Mode] { return GetProductionQueueHeaderText(Mode); }),
                          MakeUiFont(14, "Bold"), TavroUiTheme::Ink, true))
            .autoSize()
            .padding(UiMargin{0, 0, 0, 6})));

    // Enabled at all times, since whether cancelling is possible is expressed by showing or
    // collapsing the button.
    auto Cancel = MakeSmallButton(
        "× Cancel",
        MakeParchmentToolTip(
            std::string("Cancel this production. The work already done carries to the next project.")),
        UiMargin::symmetric(8, 3), [this, Mode] { CancelCityProduction(Mode); }, true);
    // Set after the button is made because MakeSmallButton takes no visibility.
    Cancel->setVisibility(
        Attribute<Visibility>([this, Mode] { return GetCancelProductionVisibility(Mode); }));
    // The whole row collapses when nothing is in production, whatever the cancel button's own
    // visibility says. The project's name fills the width that the button leaves.
    Panel->addSlot(platform::StackBox::Slot(
                       platform::makeWidget<platform::HorizontalBox>(
                           platform::StackBox::Arguments()
                               .slot(platform::StackBox::Slot(
                                         MakeShellText(Attribute<std::string>([this, Mode] {
                                                           return GetCurrentProjectText(Mode);
                                                       }),
                                                       MakeUiFont(15, "Bold"), TavroUiTheme::Ink, true))
                                         .fill())
                               .slot(platform::StackBox::Slot(Cancel).autoSize().verticalAlignment(
                                   platform::VerticalAlignment::Center)),
                           platform::Widget::Options().visibility(Attribute<Visibility>(
                               [this, Mode] { return GetCurrentProjectVisibility(Mode); }))))
                       .autoSize());

    // The rows share their buttons' tooltips: only one shows at a time, and the panel is built with every
    // layout.
    const auto Earlier = MakeParchmentToolTip(std::string("Move this planned project earlier"));
    const auto Later = MakeParchmentToolTip(std::string("Move this planned project later"));
    const auto Remove =
        MakeParchmentToolTip(std::string("Remove this planned project; current production is unchanged"));
    // Rows are tied to positions, not to entries, so a move or removal changes what a row reads
    // and leaves the widgets alone. A queue with more entries than rows would show only its first
    // ten.
    for (std::int32_t Row = 0; Row < kPlannedRows; ++Row) {
        const UiMargin Padding = UiMargin::symmetric(6, 3);
        // Row is captured by value in each callable: every row needs its own index, and the loop
        // variable no longer exists when the callables run. The text fills the line and pushes the
        // three buttons to its end.
        auto Line = platform::makeWidget<platform::HorizontalBox>(
            platform::StackBox::Arguments()
                .slot(platform::StackBox::Slot(MakeShellText(Attribute<std::string>([this, Mode, Row] {
                                                                 return GetProductionQueueLineText(Mode, Row);
                                                             }),
                                                             MakeUiFont(15, "Regular"), TavroUiTheme::Ink,
                                                             true))
                          .fill())
                .slot(platform::StackBox::Slot(MakeSmallButton(
                                                   "↑", Earlier, Padding,
                                                   [this, Mode, Row] { MovePlannedEntry(Mode, Row, -1); },
                                                   Attribute<bool>([this, Mode, Row] {
                                                       return CanMovePlannedEntry(Mode, Row, -1);
                                                   })))
                          .autoSize()
                          .padding(UiMargin{4, 0, 0, 0}))
                .slot(
                    platform::StackBox::Slot(
                        MakeSmallButton(
                            "↓", Later, Padding, [this, Mode, Row] { MovePlannedEntry(Mode, Row, 1); },
                            Attribute<bool>([this, Mode, Row] { return CanMovePlannedEntry(Mode, Row, 1); })))
                        .autoSize()
                        .padding(UiMargin{4, 0, 0, 0}))
                .slot(
                    platform::StackBox::Slot(MakeSmallButton(
                                                 "×", Remove, Padding,
                                                 [this, Mode, Row] { RemoveQueuedProject(Mode, Row); }, true))
                        .autoSize()
                        .padding(UiMargin{4, 0, 0, 0})),
            platform::Widget::Options().visibility(Attribute<Visibility>(
                [this, Mode, Row] { return GetProductionQueueLineVisibility(Mode, Row); })));
        Panel->addSlot(platform::StackBox::Slot(std::move(Line)).autoSize().padding(UiMargin{0, 2, 0, 2}));
    }
    return Panel;
}

} // namespace tavro::saga
