#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroStudioIntro.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/Base/ProcessFlags.h"

namespace tavro::saga {

STavroGameShell::STavroGameShell(FArguments Arguments) : OwnerController(Arguments.OwnerController_) {
    ExitCallback = [](bool, const char*) { platform::ProcessFlags::requestQuit(); };
    bMenuVisible = Arguments.bShowMenu_;
    // Pending: the campaign setup defaults (ResetCampaignSetup) arrive with the menus' share.
    TavroUiTheme::LoadInterfaceSettings();
    if (Arguments.bPlayStudioIntro_) {
        auto logo = Arguments.StudioLogo_ ? Arguments.StudioLogo_ : LoadInterfaceTexture(kStudioLogoPath);
        StudioIntro = STavroStudioIntro::Create(STavroStudioIntro::FArguments()
                                                    .Logo(std::move(logo))
                                                    .bReducedMotion(TavroUiTheme::IsReducedIntroMotion()));
    }
    BuildLayout();
}

std::shared_ptr<STavroGameShell> STavroGameShell::Create(const FTavroGameShellArguments& Arguments) {
    return Create(FArguments()
                      .OwnerController(Arguments.OwnerController)
                      .bShowMenu(Arguments.bShowMenu)
                      .bPlayStudioIntro(Arguments.bPlayStudioIntro));
}

std::shared_ptr<STavroGameShell> STavroGameShell::Create(FArguments Arguments) {
    // The shell takes no clicks itself; its children do.
    return platform::makeWidget<STavroGameShell>(
        std::move(Arguments),
        platform::Widget::Options().visibility(platform::Visibility::SelfHitTestInvisible));
}

void STavroGameShell::BuildLayout() {
    InitializeStyles();
    RootOverlay = platform::makeWidget<platform::Overlay>(platform::Overlay::Arguments());
    // Pending: the map overlays, HUD, panels, pages and screens of the layout arrive with their own shares,
    // each as a slot below the intro.
    if (StudioIntro)
        RootOverlay->addSlot(platform::Overlay::Slot(StudioIntro));
}

bool STavroGameShell::IsStudioIntroShowing() const {
    return StudioIntro && StudioIntro->IsActive();
}

platform::Reply STavroGameShell::OnPreviewKeyDown(const platform::KeyEvent& Event) {
    if (Event.repeat && LastIntroKey != platform::Key::None && LastIntroKey == Event.key)
        return platform::Reply::handled();
    if (IsStudioIntroShowing()) {
        LastIntroKey = Event.key;
        if (!Event.repeat)
            StudioIntro->HandleSkipKey(Event.key);
        return platform::Reply::handled();
    }
    if (!Event.repeat)
        LastIntroKey = platform::Key::None;
    // Pending: the rest of the shell's key routing (its screens and the shortcut table) comes with the
    // key-routing share.
    return platform::Reply::unhandled();
}

bool STavroGameShell::HandleShortcutKey(const platform::KeyInput& Key) {
    if (IsStudioIntroShowing()) {
        LastIntroKey = Key.key;
        return StudioIntro->HandleSkipKey(Key.key);
    }
    LastIntroKey = platform::Key::None;
    if (HandleCityShortcutKey(Key)) {
        return true;
    }
    // Pending: the shortcut table of the pages and screens comes with the keyboard-shortcuts share.
    return false;
}

// Pending: the pages, menus, screens and hover hint below arrive with their own shares; until then the
// shell answers neutral values and does nothing.
bool STavroGameShell::IsCampaignMenuOpen() const {
    return false;
}
bool STavroGameShell::HasInspectedCity() const {
    return false;
}
tavro::EntityId STavroGameShell::GetInspectedCity() const {
    return 0;
}
bool STavroGameShell::IsCityDashboardOpen() const {
    return false;
}
bool STavroGameShell::IsMasteryCardOpen() const {
    return false;
}
std::uint8_t STavroGameShell::GetPage() const {
    return 0;
}
bool STavroGameShell::HasSavePageFocusWidget() const {
    return false;
}
void STavroGameShell::SetPage(std::uint8_t, bool) {}
void STavroGameShell::OpenTitleMenu() {}
void STavroGameShell::RefreshSaveList() {}
void STavroGameShell::BuildCampaignMenuScreens() {}
void STavroGameShell::ConfirmSaveDialog() {}
void STavroGameShell::ResetForCampaign() {}
bool STavroGameShell::HasAtlasWorkspace() const {
    // Pending: the Atlas workspace screen answers here once the shell hosts it.
    return false;
}
void STavroGameShell::ToggleAtlas() {}
void STavroGameShell::StopAtlasNarration() {}
void STavroGameShell::ClearAtlasSearchFocusRequest() {}
void STavroGameShell::RefreshTechTree(std::uint8_t) {}
void STavroGameShell::ResetMasteryCard() {}
void STavroGameShell::RefreshDiplomacyScreen() {}
void STavroGameShell::ClearDiplomacyNotices() {}
void STavroGameShell::SetDiplomacyNotices(bool, bool) {}
void STavroGameShell::ShowMasteredArt(std::uint8_t Art) {
    RefreshTechTree(Art);
    // Pending: the research screen selects the art and the mastery card plays its quotation.
}
void STavroGameShell::SelectCity(tavro::EntityId) {}
void STavroGameShell::SetInspectedCity(tavro::EntityId) {}
void STavroGameShell::CancelAssaultPlanning() {}
void STavroGameShell::CloseSupplyCaravanMenu() {
    bSupplyRouteMenuOpen = false;
}
void STavroGameShell::ClearInspectedCity() {}
void STavroGameShell::CloseCityPanel() {}
void STavroGameShell::StopIntroductionCardNarration() {}
void STavroGameShell::PresentUnitIntroduction(const FTavroUnitIntroduction&, std::int32_t, bool, bool) {}
void STavroGameShell::ShowHoverHint(const std::string&, platform::Vector2, platform::Vector2) {}
void STavroGameShell::HideHoverHint() {}
void STavroGameShell::FocusKeyboard(ETavroShellFocus) {}

platform::Reply STavroGameShell::onPreviewKeyDown(const platform::WidgetGeometry&,
                                                  const platform::KeyEvent& event) {
    return OnPreviewKeyDown(event);
}

void STavroGameShell::arrangeChildren(const platform::LayoutContext&,
                                      const platform::WidgetGeometry& geometry,
                                      std::vector<platform::ArrangedChild>& out) const {
    if (RootOverlay && platform::takesRoom(RootOverlay->visibility()))
        out.push_back({RootOverlay, geometry.child({0, 0}, geometry.size)});
}

platform::UiVec2 STavroGameShell::computeDesiredSize(const platform::LayoutContext& context,
                                                     float widthLimit) const {
    return RootOverlay ? RootOverlay->desiredSize(context, widthLimit) : platform::UiVec2{};
}

} // namespace tavro::saga
