/*
 * Builds the dashboard for the selected city and supplies its texts. The widget tree is laid out
 * once; its bindings call the getters again when they are read, so choosing another city needs no
 * rebuild. SelectedCity and InspectedCity are the shared state: the dashboard belongs to the
 * first, and it gives way once InspectSelectedCity moves the city to the second. Each text getter
 * has a fallback for the case of no selected city, because a binding may be read at such a time.
 */
#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroCivilizationCrest.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Session/TavroSupplyTexts.h"
#include "TavroSaga/Shell/TavroCityLedgerTexts.h"
#include "TavroSaga/Shell/TavroShellText.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::Attribute;
using platform::UiMargin;
using platform::Visibility;

// The frame keeps this size whatever the city's texts need; longer ledgers scroll inside their
// columns.
constexpr float kDashboardWidth = 1040;
constexpr float kDashboardHeight = 630;

} // namespace

// One obstacle is enough to hide the dashboard, and the controller is tested first because the
// later tests use it. The selection is left alone, so the dashboard can come back for the same
// city when the Atlas or a menu page closes.
Visibility STavroGameShell::GetCityDashboardVisibility() const {
    if (OwnerController == nullptr || OwnerController->IsAtlasOpen() || FindSelectedCity() == nullptr ||
        InspectedCity != 0 || bMenuVisible || OwnerController->IsMatchResultPending()) {
        return Visibility::Collapsed;
    }
    return Visibility::Visible;
}

std::string STavroGameShell::GetCityDashboardTitle() const {
    const presentation_v9::PresentationSettlement* City = FindSelectedCity();
    if (City == nullptr) {
        return "CITY DASHBOARD";
    }
    // A city at q 3 and r -2 reads as its name followed by "(3, -2)".
    return FormatLine("%s  ·  (%d, %d)", {GetCityName(City->id), City->location.q, City->location.r});
}

std::string STavroGameShell::GetCityProductionText() const {
    const presentation_v9::PresentationSettlement* City = FindSelectedCity();
    if (City == nullptr) {
        return "Production ledger unavailable.";
    }
    // The controller and session are used without a check of their own, relying on
    // FindSelectedCity to give a city only when both exist. The happiness text below relies on the
    // same rule.
    return FormatProductionLedger(
        *City,
        FormatOccupationStatus(OwnerController->GetCampaignSession()->FindSettlementOccupation(City->id)));
}

std::string STavroGameShell::GetCityPopulationText() const {
    const presentation_v9::PresentationSettlement* City = FindSelectedCity();
    // The settlement record holds all that this ledger needs, so the session is not asked.
    return City != nullptr ? FormatPopulationLedger(*City) : "Population ledger unavailable.";
}

std::string STavroGameShell::GetCityHappinessText() const {
    const presentation_v9::PresentationSettlement* City = FindSelectedCity();
    if (City == nullptr) {
        return "Happiness ledger unavailable.";
    }
    // The bonus from arts is not taken from the settlement record but looked up in the session by
    // city id. A record that is not found counts as a bonus of 0, whatever its Value holds.
    const FTavroFoundRecord<tavro::SettlementArtEffects> Effects =
        OwnerController->GetCampaignSession()->FindSettlementArtEffects(City->id);
    return FormatHappinessLedger(
        *City, Effects.Found != 0 ? static_cast<std::int32_t>(Effects.Value.happinessBonus) : 0);
}

std::string STavroGameShell::GetCityHistoryText() const {
    // The id is enough for the history, so this tests SelectedCity instead of looking up the
    // settlement record.
    if (OwnerController == nullptr || SelectedCity == 0) {
        return "No city is selected.";
    }
    return OwnerController->GetCampaignSession()->GetCityHistoryText(SelectedCity);
}

std::string STavroGameShell::GetProcureButtonText() const {
    if (OwnerController == nullptr || SelectedCity == 0) {
        return FormatProcureCaption(0, 0);
    }
    const FTavroCampaignSession& Holder = *OwnerController->GetCampaignSession();
    // The order of the figures matters: the procurement answer comes first and the gold in the
    // treasury second. Without a selected city both are zero.
    return FormatProcureCaption(Holder.QueryProcurement(SelectedCity), Holder.GetTreasuryGold());
}

std::string STavroGameShell::GetProcureButtonToolTip() const {
    if (OwnerController == nullptr || SelectedCity == 0) {
        return "No city project is selected.";
    }
    // The text comes from the controller's preview for the current city, so it is worked out anew
    // at each reading and not stored.
    return OwnerController->PreviewProcurement(SelectedCity);
}

// Drives the button's enabled state. The selection is tested before the controller is asked, so
// city id 0 is never passed on.
bool STavroGameShell::CanProcureSelectedCityProject() const {
    return OwnerController != nullptr && SelectedCity != 0 &&
           OwnerController->CanProcureProject(SelectedCity);
}

// Makes its own test of the selection and does not lean on the button being disabled. The reply is
// handled even when nothing was procured, so the click goes no further.
platform::Reply STavroGameShell::ProcureSelectedCityProject() {
    if (OwnerController != nullptr && SelectedCity != 0) {
        OwnerController->ProcureProject(SelectedCity);
    }
    return platform::Reply::handled();
}

// Moves the city from the dashboard to inspection, so that at most one of the two shows it. With
// SelectedCity 12 the result is InspectedCity 12 and SelectedCity 0. With no selection, the
// inspected city stays as it was.
platform::Reply STavroGameShell::InspectSelectedCity() {
    if (SelectedCity != 0) {
        // Copied before the selection is cleared; in the other order the inspected city would
        // become 0.
        InspectedCity = SelectedCity;
        SelectedCity = 0;
        if (OwnerController != nullptr) {
            // Told last, so that the controller finds both ids already in their new state.
            OwnerController->OnShellPanelOpened();
        }
    }
    return platform::Reply::handled();
}

// Builds from the inside out: each part is made, then moved into its parent, so a local such as
// Left or Title must not be used after that. The bindings and click handlers hold this shell's
// pointer, so the shell must outlive the widgets.
std::shared_ptr<platform::Widget> STavroGameShell::BuildCityDashboard() {
    // Takes a fixed caption and no enabled state or tooltip; the procure button needs all three
    // bound and is therefore built separately.
    auto MakeButton = [this](std::string Caption, std::function<void()> Click) {
        return platform::makeWidget<platform::Button>(
            platform::Button::Arguments()
                .content(MakeShellText(std::move(Caption), ButtonTextStyle.Font, ButtonTextStyle.Color))
                .style(ParchmentButtonStyle)
                .contentPadding(UiMargin::all(12))
                .onClicked(std::move(Click)));
    };
    // Takes a getter as a member pointer and binds it, so the text follows the city. Passing the
    // getter's result instead would freeze the text at the moment of building.
    auto Body = [this](std::string (STavroGameShell::*Text)() const) {
        return MakeShellText(Attribute<std::string>([this, Text] { return (this->*Text)(); }),
                             MakeUiFont(17, "Regular"), TavroUiTheme::Ink, true);
    };

    // The crest and the close button take only the room they need, and the title fills the rest,
    // which pushes the button to the far edge.
    auto Title = platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(platform::makeWidget<STavroCivilizationCrest>(
                                               STavroCivilizationCrest::FArguments()
                                                   .Civilization(Attribute<std::uint8_t>(
                                                       [this] { return GetPlayerCivilizationAttribute(); }))
                                                   .Size(44)))
                      .autoSize()
                      .verticalAlignment(platform::VerticalAlignment::Center)
                      .padding(UiMargin{0, 0, 12, 0}))
            .slot(platform::StackBox::Slot(
                      MakeShellText(Attribute<std::string>([this] { return GetCityDashboardTitle(); }),
                                    MakeUiFont(24, "Bold"), TavroUiTheme::Ink))
                      .fill()
                      .verticalAlignment(platform::VerticalAlignment::Center))
            .slot(platform::StackBox::Slot(MakeButton("CLOSE", [this] { CloseCityPanel(); })).autoSize()));

    // The caption, the enabled state and the tooltip are all bound to getters that read the same
    // selection, so they change together when another city is chosen.
    auto Procure = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(MakeShellText(Attribute<std::string>([this] { return GetProcureButtonText(); }),
                                   ButtonTextStyle.Font, ButtonTextStyle.Color))
            .style(ParchmentButtonStyle)
            .contentPadding(UiMargin::all(12))
            .onClicked([this] { ProcureSelectedCityProject(); }),
        platform::Widget::Options()
            .enabled(Attribute<bool>([this] { return CanProcureSelectedCityProject(); }))
            .toolTip(
                MakeParchmentToolTip(Attribute<std::string>([this] { return GetProcureButtonToolTip(); }))));

    // The queue is built in Selected mode because this page shows the selected city, not the
    // inspected one.
    auto Left = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(MakeSectionHeader("PRODUCTION & PROJECTS")).autoSize())
            .slot(platform::StackBox::Slot(Body(&STavroGameShell::GetCityProductionText))
                      .autoSize()
                      .padding(UiMargin{0, 10, 0, 20}))
            .slot(platform::StackBox::Slot(std::move(Procure)).autoSize().padding(UiMargin{0, 0, 0, 20}))
            .slot(platform::StackBox::Slot(BuildProductionQueue(ETavroCityMode::Selected))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 16}))
            .slot(platform::StackBox::Slot(MakeSectionHeader("POPULATION & GROWTH")).autoSize())
            .slot(platform::StackBox::Slot(Body(&STavroGameShell::GetCityPopulationText))
                      .autoSize()
                      .padding(UiMargin{0, 10, 0, 0})));
    auto Right = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(MakeSectionHeader("HAPPINESS")).autoSize())
            .slot(platform::StackBox::Slot(Body(&STavroGameShell::GetCityHappinessText))
                      .autoSize()
                      .padding(UiMargin{0, 10, 0, 20}))
            .slot(platform::StackBox::Slot(MakeSectionHeader("CITY HISTORY — WHY CHRONICLE")).autoSize())
            .slot(platform::StackBox::Slot(Body(&STavroGameShell::GetCityHistoryText))
                      .autoSize()
                      .padding(UiMargin{0, 10, 0, 0})));
    // Each column has its own scroll box, so a long city history can be read without moving the
    // production ledger. Equal fill values share the width evenly, and the inner paddings of 12
    // and 12 leave a gap of 24 between the columns.
    auto Columns = platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(platform::makeWidget<platform::ScrollBox>(
                                               platform::ScrollBox::Arguments().slot(std::move(Left))))
                      .fill(0.5f)
                      .padding(UiMargin{0, 0, 12, 0}))
            .slot(platform::StackBox::Slot(platform::makeWidget<platform::ScrollBox>(
                                               platform::ScrollBox::Arguments().slot(std::move(Right))))
                      .fill(0.5f)
                      .padding(UiMargin{12, 0, 0, 0})));
    // Only the columns fill the spare height, so the title row and the orders button stay in view
    // while the ledgers scroll.
    auto Page = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(std::move(Title)).autoSize())
            .slot(platform::StackBox::Slot(std::move(Columns)).fill().padding(UiMargin{0, 20, 0, 16}))
            .slot(platform::StackBox::Slot(MakeButton("CHANGE CITY ORDERS", [this] {
                      InspectSelectedCity();
                  })).autoSize()));
    platform::Box::Arguments Frame;
    Frame.content(platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                             .content(std::move(Page))
                                                             .background(ParchmentScrollBrush)
                                                             .backgroundColour(platform::UiColour::white())
                                                             .padding(UiMargin::all(28))));
    // With the border's padding of 28 on each side, a frame of 1040 by 630 leaves 984 by 574 for
    // the page.
    Frame.width(kDashboardWidth);
    Frame.height(kDashboardHeight);
    // The overlay centres the fixed frame, while the outer border around it paints the dimming
    // over the remaining area.
    auto Centre = platform::makeWidget<platform::Overlay>(platform::Overlay::Arguments());
    Centre->addSlot(platform::Overlay::Slot(platform::makeWidget<platform::Box>(std::move(Frame)))
                        .horizontalAlignment(platform::HorizontalAlignment::Center)
                        .verticalAlignment(platform::VerticalAlignment::Center));
    // The visibility is bound on the outermost widget, so the dimming and the frame appear and
    // vanish as one. The shell keeps a pointer to it besides returning it for placement.
    CityDashboard = platform::makeWidget<platform::Border>(
        platform::Border::Arguments().content(std::move(Centre)).background(DimmingBrush).padding({}),
        platform::Widget::Options().visibility(
            Attribute<Visibility>([this] { return GetCityDashboardVisibility(); })));
    return CityDashboard;
}

} // namespace tavro::saga
