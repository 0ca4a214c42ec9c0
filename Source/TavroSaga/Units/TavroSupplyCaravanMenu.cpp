/*
 * Builds the caravan's source menu as a column of buttons inside a fixed-width box. It keeps no
 * state: each button carries its own settlement id into the caller's callback, and an empty list
 * is answered with a sentence in place of buttons.
 */
#include "TavroSaga/Units/TavroSupplyCaravanMenu.h"

#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/UI/Box.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"

namespace tavro::saga {
namespace {

constexpr float kMenuWidth = 330;
constexpr float kButtonSpacing = 4;
constexpr std::int32_t kMenuTextSize = 14;

// City buttons pass false and are not wrapped; the longer sentence for an empty list passes true
// to fit the menu's width.
std::shared_ptr<platform::Widget> MenuText(std::string Text, bool bWrap) {
    return MakeTextBlock(std::move(Text), MakeUiFont(kMenuTextSize, "Regular"), TavroUiTheme::Cream,
                         {.bWrap = bWrap});
}

} // namespace

std::shared_ptr<platform::Widget> MakeSupplyCaravanMenu(const std::vector<FTavroSupplySource>& Sources,
                                                        const platform::ButtonStyle& ButtonStyle,
                                                        std::function<void(tavro::EntityId)> OnChosen) {
    auto Column = platform::makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments());
    for (const FTavroSupplySource& Source : Sources) {
        auto Button = platform::makeWidget<platform::Button>(
            platform::Button::Arguments()
                .content(MenuText(FormatLine("Load from %s", {Source.CityName}), false))
                .style(ButtonStyle)
                .onClicked([OnChosen, Settlement = Source.Settlement] {
                    // Settlement was captured by value, so a click needs nothing from the caller's
                    // vector. The test matters because calling an empty std::function throws;
                    // without a callback the button does nothing.
                    if (OnChosen) {
                        OnChosen(Settlement);
                    }
                }));
        Column->addSlot(
            platform::StackBox::Slot(std::move(Button)).padding(platform::UiMargin::all(kButtonSpacing)));
    }
    // Holds exactly when Sources was empty, since each source adds one slot.
    if (Column->slotCount() == 0) {
        Column->addSlot(platform::StackBox::Slot(MenuText(std::string(kNoSupplySourceText), true)));
    }
    return platform::makeWidget<platform::Box>(
        platform::Box::Arguments().content(std::move(Column)).width(kMenuWidth));
}

} // namespace tavro::saga
