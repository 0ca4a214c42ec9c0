#pragma once

#include "ScriptedRun.h"
#include "WindowInput.h"

#include "Foundation/EntityId.h"
#include "GameLoop.h"
#include "World/HexCoord.h"

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {
class ATavroPlayerController;
class FTavroCampaignSession;
class STavroGameShell;
} // namespace tavro::saga

namespace tavro::game::scripted {

class ScriptedPlayer;

// How far an intent has come in a frame.
enum class IntentStep : std::uint8_t { Continue, Done, Failed };

// One thing the scripted player means to do, resolved each frame against what the game shows.
struct Intent {
    std::string name;
    IntentStep (ScriptedPlayer::*step)();
    // The most frames it may take before the run counts it as stuck.
    long mostFrames = 3000;
};

// A small player that plays a campaign through the window's input only: it reads the game (the shell's
// pages, the presentation snapshot, the camera) and answers with posted keys, clicks, drags and the wheel.
class ScriptedPlayer {
public:
    ScriptedPlayer(GameLoop& game, ScriptedRunOptions options);

    GameLoopHooks hooks();
    const ScriptedRunRecord& record() const { return record_; }
    bool finished() const { return next_ >= script_.size() || failed_; }

    // ---- The intents of the script, in the order it plays them.
    IntentStep meetStudioIntro();
    IntentStep openCampaignSetup();
    IntentStep setUpCampaign();
    IntentStep lookOverTheMap();
    IntentStep foundFirstTown();
    IntentStep setProduction();
    IntentStep planResearch();
    IntentStep moveSettlerParty();
    IntentStep playUntilSettlers();
    IntentStep playTwoTurnsMore();
    IntentStep foundSecondTown();
    IntentStep sendUnitsExploring();
    IntentStep queueSupplyCaravan();
    IntentStep playTenTurns();
    IntentStep playUntilRivalMet();
    IntentStep talkToRival();
    IntentStep declareWar();
    IntentStep attackNearestEnemy();
    IntentStep assaultNearestEnemy();
    IntentStep offerPeace();
    IntentStep hearAnswerToPeace();
    IntentStep routeSupplyCaravan();
    IntentStep playUntilSaveTurn();
    std::optional<IntentStep> toGameMenu();
    IntentStep openSavePageFromGameMenu();
    IntentStep closeTooltipWithItsPage();
    IntentStep saveNamedCampaign();
    IntentStep quitToTitle();
    IntentStep continueFromTitle();
    IntentStep playToMatchResult();
    IntentStep leaveResultScreen();

private:
    void beforeEvents(long frame);
    void afterTick(long frame);
    void afterDraw(long frame);
    void afterFrame(long frame);

    // Reading the game.
    saga::ATavroPlayerController* controller() const;
    saga::STavroGameShell* shell() const;
    saga::FTavroCampaignSession* session() const;
    std::uint64_t stateHash() const;
    std::optional<platform::Vector2> screenPointOf(tavro::HexCoord hex) const;
    // A land tile the player knows with nothing standing on it.
    bool isOpenKnownLand(tavro::HexCoord hex) const;
    // A window point over the map, no widget of the interface over it.
    bool isOpenMap(platform::Vector2 point) const;
    double secondsPlayed() const;
    // Where the interface as drawn now shows this text, if it does.
    std::optional<platform::Vector2> drawnTextAt(std::string_view text) const;
    // Every text the interface as drawn now shows that holds this piece.
    std::vector<std::string> drawnTextsHolding(std::string_view piece) const;
    // The first drawn text that starts so, and where it is.
    std::optional<std::pair<std::string, platform::Vector2>> drawnTextStarting(std::string_view start) const;
    // The city's current priority, 1 to 5; 0 for none.
    std::uint8_t currentPriorityOf(tavro::EntityId city) const;

    // Acting and waiting.
    void wait(long frames) { resumeFrame_ = frame_ + frames; }
    IntentStep fail(const std::string& why);
    // On to the intent's next phase after a pause of so many frames.
    IntentStep goOn(int phase, long frames);
    // A prompt answered: the game's reaction is awaited and the answer traced.
    bool reacted(const char* what);
    // Selects by a click on the hex on odd tries (when the window shows it), else by the next-unit key;
    // then the game's reaction is awaited.
    void clickOrNextUnit(tavro::HexCoord hex, int attempt);
    // A key, then the next phase.
    IntentStep pressThen(platform::Key key, int phase, long frames);
    void picture(const std::string& name);
    void trace(const char* what);
    void noteAudio(const std::string& what, double start, double end, bool cue = false);
    // Clears whatever stands between the player and the end of the turn (cards, prompted screens, open
    // city screens); true while it still had something to do.
    bool clearPrompts();
    // Ctrl+F in the open Atlas, letters into its search box, Escape out of it; true while under way.
    bool searchTheOpenAtlas();
    // Ends turns until the condition holds (or the match ends); Done when it holds.
    IntentStep playTurnsUntil(bool holds, std::uint64_t mostTurn);
    // Strikes the nearest hostile hex with a unit that has it in reach, alone or through the planner.
    IntentStep strikeNearestEnemy(bool planned);
    // Remembers where the nearest hostile was last seen.
    void noteEnemySeen();
    // Sends the next unit of the group on its way toward the enemy last seen, as far as the window shows;
    // false when every one of them has its order for the turn.
    bool marchTowardEnemy();
    // What the campaign gave no chance to do is noted, and the script goes on.
    IntentStep skip(const std::string& why);
    // Founds with the first settler party where it stands, until the player has this many towns.
    IntentStep foundTown(std::size_t townsWanted);
    void checkPicture(const std::string& name, const platform::Texture& picture);
    // The centres of the buttons laid out within a window rectangle, in reading order.
    std::vector<platform::Vector2> buttonsWithin(platform::UiRect area) const;
    // A laid-out widget's rectangle in window pixels; none while it is not laid out.
    std::optional<platform::UiRect> windowRectOf(const platform::Widget* widget) const;
    // Reads the frame just drawn into a named picture and checks it.
    void takePicture(const std::string& name);

    GameLoop& game_;
    ScriptedRunOptions options_;
    std::vector<Intent> script_;
    std::size_t next_ = 0;
    long intentStart_ = 0;
    int phase_ = 0;
    int tries_ = 0;
    long frame_ = 0;
    long resumeFrame_ = 0;
    bool failed_ = false;
    WindowInput input_;
    ScriptedRunRecord record_;

    std::string pendingPicture_;
    // Where the picture must show the selection's marker, when it must.
    std::optional<platform::Vector2> pendingMarker_;
    std::chrono::steady_clock::time_point frameStartedAt_;
    bool loadUnderWay_ = false;
    // The load bar's picture waits for the first drawn frame of the load.
    bool loadPictureArmed_ = false;
    bool loadPictured_ = false;
    // Frames still to count as a load after the new campaign's key.
    int loadFramesLeft_ = 0;
    // The end of a turn being timed: its key's frame start and the turn it left.
    std::optional<std::chrono::steady_clock::time_point> endTurnPressedAt_;
    bool endTurnPending_ = false;
    bool endTurnKeyQueued_ = false;
    std::uint64_t turnBeforeEnd_ = 0;
    // The turn a held Space was pressed on, until its end is seen.
    std::optional<std::uint64_t> heldSpaceFrom_;
    bool heldSpaceSeen_ = false;
    int stalledEnds_ = 0;
    bool atlasSeen_ = false;
    bool atlasPictured_ = false;
    int atlasSearchStep_ = 0;
    int atlasViewBeforeSearch_ = 0;
    bool atlasNarratingBeforeSearch_ = false;
    bool envoySent_ = false;
    double titleShownAt_ = 0.0;
    double mapShownAt_ = 0.0;
    // The unit the move intent moves, and where it stood.
    tavro::EntityId moverId_ = 0;
    tavro::HexCoord moverFrom_;
    // The project key tried next on the city screen.
    int projectKey_ = 0;
    int ringTry_ = 0;
    tavro::EntityId attackerId_ = 0;
    std::uint64_t strikeUntilTurn_ = 0;
    std::uint64_t revisionBefore_ = 0;
    bool plannerPictured_ = false;
    std::uint64_t marchTurn_ = 0;
    std::set<tavro::EntityId> marchedThisTurn_;
    std::optional<tavro::HexCoord> enemySeenAt_;
    bool peaceOffered_ = false;
    std::uint64_t peaceOfferTurn_ = 0;
    // The town that queued the supply caravan, and when.
    tavro::EntityId caravanTown_ = 0;
    std::uint64_t caravanQueuedTurn_ = 0;
    int marchSelectTries_ = 0;
    std::string lastTrace_;
    std::uint8_t priorityBeforeSpace_ = 0;
    std::uint64_t turnBeforeSpace_ = 0;
    std::uint64_t turnsUntil_ = 0;
};

} // namespace tavro::game::scripted
