/*
 * Puts a real shell in front of a controller that only counts, and checks which city requests get
 * through. The shell is built without its menu and no city is inspected. Keys go through
 * HandleShortcutKey, whose bool says whether the shell took the key, while button handlers return
 * a reply that is handled even when nothing is asked of the controller, so the counters tell the
 * two outcomes apart.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

using platform::Key;

// A controller that counts what the shell's city handlers ask of it.
class FCityController : public ATavroPlayerController {
public:
    void OpenSettlementDecisions() override { ++Decisions; }
    // Accepts every change without looking at the city or the focus, so the count alone shows
    // whether the shell asked.
    bool ChangeSettlementFocus(tavro::EntityId, std::uint8_t) override {
        ++FocusChanges;
        return true;
    }
    int Decisions = 0;
    int FocusChanges = 0;
};

platform::KeyInput Input(Key Pressed, platform::KeyEventType Type = platform::KeyEventType::Pressed) {
    platform::KeyInput Key;
    Key.key = Pressed;
    Key.type = Type;
    return Key;
}

class CityHandlers : public ::testing::Test {
protected:
    testing::UserFolderFixture Folders;
    FCityController Controller;
    // Declared after Controller because the shell is given its address; members go in reverse
    // order, so this hold on the shell ends before the controller does.
    std::shared_ptr<STavroGameShell> Shell =
        STavroGameShell::Create(STavroGameShell::FArguments().OwnerController(&Controller).bShowMenu(false));
};

TEST_F(CityHandlers, FiveOpensTheSettlementDecisionsWhileNoCityIsInspected) {
    ASSERT_FALSE(Shell->HasInspectedCity());
    EXPECT_TRUE(Shell->HandleShortcutKey(Input(Key::F5)));
    EXPECT_EQ(Controller.Decisions, 1);
    // The release of the same key is refused and must not open the decisions again, so the count
    // stays at 1.
    EXPECT_FALSE(Shell->HandleShortcutKey(Input(Key::F5, platform::KeyEventType::Released)));
    EXPECT_EQ(Controller.Decisions, 1);
}

TEST_F(CityHandlers, FocusAndProjectKeysNeedAnInspectedCity) {
    for (const Key Pressed : {Key::Digit1, Key::Digit5, Key::W, Key::V}) {
        EXPECT_FALSE(Shell->HandleShortcutKey(Input(Pressed))) << platform::keyName(Pressed);
    }
    EXPECT_EQ(Controller.Decisions, 0);
    EXPECT_EQ(Controller.FocusChanges, 0);
    EXPECT_EQ(Shell->GetCityProjectRowVisibility(1), platform::Visibility::Collapsed);
}

TEST_F(CityHandlers, EveryHandlerAnswersHandled) {
    EXPECT_TRUE(Shell->SetInspectedCityFocus(2).isHandled());
    EXPECT_EQ(Controller.FocusChanges, 0) << "no city is inspected";
    EXPECT_TRUE(Shell->QueueProductionShortcut(1).isHandled());
    EXPECT_TRUE(Controller.ProductionQueues.empty());
    EXPECT_TRUE(Shell->OpenSettlementDecisions().isHandled());
    EXPECT_EQ(Controller.Decisions, 1);

    // With no owner the button reply is still handled, unlike the key path checked next.
    auto Alone = STavroGameShell::Create(STavroGameShell::FArguments().bShowMenu(false));
    EXPECT_TRUE(Alone->OpenSettlementDecisions().isHandled());
    EXPECT_FALSE(Alone->HandleShortcutKey(Input(Key::F5))) << "without a controller nothing takes the key";
}

} // namespace
} // namespace tavro::saga
