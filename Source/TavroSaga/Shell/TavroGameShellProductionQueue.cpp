#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Shell/TavroShellText.h"

#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::Attribute;
using platform::UiMargin;
using platform::Visibility;

} // namespace

std::shared_ptr<platform::Widget> STavroGameShell::BuildRetreatThresholdStepper() {
    auto MakeStep = [this](std::string Label, std::string Title, std::int32_t Step) {
        auto Button = platform::makeWidget<platform::Button>(
            platform::Button::Arguments()
                .content(MakeShellText(std::move(Label), MakeUiFont(14, "Bold"), TavroUiTheme::Cream))
                .style(ParchmentButtonStyle)
                .contentPadding({})
                .horizontalAlignment(platform::HorizontalAlignment::Center)
                .verticalAlignment(platform::VerticalAlignment::Center)
                .onClicked([this, Step] { StepRetreatThreshold(Step); }),
            platform::Widget::Options().toolTip(MakeToolTip(std::move(Title), std::string())));
        platform::Box::Arguments Size;
        Size.content(std::move(Button));
        Size.width(50.0f);
        Size.height(36.0f);
        return platform::StackBox::Slot(platform::makeWidget<platform::Box>(std::move(Size)))
            .autoSize()
            .padding(UiMargin::all(3));
    };
    return platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(MakeStep("−5", "LOWER BY 5", -5))
            .slot(MakeStep("−1", "LOWER BY 1", -1))
            .slot(platform::StackBox::Slot(MakeShellText(Attribute<std::string>([this] {
                                                             return GetRetreatThresholdText() + " HP";
                                                         }),
                                                         MakeUiFont(15, "Bold"), TavroUiTheme::Ink))
                      .fill()
                      .verticalAlignment(platform::VerticalAlignment::Center)
                      .padding(UiMargin::all(3)))
            .slot(MakeStep("+1", "RAISE BY 1", 1))
            .slot(MakeStep("+5", "RAISE BY 5", 5)),
        platform::Widget::Options().visibility(
            Attribute<Visibility>([this] { return GetRetreatThresholdVisibility(); })));
}

} // namespace tavro::saga
