#include "Controller/ControllerFakes.h"
#include "Support/SaveFolderScope.h"

#include "TavroSaga/Framework/TavroGameMode.h"
#include "TavroSaga/Framework/TavroGameViewport.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Menus/TavroSaveListTexts.h"
#include "TavroSaga/Research/TavroDefaultCampaignRules.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/UI/EditableText.h"
#include "Platform/UI/FixedMetricsFont.h"
#include "Platform/UI/WidgetHost.h"
#include "Platform/UI/WorldInterface.h"
#include "Platform/World/HeadlessInput.h"

#include <gtest/gtest.h>

namespace tavro::saga::testing {
namespace {

using platform::InputEvent;
using platform::Key;

// The game as its window plays it: the real shell over a world, the interface hearing the input first, and
// each key given as the window gives it, its key down, then the text it types, then its key up.
class FWindowGame {
public:
    FWindowGame() {
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
        Host.setViewportSize({1280, 720});
        FTavroControllerServices Services;
        Services.SpawnMapActor = [this](platform::World&) -> ITavroMapServices* { return &Map; };
        Services.CreateShell = [this](const FTavroGameShellArguments& Arguments) {
            Shell = STavroGameShell::Create(Arguments);
            return Shell;
        };
        Services.GameViewport = std::make_shared<FTavroGameViewport>(Host);
        Services.Atlas = std::make_shared<FFixedAtlas>(true, 12, "");
        World.viewport().setSize({1280, 720});
        // A lookup of its own: the binary's one game mode without it asks the registry once a process.
        World.startPlay<ATavroGameMode>(Services, [](std::string_view) { return false; });
        Controller = dynamic_cast<ATavroPlayerController*>(World.playerController());
    }
    ~FWindowGame() { SetInterfaceTextureLoader({}); }
    FWindowGame(const FWindowGame&) = delete;
    FWindowGame& operator=(const FWindowGame&) = delete;

    void Type(Key Pressed, const char* Text) {
        World.feedInput(InputEvent::keyDown(Pressed));
        World.feedInput(InputEvent::typed(Text));
        World.feedInput(InputEvent::keyUp(Pressed));
        Frames(3);
    }
    void Frames(int Count) {
        for (int Frame = 0; Frame < Count; ++Frame) {
            World.tick(1.0 / 60);
        }
    }

    test::FSaveFolderScope Saves;
    Journal Log;
    FRecordingMap Map{Log};
    platform::FixedMetricsFont Font;
    platform::WidgetHost Host{Font};
    platform::World World;
    platform::WorldInterface Interface{World, Host};
    std::shared_ptr<STavroGameShell> Shell;
    ATavroPlayerController* Controller = nullptr;
};

// S on the game menu opens the save page once: its letter is not typed into the name box it focuses, which
// keeps the proposed name.
TEST(SavePageKey, SOnTheGameMenuOpensTheSavePageWithoutTypingItsLetter) {
    FWindowGame Game;
    ASSERT_NE(Game.Controller, nullptr);
    ASSERT_NE(Game.Shell, nullptr);
    // A new campaign as Greece from the title menu.
    Game.Type(Key::N, "n");
    Game.Type(Key::G, "g");
    Game.Type(Key::Enter, "");
    ASSERT_FALSE(Game.Shell->IsMenuVisible());
    // Escape reads the first cards away, then opens the game menu.
    for (int Press = 0; Press < 6 && !Game.Shell->IsMenuVisible(); ++Press) {
        Game.Type(Key::Escape, "");
    }
    ASSERT_TRUE(Game.Shell->IsMenuVisible());
    ASSERT_EQ(Game.Shell->GetCurrentPage(), ETavroShellPage::GameMenu);
    Game.Type(Key::S, "s");
    ASSERT_EQ(Game.Shell->GetCurrentPage(), ETavroShellPage::SaveGame);
    const FTavroCampaignSession& Holder = *Game.Controller->GetCampaignSession();
    const std::string Proposed =
        MakeDefaultSaveName(Holder.GetPlayerCivilization().Civilization, Holder.GetTurn());
    ASSERT_NE(Game.Shell->GetSaveNameBox(), nullptr);
    EXPECT_EQ(Game.Shell->GetSaveNameBox()->text(), Proposed);
    // The box does take the next letter typed.
    Game.Type(Key::X, "x");
    EXPECT_EQ(Game.Shell->GetSaveNameBox()->text(), Proposed + "x");
}

} // namespace
} // namespace tavro::saga::testing
