/*
 * Builds the front-end pages once, stacks them in an overlay and lets visibility callbacks decide
 * what is seen. Moving between pages creates and destroys nothing here: the host changes its state
 * and each layer's callback reads it again. The callbacks hold this widget or the host by plain
 * pointer, so the host must outlive the widget.
 */
#include "TavroSaga/Menus/TavroFrontEndPages.h"

#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Menus/TavroCampaignSetupPage.h"
#include "TavroSaga/Menus/TavroGameMenu.h"
#include "TavroSaga/Menus/TavroMatchRulesPage.h"
#include "TavroSaga/Menus/TavroMenuWidgets.h"
#include "TavroSaga/Menus/TavroSettingsPage.h"
#include "TavroSaga/Menus/TavroSoundPage.h"
#include "TavroSaga/Menus/TavroTitleMenu.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/ScaleBox.h"

namespace tavro::saga {
namespace {

using platform::HorizontalAlignment;
using platform::UiColour;
using platform::UiMargin;
using platform::VerticalAlignment;
using platform::Visibility;

// Channels below one darken the picture, blue the least, while the full alpha keeps it opaque.
constexpr UiColour kDarkBackdropTint{0.42f, 0.46f, 0.55f, 1};

// A page's layer; a page not built yet leaves an empty box.
std::shared_ptr<platform::Widget> Layer(std::shared_ptr<platform::Widget> Page,
                                        platform::Attribute<Visibility> Shown) {
    // The visibility sits on the wrapping box, so a page needs no show or hide logic of its own.
    // The null case covers a campaign menu panel that was never supplied, as that argument starts
    // out null.
    return MakeFixedBox(Page ? std::move(Page) : MakeFixedBox(nullptr, 0), 0, 0,
                        platform::Widget::Options().visibility(std::move(Shown)));
}

} // namespace

// The host pointer is dereferenced at once, so the arguments must carry one. Host and Look are set
// before BuildHost runs, which reads both.
STavroFrontEndPages::STavroFrontEndPages(FArguments Arguments)
    : Host(*Arguments.Host_), Look(Arguments.Look_) {
    setContent(BuildHost(Arguments));
}

// Both tests are needed, since the host reports its current page separately from whether the menu
// is shown.
Visibility STavroFrontEndPages::GetPageVisibility(ETavroShellPage Page) const {
    return ShownWhen(Host.IsMenuShown() && Host.GetCurrentPage() == Page);
}

// The test is for a group of pages, so the shared panel stays up while the player moves between
// them.
Visibility STavroFrontEndPages::GetCampaignMenuVisibility() const {
    return ShownWhen(Host.IsMenuShown() && IsCampaignMenuPage(Host.GetCurrentPage()));
}

// No test for the menu itself is needed here, because the backdrop lies inside the veil, which
// collapses with the menu.
Visibility STavroFrontEndPages::GetTitleBackdropVisibility() const {
    return ShownWhen(!Host.IsMenuFromPlay());
}

// The arguments come by mutable reference because the campaign panel and the theme callback are
// moved out of them, leaving both spent afterwards.
std::shared_ptr<platform::Widget> STavroFrontEndPages::BuildHost(FArguments& Arguments) {
    ITavroFrontEndHost* Menu = &Host;
    auto PageShown = [this](ETavroShellPage Page) {
        // Page is captured by value, since the callback runs long after this helper has returned.
        return platform::Attribute<Visibility>([this, Page] { return GetPageVisibility(Page); });
    };
    // The brush is fetched through a callback, but the dark or light tint is chosen once, here. A
    // change of theme therefore reaches the tint only when this widget is built anew.
    auto Backdrop = platform::makeWidget<platform::ScaleBox>(
        platform::ScaleBox::Arguments()
            .content(platform::makeWidget<platform::Image>(
                platform::Image::Arguments()
                    .brush(platform::Attribute<platform::Brush>([this] { return *Look.TitleBackdropBrush; }))
                    .colour(TavroUiTheme::IsDarkMode() ? kDarkBackdropTint : UiColour{1, 1, 1, 1})))
            .rule(platform::ScaleRule::ScaleToFill),
        platform::Widget::Options()
            .visibility(platform::Attribute<Visibility>([this] { return GetTitleBackdropVisibility(); }))
            .tag("TavroTitleBackdrop"));
    auto Centred = [](std::shared_ptr<platform::Widget> Content) {
        return platform::Overlay::Slot(std::move(Content))
            .horizontalAlignment(HorizontalAlignment::Center)
            .verticalAlignment(VerticalAlignment::Center);
    };
    // Kept as a member as well as placed in the overlay, so GetSetupPage returns the very widget
    // on screen.
    SetupPage = platform::makeWidget<STavroCampaignSetupPage>(
        STavroCampaignSetupPage::FArguments().Host(Menu).Look(Look));

    // Overlay slots are drawn in order, so the backdrop must come first or it would cover the
    // pages. The title menu stands at the left, 80 in from the edge, and the other pages are
    // centred.
    auto Layers = platform::makeWidget<platform::Overlay>(
        platform::Overlay::Arguments()
            .slot(platform::Overlay::Slot(std::move(Backdrop)))
            .slot(platform::Overlay::Slot(Layer(platform::makeWidget<STavroTitleMenu>(
                                                    STavroTitleMenu::FArguments().Host(Menu).Look(Look)),
                                                PageShown(ETavroShellPage::TitleMenu)))
                      .horizontalAlignment(HorizontalAlignment::Left)
                      .verticalAlignment(VerticalAlignment::Center)
                      .padding(UiMargin{80, 20, 0, 20}))
            .slot(Centred(Layer(
                platform::makeWidget<STavroGameMenu>(STavroGameMenu::FArguments().Host(Menu).Look(Look)),
                PageShown(ETavroShellPage::GameMenu))))
            .slot(Centred(Layer(platform::makeWidget<STavroSettingsPage>(
                                    STavroSettingsPage::FArguments().Host(Menu).Look(Look).OnThemeChosen(
                                        std::move(Arguments.OnThemeChosen_))),
                                PageShown(ETavroShellPage::Settings))))
            .slot(Centred(Layer(
                platform::makeWidget<STavroSoundPage>(STavroSoundPage::FArguments().Host(Menu).Look(Look)),
                PageShown(ETavroShellPage::Sound))))
            .slot(Centred(
                Layer(std::move(Arguments.CampaignMenuPanel_),
                      platform::Attribute<Visibility>([this] { return GetCampaignMenuVisibility(); }))))
            .slot(Centred(Layer(SetupPage, PageShown(ETavroShellPage::CampaignSetup))))
            .slot(Centred(Layer(platform::makeWidget<STavroMatchRulesPage>(
                                    STavroMatchRulesPage::FArguments().Host(Menu).Look(Look)),
                                PageShown(ETavroShellPage::MatchRules)))));
    // Everything sits inside this border, so its one visibility switches the veil, the backdrop
    // and the pages together.
    return platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(std::move(Layers))
            .background(platform::Attribute<platform::Brush>([this] { return *Look.VeilBrush; })),
        platform::Widget::Options().visibility(
            platform::Attribute<Visibility>([this] { return ShownWhen(Host.IsMenuShown()); })));
}

} // namespace tavro::saga
