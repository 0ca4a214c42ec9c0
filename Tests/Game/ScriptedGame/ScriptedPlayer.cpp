/*
 * Plays a whole campaign through the window's input, as a list of named intents run one after
 * another. The game loop's hooks drive it: beforeEvents posts queued input, afterTick runs the
 * current intent's step once that input is out, its wait is over and no picture is owed, afterDraw
 * takes pictures and times turns, and afterFrame records the frame. A step does a little and
 * returns: Continue to be called again, Done to move on, Failed to end the run. phase_ and tries_
 * keep an intent's place between calls and start at zero for the next one. The play intents share
 * playTurnsUntil to end turns and clearPrompts to close whatever stands over the map. What the run
 * finds goes into record_, which the caller reads once the loop has ended.
 */
#include "ScriptedPlayer.h"

#include "PictureChecks.h"
#include "ScriptedPace.h"

#include "Platform/Backends/Screenshot.h"
#include "Platform/Backends/WindowPicture.h"
#include "Platform/Base/FileSystem.h"
#include "Platform/UI/DrawList.h"
#include "Platform/UI/EditableText.h"
#include "Platform/UI/WidgetHost.h"
#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Menus/TavroSaveListTexts.h"
#include "TavroSaga/Realm/TavroTopBarTexts.h"
#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"
#include "World/WorldMap.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>

namespace tavro::game::scripted {
namespace {

using platform::Key;
using saga::ETavroShellPage;
namespace fs = std::filesystem;

// Every frame advances the game by this much: the run is the same on any machine.
constexpr double kFrameSeconds = 1.0 / 30.0;
// Turns a campaign of the default rules lasts before its result.
constexpr std::uint64_t kMostTurns = 400;
// Ends in a row that left the turn where it was before the run gives up.
constexpr int kMostStalledEnds = 8;
// Typed into the save page once the proposed name is erased. The file itself is later found by its
// "campaign-" prefix, not by this name.
constexpr const char* kSaveName = "Scripted campaign";
// The auto-repeats of the held turn key.
constexpr int kSpaceRepeats = 3;

// The letters of the city decisions screen that queue a project, tried in this order.
constexpr Key kProjectKeys[] = {Key::W, Key::S, Key::A, Key::G, Key::B, Key::F};
// The letter that queues a Warband, which any town may train again and again.
constexpr Key kIdleTownKey = Key::W;

const presentation_v9::PresentationSnapshot& snapshotOf(const saga::FTavroCampaignSession& session) {
    return session.GetPresentation();
}

// A file that cannot be opened gives no bytes rather than an error, and saveNamedCampaign takes an
// empty result as no save found.
std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// The order of the table matters, since intents build on what earlier ones left behind: a party to
// move, a town to inspect, a save to continue from. A new entry has to leave the game in the state
// the next one expects.
ScriptedPlayer::ScriptedPlayer(GameLoop& game, ScriptedRunOptions options)
    : game_(game), options_(std::move(options)) {
    // Each entry holds the name used in the log and in failures, the step, and the most frames the
    // intent may take, its waits included. At 30 frames to the second of game time, 900 is half a
    // minute.
    script_ = {
        {"meet the studio intro", &ScriptedPlayer::meetStudioIntro, 900},
        {"open the campaign setup from the title menu", &ScriptedPlayer::openCampaignSetup, 600},
        {"choose a civilization and the rules, then begin", &ScriptedPlayer::setUpCampaign, 900},
        {"look over the map, zoom and pan", &ScriptedPlayer::lookOverTheMap, 600},
        {"found at the first good site", &ScriptedPlayer::foundFirstTown, 900},
        {"set the town's production", &ScriptedPlayer::setProduction, 600},
        {"plan research", &ScriptedPlayer::planResearch, 600},
        {"play until the town sends out settlers", &ScriptedPlayer::playUntilSettlers, 12000},
        {"move the new settler party", &ScriptedPlayer::moveSettlerParty, 900},
        {"play two turns", &ScriptedPlayer::playTwoTurnsMore, 3000},
        {"found a second town where the party stands", &ScriptedPlayer::foundSecondTown, 900},
        {"play ten turns", &ScriptedPlayer::playTenTurns, 6000},
        {"send the units exploring", &ScriptedPlayer::sendUnitsExploring, 900},
        {"queue a supply caravan once Weaving is mastered", &ScriptedPlayer::queueSupplyCaravan, 30000},
        {"play until the rival is met", &ScriptedPlayer::playUntilRivalMet, 3000},
        {"send an envoy", &ScriptedPlayer::talkToRival, 900},
        {"declare war", &ScriptedPlayer::declareWar, 900},
        {"attack the nearest enemy unit", &ScriptedPlayer::attackNearestEnemy, 3000},
        {"a coordinated assault with the planner", &ScriptedPlayer::assaultNearestEnemy, 3000},
        {"offer peace", &ScriptedPlayer::offerPeace, 900},
        {"hear the rival's answer to the peace", &ScriptedPlayer::hearAnswerToPeace, 3000},
        {"give the supply caravan a route", &ScriptedPlayer::routeSupplyCaravan, 30000},
        {"play on to the turn of the save", &ScriptedPlayer::playUntilSaveTurn, 30000},
        {"S on the game menu opens the save page once", &ScriptedPlayer::openSavePageFromGameMenu, 900},
        {"a tooltip leaves with the page Escape closes", &ScriptedPlayer::closeTooltipWithItsPage, 900},
        {"save the campaign under a name", &ScriptedPlayer::saveNamedCampaign, 900},
        {"quit to the title menu", &ScriptedPlayer::quitToTitle, 900},
        {"continue from the title menu", &ScriptedPlayer::continueFromTitle, 6000},
        {"play on to the match result", &ScriptedPlayer::playToMatchResult, 90000},
        {"leave the result screen for the title menu", &ScriptedPlayer::leaveResultScreen, 600},
    };
}

// The hooks hold this object's address, so the player must outlive the loop's run.
GameLoopHooks ScriptedPlayer::hooks() {
    GameLoopHooks hooks;
    hooks.fixedFrameSeconds = kFrameSeconds;
    hooks.beforeEvents = [this](long frame) { beforeEvents(frame); };
    hooks.afterTick = [this](long frame) { afterTick(frame); };
    hooks.afterDraw = [this](long frame) { afterDraw(frame); };
    hooks.afterFrame = [this](long frame) { afterFrame(frame); };
    // Pictures are taken and ended turns are timed in afterDraw, so a frame that owes either one
    // asks to be drawn.
    hooks.wantsDraw = [this] {
        return !pendingPicture_.empty() || loadPictureArmed_ || endTurnPressedAt_.has_value();
    };
    return hooks;
}

// ---- The frame's hooks.

void ScriptedPlayer::beforeEvents(long frame) {
    frame_ = frame;
    frameStartedAt_ = std::chrono::steady_clock::now();
    // playTurnsUntil queued the key in an earlier tick, but it is only posted below. Starting the
    // clock here leaves the idle time between the two out of the turn's measure.
    if (endTurnKeyQueued_) {
        endTurnPressedAt_ = frameStartedAt_;
        endTurnKeyQueued_ = false;
    }
    // Read before the tick, so that the frame in which a load ends still counts as a load.
    // afterFrame asks again for the one in which a load begins.
    loadUnderWay_ = controller() != nullptr && controller()->HasPendingLoad();
    if (!input_.postNext(game_.window().sdlWindowId())) {
        fail("SDL refused a posted event");
    }
}

void ScriptedPlayer::afterTick(long) {
    if (finished()) {
        return;
    }
    // A step must see the effect of what the last one did, so none runs while input is still
    // queued, the frames of a wait are not over, or a picture waits for its draw. Without the last
    // test a step could change the screen before it was pictured.
    if (!input_.idle() || frame_ < resumeFrame_ || !pendingPicture_.empty()) {
        return;
    }
    const Intent& intent = script_[next_];
    // Counted from the frame the intent began. An intent of 600 frames that began at frame 1000
    // fails at the first step due after frame 1600, whichever phase it is in.
    if (frame_ - intentStart_ > intent.mostFrames) {
        fail("stuck after " + std::to_string(intent.mostFrames) + " frames (phase " + std::to_string(phase_) +
             ")");
        return;
    }
    const IntentStep step = (this->*intent.step)();
    if (step == IntentStep::Done) {
        std::fprintf(stderr, "Scripted game: done '%s' at frame %ld, turn %llu.\n", intent.name.c_str(),
                     frame_, static_cast<unsigned long long>(session() ? session()->GetTurn() : 0));
        record_.intentsDone.push_back(intent.name);
        // Every intent starts with phase 0 and no tries. Other fields an intent keeps, such as the
        // party to move or the turn to reach, it has to set itself in its first phase.
        ++next_;
        intentStart_ = frame_;
        phase_ = 0;
        tries_ = 0;
    }
    // Asked a second time because the step just run may have been the script's last, or may have
    // failed. The close request ends the loop, and with it the run.
    if (finished()) {
        record_.secondsPlayed = secondsPlayed();
        game_.window().postCloseRequest();
    }
}

void ScriptedPlayer::afterDraw(long) {
    // The turn's time runs from the start of the frame that posted the key to the end of the first
    // draw with another turn number, so it covers both the rules' work and the drawing. If the
    // turn never changes, playTurnsUntil drops the clock and nothing is recorded.
    if (endTurnPressedAt_ && session() != nullptr && session()->GetTurn() != turnBeforeEnd_) {
        record_.endTurnMilliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *endTurnPressedAt_)
                .count());
        endTurnPressedAt_.reset();
        endTurnPending_ = false;
    }
    // The load may end in the tick after its key's release: its bar is taken in the frame it first shows.
    if (loadPictureArmed_ && controller() != nullptr && controller()->HasPendingLoad() &&
        shell() != nullptr && shell()->GetCurrentPage() == ETavroShellPage::LoadingCampaign) {
        // Disarmed at once so that the bar is pictured a single time. loadPictured_ tells
        // continueFromTitle that it need not note the picture as not reached.
        loadPictureArmed_ = false;
        loadPictured_ = true;
        // Taken directly rather than through pendingPicture_, which would also hold back the
        // intent's next step, and because the bar may be gone a frame later.
        takePicture("10-loading");
    }
    if (pendingPicture_.empty()) {
        return;
    }
    takePicture(pendingPicture_);
    pendingPicture_.clear();
    // The marker belongs to this picture alone. Left set, it would be looked for in the next one,
    // where the selection may stand elsewhere.
    pendingMarker_.reset();
}

// Reads the back buffer, so it has to run after the frame is drawn. A file that cannot be written
// is noted as a failure, yet the picture is still checked from memory and the run goes on.
void ScriptedPlayer::takePicture(const std::string& name) {
    const platform::Texture taken =
        platform::readBackBufferPicture(game_.window().width(), game_.window().height());
    const std::string path = (fs::path(options_.outputFolder) / (name + ".png")).string();
    platform::LocalFileSystem files;
    if (!platform::writeScreenshot(files, path, taken)) {
        record_.failures.push_back("the picture " + path + " could not be written");
    }
    checkPicture(name, taken);
}

void ScriptedPlayer::afterFrame(long) {
    // Each frame adds one entry here and one to frameDuringLoad. The two lists must stay the same
    // length, since the frame times are written out by reading both at the same index.
    record_.frameMilliseconds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStartedAt_)
            .count());
    // The first frame starts the game and its start-up campaign: a load too.
    const bool starting = frame_ == 0 || loadFramesLeft_ > 0;
    // Lowered after it was read above. A count of 3 set in a tick marks that frame and the next
    // two as load frames, and the fourth is an ordinary one.
    loadFramesLeft_ = std::max(loadFramesLeft_ - 1, 0);
    record_.frameDuringLoad.push_back(starting || loadUnderWay_ ||
                                      (controller() != nullptr && controller()->HasPendingLoad()));
}

// ---- Reading the game.

saga::ATavroPlayerController* ScriptedPlayer::controller() const {
    // Null when the world has no player controller or one of another kind. It is looked up anew on
    // every call, so no pointer is kept from frame to frame.
    return dynamic_cast<saga::ATavroPlayerController*>(game_.world().playerController());
}

saga::STavroGameShell* ScriptedPlayer::shell() const {
    // Null until the controller has its shell. meetStudioIntro waits for that, and the intents
    // after it use the shell and the controller without asking again, so it must stay the first
    // entry of the script.
    saga::ATavroPlayerController* owner = controller();
    return owner != nullptr ? dynamic_cast<saga::STavroGameShell*>(owner->Shell.get()) : nullptr;
}

saga::FTavroCampaignSession* ScriptedPlayer::session() const {
    saga::ATavroPlayerController* owner = controller();
    return owner != nullptr ? owner->GetCampaignSession() : nullptr;
}

std::uint64_t ScriptedPlayer::stateHash() const {
    // 0 stands for no session or no campaign state, not for a hash.
    const saga::FTavroCampaignSession* holder = session();
    return holder != nullptr && holder->GetCampaignState() != nullptr
               ? holder->GetCampaignState()->StateHash()
               : 0;
}

double ScriptedPlayer::secondsPlayed() const {
    // Game time at the end of the current frame, not time on the clock. Frames count from 0, so
    // frame 29 ends at 1.0 second. The audio windows are given in these seconds, which makes them
    // the same on a slow machine and a fast one.
    return static_cast<double>(frame_ + 1) * kFrameSeconds;
}

std::optional<platform::Vector2> ScriptedPlayer::screenPointOf(tavro::HexCoord hex) const {
    // A point comes back only when a click there would reach the map: the hex's centre must
    // project into the view, lie clear of the window's edges and have no interface over it.
    // Callers take none as "not clickable now" and try another hex or key.
    const saga::ATavroPlayerController* owner = controller();
    const std::optional<platform::CameraView> view = owner != nullptr ? owner->cameraView() : std::nullopt;
    if (!view) {
        return std::nullopt;
    }
    const saga::MapPlaneVector centre = saga::HexCentreOnPlane(hex);
    // The centre is projected at height 0, on the map's plane.
    std::optional<platform::Vector2> point = view->project({centre.x, centre.y, 0.0});
    if (!point || !isOpenMap(*point)) {
        return std::nullopt;
    }
    return point;
}

bool ScriptedPlayer::isOpenKnownLand(tavro::HexCoord hex) const {
    // Goes through the units, settlements and tiles of the snapshot in turn. A hex that is not on
    // the map matches no tile and gives false, so callers may pass any coordinates without
    // checking them first.
    const auto& snapshot = snapshotOf(*session());
    for (const auto& unit : snapshot.units) {
        if (unit.location == hex) {
            return false;
        }
    }
    for (const auto& settlement : snapshot.settlements) {
        if (settlement.location == hex) {
            return false;
        }
    }
    for (const auto& tile : snapshot.tiles) {
        if (tile.hex == hex) {
            return tile.terrainClass == tavro::kTerrainLand && session()->GetTileKnowledge(hex) >= 2;
        }
    }
    return false;
}

bool ScriptedPlayer::isOpenMap(platform::Vector2 point) const {
    // Clear of the window's edges, where the camera's edge scrolling would move the map under the click.
    constexpr double kMargin = 40.0;
    // In a window of 1280 x 720 this leaves x from 40 to 1240 and y from 40 to 680.
    if (point.x < kMargin || point.y < kMargin || point.x > game_.window().width() - kMargin ||
        point.y > game_.window().height() - kMargin) {
        return false;
    }
    // Hit tests take window pixels, whatever the interface's scale.
    return game_.interface().hitTest({static_cast<float>(point.x), static_cast<float>(point.y)}).empty();
}

std::optional<platform::Vector2> ScriptedPlayer::drawnTextAt(std::string_view text) const {
    // Paints the interface into a list of its own and searches the text shapes in it, so it finds
    // what the player would be shown rather than what a widget believes. The text must match in
    // full, and the first match in drawing order wins.
    platform::DrawList drawn;
    game_.interface().paint(drawn);
    for (const platform::DrawElement& element : drawn.elements()) {
        if (const auto* shape = std::get_if<platform::TextShape>(&element.shape);
            shape && shape->text == text) {
            // Inside the text's first letters, where its button takes the click.
            const float inset = shape->pixelSize() * 0.5f;
            // For text of 20 pixels the point lies 10 to the right of the shape's origin and 10
            // below it.
            return platform::Vector2{shape->origin.x + inset, shape->origin.y + inset};
        }
    }
    return std::nullopt;
}

std::vector<std::string> ScriptedPlayer::drawnTextsHolding(std::string_view piece) const {
    // Matches any part of a text and returns each matching text whole. An empty result is how
    // closeTooltipWithItsPage tells that a tooltip is gone.
    platform::DrawList drawn;
    game_.interface().paint(drawn);
    std::vector<std::string> texts;
    for (const platform::DrawElement& element : drawn.elements()) {
        if (const auto* shape = std::get_if<platform::TextShape>(&element.shape);
            shape && shape->text.find(piece) != std::string::npos) {
            texts.push_back(shape->text);
        }
    }
    return texts;
}

std::optional<std::pair<std::string, platform::Vector2>>
ScriptedPlayer::drawnTextStarting(std::string_view start) const {
    // Matches the beginning alone, for a row whose full text the caller does not know, and returns
    // that text along with a point to hover over or click. Only the first match is given.
    platform::DrawList drawn;
    game_.interface().paint(drawn);
    for (const platform::DrawElement& element : drawn.elements()) {
        if (const auto* shape = std::get_if<platform::TextShape>(&element.shape);
            shape && shape->text.starts_with(start)) {
            const float inset = shape->pixelSize() * 0.5f;
            return std::pair{shape->text,
                             platform::Vector2{shape->origin.x + inset, shape->origin.y + inset}};
        }
    }
    return std::nullopt;
}

std::uint8_t ScriptedPlayer::currentPriorityOf(tavro::EntityId city) const {
    // The priorities are 1 to 5; 0 when none is current.
    for (std::uint8_t focus = 1; focus <= 5; ++focus) {
        // A priority without an option counts as not current, so a town with no options at all
        // gives 0.
        const tavro::FocusOption* option = session()->FindCityResearchBenefit(city, focus);
        if (option != nullptr && option->current != 0) {
            return focus;
        }
    }
    return 0;
}

// ---- Acting.

bool ScriptedPlayer::reacted(const char* what) {
    // The result is true in every case, so that clearPrompts can return this call directly as
    // "something was dealt with".
    wait(kReactFrames);
    trace(what);
    return true;
}

// The phase changes at once, but afterTick does not call the step again until the frames have
// passed, so the new phase finds the screen settled.
IntentStep ScriptedPlayer::goOn(int phase, long frames) {
    phase_ = phase;
    wait(frames);
    return IntentStep::Continue;
}

IntentStep ScriptedPlayer::pressThen(platform::Key key, int phase, long frames) {
    // The key is only queued here and goes out in a later frame's beforeEvents. Its effect can
    // therefore be checked in the next phase at the earliest, never in the step that pressed it.
    input_.press(key);
    return goOn(phase, frames);
}

void ScriptedPlayer::clickOrNextUnit(tavro::HexCoord hex, int attempt) {
    // Odd attempts click the hex, even ones press the key that moves on to the next unit, and a
    // hex that cannot be clicked now gets the key in either case. Callers count before they call,
    // so attempt 1 clicks and attempt 2 presses the key. Alternating gets past a hex where the
    // click picks something else.
    if (const std::optional<platform::Vector2> point = screenPointOf(hex); point && attempt % 2 == 1) {
        input_.click(*point);
    } else {
        input_.press(Key::Period);
    }
    wait(kReactFrames);
}

IntentStep ScriptedPlayer::fail(const std::string& why) {
    // The hooks may fail outside any intent, when next_ is already past the last entry.
    const std::string name = next_ < script_.size() ? script_[next_].name : std::string("the run");
    const std::string status = controller() != nullptr ? controller()->StatusText : std::string();
    record_.failures.push_back("'" + name + "': " + why + " (status: " + status + ")");
    std::fprintf(stderr, "Scripted game failed at frame %ld: %s\n", frame_, record_.failures.back().c_str());
    // Ends the script but throws nothing: the rest of the current frame still runs. Callers in a
    // step return the result, while the hooks and clearPrompts ignore it.
    failed_ = true;
    // Set directly rather than through picture(), so the failing screen is asked for even in a run
    // that takes no other pictures.
    pendingPicture_ = "failure";
    record_.secondsPlayed = secondsPlayed();
    game_.window().postCloseRequest();
    return IntentStep::Failed;
}

void ScriptedPlayer::trace(const char* what) {
    // Only a change of what the player does is worth a line.
    if (what != lastTrace_) {
        std::fprintf(stderr, "Scripted game: frame %ld: %s\n", frame_, what);
        lastTrace_ = what;
    }
}

void ScriptedPlayer::picture(const std::string& name) {
    // Only names the picture. The draw of the same frame takes it, and afterTick runs no further
    // step until then, so a caller may move to its next phase straight away. With pictures
    // switched off nothing is pending and the script simply goes on.
    if (options_.takePictures) {
        pendingPicture_ = name;
    }
}

void ScriptedPlayer::noteAudio(const std::string& what, double start, double end, bool cue) {
    // The times are seconds of secondsPlayed(), and the end may lie ahead of the current frame.
    // Nothing is listened to here: the windows are compared with the captured sound after the run,
    // and only if a capture was named.
    record_.audioWindows.push_back({what, start, end, cue});
}

void ScriptedPlayer::checkPicture(const std::string& name, const platform::Texture& taken) {
    // Unlike fail(), a picture that does not hold is noted and the run continues, so one run can
    // report several of them.
    for (std::string& failure : checkScriptedPicture(name, taken, pendingMarker_)) {
        record_.failures.push_back("picture " + name + ": " + failure);
    }
}

// Deals with one screen or card at a time. True means the caller must return Continue and leave
// its own phase alone, since a key is queued, a picture is due or the run has failed. False means
// there is nothing here to close. It counts in the caller's tries_, so an intent that also counts
// there shares its limit with the prompts.
bool ScriptedPlayer::clearPrompts() {
    saga::ATavroPlayerController& owner = *controller();
    saga::STavroGameShell& host = *shell();
    // False although the map is covered: menus, the intro and a load belong to the intents
    // themselves. toGameMenu relies on this, as the menu it opens would otherwise be closed again
    // here.
    if (host.IsStudioIntroShowing() || host.IsMenuVisible() || owner.HasPendingLoad()) {
        return false;
    }
    if (host.IsUnitIntroductionShown()) {
        // Once in the run: the first card leads to the Atlas, and every later one is closed with
        // Escape.
        if (!atlasSeen_) {
            // The card's Atlas key opens the unit's entry; the picture waits for it to settle.
            input_.press(Key::T);
            atlasSeen_ = true;
            wait(kSettleFrames);
            trace("card atlas");
            return true;
        }
        input_.press(Key::Escape);
        return reacted("card close");
    }
    // Step 3 means that the Escape meant for the search box has been sent and its effect not yet
    // looked at. The test stands before the one for an open Atlas, which would simply be passed
    // over if the Atlas had closed.
    if (atlasSearchStep_ == 3 && !owner.IsAtlasOpen()) {
        // The Escape meant for the search box closed the whole Atlas.
        fail("Escape in the Atlas's search box closed the Atlas rather than leave the box");
        return true;
    }
    if (owner.IsAtlasOpen()) {
        // Its picture once, and then it closes; the intent's own steps stay where they were.
        if (!atlasPictured_) {
            atlasPictured_ = true;
            picture("08-atlas");
            trace("atlas picture");
            return true;
        }
        // True for as long as the search check has stages left, so the Atlas is not closed until
        // it is through.
        if (searchTheOpenAtlas()) {
            return true;
        }
        input_.press(Key::Escape);
        return reacted("atlas close");
    }
    if (host.IsMasteryCardOpen()) {
        input_.press(Key::Enter);
        return reacted("mastery");
    }
    if (owner.IsResearchScreenOpen()) {
        // At most twelve keys. The count rises inside the condition, so the first try reads 1 and
        // presses Enter, the second reads 2 and presses Right, and so on. After the twelfth the
        // screen is closed even if the choice is still due.
        if (owner.IsResearchChoiceDue() && tries_++ < 12) {
            // The selected art, else the next one along.
            input_.press(tries_ % 2 == 1 ? Key::Enter : Key::Right);
        } else {
            input_.press(Key::Escape);
        }
        return reacted("research");
    }
    if (owner.IsDiplomacyOpen() || owner.IsTreasuryOpen()) {
        input_.press(Key::Escape);
        return reacted("diplomacy/treasury");
    }
    if (host.HasInspectedCity()) {
        // An idle town of the player's with an empty queue is given the training key up to six
        // times. Once something is queued, or the tries are used up, Escape closes the screen, so
        // a town that takes no project cannot hold up the run.
        const tavro::EntityId city = host.GetInspectedCity();
        // An idle town trains a unit: a building it already has would wait in its queue for good.
        if (owner.IsIdleOwnSettlement(city) && owner.GetProductionQueue(city).empty() && tries_++ < 6) {
            input_.press(kIdleTownKey);
        } else {
            input_.press(Key::Escape);
        }
        return reacted("city");
    }
    if (host.IsCityDashboardOpen() || host.IsAssaultPlannerOpen()) {
        input_.press(Key::Escape);
        return reacted("dashboard/planner");
    }
    return false;
}

bool ScriptedPlayer::searchTheOpenAtlas() {
    // Each of these letters is also a key of the Atlas's page: typed into the box, none of them may reach it.
    static constexpr std::array<std::pair<Key, const char*>, 4> kLetters{
        {{Key::R, "r"}, {Key::I, "i"}, {Key::G, "g"}, {Key::S, "s"}}};
    // Checks that typing in the Atlas's search box stays in the box. It runs one stage per call,
    // with input in between, and its step counter never goes back, so the check is made once in a
    // run. True means the caller should wait for the next call, false that there is nothing left
    // to do.
    const auto workspace =
        std::dynamic_pointer_cast<saga::STavroAtlasWorkspace>(shell()->GetAtlasKeyboardFocusTarget());
    // The counter passes 3 after the last stage. An Atlas that gives no workspace as its focus
    // target is left unchecked.
    if (workspace == nullptr || atlasSearchStep_ > 3) {
        return false;
    }
    const saga::FTavroAtlasBrowser& browser = workspace->GetBrowser();
    const auto narrating = [&browser] {
        return browser.HasStartedNarration() || browser.IsOwnNarrationSpeaking();
    };
    // The counter moves on before the stage runs, so between calls it names the stage still to
    // come. After case 2 has sent Escape it reads 3, which is what clearPrompts looks for.
    switch (atlasSearchStep_++) {
    case 0:
        // The page's view and narration are noted before any letter is typed. Stage 2 compares
        // them again, as either would change if a letter reached the page.
        atlasViewBeforeSearch_ = static_cast<int>(browser.GetPageView());
        atlasNarratingBeforeSearch_ = narrating();
        input_.chord(Key::LeftCtrl, Key::F);
        return reacted("atlas search");
    case 1:
        if (!workspace->IsSearchBoxFocused()) {
            fail("Ctrl+F in the open Atlas did not focus its search box");
            return true;
        }
        // Typed in the order of the table, the letters spell "rigs", the text the next stage
        // expects in the box. A change to the table needs the same change there.
        for (const auto& [key, text] : kLetters) {
            input_.typeKey(key, text);
        }
        wait(kSettleFrames);
        return true;
    case 2:
        if (browser.GetSearchText() != "rigs") {
            fail("the letters typed after Ctrl+F did not go into the Atlas's search box, which holds '" +
                 browser.GetSearchText() + "'");
            return true;
        }
        // The search narrows the results and may leave no entry selected; the page's view and its reading
        // answer only the page's own keys.
        if (static_cast<int>(browser.GetPageView()) != atlasViewBeforeSearch_ ||
            narrating() != atlasNarratingBeforeSearch_) {
            fail("the letters typed into the Atlas's search box reached its page: its view went from " +
                 std::to_string(atlasViewBeforeSearch_) + " to " +
                 std::to_string(static_cast<int>(browser.GetPageView())) + ", its narration from " +
                 std::to_string(atlasNarratingBeforeSearch_) + " to " + std::to_string(narrating()));
            return true;
        }
        // The box is emptied again, so the Atlas stays as the run found it.
        for (std::size_t letter = 0; letter < kLetters.size(); ++letter) {
            input_.press(Key::Backspace);
        }
        input_.press(Key::Escape);
        return reacted("atlas search left");
    default:
        // The last stage: the box must have lost the focus and be empty, with the Atlas still
        // open. It returns true either way. The next call then finds no stage left, and
        // clearPrompts closes the Atlas.
        if (workspace->IsSearchBoxFocused() || !browser.GetSearchText().empty()) {
            fail("Escape in the Atlas's search box did not leave the box for the open Atlas");
        }
        return true;
    }
}

// Ends one turn after another, spread over many calls. The caller works out `holds` anew for each
// call. Done comes when it is true, when the turn has reached mostTurn, or when a match result is
// showing, so a caller that needs the condition itself must check it afterwards.
IntentStep ScriptedPlayer::playTurnsUntil(bool holds, std::uint64_t mostTurn) {
    saga::ATavroPlayerController& owner = *controller();
    saga::FTavroCampaignSession& holder = *session();
    // First of all the tests, so any intent that plays turns finishes at once when the match is
    // over, whatever turn it was waiting for.
    if (owner.IsMatchResultPending()) {
        return IntentStep::Done;
    }
    if (clearPrompts()) {
        return IntentStep::Continue;
    }
    if (owner.IsMatchConcluded()) {
        // The result waits for a mastery card or for the map's animations to catch up.
        trace("the match is decided");
        return IntentStep::Continue;
    }
    // No prompt is left, so the next one gets its full number of tries. An intent that plays
    // through this method cannot keep a count of its own in tries_.
    tries_ = 0;
    if (endTurnPending_) {
        // The key worked. afterDraw still needs the pending state to time the turn, and it clears
        // that state once the new turn is drawn. Going on here would start another end of turn
        // before the last was measured.
        if (holder.GetTurn() != turnBeforeEnd_) {
            // The next turn's first frame is yet to be drawn.
            return IntentStep::Continue;
        }
        // The key ends the turn at once or not at all: something still needs the player.
        endTurnPending_ = false;
        endTurnPressedAt_.reset();
        // Eight ends in a row may leave the turn where it was, and the ninth fails the run. The
        // count starts again as soon as a turn does end.
        if (++stalledEnds_ > kMostStalledEnds) {
            return fail("the turn does not end: " + owner.GetReminderText());
        }
        // The reminder chose a unit that crowds a tile: it goes exploring.
        if (const tavro::EntityId unit = owner.GetSelectedUnitId();
            unit != 0 && !owner.IsAutoExploring(unit)) {
            trace("a crowding unit goes exploring");
            input_.press(Key::E);
            wait(kReactFrames);
            return IntentStep::Continue;
        }
        trace("the turn did not end");
    }
    if (holder.GetTurn() != turnBeforeEnd_) {
        stalledEnds_ = 0;
    }
    // Once the held key is let go, its turn is the only one it ended.
    if (heldSpaceFrom_ && holder.GetTurn() != *heldSpaceFrom_) {
        // With Space held on turn 4, turn 5 passes the check and turn 6 means that a repeat of the
        // key ended a turn as well. The check is made once: the next ends of turn are single
        // presses.
        if (holder.GetTurn() > *heldSpaceFrom_ + 1) {
            return fail("a held Space ended " + std::to_string(holder.GetTurn() - *heldSpaceFrom_) +
                        " turns");
        }
        heldSpaceFrom_.reset();
        heldSpaceSeen_ = true;
    }
    // Tested after the prompts are cleared and the last end of turn is settled, so an intent that
    // gets Done here finds the map free of them.
    if (holds || holder.GetTurn() >= mostTurn) {
        return IntentStep::Done;
    }
    // Noted before the key is queued. Both this method and afterDraw compare against it to learn
    // whether the turn has ended.
    turnBeforeEnd_ = holder.GetTurn();
    if (!heldSpaceSeen_) {
        // The first end of turn is held, as a player leaning on it: its repeats must not end the turns after.
        input_.hold(Key::Space, kSpaceRepeats);
        heldSpaceFrom_ = holder.GetTurn();
    } else {
        input_.press(Key::Space);
    }
    // The key goes out at the start of the next frame: its clock starts there.
    endTurnPending_ = true;
    endTurnKeyQueued_ = true;
    wait(kReactFrames);
    return IntentStep::Continue;
}

// ---- The script's intents.

IntentStep ScriptedPlayer::meetStudioIntro() {
    saga::STavroGameShell* host = shell();
    // The shell may not be there in the first frames. Waiting is bounded by the intent's own
    // number of frames.
    if (host == nullptr) {
        return IntentStep::Continue;
    }
    switch (phase_) {
    case 0:
        if (!host->IsStudioIntroShowing()) {
            return fail("the studio intro did not show");
        }
        // The 45 frames, a second and a half of game time, let the intro get under way before its
        // picture.
        phase_ = 1;
        wait(45);
        picture("01-studio-intro");
        return IntentStep::Continue;
    case 1:
        // A key skips what is left of it.
        return pressThen(Key::Escape, 2, kReactFrames);
    default:
        return host->IsStudioIntroShowing() ? IntentStep::Continue : IntentStep::Done;
    }
}

IntentStep ScriptedPlayer::openCampaignSetup() {
    saga::STavroGameShell& host = *shell();
    switch (phase_) {
    case 0:
        // Any other page is waited out rather than failed, since the title may follow the intro
        // with some delay.
        if (!host.IsMenuVisible() || host.GetCurrentPage() != ETavroShellPage::TitleMenu) {
            return IntentStep::Continue;
        }
        titleShownAt_ = secondsPlayed();
        return goOn(1, kSettleFrames);
    case 1:
        picture("02-title");
        // 90 frames are three seconds of game time.
        phase_ = 2;
        // Long enough on the title menu for its music to be heard.
        wait(90);
        return IntentStep::Continue;
    case 2:
        // The window leaves out the first second, in which the music may still be starting. With
        // 12 and then 90 frames waited, about 3.4 seconds have passed, so some 2.4 seconds are
        // left to listen to.
        noteAudio("music on the title menu", titleShownAt_ + 1.0, secondsPlayed());
        return pressThen(Key::N, 3, kReactFrames);
    default:
        return host.GetCurrentPage() == ETavroShellPage::CampaignSetup ? IntentStep::Done
                                                                       : IntentStep::Continue;
    }
}

IntentStep ScriptedPlayer::setUpCampaign() {
    saga::STavroGameShell& host = *shell();
    saga::FTavroCampaignSession& holder = *session();
    switch (phase_) {
    case 0:
        // The Greeks; the authored map when the run asks for it.
        input_.press(Key::G);
        // World 2 needs a key of its own, while any other value keeps what the setup page offers.
        // The last phase checks that the campaign really began on the world asked for.
        if (options_.world == 2) {
            input_.press(Key::Q);
        }
        return goOn(1, kSettleFrames);
    case 1:
        picture("03-setup");
        return pressThen(Key::V, 2, kReactFrames);
    case 2:
        // The pages are checked one by one because Enter means different things on them: on the
        // wrong page the next Enter would begin the campaign too early or not at all.
        if (host.GetCurrentPage() != ETavroShellPage::MatchRules) {
            return fail("V did not show the rules page");
        }
        // The rules page's Enter goes back to the setup page, whose Enter begins.
        return pressThen(Key::Enter, 3, kReactFrames);
    case 3:
        if (host.GetCurrentPage() != ETavroShellPage::CampaignSetup) {
            return fail("Enter on the rules page did not go back to the setup");
        }
        input_.press(Key::Enter);
        // The key's frames build the new campaign and its map: they count as a load.
        loadFramesLeft_ = 3;
        return goOn(4, kReactFrames);
    default:
        // Building the campaign may take several frames, so an open menu or a campaign not yet
        // running is waited out.
        if (host.IsMenuVisible() || !holder.IsCampaignRunning()) {
            return IntentStep::Continue;
        }
        // The generated world of the setup page is the one of seed 909 and radius 14.
        if ((options_.world == 1 && holder.GetMapRadius() != 14) || holder.GetWorldKind() != options_.world ||
            holder.GetTurn() != 0) {
            return fail("the campaign began on world " + std::to_string(holder.GetWorldKind()) +
                        " at radius " + std::to_string(holder.GetMapRadius()) + ", turn " +
                        std::to_string(holder.GetTurn()));
        }
        return IntentStep::Done;
    }
}

IntentStep ScriptedPlayer::lookOverTheMap() {
    const platform::Vector2 middle{game_.window().width() * 0.5, game_.window().height() * 0.5};
    switch (phase_) {
    case 0:
        mapShownAt_ = secondsPlayed();
        return goOn(1, 30);
    case 1:
        // The settler party stands selected at the start: its marker must be on screen at its hex.
        pendingMarker_ = screenPointOf(session()->GetFirstSettlerPartyHex());
        // No point means that the hex is off the view, near an edge or under the interface, and
        // then the picture would have no marker to check.
        if (!pendingMarker_) {
            return fail("the settler party's hex is not on the open map");
        }
        picture("04-map");
        return goOn(2, 60);
    case 2:
        // 30 and 60 frames of waiting make three seconds on the map. Leaving out the first half
        // second gives about two and a half to listen to.
        noteAudio("ambience and music on the map", mapShownAt_ + 0.5, secondsPlayed());
        // In and out again with the wheel, and the view dragged there and back with the right button.
        input_.wheel(middle, 1.0);
        input_.wheel(middle, -1.0);
        // In a window of 1280 x 720 the drag goes from (640, 360) to (760, 420), and the next one
        // takes the same way back.
        input_.drag(middle, {middle.x + 120.0, middle.y + 60.0}, Key::MouseRight);
        input_.drag({middle.x + 120.0, middle.y + 60.0}, middle, Key::MouseRight);
        return goOn(3, kSettleFrames);
    default:
        return IntentStep::Done;
    }
}

IntentStep ScriptedPlayer::foundFirstTown() {
    return foundTown(1);
}

IntentStep ScriptedPlayer::foundSecondTown() {
    return foundTown(2);
}

// Phase 0 selects the party and presses F, and phase 2 reads the outcome. townsWanted is the
// number of own towns there must be afterwards, not the number to add.
IntentStep ScriptedPlayer::foundTown(std::size_t townsWanted) {
    saga::ATavroPlayerController& owner = *controller();
    saga::FTavroCampaignSession& holder = *session();
    const auto& snapshot = snapshotOf(holder);
    std::size_t towns = 0;
    // Only the player's own towns count, since the snapshot may also hold those of others.
    for (const auto& settlement : snapshot.settlements) {
        towns += settlement.owned != 0 ? 1 : 0;
    }
    if (phase_ == 0 && clearPrompts()) {
        return IntentStep::Continue;
    }
    if (phase_ == 2) {
        // Judged by the towns in the snapshot and not by the screen. Prompts are cleared in phase
        // 0 alone, so a card that the founding brings up does not get in the way of this test.
        if (towns >= townsWanted) {
            return IntentStep::Done;
        }
        // The first town is the campaign's start; a later party may stand where no town may rise.
        if (townsWanted > 1) {
            return skip("the settler party could not found a town where it stood: " +
                        controller()->StatusText);
        }
        return fail("the settler party did not found a town");
    }
    const tavro::EntityId party = holder.GetFirstSettlerPartyId();
    if (party == 0) {
        return fail("no settler party to found with");
    }
    // F goes out only once the controller itself names this party as selected. A click or key that
    // picked something else leads to another try instead.
    if (owner.GetSelectedPartyId() == party) {
        // The first town's cue sounds over the quiet map; later ones over the turns' own cues.
        noteAudio("the founding's cue", secondsPlayed(), secondsPlayed() + 1.0, townsWanted == 1);
        return pressThen(Key::F, 2, kSettleFrames);
    }
    // Thirteen tries are allowed, those that clearPrompts counted included, and the next one
    // fails.
    if (tries_++ > 12) {
        return fail("the settler party could not be selected");
    }
    clickOrNextUnit(holder.GetSettlerPartyHex(party), tries_);
    return IntentStep::Continue;
}

IntentStep ScriptedPlayer::setProduction() {
    saga::ATavroPlayerController& owner = *controller();
    saga::STavroGameShell& host = *shell();
    // The phases run 0, 1, 5, 6, then 10 and 11 by turns while projects are queued, and 2 after
    // the closing Escape. Phase 10 has no case of its own and goes on to the code below the
    // switch. With the town's screen gone, any phase from 2 on counts as finished, while an
    // earlier one still has to open it.
    if (!host.HasInspectedCity()) {
        if (phase_ >= 2) {
            return IntentStep::Done;
        }
        if (tries_++ > 6) {
            return fail("the town's decisions did not open");
        }
        // The city key chooses the next town, then opens its decisions.
        input_.press(Key::C);
        wait(kReactFrames);
        return IntentStep::Continue;
    }
    const tavro::EntityId city = host.GetInspectedCity();
    switch (phase_) {
    case 0:
        phase_ = 1;
        // Until now the tries counted keys that open the screen. From here on they count project
        // keys, so the number starts again.
        tries_ = 0;
        wait(kSettleFrames);
        return IntentStep::Continue;
    case 1:
        picture("05-city-decisions");
        phase_ = 5;
        return IntentStep::Continue;
    case 5:
        // Over the city's screen the space bar presses no focused button and ends no turn.
        priorityBeforeSpace_ = currentPriorityOf(city);
        turnBeforeSpace_ = session()->GetTurn();
        return pressThen(Key::Space, 6, kReactFrames);
    case 6:
        // Both readings were taken before the key was queued, so a difference can only have come
        // up since then.
        if (session()->GetTurn() != turnBeforeSpace_ || currentPriorityOf(city) != priorityBeforeSpace_) {
            return fail("the space bar over the city's screen changed its priority or ended the turn");
        }
        phase_ = 10;
        return IntentStep::Continue;
    case 11:
        // Each key once: a second project of the same building would wait in the queue for good.
        ++projectKey_;
        phase_ = 10;
        return IntentStep::Continue;
    default:
        break;
    }
    // Three projects queued (warbands first), tried key by key.
    if (owner.GetProductionQueue(city).size() < 3 && tries_ < static_cast<int>(std::size(kProjectKeys))) {
        // One letter per round, at most six rounds for the six letters. If W, S and A each queue a
        // project, the queue holds three and G, B and F are never pressed. A letter that queues
        // nothing costs a round and no more.
        input_.press(kProjectKeys[static_cast<std::size_t>(projectKey_) % std::size(kProjectKeys)]);
        ++tries_;
        return goOn(11, kReactFrames);
    }
    // Fewer than three projects are accepted. Only a town left idle with an empty queue is a
    // failure, reported with the game's own note on why.
    if (owner.GetProductionQueue(city).empty() && owner.IsIdleOwnSettlement(city)) {
        return fail("no project could be queued: " + owner.GetProductionQueueNote(city));
    }
    // The Expansion priority grows the people who leave to found the next town.
    input_.press(Key::Digit2);
    return pressThen(Key::Escape, 2, kReactFrames);
}

IntentStep ScriptedPlayer::planResearch() {
    saga::ATavroPlayerController& owner = *controller();
    switch (phase_) {
    case 0:
        // The screen may be open already, and then F2 is not pressed on it.
        if (!owner.IsResearchScreenOpen()) {
            input_.press(Key::F2);
        }
        return goOn(1, kSettleFrames);
    case 1:
        if (!owner.IsResearchScreenOpen()) {
            return fail("F2 did not open the research screen");
        }
        picture("06-research");
        phase_ = 2;
        return IntentStep::Continue;
    case 2:
        // Enter and Right by turns: choose the selected art, else move along and try that one.
        // Eleven keys are allowed before it fails.
        if (session()->GetResearchState().currentArt == 0) {
            if (tries_++ > 10) {
                return fail("no art could be chosen for research");
            }
            input_.press(tries_ % 2 == 1 ? Key::Enter : Key::Right);
            wait(kReactFrames);
            return IntentStep::Continue;
        }
        return pressThen(Key::Escape, 3, kReactFrames);
    default:
        return owner.IsResearchScreenOpen() ? fail("Escape did not close the research screen")
                                            : IntentStep::Done;
    }
}

IntentStep ScriptedPlayer::moveSettlerParty() {
    saga::ATavroPlayerController& owner = *controller();
    saga::FTavroCampaignSession& holder = *session();
    if (clearPrompts()) {
        return IntentStep::Continue;
    }
    // The party and its hex are fixed once. Every later call compares with them to see whether an
    // order took, so they must not be read again after the party may have moved.
    if (phase_ == 0) {
        moverId_ = holder.GetFirstSettlerPartyId();
        if (moverId_ == 0) {
            return fail("no settler party is left to move");
        }
        moverFrom_ = holder.GetSettlerPartyHex(moverId_);
        phase_ = 1;
        tries_ = 0;
        ringTry_ = 0;
    }
    // A journey set out or under way; a party made this turn sets out on the next.
    if (holder.GetSettlerPartyHex(moverId_) != moverFrom_ || owner.StandingOrders.contains(moverId_)) {
        return IntentStep::Done;
    }
    if (owner.GetSelectedPartyId() != moverId_) {
        // Up to 25 tries, more than foundTown allows.
        if (tries_++ > 24) {
            return fail("the settler party could not be selected");
        }
        clickOrNextUnit(moverFrom_, tries_);
        return IntentStep::Continue;
    }
    // The open land three steps away, one hex after the other until one takes the party.
    std::vector<tavro::HexCoord> ring;
    // Looks at a 7 by 7 block of offsets and keeps those exactly three steps away in axial
    // coordinates. The offset (3, -1) gives (3 + 1 + 2) / 2 = 3 and stays, while (3, 3) gives (3 +
    // 3 + 6) / 2 = 6 and goes. That leaves at most 18 hexes, fewer where the land is taken,
    // unknown or water.
    for (std::int32_t dq = -3; dq <= 3; ++dq) {
        for (std::int32_t dr = -3; dr <= 3; ++dr) {
            const tavro::HexCoord to{moverFrom_.q + dq, moverFrom_.r + dr};
            if ((std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2 == 3 && isOpenKnownLand(to)) {
                ring.push_back(to);
            }
        }
    }
    // One click per call. Whether the party took it is found out at the top of the next call, and
    // if not, the count has already moved on, so the next hex is tried. Hexes that cannot be
    // clicked are passed over in the same call.
    while (ringTry_ < static_cast<int>(ring.size())) {
        const tavro::HexCoord to = ring[static_cast<std::size_t>(ringTry_++)];
        const std::optional<platform::Vector2> point = screenPointOf(to);
        if (!point) {
            continue;
        }
        // M aims the move; the click gives it.
        input_.press(Key::M);
        input_.click(*point);
        wait(kSettleFrames);
        return IntentStep::Continue;
    }
    return fail("no hex three steps away took the settler party");
}

IntentStep ScriptedPlayer::sendUnitsExploring() {
    saga::ATavroPlayerController& owner = *controller();
    saga::FTavroCampaignSession& holder = *session();
    if (clearPrompts()) {
        return IntentStep::Continue;
    }
    std::size_t waiting = 0;
    // Counts the player's own units of domain 1 that are not exploring yet. Once it reaches zero
    // the work is done.
    for (const auto& unit : snapshotOf(holder).units) {
        waiting +=
            unit.owned != 0 && holder.GetUnitDomain(unit.id) == 1 && !owner.IsAutoExploring(unit.id) ? 1 : 0;
    }
    // Running out of tries is no failure here: the units still waiting simply stay as they are.
    if (waiting == 0 || tries_ > 16) {
        return IntentStep::Done;
    }
    ++tries_;
    // The first round always presses the key for the next unit, even with a fitting one selected.
    // After that each selected unit is sent off with E, and the key looks for another when the
    // selection does not fit.
    const tavro::EntityId selected = owner.GetSelectedUnitId();
    if (selected != 0 && holder.GetUnitDomain(selected) == 1 && !owner.IsAutoExploring(selected) &&
        tries_ > 1) {
        input_.press(Key::E);
    } else {
        input_.press(Key::Period);
    }
    wait(kReactFrames);
    return IntentStep::Continue;
}

IntentStep ScriptedPlayer::playUntilSettlers() {
    // Turn 30 ends the wait even with no settlers. moveSettlerParty then finds no party and fails
    // the run with that as the reason.
    return playTurnsUntil(session()->GetFirstSettlerPartyId() != 0, 30);
}

IntentStep ScriptedPlayer::playTwoTurnsMore() {
    // The target is fixed on the first call. Worked out anew each time, it would stay two turns
    // ahead and never be reached.
    if (phase_ == 0) {
        phase_ = 1;
        turnsUntil_ = session()->GetTurn() + 2;
    }
    return playTurnsUntil(false, turnsUntil_);
}

IntentStep ScriptedPlayer::playTenTurns() {
    // 10 is the turn to reach, not a number of turns to add. A campaign already there only has its
    // prompts cleared.
    return playTurnsUntil(false, 10);
}

IntentStep ScriptedPlayer::playUntilRivalMet() {
    if (!options_.diplomacy) {
        return IntentStep::Done;
    }
    // Ends at the last turn for the meeting even if the rival has not been met, so Done does not
    // promise that diplomacy is open.
    return playTurnsUntil(session()->CanOpenDiplomacy(), kLastTurnToMeetTheRival);
}

IntentStep ScriptedPlayer::skip(const std::string& why) {
    // For what the game's course did not allow, as opposed to what went wrong: it is kept apart
    // from the failures, so the run can still pass, and the script moves on to the next intent.
    record_.notReached.push_back(why);
    std::fprintf(stderr, "Scripted game: %s\n", why.c_str());
    return IntentStep::Done;
}

IntentStep ScriptedPlayer::playUntilSaveTurn() {
    return playTurnsUntil(false, options_.turnsBeforeSave);
}

// From play to the game menu in an intent's first phase: a step while on the way, none once there.
std::optional<IntentStep> ScriptedPlayer::toGameMenu() {
    saga::STavroGameShell& host = *shell();
    if (clearPrompts()) {
        return IntentStep::Continue;
    }
    // Escape steps back out of whatever is chosen, then opens the game menu.
    if (!host.IsMenuVisible()) {
        // The step returns to phase 0, so the calling intent comes back here until the menu is
        // open. Five presses are allowed. Callers may use this in their first phase only.
        return tries_++ > 4 ? fail("Escape did not open the game menu")
                            : pressThen(Key::Escape, 0, kSettleFrames);
    }
    if (host.GetCurrentPage() != ETavroShellPage::GameMenu) {
        return fail("Escape opened another page than the game menu");
    }
    return std::nullopt;
}

IntentStep ScriptedPlayer::openSavePageFromGameMenu() {
    saga::STavroGameShell& host = *shell();
    switch (phase_) {
    case 0:
        if (const std::optional<IntentStep> step = toGameMenu()) {
            return *step;
        }
        // The window gives S its key down, then the letter it types, then its key up.
        input_.typeKey(Key::S, "s");
        return goOn(1, kSettleFrames);
    case 1: {
        if (host.GetCurrentPage() != ETavroShellPage::SaveGame) {
            return fail("S on the game menu did not open the save page");
        }
        const saga::FTavroCampaignSession& holder = *session();
        // The proposed name is worked out here from the civilization and the turn, and the box
        // must hold exactly that. A single stray letter makes the two differ.
        const std::string proposed =
            saga::MakeDefaultSaveName(holder.GetPlayerCivilization().Civilization, holder.GetTurn());
        const std::shared_ptr<platform::EditableText> box = host.GetSaveNameBox();
        if (box == nullptr || box->text() != proposed) {
            return fail("the save page's name box holds '" + (box ? box->text() : std::string()) +
                        "', not '" + proposed + "': the S that opened it was typed there too");
        }
        // Leave unsaved: Cancel goes back to the game menu, and Escape there returns to the campaign.
        return pressThen(Key::Escape, 2, kSettleFrames);
    }
    case 2:
        // Each Escape must go back one page and no further. One that closed the whole menu would
        // show up here.
        if (host.GetCurrentPage() != ETavroShellPage::GameMenu) {
            return fail("Escape on the save page did not go back to the game menu");
        }
        return pressThen(Key::Escape, 3, kSettleFrames);
    default:
        return host.IsMenuVisible() ? fail("Escape on the game menu did not return to the campaign")
                                    : IntentStep::Done;
    }
}

IntentStep ScriptedPlayer::closeTooltipWithItsPage() {
    saga::STavroGameShell& host = *shell();
    // Compared with the drawn text, so it has to be kept in step with the wording of the game's
    // tooltip.
    constexpr std::string_view kMusicTip = "Cycle the Music volume.";
    switch (phase_) {
    case 0:
        if (const std::optional<IntentStep> step = toGameMenu()) {
            return *step;
        }
        // O opens the settings, and U their sound page.
        input_.press(Key::O);
        return pressThen(Key::U, 1, kSettleFrames);
    case 1: {
        if (host.GetCurrentPage() != ETavroShellPage::Sound) {
            return fail("O then U on the game menu did not open the sound page");
        }
        // The row is found by where it is drawn rather than by fixed coordinates, so a change of
        // layout does not break the check.
        const std::optional<std::pair<std::string, platform::Vector2>> music = drawnTextStarting("Music");
        if (!music) {
            return fail("the sound page draws no Music row");
        }
        input_.moveTo(music->second);
        return goOn(2, kSettleFrames);
    }
    case 2:
        // Without this test the later one would prove nothing: a tooltip that never showed would
        // also be absent afterwards.
        if (drawnTextsHolding(kMusicTip).empty()) {
            return fail("the pointer over the Music row shows no tooltip");
        }
        // The page goes by a key while the pointer stays where it is.
        return pressThen(Key::Escape, 3, kSettleFrames);
    case 3:
        if (host.GetCurrentPage() != ETavroShellPage::Settings) {
            return fail("Escape on the sound page did not go back to the settings");
        }
        if (!drawnTextsHolding(kMusicTip).empty()) {
            return fail("the Music row's tooltip stays over the settings after its page closed");
        }
        return pressThen(Key::Escape, 4, kSettleFrames);
    // Two Escapes lie between the settings and the campaign, and the menu is expected to be gone
    // only after the second.
    case 4:
        return pressThen(Key::Escape, 5, kSettleFrames);
    default:
        return host.IsMenuVisible() ? fail("Escape from the settings did not return to the campaign")
                                    : IntentStep::Done;
    }
}

IntentStep ScriptedPlayer::saveNamedCampaign() {
    saga::STavroGameShell& host = *shell();
    switch (phase_) {
    case 0:
        if (clearPrompts()) {
            return IntentStep::Continue;
        }
        input_.chord(Key::LeftCtrl, Key::S);
        return goOn(1, kSettleFrames);
    case 1:
        if (host.GetCurrentPage() != ETavroShellPage::SaveGame || !host.IsMenuVisible()) {
            return fail("Ctrl+S did not open the save page");
        }
        // The box holds a proposed name: it goes first.
        for (int letter = 0; letter < 40; ++letter) {
            // Forty presses remove a proposed name of up to 40 letters, and those beyond its
            // length find an empty box.
            input_.press(Key::Backspace);
        }
        input_.type(kSaveName);
        return goOn(2, kSettleFrames);
    case 2:
        picture("09-save");
        phase_ = 3;
        return IntentStep::Continue;
    case 3:
        // Taken just before the key that saves, while the menu is open. continueFromTitle compares
        // the loaded campaign's hash with it.
        record_.savedStateHash = stateHash();
        return pressThen(Key::Enter, 4, kSettleFrames);
    default: {
        // The save is written off the frame and the page goes on once it lands, however long a busy
        // machine takes; the intent's own bound still holds.
        if (controller()->IsNamedSaveUnderWay()) {
            trace("the named save is under way");
            return IntentStep::Continue;
        }
        if (host.GetCurrentPage() != ETavroShellPage::SavedGames) {
            return fail("the save did not go to the saved games list");
        }
        const fs::path folder = fs::path(options_.outputFolder) / "Saves";
        // The save is known by its prefix, which sets it apart from any other file in the folder.
        // Each match replaces the bytes read before, so the folder is to hold just one such file.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("campaign-")) {
                record_.saveBytes = readFile(entry.path());
            }
        }
        if (record_.saveBytes.empty()) {
            return fail("no named save in " + folder.string());
        }
        return IntentStep::Done;
    }
    }
}

IntentStep ScriptedPlayer::quitToTitle() {
    saga::STavroGameShell& host = *shell();
    // Keeps no phase: each call looks at the page that is showing and presses the one key that
    // leads on from it. It therefore works from whichever page the save left open, within nine
    // presses.
    if (host.IsMenuVisible() && host.GetCurrentPage() == ETavroShellPage::TitleMenu) {
        return IntentStep::Done;
    }
    if (tries_++ > 8) {
        return fail("the title menu was not reached");
    }
    // Back out of the saved games, open the game menu, and leave for the title.
    if (host.IsMenuVisible() && host.GetCurrentPage() == ETavroShellPage::GameMenu) {
        input_.press(Key::M);
    } else if (host.IsMenuVisible() && host.GetCurrentPage() == ETavroShellPage::UnsavedChangesPrompt) {
        // The prompt about unsaved changes gets D here and in continueFromTitle, as the named save
        // is already on disk.
        input_.press(Key::D);
    } else {
        input_.press(Key::Escape);
    }
    wait(kSettleFrames);
    return IntentStep::Continue;
}

IntentStep ScriptedPlayer::continueFromTitle() {
    saga::ATavroPlayerController& owner = *controller();
    saga::STavroGameShell& host = *shell();
    switch (phase_) {
    case 0:
        input_.press(Key::C);
        // Armed as the key is queued and not when a load is seen, because the load may begin and
        // end within a few frames.
        loadPictureArmed_ = options_.takePictures;
        phase_ = 1;
        return IntentStep::Continue;
    case 1:
        if (host.GetCurrentPage() == ETavroShellPage::UnsavedChangesPrompt) {
            input_.press(Key::D);
            return IntentStep::Continue;
        }
        // A load has begun if it is pending, or if it has already finished: the status then starts
        // with "Loaded" and no menu is open. Up to 31 looks may find neither before it fails.
        if (!owner.HasPendingLoad() && !(owner.StatusText.starts_with("Loaded") && !host.IsMenuVisible())) {
            return tries_++ > 30 ? fail("Continue started no load") : IntentStep::Continue;
        }
        if (options_.takePictures && !loadPictured_ && !owner.HasPendingLoad()) {
            // Only a save that verifies between its key and the same frame's tick shows no bar.
            loadPictureArmed_ = false;
            record_.notReached.push_back("the load finished before a frame showed its progress bar");
            std::fprintf(stderr, "Scripted game: %s\n", record_.notReached.back().c_str());
        }
        phase_ = 2;
        return IntentStep::Continue;
    default:
        if (owner.HasPendingLoad() || host.IsMenuVisible()) {
            // With the load over, an open menu means that it ended without bringing the campaign
            // up. While it is still pending, the menu is expected and waited out.
            if (!owner.HasPendingLoad() && host.IsMenuVisible()) {
                return fail("the load ended on a page of the menu");
            }
            return IntentStep::Continue;
        }
        record_.loadedStateHash = stateHash();
        if (!owner.StatusText.starts_with("Loaded")) {
            return fail("the load did not say it loaded");
        }
        // The hash of the state before the save and after the load must agree, so that saving and
        // loading have changed nothing the hash covers.
        if (record_.loadedStateHash != record_.savedStateHash) {
            return fail("the loaded campaign's hash differs from the saved one");
        }
        return IntentStep::Done;
    }
}

IntentStep ScriptedPlayer::playToMatchResult() {
    // turnsAfterSave decides how the run ends. The short run gives 20 + 2, so it stops at turn 22,
    // while 0 means to play until there is a result, at most to turn 400.
    const std::uint64_t lastTurn =
        options_.turnsAfterSave > 0 ? options_.turnsBeforeSave + options_.turnsAfterSave : kMostTurns;
    const IntentStep step = playTurnsUntil(false, lastTurn);
    if (step != IntentStep::Done) {
        return step;
    }
    // playTurnsUntil also says Done on reaching the last turn, so a run that should end with a
    // result has to check that one is there.
    if (options_.turnsAfterSave == 0 && !controller()->IsMatchResultPending()) {
        return fail("no match result by turn " + std::to_string(session()->GetTurn()));
    }
    return IntentStep::Done;
}

IntentStep ScriptedPlayer::leaveResultScreen() {
    saga::STavroGameShell& host = *shell();
    switch (phase_) {
    case 0:
        // Recorded before any key is pressed, so that what follows on the result screen cannot
        // alter the run's final hash and turn.
        record_.finalStateHash = stateHash();
        record_.finalTurn = session()->GetTurn();
        // A run with a set number of turns after the save may have no result screen to leave, so
        // its script ends here.
        if (options_.turnsAfterSave > 0) {
            return IntentStep::Done;
        }
        return goOn(1, kSettleFrames);
    case 1:
        picture("11-match-result");
        phase_ = 2;
        return IntentStep::Continue;
    case 2:
        // Escape hides the result to look at the map; the turn button then names it and brings it back.
        return pressThen(Key::Escape, 20, kSettleFrames);
    // Both cases find the result just hidden by Escape. The phases run 2, 20, 21, 22, 23 and then
    // 3: the first time the result is brought back by a click on the turn button, the second time
    // by the space bar.
    case 20:
    case 22:
        if (controller()->IsMatchResultPending() || !controller()->IsMatchConcluded()) {
            return fail("Escape on the match result did not hide it over the concluded match");
        }
        // The caption is checked twice over: here as worked out from the game's facts, and below
        // as text the interface really draws, which also gives the place to click.
        if (const std::string caption = saga::TurnButtonCaption(saga::ReadTurnButtonFacts(controller()));
            caption != "MATCH RESULT") {
            return fail("with the match result hidden the turn button reads '" + caption +
                        "', not 'MATCH RESULT'");
        }
        if (phase_ == 22) {
            return pressThen(Key::Space, 23, kSettleFrames);
        }
        if (const std::optional<platform::Vector2> button = drawnTextAt("MATCH RESULT")) {
            input_.click(*button);
            return goOn(21, kSettleFrames);
        }
        return fail("with the match result hidden no 'MATCH RESULT' is drawn on the turn button");
    case 21:
        // The result must be showing again before the next Escape, which would otherwise do
        // something other than hide it.
        if (!controller()->IsMatchResultPending()) {
            return fail("the MATCH RESULT turn button did not show the hidden match result again");
        }
        return pressThen(Key::Escape, 22, kSettleFrames);
    case 23:
        if (!controller()->IsMatchResultPending()) {
            return fail("the space bar did not show the hidden match result again");
        }
        // The result screen's M leads to the title menu.
        return pressThen(Key::M, 3, kSettleFrames);
    default:
        if (!host.IsMenuVisible() || host.GetCurrentPage() != ETavroShellPage::TitleMenu) {
            return fail("M on the result screen did not show the title menu");
        }
        // The script ends with this step, but the picture is still taken: afterDraw does not ask
        // whether the script is over.
        picture("12-title-after-result");
        return IntentStep::Done;
    }
}

} // namespace tavro::game::scripted
