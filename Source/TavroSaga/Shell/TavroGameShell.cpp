#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroStudioIntro.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/Base/ProcessFlags.h"

namespace tavro::saga {

STavroGameShell::STavroGameShell(FArguments Arguments) : OwnerController(Arguments.OwnerController_) {
    setVisibility(platform::Visibility::SelfHitTestInvisible);
    ExitCallback = [](bool, const char*) { platform::ProcessFlags::requestQuit(); };
    bMenuVisible = Arguments.bShowMenu_;
    // Pending: the campaign setup defaults (ResetCampaignSetup) arrive with the menus' share.
    TavroUiTheme::LoadInterfaceSettings();
    if (Arguments.bPlayStudioIntro_) {
        auto logo = Arguments.StudioLogo_ ? Arguments.StudioLogo_ : LoadInterfaceTexture(kStudioLogoPath);
        StudioIntro = platform::makeWidget<STavroStudioIntro>(
            STavroStudioIntro::FArguments()
                .Logo(std::move(logo))
                .bReducedMotion(TavroUiTheme::IsReducedIntroMotion()));
    }
    BuildLayout();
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
    if (IsStudioIntroShowing() && !Event.repeat && StudioIntro->HandleSkipKey(Event.key))
        return platform::Reply::handled();
    return platform::Reply::unhandled();
}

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
