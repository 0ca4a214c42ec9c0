/*
 * Builds the pieces that menu pages share: a captioned button, a box with optional sizes, and a
 * whole settings page made from those two. The look is passed by reference and read during the
 * call; what a widget needs later, such as the panel brush, is captured as a pointer to the
 * shell's own object.
 */
#include "TavroSaga/Menus/TavroMenuWidgets.h"

#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"

namespace tavro::saga {

// Takes the button description by value so that its label and click handler can be moved into the
// widget.
std::shared_ptr<platform::Button> MakeMenuButton(const FTavroMenuLook& Look, FTavroMenuButton Button,
                                                 platform::Widget::Options Options) {
    const platform::ButtonStyle* Style =
        Button.bConfirm ? Look.ConfirmButtonStyle : Look.ParchmentButtonStyle;
    const platform::HorizontalAlignment Along =
        Button.bCentred ? platform::HorizontalAlignment::Center : platform::HorizontalAlignment::Left;
    // A look without the chosen style still gives a working button, drawn with a
    // default-constructed style.
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(MakeTextBlock(std::move(Button.Label), MakeUiFont(Button.FontSize, Button.Face),
                                   TavroUiTheme::Cream))
            .style(Style != nullptr ? *Style : platform::ButtonStyle{})
            .contentPadding(Button.ContentPadding)
            .horizontalAlignment(Along)
            .verticalAlignment(platform::VerticalAlignment::Center)
            .onClicked(std::move(Button.OnClicked)),
        std::move(Options));
}

std::shared_ptr<platform::Widget> MakeFixedBox(std::shared_ptr<platform::Widget> Content, float Width,
                                               float Height, platform::Widget::Options Options) {
    // Built in steps: a chained temporary of the box's optional sizes trips a false uninitialised warning.
    platform::Box::Arguments Sizes;
    Sizes.content(std::move(Content));
    // Zero or less leaves a dimension unset rather than making it zero wide or high, so
    // MakeFixedBox(nullptr, 0) sets no size at all.
    if (Width > 0) {
        Sizes.width(Width);
    }
    if (Height > 0) {
        Sizes.height(Height);
    }
    return platform::makeWidget<platform::Box>(std::move(Sizes), std::move(Options));
}

// Adds its own slots to the caller's column, so a column must be handed over complete and just
// once; a second call would give it another Back button.
std::shared_ptr<platform::Widget> MakeMenuSettingsPage(const FTavroMenuLook& Look,
                                                       std::shared_ptr<platform::VerticalBox> Column,
                                                       std::function<void()> GoBack, ETavroKeyScope Scope,
                                                       float Width, float Height, float Padding,
                                                       const char* Tag) {
    // An empty box without sizes serves as a spacer: its slot fills the free height and pushes the
    // Back button to the foot.
    Column->addSlot(platform::StackBox::Slot(MakeFixedBox(nullptr, 0)).fill());
    Column->addSlot(platform::StackBox::Slot(
                        MakeMenuButton(Look, {KeyCaption("Back", Scope, ETavroKeyAction::GoBackPage),
                                              std::move(GoBack), platform::UiMargin{12, 10, 12, 10}, 15}))
                        .autoSize());
    // The pointer is copied out because the lambda outlives the Look reference. It is dereferenced
    // at each evaluation, so the brush must be set and must live as long as the page.
    const platform::Brush* Panel = Look.PanelBrush;
    return MakeFixedBox(platform::makeWidget<platform::Border>(
                            platform::Border::Arguments()
                                .content(std::move(Column))
                                .background(platform::Attribute<platform::Brush>([Panel] { return *Panel; }))
                                .padding(platform::UiMargin::all(Padding))),
                        Width, Height, platform::Widget::Options().tag(Tag));
}

} // namespace tavro::saga
