#pragma once

#include "Session/HolderFixture.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/UI/FixedMetricsFont.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/ToolTip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavro::saga::testing {

// A controller whose caravan test can stand in for a caravan, and that writes no saves.
class FOrdersCardController : public ATavroPlayerController {
public:
    bool IsSupplyCaravanSelected() const override {
        return bPartyIsCaravan ? SelectedUnit == 0 && SelectedParty != 0
                               : ATavroPlayerController::IsSupplyCaravanSelected();
    }
    void Autosave() override {}
    bool bPartyIsCaravan = false;
};

// Every widget of a tree that takes room, laid out at the given size over the fixed-metrics font.
inline void WalkShown(const std::shared_ptr<platform::Widget>& Root, platform::UiVec2 Size,
                      const std::function<void(const std::shared_ptr<platform::Widget>&,
                                               const platform::WidgetGeometry&)>& Visit) {
    platform::FixedMetricsFont Font;
    const platform::LayoutContext Context{Font, 1};
    std::function<void(const std::shared_ptr<platform::Widget>&, const platform::WidgetGeometry&)> Step =
        [&](const std::shared_ptr<platform::Widget>& Widget, const platform::WidgetGeometry& Geometry) {
            if (!Widget || !platform::takesRoom(Widget->visibility())) {
                return;
            }
            Visit(Widget, Geometry);
            std::vector<platform::ArrangedChild> Children;
            Widget->arrangeChildren(Context, Geometry, Children);
            for (const platform::ArrangedChild& Child : Children) {
                Step(Child.widget, Child.geometry);
            }
        };
    Step(Root, platform::WidgetGeometry{{0, 0}, Size, 1});
}

// The first text of a tooltip: the title of a titled one.
inline std::string ToolTipTitle(const platform::ToolTip& Tip) {
    std::string Title;
    WalkShown(Tip.content(), {400, 400},
              [&](const std::shared_ptr<platform::Widget>& Widget, const platform::WidgetGeometry&) {
                  if (const auto* Text = dynamic_cast<const platform::TextBlock*>(Widget.get());
                      Text && Title.empty()) {
                      Title = Text->text();
                  }
              });
    return Title;
}

// The tooltip titles of the buttons a tree shows, in their order.
inline std::vector<std::string> ShownButtonTitles(const std::shared_ptr<platform::Widget>& Root,
                                                  platform::UiVec2 Size = {356, 400}) {
    std::vector<std::string> Titles;
    WalkShown(Root, Size,
              [&](const std::shared_ptr<platform::Widget>& Widget, const platform::WidgetGeometry&) {
                  if (dynamic_cast<const platform::Button*>(Widget.get()) != nullptr && Widget->toolTip()) {
                      Titles.push_back(ToolTipTitle(*Widget->toolTip()));
                  }
              });
    return Titles;
}

// Where a tree lays out the button whose tooltip has that title, in a window of the given size; an empty
// rectangle when it shows none.
inline platform::UiRect FindButton(const std::shared_ptr<platform::Widget>& Root, platform::UiVec2 Size,
                                   const std::string& Title) {
    platform::UiRect Found{};
    WalkShown(Root, Size,
              [&](const std::shared_ptr<platform::Widget>& Widget, const platform::WidgetGeometry& Geometry) {
                  if (dynamic_cast<const platform::Button*>(Widget.get()) != nullptr && Widget->toolTip() &&
                      ToolTipTitle(*Widget->toolTip()) == Title) {
                      Found = Geometry.windowRect();
                  }
              });
    return Found;
}

// The startup campaign played to turn 3 through a controller with its shell: the capital (8) founded and
// the first Warband (10) out.
class OrdersAndCitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
        ASSERT_TRUE(test::CreateStartupCampaign(Holder()));
        test::FoundCapitalAndTrainWarbands(Holder());
        test::EndTurnsUntil(Holder(), 3);
        Shell = STavroGameShell::Create(
            STavroGameShell::FArguments().OwnerController(&Controller).bShowMenu(false));
        Controller.Shell = Shell;
    }
    void TearDown() override { SetInterfaceTextureLoader({}); }

    FTavroCampaignSession& Holder() { return *Controller.GetCampaignSession(); }
    void SetRevision(std::uint8_t Revision) {
        test::EditRecord(Holder(), [Revision](FTavroCampaignState& State) {
            State.Match.rules.gameplayRevision = Revision;
        });
    }
    void SelectCapital() {
        Controller.SelectedUnit = 0;
        Controller.SelectedParty = 0;
        Controller.TargetChosenHex(test::kCapitalHex, false);
    }
    std::vector<std::string> CardTitles() { return ShownButtonTitles(Shell->GetCommandCardBox()); }

    UserFolderFixture Folders;
    FOrdersCardController Controller;
    std::shared_ptr<STavroGameShell> Shell;
};

} // namespace tavro::saga::testing
