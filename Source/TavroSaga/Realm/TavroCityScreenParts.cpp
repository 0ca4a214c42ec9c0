/*
 * Builds the widgets that city screens have in common: a section title, a button and the page
 * frame. Each call makes new widgets and keeps no reference to them, and fonts, colours and
 * brushes come from the shared style helpers, so a change of look there reaches every caller.
 */
#include "TavroSaga/Realm/TavroCityScreenParts.h"

#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"

namespace tavro::saga {

std::shared_ptr<platform::TextBlock> MakeCitySectionHeader(std::string Text) {
    return MakeTextBlock(std::move(Text), MakeUiFont(19, "Bold"), TavroUiTheme::Ink, {.bWrap = true});
}

std::shared_ptr<platform::Button> MakeCityButton(platform::Attribute<std::string> Caption,
                                                 platform::UiMargin Padding, std::function<void()> OnClicked,
                                                 platform::Widget::Options Options) {
    // The caption is passed on as an attribute rather than a finished string, and its colour is
    // the foreground marker rather than a fixed ink, so the text follows the colour the button
    // sets.
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(MakeTextBlock(
                std::move(Caption), MakeUiFont(16, "Regular"),
                platform::Attribute<platform::WidgetColour>(platform::WidgetColour::foreground())))
            .style(MakeParchmentButtonStyle())
            .contentPadding(Padding)
            .onClicked(std::move(OnClicked)),
        std::move(Options));
}

// Nests four layers from the outside in: dimming border, fixed-size box, parchment border, page.
// The page padding lies inside the fixed size, so a width of 1040 with a padding of 20 leaves the
// page 1000; the margin lies outside it.
std::shared_ptr<platform::Widget> MakeCityScreenFrame(std::shared_ptr<platform::Widget> Page,
                                                      platform::UiVec2 Size, float PagePadding,
                                                      float Margin) {
    // The scroll brush may be null; the page then gets a solid theme background instead of a null
    // dereference.
    const platform::Brush* Scroll = GetParchmentScrollBrush();
    platform::Box::Arguments Frame;
    Frame.content(platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(std::move(Page))
            .background(Scroll != nullptr ? *Scroll : platform::Brush::solid(TavroUiTheme::Background))
            .backgroundColour(platform::UiColour::white())
            .padding(platform::UiMargin::all(PagePadding))));
    Frame.width(Size.x);
    Frame.height(Size.y);
    return platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(platform::makeWidget<platform::Box>(std::move(Frame)))
            .background(MakeDimmingBrush())
            .padding(platform::UiMargin::all(Margin))
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .verticalAlignment(platform::VerticalAlignment::Center));
}

} // namespace tavro::saga
