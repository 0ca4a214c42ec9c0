/*
 * Feeds key, mouse and wheel input into a small controller world, runs frames, and reads the
 * outcome from the shared log, the sound cues and the controller's own flags. Input goes in first,
 * a frame runs, and the assertions follow, while some tests call the toggles and the cancel
 * directly to see their return values. Most tests build a new world for each case, so that no open
 * screen or log line carries over. The last part swaps in a controller whose orders just write a
 * line, which lets one loop walk the whole key table and match each row to its handler.
 */
#include "ControllerFakes.h"

#include "TavroSaga/Controller/TavroInputRouting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavro::saga::testing {
namespace {

using platform::Key;

// Matches a whole line exactly and ignores how often or in what order it was logged. Tests that
// care about repeats count the lines themselves, and those that care about order compare the whole
// journal.
bool Logged(const Journal& Log, std::string_view Line) {
    return std::find(Log.begin(), Log.end(), Line) != Log.end();
}

// A campaign whose match has been decided: the core's campaign, with the snapshot saying it is over.
void ConcludeMatch(ATavroPlayerController& Controller) {
    auto Record = std::make_unique<FTavroCampaignState>();
    // A failed ASSERT returns from this helper alone, not from the test that called it, and it
    // compiles here because the helper returns void.
    ASSERT_EQ(Record->Session.create(909, tavro::kMostEventWindow), tavro::kSessionDone);
    ASSERT_EQ(Record->Session.copyPresentationSnapshot(Record->Presentation), tavro::kSessionDone);
    // The outcome has to be set after the copy, since the copy fills the same Presentation and
    // would overwrite it.
    Record->Presentation.matchOutcome = 1;
    // Ownership moves into the session here, so Record is empty afterwards and must not be used
    // again.
    Controller.GetCampaignSession()->InstallCampaignState(std::move(Record));
}

// The keys the interface's own texts promise for the map's orders; DragMap, PreviousUnit and the order of
// the map modes on 1 to 4 are ours to choose.
TEST(InputRouting, EveryOrderHasTheKeysTheInterfaceNames) {
    using A = ETavroKeyAction;
    // One order with its chords, in the sequence in which the key table lists them.
    struct Case {
        A Action;
        std::vector<platform::KeyChord> Chords;
    };
    // No modifier held, which is a requirement of its own: plain X is the attack, Shift+X the
    // assault.
    const platform::Modifiers Plain;
    const Case Cases[] = {
        {A::SelectHex, {{Key::MouseLeft, Plain}}},
        {A::DragMap, {{Key::MouseRight, Plain}}},
        {A::EndTurn, {{Key::Space, Plain}}},
        {A::ToggleAtlas, {{Key::Tab, Plain}}},
        {A::MoveOrder, {{Key::M, Plain}, {Key::Enter, Plain}}},
        {A::CancelContext, {{Key::Escape, Plain}}},
        {A::FoundSettlement, {{Key::F, Plain}}},
        {A::SettlementDecisions, {{Key::C, Plain}}},
        {A::MapModeNormal, {{Key::Digit1, Plain}}},
        {A::MapModeFreshwater, {{Key::Digit2, Plain}}},
        {A::MapModeTemperature, {{Key::Digit3, Plain}}},
        {A::MapModeRainfall, {{Key::Digit4, Plain}}},
        {A::Attack, {{Key::X, Plain}}},
        {A::RestUnit, {{Key::R, Plain}}},
        {A::FortifyUnit, {{Key::V, Plain}}},
        {A::AutoExplore, {{Key::E, Plain}}},
        {A::NextUnit, {{Key::Period, Plain}}},
        {A::PreviousUnit, {{Key::Comma, Plain}}},
        {A::ToggleLeftPanel, {{Key::LeftBracket, Plain}}},
        {A::ToggleRightPanel, {{Key::RightBracket, Plain}}},
        {A::SaveCampaign,
         {{Key::S, platform::Modifiers::ctrl()}, {Key::S, platform::Modifiers::cmd()}, {Key::F6, Plain}}},
        {A::SkipUnit, {{Key::J, Plain}}},
        {A::LinkUnits, {{Key::K, Plain}}},
        {A::PlanAssault, {{Key::X, platform::Modifiers::shift()}}},
        {A::CursorUp, {{Key::Up, Plain}}},
        {A::CursorDown, {{Key::Down, Plain}}},
        {A::CursorLeft, {{Key::Left, Plain}}},
        {A::CursorRight, {{Key::Right, Plain}}},
    };
    // Ties this list to the route table, so that an order added there without an entry here stops
    // the test before the loop.
    ASSERT_EQ(std::size(Cases), TavroOrderRoutes.size()) << "every order is listed here";
    for (const Case& Each : Cases) {
        // Gathers the chords in table order and keeps duplicates. For MoveOrder the result must be
        // M and then Enter, so swapping the two rows or adding a third fails the comparison.
        std::vector<platform::KeyChord> Found;
        for (const FTavroKeyBinding& Row : TavroKeyBindings()) {
            if (Row.Action == Each.Action) {
                // A row that carries an order may sit in these two scopes alone.
                EXPECT_TRUE(Row.Scope == ETavroKeyScope::Map || Row.Scope == ETavroKeyScope::Campaign);
                Found.push_back(Row.Chord);
            }
        }
        EXPECT_EQ(Found, Each.Chords) << static_cast<int>(Each.Action);
        // A key row is not enough: without a route the walk over the key table further down would
        // skip the action.
        EXPECT_NE(FindOrderRoute(Each.Action), nullptr);
    }
    // The camera has its own key map beside the order table. S and the arrows appear in both, so
    // later tests check which of the two acts.
    const platform::KeyMap Camera = TavroCameraKeyMap();
    using platform::AxisKey;
    // Copies the axis into a vector, so that keys, weights and their order can be compared in one
    // go.
    const auto Axis = [&](std::string_view Name) {
        return std::vector<AxisKey>(Camera.axisKeys(Name).begin(), Camera.axisKeys(Name).end());
    };
    // The weights give the direction: W and Up add 1, S and Down add -1, so opposite keys pull
    // opposite ways on one axis.
    EXPECT_EQ(Axis(kMoveForwardAxis),
              (std::vector<AxisKey>{{Key::W, 1}, {Key::S, -1}, {Key::Up, 1}, {Key::Down, -1}}));
    EXPECT_EQ(Axis(kMoveRightAxis),
              (std::vector<AxisKey>{{Key::D, 1}, {Key::A, -1}, {Key::Right, 1}, {Key::Left, -1}}));
    EXPECT_EQ(Axis(kZoomAxis), (std::vector<AxisKey>{{Key::MouseWheel, 1}}));
}

TEST(InputRouting, KeysReachTheirHandlers) {
    // Held goes down before Pressed. DoesNotRun names the handler that a badly matched chord would
    // reach instead.
    struct Case {
        std::vector<Key> Held;
        Key Pressed;
        std::vector<std::string> Runs;
        std::vector<std::string> DoesNotRun;
    };
    for (const Case& Each : {
             Case{{}, Key::X, {"attack targeting"}, {"assault planning"}},
             Case{{Key::LeftShift}, Key::X, {"assault planning"}, {"attack targeting"}},
             Case{{}, Key::M, {"move targeting"}, {}},
             Case{{}, Key::Enter, {"move targeting"}, {}},
             Case{{}, Key::Up, {"cursor 0,-1"}, {}},
             Case{{}, Key::Left, {"cursor -1,0"}, {}},
             // Alt is not part of the chord, so Alt+X is neither the assault nor the plain attack chord.
             Case{{Key::LeftShift, Key::LeftAlt}, Key::X, {}, {"assault planning"}},
         }) {
        // A new world for each case, because a line left by an earlier key would satisfy or break
        // the checks of the next one.
        FControllerWorld Play;
        // The modifiers have to be down before the key is tapped, or the press would be read as
        // the plain chord.
        for (const Key Modifier : Each.Held) {
            Play.Input.keyDown(Modifier);
        }
        Play.Input.tap(Each.Pressed);
        Play.Frame();
        for (const std::string& Line : Each.Runs) {
            EXPECT_TRUE(Logged(Play.Log, Line)) << platform::keyName(Each.Pressed) << ": " << Line;
        }
        for (const std::string& Line : Each.DoesNotRun) {
            EXPECT_FALSE(Logged(Play.Log, Line)) << platform::keyName(Each.Pressed) << ": " << Line;
        }
    }
}

TEST(InputRouting, CtrlSSavesWithoutPanningAndSAlonePans) {
    FControllerWorld Play;
    // The save shortcut is refused before the campaign has started, so without this flag the first
    // half would find no save page.
    Play.Controller->bCampaignStarted = true;
    const platform::Vector3 Before = Play.Pawn->worldPosition();
    Play.Input.keyDown(Key::LeftCtrl);
    Play.Input.keyDown(Key::S);
    // Two frames pass with the chord held, which gives a stray pan time to show in the pawn's
    // position.
    Play.Frame();
    Play.Frame();
    // S is released while Ctrl is still down. In the other order S would be held alone for a
    // moment, and that is the panning key.
    Play.Input.keyUp(Key::S);
    Play.Input.keyUp(Key::LeftCtrl);
    Play.Frame();
    EXPECT_EQ(Play.Pawn->worldPosition(), Before);
    EXPECT_TRUE(Logged(Play.Log, "shell page 6"));
    EXPECT_TRUE(Play.Shell->bMenuVisible);

    // The counterpart in a separate world: S without Ctrl must move the pawn and must not open the
    // save page. It also shows that the unmoved pawn above was not simply unable to pan.
    FControllerWorld Other;
    const platform::Vector3 Start = Other.Pawn->worldPosition();
    Other.Input.keyDown(Key::S);
    Other.Frame();
    EXPECT_NE(Other.Pawn->worldPosition(), Start);
    EXPECT_FALSE(Logged(Other.Log, "shell page 6"));
}

TEST(InputRouting, TheSaveShortcutWaitsForAStartedCampaignAndNoLoad) {
    // The two conditions and whether the shortcut should act under them.
    struct Case {
        bool bStarted;
        bool bLoading;
        bool bSaves;
    };
    // Three states with two shortcuts each make six worlds. Saving works in just one state:
    // started and with no load pending.
    for (const Case& Each : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        for (const Key Shortcut : {Key::F6, Key::S}) {
            FControllerWorld Play;
            Play.Controller->bCampaignStarted = Each.bStarted;
            if (Each.bLoading) {
                // A load counts as running as soon as this pointer is set; the object itself can
                // stay in its default state.
                Play.Controller->PendingLoad = std::make_shared<FTavroPendingLoad>();
            }
            // An open screen serves as a witness: a save that goes through closes it, while a
            // refused one must leave it as it was.
            Play.Controller->bDiplomacyOpen = true;
            if (Shortcut == Key::S) {
                // S needs Ctrl to be the save chord, whereas F6 stands alone.
                Play.Input.keyDown(Key::LeftCtrl);
            }
            Play.Input.tap(Shortcut);
            Play.Frame();
            EXPECT_EQ(Logged(Play.Log, "shell page 6"), Each.bSaves) << Each.bStarted << Each.bLoading;
            // The expectation is the inverse of bSaves: with {true, false, true} the council must
            // be closed, and in the two refused states it is still open.
            EXPECT_EQ(Play.Controller->bDiplomacyOpen, !Each.bSaves);
        }
    }
    // On the save page the shortcut confirms the save.
    FControllerWorld Play;
    Play.Controller->bCampaignStarted = true;
    Play.Shell->bMenuVisible = true;
    // With the menu already on page 6 the same key takes another path and confirms, instead of
    // opening the page.
    Play.Shell->Page = 6;
    Play.Input.tap(Key::F6);
    Play.Frame();
    EXPECT_TRUE(Logged(Play.Log, "shell confirm save"));
}

TEST(InputRouting, ArrowsPanUnlessTheTargetCursorRuns) {
    for (const bool bCursor : {false, true}) {
        FControllerWorld Play;
        Play.Controller->TargetCursorActive = bCursor;
        // The cursor flag and the targeting mode are set together, so each round is either fully
        // targeting or fully idle.
        Play.Controller->TargetingMode = bCursor ? ETavroTargetingMode::Move : ETavroTargetingMode::None;
        const platform::Vector3 Before = Play.Pawn->worldPosition();
        Play.Input.keyDown(Key::Right);
        Play.Frame();
        // The key goes down once and repeats once, with a frame after each, so that both kinds of
        // event are delivered.
        Play.Input.keyRepeat(Key::Right);
        Play.Frame();
        // Reads as "moved exactly when no cursor runs": for bCursor false the pawn must have
        // moved, for true it must stand still.
        EXPECT_EQ(Play.Pawn->worldPosition() != Before, !bCursor);
        // The cursor order is reached twice in both rounds, once for the press and once for the
        // repeat. What the cursor state changes is the pan, not the routing.
        EXPECT_EQ(std::count(Play.Log.begin(), Play.Log.end(), "cursor 1,0"), 2);
    }
}

TEST(InputRouting, TheShellSeesPressesFirstAndTheCampaignMenuSwallowsThem) {
    FControllerWorld Play;
    // The shell claims X for itself. The log must show that it was offered the key, and the attack
    // must not run after it.
    Play.Shell->HandledKey = Key::X;
    Play.Input.tap(Key::X);
    Play.Frame();
    EXPECT_TRUE(Logged(Play.Log, "shell shortcut X"));
    EXPECT_FALSE(Logged(Play.Log, "attack targeting"));

    // Now the shell claims nothing, so it is the open planner alone that keeps X from the attack.
    Play.Shell->HandledKey = Key::None;
    Play.Shell->bAssaultPlannerOpen = true;
    Play.Input.tap(Key::X);
    Play.Frame();
    EXPECT_FALSE(Logged(Play.Log, "attack targeting"));
}

TEST(InputRouting, EscapeClosesTheInnermostThingFirst) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    // Three layers for three presses: the treasury screen, then the selection with its target,
    // then the game menu.
    Controller.bTreasuryOpen = true;
    Controller.SelectedUnit = 12;
    Controller.TargetHexSet = true;

    Play.Input.tap(Key::Escape);
    Play.Frame();
    EXPECT_FALSE(Controller.bTreasuryOpen);
    // The first press must stop at the screen; clearing the unit as well would cost the player the
    // selection.
    EXPECT_EQ(Controller.SelectedUnit, 12u);
    EXPECT_EQ(Play.Cues.back(), "ui_close");

    Play.Input.tap(Key::Escape);
    Play.Frame();
    EXPECT_EQ(Controller.SelectedUnit, 0u);
    EXPECT_FALSE(Controller.TargetHexSet);
    EXPECT_FALSE(Controller.bDragging);

    // The start-up campaign has no game menu behind the last Escape.
    Play.Log.clear();
    // Nothing is left to close at this point, so this press shows what Escape does with an empty
    // stack before the campaign has started.
    Play.Input.tap(Key::Escape);
    Play.Frame();
    EXPECT_FALSE(Logged(Play.Log, "shell title menu"));

    // The same press with the same empty stack, but the started campaign now lets it through to
    // the title menu on page 9.
    Controller.bCampaignStarted = true;
    Play.Input.tap(Key::Escape);
    Play.Frame();
    EXPECT_TRUE(Logged(Play.Log, "shell title menu"));
    EXPECT_TRUE(Logged(Play.Log, "shell page 9 from play"));
    EXPECT_TRUE(Logged(Play.Log, "shell campaign screens"));
}

TEST(InputRouting, EscapeForgetsTheCachedMovePreviews) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    const tavro::EntityId Party = Holder.GetFirstSettlerPartyId();
    // Zero means no party. The test stops here, because a later check for zero would otherwise
    // pass without proving anything.
    ASSERT_NE(Party, 0u);
    const tavro::HexCoord Start = Holder.GetSettlerPartyHex(Party);
    // Asks for a route to the neighbouring hex, one step along q, which fills the cached preview
    // that Escape has to drop.
    ASSERT_TRUE(Holder.PreviewFirstPartyMove(tavro::HexCoord{Start.q + 1, Start.r}));
    ASSERT_EQ(Holder.GetCampaignState()->ExplorerMovePreview.Mover, Party);
    Controller.SelectedParty = Party;

    Play.Input.tap(Key::Escape);
    Play.Frame();
    EXPECT_EQ(Controller.SelectedParty, 0u);
    // A mover of zero marks the preview as empty. The route is checked as well, since hexes left
    // behind would be a stale path without an owner.
    EXPECT_EQ(Holder.GetCampaignState()->ExplorerMovePreview.Mover, 0u);
    EXPECT_TRUE(Holder.GetCampaignState()->ExplorerMovePreview.RouteHexes.empty());
    EXPECT_EQ(Holder.GetCampaignState()->UnitMovePreview.Mover, 0u);
}

TEST(InputRouting, CancelContextTakesTheFirstOpenThing) {
    // bClosed is what CancelContext must return, and Check looks at the world afterwards. The two
    // are separate because a refusal must also leave things as they were.
    struct Case {
        const char* Name;
        std::function<void(FControllerWorld&)> Open;
        bool bClosed;
        std::function<bool(FControllerWorld&)> Check;
    };
    // Several entries open two things at once, and their checks demand that the outer one closes
    // while the inner one stays. This fixes the order of precedence, not just that each thing can
    // be closed.
    const std::vector<Case> Cases = {
        {"campaign menu over everything",
         [](FControllerWorld& P) {
             P.Shell->bAssaultPlannerOpen = true, P.Controller->bIntroductionCardOpen = true;
         },
         true,
         [](FControllerWorld& P) {
             // The introduction card is open too, but it must not be dismissed by the same call.
             return Logged(P.Log, "close menus") && !Logged(P.Log, "dismiss introduction");
         }},
        {"introduction card",
         [](FControllerWorld& P) {
             P.Controller->bIntroductionCardOpen = true, P.Controller->bTreasuryOpen = true;
         },
         true,
         [](FControllerWorld& P) {
             // The card goes first and the treasury behind it waits for the next cancel.
             return Logged(P.Log, "dismiss introduction") && P.Controller->bTreasuryOpen;
         }},
        {"the shell's own menu",
         [](FControllerWorld& P) { P.Shell->bMenuVisible = true, P.Controller->bTreasuryOpen = true; }, false,
         [](FControllerWorld& P) { return P.Controller->bTreasuryOpen; }},
        {"diplomacy before research",
         [](FControllerWorld& P) {
             P.Controller->bDiplomacyOpen = true, P.Controller->bResearchScreenOpen = true;
         },
         true,
         [](FControllerWorld& P) {
             return !P.Controller->bDiplomacyOpen && P.Controller->bResearchScreenOpen;
         }},
        {"research", [](FControllerWorld& P) { P.Controller->bResearchScreenOpen = true; }, true,
         [](FControllerWorld& P) {
             // Closing research has a second effect, the mastery reset in the shell, which
             // clearing the flag by itself would miss.
             return !P.Controller->bResearchScreenOpen && Logged(P.Log, "shell mastery reset");
         }},
        {"the Atlas through the shell", [](FControllerWorld& P) { P.Controller->bAtlasOpen = true; }, true,
         [](FControllerWorld& P) {
             // Both halves matter: the request has to pass through the shell, and the controller's
             // flag has to be down afterwards.
             return Logged(P.Log, "shell toggle atlas") && !P.Controller->bAtlasOpen;
         }},
        {"inspected city before the dashboard",
         [](FControllerWorld& P) { P.Shell->bInspectedCity = true, P.Shell->bCityDashboardOpen = true; },
         true, [](FControllerWorld& P) { return !P.Shell->bInspectedCity && P.Shell->bCityDashboardOpen; }},
        {"dashboard", [](FControllerWorld& P) { P.Shell->bCityDashboardOpen = true; }, true,
         [](FControllerWorld& P) { return Logged(P.Log, "shell close city panel"); }},
        {"the match result", [](FControllerWorld& P) { ConcludeMatch(*P.Controller); }, true,
         [](FControllerWorld& P) { return P.Controller->bMatchResultShown; }},
        {"nothing at all",
         [](FControllerWorld& P) { P.Controller->SelectedParty = 0, P.Controller->TargetHexSet = false; },
         false, [](FControllerWorld&) { return true; }},
    };
    for (const Case& Each : Cases) {
        FControllerWorld Play;
        Each.Open(Play);
        // Drops whatever was logged while the world was set up, so that the checks see the effects
        // of the cancel alone.
        Play.Log.clear();
        // Called directly instead of through Escape, because the return value is part of what is
        // tested.
        EXPECT_EQ(Play.Controller->CancelContext(), Each.bClosed) << Each.Name;
        EXPECT_TRUE(Each.Check(Play)) << Each.Name;
    }
}

TEST(InputRouting, TheMatchResultBlocksTheMapWithNoScreenOpen) {
    FControllerWorld Play;
    ConcludeMatch(*Play.Controller);
    // No screen flag is set in this world, so the block can come from the decided match alone.
    EXPECT_TRUE(Play.Controller->IsMapInputBlocked());
    EXPECT_TRUE(Play.Controller->IsMatchResultPending());
    const platform::Vector3 Before = Play.Pawn->worldPosition();
    const double Arm = Play.Pawn->GetZoomDistance();
    // Tries both ways to move the view in one frame, a pan with W and a zoom with the wheel.
    Play.Input.keyDown(Key::W);
    Play.Input.wheel(1);
    Play.Frame();
    EXPECT_EQ(Play.Pawn->worldPosition(), Before);
    EXPECT_EQ(Play.Pawn->GetZoomDistance(), Arm);
    // Pending and blocked part ways here: dismissing ends the first, while the second holds for as
    // long as the match is over.
    Play.Controller->DismissMatchResult();
    EXPECT_TRUE(Play.Controller->bMatchResultShown);
    EXPECT_FALSE(Play.Controller->IsMatchResultPending());
    // The shown result still holds the map.
    EXPECT_TRUE(Play.Controller->IsMapInputBlocked());
}

TEST(InputRouting, MapInputIsBlockedByEveryScreenAndMenu) {
    // Each entry opens exactly one thing, so a condition missing from the blocking test shows up
    // under its own name.
    const std::vector<std::pair<const char*, std::function<void(FControllerWorld&)>>> Blocks = {
        {"load",
         [](FControllerWorld& P) { P.Controller->PendingLoad = std::make_shared<FTavroPendingLoad>(); }},
        {"card", [](FControllerWorld& P) { P.Controller->bIntroductionCardOpen = true; }},
        {"atlas", [](FControllerWorld& P) { P.Controller->bAtlasOpen = true; }},
        {"research", [](FControllerWorld& P) { P.Controller->bResearchScreenOpen = true; }},
        {"diplomacy", [](FControllerWorld& P) { P.Controller->bDiplomacyOpen = true; }},
        {"treasury", [](FControllerWorld& P) { P.Controller->bTreasuryOpen = true; }},
        {"campaign menu", [](FControllerWorld& P) { P.Shell->bAssaultPlannerOpen = true; }},
        {"modal panel", [](FControllerWorld& P) { P.Shell->bStudioIntroShowing = true; }},
        {"inspected city", [](FControllerWorld& P) { P.Shell->bInspectedCity = true; }},
        {"dashboard", [](FControllerWorld& P) { P.Shell->bCityDashboardOpen = true; }},
        {"menu", [](FControllerWorld& P) { P.Shell->bMenuVisible = true; }},
    };
    // The baseline: if an untouched world were blocked already, all the checks below would pass
    // for nothing.
    FControllerWorld Open;
    EXPECT_FALSE(Open.Controller->IsMapInputBlocked());
    for (const auto& [Name, Block] : Blocks) {
        FControllerWorld Play;
        Block(Play);
        EXPECT_TRUE(Play.Controller->IsMapInputBlocked()) << Name;
    }
}

TEST(InputRouting, TheAtlasOpensOverResearchWhichThenStaysPut) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    // Research has to come first, since it does not respond to its toggle while the Atlas lies
    // over it.
    Controller.ToggleResearchScreen();
    ASSERT_TRUE(Controller.bResearchScreenOpen);
    Controller.ToggleAtlas();
    EXPECT_TRUE(Controller.bAtlasOpen);
    EXPECT_EQ(Play.Cues, (std::vector<std::string>{"ui_open", "ui_book_open"}));
    EXPECT_EQ(Play.Shell->Focus, ETavroShellFocus::AtlasWorkspace);

    // Refused under the Atlas: the research screen stays open and no cue is played, which the full
    // cue list at the end confirms.
    Controller.ToggleResearchScreen();
    EXPECT_TRUE(Controller.bResearchScreenOpen);
    // Once the Atlas is gone the same research toggle works again and closes the screen.
    Controller.ToggleAtlas();
    Controller.ToggleResearchScreen();
    EXPECT_FALSE(Controller.bResearchScreenOpen);
    // Five toggles but four cues: research opens, the Atlas opens, the Atlas closes, research
    // closes. The refused toggle in between is silent.
    EXPECT_EQ(Play.Cues, (std::vector<std::string>{"ui_open", "ui_book_open", "ui_close", "ui_close"}));
    EXPECT_EQ(Play.Viewport->MapFocusCount > 0, true);
}

TEST(InputRouting, ScreensRefuseOneAnotherAndTheCityPanels) {
    // The three flags tell whether each screen may open over what Open has set up.
    struct Case {
        const char* Name;
        std::function<void(FControllerWorld&)> Open;
        bool bAtlas, bResearch, bTreasury;
    };
    for (const Case& Each : std::vector<Case>{
             {"nothing", [](FControllerWorld&) {}, true, true, true},
             {"inspected city", [](FControllerWorld& P) { P.Shell->bInspectedCity = true; }, false, false,
              false},
             {"dashboard", [](FControllerWorld& P) { P.Shell->bCityDashboardOpen = true; }, false, false,
              false},
             {"card", [](FControllerWorld& P) { P.Controller->bIntroductionCardOpen = true; }, false, false,
              false},
             {"diplomacy", [](FControllerWorld& P) { P.Controller->bDiplomacyOpen = true; }, true, false,
              false},
         }) {
        FControllerWorld Play;
        Each.Open(Play);
        // The three toggles run one after another in the same world. The flags are cleared by hand
        // in between, because an open Atlas or research screen would itself refuse the next one.
        Play.Controller->ToggleAtlas();
        EXPECT_EQ(Play.Controller->bAtlasOpen, Each.bAtlas) << Each.Name;
        // Clearing the flag directly also avoids the cue and the shell calls that a second toggle
        // would bring.
        Play.Controller->bAtlasOpen = false;
        Play.Controller->ToggleResearchScreen();
        EXPECT_EQ(Play.Controller->bResearchScreenOpen, Each.bResearch) << Each.Name;
        Play.Controller->bResearchScreenOpen = false;
        Play.Controller->ToggleTreasury();
        EXPECT_EQ(Play.Controller->bTreasuryOpen, Each.bTreasury) << Each.Name;
        // Refused toggles play no cue.
        if (!Each.bAtlas && !Each.bResearch && !Each.bTreasury) {
            // Reached when all three are refused. The diplomacy row is left out, as the Atlas may
            // open over it and then plays its cue.
            EXPECT_TRUE(Play.Cues.empty()) << Each.Name;
        }
    }
    // Diplomacy waits until the peoples have met, which they have not at the start.
    FControllerWorld Strangers;
    // A precondition: if the council could open at the start, the refusal below would not be
    // tested.
    ASSERT_FALSE(Strangers.Controller->GetCampaignSession()->CanOpenDiplomacy());
    FTavroCampaignSession& Notices = *Strangers.Controller->GetCampaignSession();
    const std::int32_t NoticesBefore = Notices.GetNoticeCount();
    Strangers.Controller->ToggleDiplomacy();
    EXPECT_FALSE(Strangers.Controller->bDiplomacyOpen);
    // It says why, once, however often the player asks.
    Strangers.Controller->ToggleDiplomacy();
    // Two refused attempts, one new notice. The second attempt must recognise that the explanation
    // has already been given.
    ASSERT_EQ(Notices.GetNoticeCount(), NoticesBefore + 1);
    // Notices are counted from zero, so the old count is the index of the new one: with 4 notices
    // before, the new text is number 4.
    EXPECT_EQ(Notices.GetNoticeText(NoticesBefore),
              "DIPLOMACY\nNo people met yet: the council opens at first contact.");
    EXPECT_EQ(std::count(Strangers.Cues.begin(), Strangers.Cues.end(), "ui_open"), 0);
    // The panels flip and say their new state.
    FControllerWorld Play;
    // The return value is the new state, so calling twice gives true and then false.
    EXPECT_TRUE(Play.Controller->ToggleLeftPanel());
    EXPECT_FALSE(Play.Controller->ToggleLeftPanel());
    EXPECT_TRUE(Play.Controller->ToggleRightPanel());
    EXPECT_TRUE(Play.Cues.empty());
}

TEST(InputRouting, ClosingDiplomacySpendsItsNoticesAndThenAWaitingArtMayShow) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    // Opened by a war declaration, as the refresh does it.
    Controller.bDiplomacyOpen = true;
    // A press and a drag are under way while the council is open. Closing it must end both, or the
    // map would go on dragging afterwards.
    Controller.bSelectPressed = Controller.bDragging = true;
    Play.Log.clear();
    Controller.ToggleDiplomacy();
    EXPECT_FALSE(Controller.bDiplomacyOpen);
    EXPECT_FALSE(Controller.bSelectPressed || Controller.bDragging);
    EXPECT_EQ(Play.Cues, (std::vector<std::string>{"ui_close"}));
    // The whole journal is compared, so the order counts: the notices are cleared, the shell is
    // told about diplomacy, and the mastered art gets its turn last, when the council no longer
    // covers it.
    EXPECT_EQ(Play.Log, (Journal{"shell diplomacy notices cleared", "shell diplomacy", "mastered art"}));
}

TEST(InputRouting, MoveOrderConfirmsTheTargetCursorOrBeginsAMove) {
    FControllerWorld Play;
    // Confirming needs both an active cursor and a targeting mode. The hex is an arbitrary one
    // that can be recognised in the log.
    Play.Controller->TargetCursorActive = true;
    Play.Controller->TargetCursorHex = {3, -2};
    // Attack is chosen on purpose: the move key confirms whatever mode is running and does not
    // switch to a move.
    Play.Controller->TargetingMode = ETavroTargetingMode::Attack;
    Play.Input.tap(Key::Enter);
    Play.Frame();
    EXPECT_TRUE(Logged(Play.Log, "click 3,-2"));
    EXPECT_FALSE(Logged(Play.Log, "move targeting"));
    // A confirmed target also ends the cursor, so a second Enter would not click the same hex
    // again.
    EXPECT_FALSE(Play.Controller->TargetCursorActive);

    // The cursor without a targeting mode only begins a move.
    Play.Log.clear();
    // The cursor was switched off by the confirmation above, so it is set again, this time without
    // a mode.
    Play.Controller->TargetCursorActive = true;
    Play.Controller->TargetingMode = ETavroTargetingMode::None;
    Play.Input.tap(Key::M);
    Play.Frame();
    EXPECT_TRUE(Logged(Play.Log, "move targeting"));
    EXPECT_FALSE(Logged(Play.Log, "click 3,-2"));
}

TEST(InputRouting, AShellPanelDropsThePressesAndTheHover) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    // All three pointer states are set at once, together with an open Atlas and a visible hover,
    // so a single call has to clear everything.
    Controller.bSelectPressed = Controller.bDragPressed = Controller.bDragging = true;
    Controller.bAtlasOpen = true;
    Controller.bHoverInfoShown = true;
    Controller.HoverHintText = "(1, 2) · Grassland";
    Play.Log.clear();
    Controller.OnShellPanelOpened();
    EXPECT_FALSE(Controller.bSelectPressed || Controller.bDragPressed || Controller.bDragging);
    EXPECT_FALSE(Controller.bAtlasOpen);
    EXPECT_FALSE(Controller.bHoverInfoShown);
    EXPECT_EQ(Controller.HoverHintText, "");
    // The map is told as well. Resetting the controller's own hover text would leave the highlight
    // on the map.
    EXPECT_TRUE(Logged(Play.Log, "map banners unhovered"));
    EXPECT_TRUE(Logged(Play.Log, "map hover 0"));
    Controller.OnShellPanelClosed();
    // One cue for opening and one for closing: the Atlas that is dropped on the way adds no
    // closing cue of its own.
    EXPECT_EQ(Play.Cues, (std::vector<std::string>{"ui_open", "ui_close"}));
}

TEST(InputRouting, WithoutAShellTheTogglesStillFlip) {
    // Passing false builds the world without a shell, so each path below has to cope with a null
    // shell.
    FControllerWorld Play(false);
    ASSERT_EQ(Play.Shell, nullptr);
    Play.Controller->ToggleAtlas();
    EXPECT_TRUE(Play.Controller->bAtlasOpen);
    EXPECT_TRUE(Play.Controller->IsMapInputBlocked());
    Play.Controller->ToggleAtlas();
    Play.Controller->ToggleTreasury();
    EXPECT_TRUE(Play.Controller->bTreasuryOpen);
    // Cancel normally looks at the shell's menus first; here it must get past them and still find
    // the treasury.
    EXPECT_TRUE(Play.Controller->CancelContext());
    EXPECT_FALSE(Play.Controller->bTreasuryOpen);
    EXPECT_EQ(Play.Cues, (std::vector<std::string>{"ui_book_open", "ui_close", "ui_coins", "ui_close"}));
}

TEST(InputRouting, KeyboardFocusFollowsWhatIsOpen) {
    // Focus is optional so that it can be compared directly with the shell's own record, which is
    // empty until a focus is set.
    struct Case {
        const char* Name;
        std::function<void(FControllerWorld&)> Open;
        std::optional<ETavroShellFocus> Focus;
    };
    for (const Case& Each : std::vector<Case>{
             {"save page",
              [](FControllerWorld& P) {
                  // The save page takes the focus just when it has a widget for it; the next entry
                  // drops that flag and falls back to the shell.
                  P.Shell->bMenuVisible = true, P.Shell->Page = 6, P.Shell->bSavePageFocusWidget = true;
              },
              ETavroShellFocus::SavePage},
             {"save page without its widget",
              [](FControllerWorld& P) { P.Shell->bMenuVisible = true, P.Shell->Page = 6; },
              ETavroShellFocus::Shell},
             {"inspected city", [](FControllerWorld& P) { P.Shell->bInspectedCity = true; },
              ETavroShellFocus::CityDecisions},
             {"modal over the city",
              [](FControllerWorld& P) {
                  // The modal panel wins over the inspected city, although the city alone would
                  // take the focus for its decisions.
                  P.Shell->bInspectedCity = true, P.Shell->bStudioIntroShowing = true;
              },
              ETavroShellFocus::Shell},
             {"atlas", [](FControllerWorld& P) { P.Controller->bAtlasOpen = true; },
              ETavroShellFocus::AtlasWorkspace},
             {"treasury", [](FControllerWorld& P) { P.Controller->bTreasuryOpen = true; },
              ETavroShellFocus::Shell},
         }) {
        FControllerWorld Play;
        Each.Open(Play);
        // Forgets any focus set so far, so that the value read below must come from this one
        // update.
        Play.Shell->Focus.reset();
        Play.Controller->UpdateInputMode();
        EXPECT_EQ(Play.Shell->Focus, Each.Focus) << Each.Name;
        // The input mode is the same for every case; what is open changes the focus and nothing
        // here.
        EXPECT_EQ(Play.World.inputMode(),
                  (platform::InputModeSetting{platform::InputMode::GameAndUi,
                                              platform::PointerConfinement::Never, false}));
    }
    FControllerWorld Play;
    // The count is compared with its earlier value, since building the world may already have
    // focused the map. With nothing open, one update must add exactly one.
    const int Before = Play.Viewport->MapFocusCount;
    Play.Controller->UpdateInputMode();
    EXPECT_EQ(Play.Viewport->MapFocusCount, Before + 1);
}

TEST(InputRouting, EscapeClosesTheAtlasOverResearchBeforeTheResearchScreen) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    Controller.ToggleResearchScreen();
    Controller.ToggleAtlas();
    // Both have to be open at once, otherwise the two cancels below would not show which one goes
    // first.
    ASSERT_TRUE(Controller.bAtlasOpen && Controller.bResearchScreenOpen);

    EXPECT_TRUE(Controller.CancelContext());
    EXPECT_FALSE(Controller.bAtlasOpen);
    EXPECT_TRUE(Controller.bResearchScreenOpen);
    EXPECT_TRUE(Controller.CancelContext());
    EXPECT_FALSE(Controller.bResearchScreenOpen);
    // After two cancels nothing holds the map any more, so neither of them left a flag behind.
    EXPECT_FALSE(Controller.IsMapInputBlocked());
}

TEST(InputRouting, TabWithoutAnAtlasWorkspaceLeavesTheMapFree) {
    for (const bool bWorkspace : {false, true}) {
        FControllerWorld Play;
        Play.Controller->bCampaignStarted = true;
        // Without a workspace the shell has nothing to show for the Atlas. The flag must then stay
        // down, or the map would be blocked behind an invisible screen.
        Play.Shell->bAtlasWorkspace = bWorkspace;
        Play.Input.tap(Key::Tab);
        Play.Frame();
        EXPECT_EQ(Play.Controller->bAtlasOpen, bWorkspace);
        EXPECT_EQ(Play.Controller->IsMapInputBlocked(), bWorkspace);

        const platform::Vector3 Before = Play.Pawn->worldPosition();
        Play.Input.keyDown(Key::D);
        Play.Frame();
        Play.Frame();
        Play.Input.keyUp(Key::D);
        // Panning is the practical proof of the flags above: D moves the pawn just when the Atlas
        // did not open.
        EXPECT_EQ(Play.Pawn->worldPosition() != Before, !bWorkspace) << bWorkspace;
    }
}

} // namespace
} // namespace tavro::saga::testing

namespace tavro::saga::testing {
namespace {

// A controller that notes every order it is asked for, and does none of them.
class FOrderController : public FRecordingController {
public:
    // Orders refers to the same journal that the base class writes to, so the noted orders and the
    // recorded lines form one sequence. The journal has to outlive the controller.
    FOrderController(FTavroControllerServices Services, Journal& Log)
        : FRecordingController(std::move(Services), Log), Orders(Log) {}

    // None of these overrides calls its base method, so an order leaves its line and changes no
    // state that a later check would read.
    void OnEndTurn() override { Orders.push_back("end turn"); }
    void FoundSettlement() override { Orders.push_back("found"); }
    void CycleSettlementDecisions() override { Orders.push_back("city"); }
    void RestUnit() override { Orders.push_back("rest"); }
    void FortifyUnit() override { Orders.push_back("fortify"); }
    void ToggleAutoExplore() override { Orders.push_back("explore"); }
    void SelectNextUnit() override { Orders.push_back("next unit"); }
    void SelectPreviousUnit() override { Orders.push_back("previous unit"); }
    void SkipSelectedUnit() override { Orders.push_back("skip"); }
    void LinkUnitsOnSelectedTile() override { Orders.push_back("link"); }

private:
    Journal& Orders;
};

using FOrderWorld = TControllerWorld<FOrderController>;

// Presses or releases the left-hand key of each modifier in the chord. It takes a modifier set,
// because the key table stores chords that way and not as separate keys.
void HoldModifiers(FOrderWorld& Play, platform::Modifiers Held, bool bDown) {
    const std::pair<bool, Key> Keys[] = {{Held.hasCtrl(), Key::LeftCtrl},
                                         {Held.hasShift(), Key::LeftShift},
                                         {Held.hasCmd(), Key::LeftCmd},
                                         {Held.hasAlt(), Key::LeftAlt}};
    for (const auto& [bHeld, Modifier] : Keys) {
        if (bHeld) {
            bDown ? Play.Input.keyDown(Modifier) : Play.Input.keyUp(Modifier);
        }
    }
}

// What the orders did, read from the log and the controller: one line for each handler that answered.
Journal OrdersRun(const FOrderWorld& Play, ETavroMapMode ModeBefore) {
    // Built once and used as a filter. Lines outside the list, such as hover updates, are passed
    // over, so they cannot be mistaken for a second handler.
    static const std::vector<std::string> OrderLines = {"end turn",
                                                        "found",
                                                        "city",
                                                        "rest",
                                                        "fortify",
                                                        "explore",
                                                        "next unit",
                                                        "previous unit",
                                                        "skip",
                                                        "link",
                                                        "move targeting",
                                                        "attack targeting",
                                                        "assault planning",
                                                        "cursor 0,-1",
                                                        "cursor 0,1",
                                                        "cursor -1,0",
                                                        "cursor 1,0",
                                                        "shell page 6",
                                                        "shell toggle atlas"};
    Journal Ran;
    for (const std::string& Line : Play.Log) {
        if (std::find(OrderLines.begin(), OrderLines.end(), Line) != OrderLines.end()) {
            Ran.push_back(Line);
        }
    }
    const ATavroPlayerController& Controller = *Play.Controller;
    // The orders from here on write no line of their own and are recognised by the state they
    // leave behind. That is why the caller has to put these states in a known position first.
    if (Controller.bAtlasOpen) {
        Ran.push_back("atlas");
    }
    // Just a change is noticed, so the caller must start from a mode other than the one the key
    // selects.
    if (Controller.GetMapMode() != static_cast<std::uint8_t>(ModeBefore)) {
        Ran.push_back("map mode " + std::to_string(Controller.GetMapMode()));
    }
    if (Controller.bLeftPanelShown) {
        Ran.push_back("left panel");
    }
    if (Controller.bRightPanelShown) {
        Ran.push_back("right panel");
    }
    // An empty selection is read as a cancel, which makes a selected party a condition for calling
    // this.
    if (Controller.SelectedParty == 0) {
        Ran.push_back("cancel");
    }
    // Select and drag share one line, since each of them does no more than mark a button as held
    // at this point.
    if (Controller.bSelectPressed || Controller.bDragPressed) {
        Ran.push_back("pointer pressed");
    }
    return Ran;
}

// Every row of the campaign and map scopes: on the free map its key reaches exactly its own order.
TEST(InputRouting, EveryOrderRowRunsItsOneHandler) {
    const std::vector<std::pair<ETavroKeyAction, std::string>> Expected = {
        {ETavroKeyAction::PlanAssault, "assault planning"},
        {ETavroKeyAction::SaveCampaign, "shell page 6"},
        {ETavroKeyAction::SelectHex, "pointer pressed"},
        {ETavroKeyAction::DragMap, "pointer pressed"},
        {ETavroKeyAction::EndTurn, "end turn"},
        {ETavroKeyAction::ToggleAtlas, "atlas"},
        {ETavroKeyAction::MoveOrder, "move targeting"},
        {ETavroKeyAction::CancelContext, "cancel"},
        {ETavroKeyAction::FoundSettlement, "found"},
        {ETavroKeyAction::SettlementDecisions, "city"},
        {ETavroKeyAction::MapModeNormal, "map mode 0"},
        {ETavroKeyAction::MapModeFreshwater, "map mode 1"},
        {ETavroKeyAction::MapModeTemperature, "map mode 2"},
        {ETavroKeyAction::MapModeRainfall, "map mode 3"},
        {ETavroKeyAction::Attack, "attack targeting"},
        {ETavroKeyAction::RestUnit, "rest"},
        {ETavroKeyAction::FortifyUnit, "fortify"},
        {ETavroKeyAction::AutoExplore, "explore"},
        {ETavroKeyAction::NextUnit, "next unit"},
        {ETavroKeyAction::PreviousUnit, "previous unit"},
        {ETavroKeyAction::ToggleLeftPanel, "left panel"},
        {ETavroKeyAction::ToggleRightPanel, "right panel"},
        {ETavroKeyAction::SkipUnit, "skip"},
        {ETavroKeyAction::LinkUnits, "link"},
        {ETavroKeyAction::CursorUp, "cursor 0,-1"},
        {ETavroKeyAction::CursorDown, "cursor 0,1"},
        {ETavroKeyAction::CursorLeft, "cursor -1,0"},
        {ETavroKeyAction::CursorRight, "cursor 1,0"},
    };
    // Counts the rows that were really tested, so a loop that skipped them cannot pass quietly.
    int Walked = 0;
    for (const FTavroKeyBinding& Row : TavroKeyBindings()) {
        const FTavroOrderRoute* Route = FindOrderRoute(Row.Action);
        // Keys without an order route belong to other handlers and are not part of this walk.
        if (Route == nullptr) {
            continue;
        }
        ++Walked;
        // Adds the row's hint to each failure message inside this round, as the assertions
        // themselves do not name the key.
        SCOPED_TRACE(std::string(Row.Hint));
        FOrderWorld Play;
        ATavroPlayerController& Controller = *Play.Controller;
        Controller.bCampaignStarted = true;
        // Tab opens the Atlas just when the shell has a workspace for it.
        Play.Shell->bAtlasWorkspace = true;
        // A party the campaign has, so that a refresh keeps it selected; only the cancel drops it.
        Controller.SelectedParty = Controller.GetCampaignSession()->GetFirstSettlerPartyId();
        ASSERT_NE(Controller.SelectedParty, 0u);
        // Both panels start hidden, so that a toggle shows up as a visible panel and an untouched
        // one adds nothing.
        Controller.bLeftPanelShown = Controller.bRightPanelShown = false;
        // The key for the normal map would change nothing from the normal map. It therefore starts
        // from Freshwater and goes from 1 to 0, which is reported as "map mode 0".
        const ETavroMapMode ModeBefore =
            Row.Action == ETavroKeyAction::MapModeNormal ? ETavroMapMode::Freshwater : ETavroMapMode::Normal;
        Controller.MapMode = ModeBefore;
        // Gives the pointer a place on the map before the mouse rows press a button there.
        Play.Input.mouseMove(640, 360);
        Play.Log.clear();
        HoldModifiers(Play, Row.Chord.modifiers, true);
        // Mouse buttons go in through a call of their own, though the table keeps them as keys
        // like the rest.
        if (platform::isMouseButton(Row.Chord.key)) {
            Play.Input.buttonDown(Row.Chord.key);
        } else {
            Play.Input.keyDown(Row.Chord.key);
        }
        Play.Frame();
        const auto Found = std::find_if(Expected.begin(), Expected.end(),
                                        [&](const auto& Entry) { return Entry.first == Row.Action; });
        // An order without an expected line stops the test here, before the missing entry is read.
        ASSERT_NE(Found, Expected.end());
        // Compared with a journal of exactly one line, so a key that reaches its handler and a
        // second one fails just like a key that reaches none.
        EXPECT_EQ(OrdersRun(Play, ModeBefore), Journal{Found->second});
    }
    // The list holds 28 orders. MoveOrder has one extra row and SaveCampaign two, so 28 + 3 = 31
    // rows must have been walked.
    EXPECT_EQ(Walked, static_cast<int>(Expected.size()) + 3) << "three orders have a second key";
}

// A held key acts again only where its row says so: the turn key, J and Y once, the arrows on every repeat.
TEST(InputRouting, HeldKeysFollowTheRepeatColumn) {
    FOrderWorld Play;
    Play.Controller->TargetingMode = ETavroTargetingMode::Move;
    // Y is no order; it goes to the shell as a shortcut, so the repeat rule is tested on that path
    // too.
    for (const Key Held : {Key::Space, Key::J, Key::Y, Key::Up}) {
        // One press and two repeats make three events for each key. A key that acts once logs 1
        // line, a repeating one logs 3.
        Play.Input.keyDown(Held);
        Play.Input.keyRepeat(Held);
        Play.Input.keyRepeat(Held);
        Play.Frame();
        // The key is released and a frame run before the next one goes down, so the four keys are
        // not held together.
        Play.Input.keyUp(Held);
        Play.Frame();
    }
    EXPECT_EQ(std::count(Play.Log.begin(), Play.Log.end(), "end turn"), 1);
    EXPECT_EQ(std::count(Play.Log.begin(), Play.Log.end(), "skip"), 1);
    EXPECT_EQ(std::count(Play.Log.begin(), Play.Log.end(), "shell shortcut Y"), 1);
    EXPECT_EQ(std::count(Play.Log.begin(), Play.Log.end(), "cursor 0,-1"), 3);
}

} // namespace
} // namespace tavro::saga::testing
