#include "Controller/ControllerFakes.h"

#include "TavroSaga/Framework/TavroConsoleEntries.h"
#include "TavroSaga/Framework/TavroSagaModule.h"

#include "Platform/Base/FatalError.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace tavro::saga::testing {
namespace {

using platform::Key;

constexpr double Cos35 = 0.8191520442889918;
constexpr double Sin35 = 0.573576436351046;

TEST(HeadlessRun, SixHundredFramesOfPanZoomAndEndTurnFromStartUp) {
    platform::FatalErrorHook Previous = platform::setFatalErrorHook(
        [](std::string_view Message) { throw std::runtime_error(std::string(Message)); });
    FTavroSagaModule Module;
    EXPECT_NO_THROW(Module.StartupModule());
    platform::setFatalErrorHook(std::move(Previous));
    platform::ConsoleRegistry Console;
    ASSERT_TRUE(RegisterTavroConsoleEntries(Console));

    FControllerWorld Play;
    FTavroCampaignSession& Campaign = *Play.Controller->GetCampaignSession();
    ASSERT_TRUE(Campaign.IsCampaignRunning());
    const std::uint64_t FirstTurn = Campaign.GetPresentation().turn;
    const platform::Vector3 Start = Play.Pawn->worldPosition();

    // What the player does, by frame: pan ahead for a second, zoom in two notches, pan right for a second
    // at the nearer zoom, choose an art to study (the turn does not end without one), then end the turn.
    const auto ChooseResearch = [&] {
        for (std::uint8_t Art = 2; Art <= 13 && Play.Controller->IsResearchChoiceDue(); ++Art) {
            Campaign.Submit(tavro::ChooseResearchPayload{Art});
        }
    };
    const std::map<int, std::function<void()>> Script = {
        {10, [&] { Play.Input.keyDown(Key::W); }},  {70, [&] { Play.Input.keyUp(Key::W); }},
        {100, [&] { Play.Input.wheel(2); }},        {120, [&] { Play.Input.keyDown(Key::D); }},
        {180, [&] { Play.Input.keyUp(Key::D); }},   {290, ChooseResearch},
        {300, [&] { Play.Input.tap(Key::Space); }},
    };
    for (int Frame = 0; Frame < 600; ++Frame) {
        if (const auto Step = Script.find(Frame); Step != Script.end()) {
            Step->second();
        }
        Play.Frame(1.0 / 60);
    }
    EXPECT_EQ(Play.World.frameCount(), 600u);

    // 60 frames at 3600 × 0.55 / 60 = 33 ahead; the arm at 3600 − 2 × 650 = 2300; then 60 frames at
    // 2300 × 0.55 / 60 to the right, 1265 in all.
    EXPECT_EQ(Play.Pawn->GetZoomDistance(), 2300);
    const platform::Vector3 Expected =
        Start + platform::Vector3{Cos35, -Sin35, 0} * 1980.0 + platform::Vector3{Sin35, Cos35, 0} * 1265.0;
    EXPECT_TRUE(Play.Pawn->worldPosition().nearlyEquals(Expected, 1e-6))
        << Play.Pawn->worldPosition().x << ", " << Play.Pawn->worldPosition().y;

    EXPECT_TRUE(Campaign.IsCampaignRunning());
    EXPECT_EQ(Campaign.GetPresentation().turn, FirstTurn + 1);
    EXPECT_FALSE(Play.Controller->IsMapInputBlocked());
}

} // namespace
} // namespace tavro::saga::testing
