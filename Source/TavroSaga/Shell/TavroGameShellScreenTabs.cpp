#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroScreenTabTexts.h"
#include "TavroSaga/Realm/TavroScreenTabs.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

namespace tavro::saga {

std::shared_ptr<platform::Widget> STavroGameShell::BuildScreenTabs() {
    const auto Bronze = [] { return TavroUiTheme::Bronze; };
    ScreenTabsPanel = platform::makeWidget<STavroScreenTabs>(
        STavroScreenTabs::FArguments()
            .Research({[this] { return ResearchTabVisibility(ReadScreenTabFacts(*this)); },
                       [this] { return ResearchTabIconKind(ReadScreenTabFacts(*this)); }, Bronze,
                       [this] { return ResearchTabSummary(ReadScreenTabFacts(*this)); },
                       [this] { ToggleResearchScreen(); }})
            .Diplomacy({[this] { return DiplomacyTabVisibility(ReadScreenTabFacts(*this)); },
                        [this] { return DiplomacyTabIconKind(ReadScreenTabFacts(*this)); },
                        [this] { return DiplomacyTabIconColour(ReadScreenTabFacts(*this)); },
                        [this] { return DiplomacyTabSummary(ReadScreenTabFacts(*this)); },
                        [this] { ToggleDiplomacy(); }})
            .Treasury({[this] { return TreasuryTabVisibility(ReadScreenTabFacts(*this)); },
                       [] { return static_cast<std::uint8_t>(ETavroInterfaceIconKind::Octagon); }, Bronze,
                       [this] { return TreasuryTabSummary(ReadScreenTabFacts(*this)); },
                       [this] { ToggleTreasury(); }})
            .ResearchProgress([this] {
                return ResearchProgressWidth(ReadScreenTabFacts(*this)) / STavroScreenTabs::kProgressBarWidth;
            })
            .GoldText([this] { return TreasuryGoldText(ReadScreenTabFacts(*this)); })
            .ButtonStyle(&ParchmentButtonStyle)
            .ToolTipBrush(&ParchmentScrollBrush),
        platform::Widget::Options().tag("TavroScreenTabs"));
    return ScreenTabsPanel;
}

} // namespace tavro::saga
