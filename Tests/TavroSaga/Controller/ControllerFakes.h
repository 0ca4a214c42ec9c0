/*
 * Runs a player controller in a headless world against fakes of its map, shell, viewport and
 * atlas. Calls become lines of text, many of them in one journal shared by the fakes and the
 * recording controller, so a test can check the order of calls across them. Questions from the
 * controller are answered from public fields that the test sets and that some calls change. The
 * world fixture builds the fakes, passes them in as services and starts play through a game mode
 * whose factory makes the controller under test. The fakes hold the journal by reference, so it
 * has to outlive them.
 */
#pragma once

#include "TavroSaga/Controller/TavroInputRouting.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Framework/TavroCameraPawn.h"
#include "TavroSaga/Framework/TavroGameMode.h"

#include "Platform/World/HeadlessInput.h"
#include "Platform/World/World.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavro::saga::testing {

using Journal = std::vector<std::string>;

// A map actor that notes what it was asked.
class FRecordingMap : public ITavroMapServices {
public:
    // The map borrows the journal. In TControllerWorld this holds because Log is declared before
    // Map and so is destroyed after it.
    explicit FRecordingMap(Journal& Log) : Log(Log) {}
    // The snapshot and the events are dropped; the line keeps the rebuild flag and the mode. A
    // flag goes through std::to_string as 0 or 1, so a rebuild in mode 2 reads "map refresh 1 mode
    // 2".
    void RefreshFromSnapshot(const presentation_v9::PresentationSnapshot&, bool RebuildWorld,
                             std::uint8_t MapMode,
                             const std::vector<presentation_v9::PresentationEvent>&) override {
        Log.push_back("map refresh " + std::to_string(RebuildWorld) + " mode " + std::to_string(MapMode));
    }
    void ResetPresentation() override { Log.push_back("map reset"); }
    bool IsPresentationAnimating() const override { return bAnimating; }
    void SetSelectionMarker(tavro::HexCoord Hex, bool Show) override {
        Log.push_back("map selection " + std::to_string(Hex.q) + "," + std::to_string(Hex.r) + " " +
                      std::to_string(Show));
    }
    // The hex is left out of the line, so a test can tell that the hover was shown or hidden but
    // not where.
    void SetHoverHex(tavro::HexCoord, bool Show) override {
        Log.push_back("map hover " + std::to_string(Show));
    }
    void ClearBannerHoverMarks() override { Log.push_back("map banners unhovered"); }
    std::vector<FTavroMarchingUnit> ListMarchingUnits() const override { return MarchingUnits; }
    void SetCivilizations(std::uint8_t Own, std::uint8_t Rival) override { Civilizations = {Own, Rival}; }
    void SetCivilizationColors(const platform::LinearRgba& Own, const platform::LinearRgba& Rival) override {
        Colors = {Own, Rival};
    }
    void BindCallbacks(FTavroMapCallbacks Bound) override { Callbacks = std::move(Bound); }
    // The groups are moved out of the caller's map, which must not count on its contents
    // afterwards.
    void SetLinkedGroups(std::unordered_map<std::uint64_t, std::uint64_t>&& Groups) override {
        LinkedGroups = std::move(Groups);
    }
    void SetCityNames(const std::unordered_map<std::uint64_t, std::string>& Names) override {
        CityNames = Names;
    }
    void SetSupplyOverview(const tavro::CaravanOverview&) override {}
    // Glow, path, badge, standing order and attack preview lines go to Marks, so a test that
    // compares the main journal line by line is not disturbed by them.
    void SetFocusGlow(tavro::HexCoord Hex, std::uint8_t Kind) override {
        Marks.push_back("map focus " + std::to_string(Hex.q) + "," + std::to_string(Hex.r) + " kind " +
                        std::to_string(Kind));
    }
    void HideFocusGlow() override { Marks.push_back("map focus hidden"); }
    // Records the number of hexes, not the hexes themselves: a path of three with its destination
    // reads "map path 3 to destination".
    void ShowPathPreview(const std::vector<tavro::HexCoord>& Path, tavro::HexCoord,
                         bool bWithDestination) override {
        Marks.push_back("map path " + std::to_string(Path.size()) +
                        (bWithDestination ? " to destination" : ""));
    }
    // The text is noted even when the badge is being hidden; the missing " shown" at the end tells
    // the two cases apart.
    void ShowJourneyBadge(tavro::HexCoord, const std::string& Text, bool bShow) override {
        Marks.push_back("map badge '" + Text + "'" + (bShow ? " shown" : ""));
    }
    void ShowStandingOrderPreview(const std::vector<tavro::HexCoord>& Destinations,
                                  const std::vector<std::string>& Labels) override {
        std::string Line = "map standing orders";
        // Both lists are read with the same index, so Labels must have at least as many entries as
        // Destinations. Empty lists leave the bare heading as the line.
        for (std::size_t Index = 0; Index < Destinations.size(); ++Index) {
            Line += " " + std::to_string(Destinations[Index].q) + "," +
                    std::to_string(Destinations[Index].r) + " '" + Labels[Index] + "'";
        }
        Marks.push_back(Line);
    }
    // Looks the hex up by its packed form, so a test must fill Territory with packed() keys. A hex
    // without an entry answers 0.
    std::uint64_t FindTerritoryOwner(tavro::HexCoord Hex) const override {
        const auto Found = Territory.find(Hex.packed());
        return Found != Territory.end() ? Found->second : 0;
    }
    std::string SelectCueForUnitKind(std::uint8_t Kind) const override {
        return "select kind " + std::to_string(Kind);
    }
    void ShowAttackPreview(const std::vector<tavro::HexCoord>& Attackers, tavro::HexCoord Target) override {
        Marks.push_back("map attack preview " + std::to_string(Attackers.size()) + " at " +
                        std::to_string(Target.q) + "," + std::to_string(Target.r));
    }
    void ClearAttackReadyRings() override { Marks.push_back("map ready rings cleared"); }
    bool SuppressesAttackTargetMarkers() const override { return bSuppressTargetMarkers; }
    // Emptying the list here makes ImpactRings hold what was added since the last clear, so a test
    // reads the present state instead of a history.
    void ClearAttackTargetMarkers() override { ImpactRings.clear(); }
    void AddAttackImpactRing(const platform::Vector3& Location, const platform::Vector3& Scale) override {
        ImpactRings.push_back({Location, Scale});
    }
    double GetTileSurfaceHeight(tavro::HexCoord) const override { return SurfaceHeight; }
    // An id without an entry gives no value, which differs from a unit entered with a health of 0.
    std::optional<std::int32_t> FindPresentedHealth(std::uint64_t Id) const override {
        const auto Found = PresentedHealth.find(Id);
        return Found != PresentedHealth.end() ? std::optional<std::int32_t>(Found->second) : std::nullopt;
    }

    bool bAnimating = false;
    bool bSuppressTargetMarkers = false;
    // One height serves the whole map, whatever hex is asked for.
    double SurfaceHeight = 0.0;
    // The impact rings now shown: where and how large.
    std::vector<std::pair<platform::Vector3, platform::Vector3>> ImpactRings;
    std::vector<FTavroMarchingUnit> MarchingUnits;
    // The markers' calls (focus, route, badges, standing orders), apart from the main journal.
    Journal Marks;
    std::pair<std::uint8_t, std::uint8_t> Civilizations;
    std::pair<platform::LinearRgba, platform::LinearRgba> Colors;
    // Kept as bound, so a test can call them in the map's place and drive the controller from that
    // side.
    FTavroMapCallbacks Callbacks;
    std::unordered_map<std::uint64_t, std::uint64_t> LinkedGroups;
    std::unordered_map<std::uint64_t, std::string> CityNames;
    std::unordered_map<std::uint64_t, std::uint64_t> Territory; // packed hex to settlement
    std::unordered_map<std::uint64_t, std::int32_t> PresentedHealth;

private:
    Journal& Log;
};

// A shell whose state the test sets and whose calls it reads.
class FRecordingShell : public ITavroShellServices {
public:
    explicit FRecordingShell(Journal& Log) : Log(Log) {}

    // A door that notes each press, takes HandledKey and walks the map's rows last, as the game's does.
    platform::Reply OnPreviewKeyDown(const platform::KeyEvent& Event) override {
        // Repeats of a held key stay out of the journal but still pass through the handling below,
        // so a held order key can act more than once for one line.
        if (!Event.repeat) {
            Log.push_back("shell shortcut " + std::string(platform::keyName(Event.key)));
        }
        if (Event.key == HandledKey) {
            return platform::Reply::handled();
        }
        // Needs the controller that created the shell; without one the key is reported as
        // unhandled.
        return Owner != nullptr ? RunOrderKey(*Owner, Event) : platform::Reply::unhandled();
    }
    // A fixed answer: FocusKeyboard records its target but does not change what is reported here.
    bool HoldsKeyboardFocus() const override { return false; }
    bool IsMenuVisible() const override { return bMenuVisible; }
    bool IsAssaultPlannerOpen() const override { return bAssaultPlannerOpen; }
    bool IsStudioIntroShowing() const override { return bStudioIntroShowing; }
    bool HasInspectedCity() const override { return bInspectedCity; }
    bool IsCityDashboardOpen() const override { return bCityDashboardOpen; }
    bool IsMasteryCardOpen() const override { return bMasteryCardOpen; }
    std::uint8_t GetPage() const override { return Page; }
    bool HasSavePageFocusWidget() const override { return bSavePageFocusWidget; }

    // Stores the flag that IsMenuVisible reads, so the controller sees the effect of its own call
    // in later questions.
    void SetMenuVisible(bool bVisible) override {
        bMenuVisible = bVisible;
        Log.push_back("shell menu " + std::to_string(bVisible));
    }
    void SetPage(std::uint8_t NewPage, bool bFromPlay) override {
        Page = NewPage;
        Log.push_back("shell page " + std::to_string(NewPage) + (bFromPlay ? " from play" : ""));
    }
    // Shows the menu without going through SetMenuVisible, so the journal gets this one line and
    // no "shell menu 1".
    void OpenTitleMenu() override {
        bMenuVisible = true;
        Log.push_back("shell title menu");
    }
    void RefreshSaveList() override { Log.push_back("shell save list"); }
    void BuildCampaignMenuScreens() override { Log.push_back("shell campaign screens"); }
    void ConfirmSaveDialog() override { Log.push_back("shell confirm save"); }
    void FinishNamedSave(bool bSaved) override {
        Log.push_back(bSaved ? "shell saved" : "shell save failed");
    }
    void ResetForCampaign() override { Log.push_back("shell reset"); }
    bool HasAtlasWorkspace() const override { return bAtlasWorkspace; }
    // The line is written before the call goes on to the controller, so whatever the controller
    // journals while toggling comes after it.
    void ToggleAtlas() override {
        Log.push_back("shell toggle atlas");
        if (Owner != nullptr) {
            Owner->ToggleAtlas();
        }
    }
    void StopAtlasNarration() override { Log.push_back("shell stop narration"); }
    void ClearAtlasSearchFocusRequest() override {}
    void RefreshTechTree(std::uint8_t) override { Log.push_back("shell tech tree"); }
    void ResetMasteryCard() override { Log.push_back("shell mastery reset"); }
    void RefreshDiplomacyScreen() override { Log.push_back("shell diplomacy"); }
    void ClearDiplomacyNotices() override { Log.push_back("shell diplomacy notices cleared"); }
    // Both flags give "shell diplomacy notices first contact war"; with neither, the line ends
    // after "notices".
    void SetDiplomacyNotices(bool bFirstContact, bool bWarDeclared) override {
        Log.push_back(std::string("shell diplomacy notices") + (bFirstContact ? " first contact" : "") +
                      (bWarDeclared ? " war" : ""));
    }
    // Opens the card for IsMasteryCardOpen. ResetMasteryCard just writes its line, so the flag
    // stays set until the test clears it.
    void ShowMasteredArt(std::uint8_t Art) override {
        bMasteryCardOpen = true;
        Log.push_back("shell mastered art " + std::to_string(Art));
    }
    void SelectCity(tavro::EntityId Settlement) override {
        Log.push_back("shell select city " + std::to_string(Settlement));
    }
    // Unlike SelectCity, this also makes HasInspectedCity answer true, until ClearInspectedCity or
    // the test resets the flag.
    void SetInspectedCity(tavro::EntityId Settlement) override {
        bInspectedCity = true;
        Log.push_back("shell inspect city " + std::to_string(Settlement));
    }
    void CancelAssaultPlanning() override { Log.push_back("shell cancel assault"); }
    // The answer is the test's bPlannerOpens. bAssaultPlannerOpen is not touched, so a test that
    // wants the planner to count as open afterwards sets that field itself.
    bool OpenAssaultPlanner(FTavroCampaignSession&, tavro::HexCoord Target, tavro::EntityId Unit) override {
        Log.push_back("shell assault planner " + std::to_string(Target.q) + "," + std::to_string(Target.r) +
                      " unit " + std::to_string(Unit));
        return bPlannerOpens;
    }
    void CloseAssaultPlanner() override { Log.push_back("shell close assault planner"); }
    void CloseSupplyCaravanMenu() override {}
    void ClearInspectedCity() override {
        bInspectedCity = false;
        Log.push_back("shell clear inspected city");
    }
    // Clears the dashboard flag alone; an inspected city stays inspected.
    void CloseCityPanel() override {
        bCityDashboardOpen = false;
        Log.push_back("shell close city panel");
    }
    void StopIntroductionCardNarration() override {}
    // Code 4 with two queued, shown for the first time, reads "shell introduce 4 queued 2 first".
    // The unnamed flag is not recorded.
    void PresentUnitIntroduction(const FTavroUnitIntroduction& Introduction, std::int32_t Queued, bool,
                                 bool bFirstTime) override {
        Log.push_back("shell introduce " + std::to_string(Introduction.Code) + " queued " +
                      std::to_string(Queued) + (bFirstTime ? " first" : ""));
    }
    // Keeps the latest text outside the journal and drops both positions. An empty HoverHint means
    // that no hint is showing.
    void ShowHoverHint(const std::string& Text, platform::Vector2, platform::Vector2) override {
        HoverHint = Text;
    }
    void HideHoverHint() override { HoverHint.reset(); }
    void FocusKeyboard(ETavroShellFocus Target) override { Focus = Target; }

    // Borrowed, not owned. The fixture's CreateShell sets it from the shell arguments; while it is
    // null, order keys and the atlas toggle stop at the shell.
    ATavroPlayerController* Owner = nullptr;
    platform::Key HandledKey = platform::Key::None;
    bool bAtlasWorkspace = true;
    bool bMenuVisible = false;
    bool bAssaultPlannerOpen = false;
    bool bStudioIntroShowing = false;
    bool bInspectedCity = false;
    bool bCityDashboardOpen = false;
    bool bMasteryCardOpen = false;
    bool bSavePageFocusWidget = false;
    bool bPlannerOpens = true;
    std::uint8_t Page = 0;
    // Holds the last target asked for; empty means that the keyboard focus was not requested at
    // all.
    std::optional<ETavroShellFocus> Focus;
    std::optional<std::string> HoverHint;

private:
    Journal& Log;
};

// Notes the shell being added and removed but keeps no pointer to it, so it does not prolong the
// shell's life. Focus requests are counted instead of journaled.
class FRecordingViewport : public ITavroGameViewport {
public:
    explicit FRecordingViewport(Journal& Log) : Log(Log) {}
    void AddShell(std::shared_ptr<ITavroShellServices>, std::int32_t ZOrder) override {
        Log.push_back("viewport add shell " + std::to_string(ZOrder));
    }
    void RemoveShell(const std::shared_ptr<ITavroShellServices>&) override {
        Log.push_back("viewport remove shell");
    }
    void FocusGameViewport() override { ++MapFocusCount; }

    int MapFocusCount = 0;

private:
    Journal& Log;
};

// An atlas whose outcome is settled at construction: either a load of a given number of blank
// entries or a failure with a given text.
class FFixedAtlas : public ITavroAtlasServices {
public:
    FFixedAtlas(bool bLoads, std::int32_t Records, std::string Error)
        : bLoads(bLoads), Records(Records), Error(std::move(Error)) {}
    // Writes to one output per outcome: a failure leaves the index as it was, a success leaves the
    // error text as it was.
    bool LoadAtlasBasePack(FTavroAtlasIndex& Index, std::string& OutError) override {
        if (!bLoads) {
            OutError = Error;
            return false;
        }
        // assign replaces earlier entries, so loading 12 records twice leaves 12, not 24. Records
        // must not be negative, as the cast would turn it into a huge count.
        Index.Entries.assign(static_cast<std::size_t>(Records), FTavroAtlasEntry{});
        return true;
    }

private:
    bool bLoads;
    std::int32_t Records;
    std::string Error;
};

// A controller whose entries into later rules note that they ran.
class FRecordingController : public ATavroPlayerController {
public:
    FRecordingController(FTavroControllerServices Services, Journal& Log)
        : ATavroPlayerController(std::move(Services)), Log(Log) {}

    // Notes the call first and then runs the real refresh, so the lines that the refresh causes
    // follow this one in the journal.
    void RefreshPresentation(bool bRebuildWorld) override {
        Log.push_back("refresh " + std::to_string(bRebuildWorld));
        ATavroPlayerController::RefreshPresentation(bRebuildWorld);
    }
    void SelectHex(tavro::HexCoord Hex) override {
        Log.push_back("select hex " + std::to_string(Hex.q) + "," + std::to_string(Hex.r));
        ATavroPlayerController::SelectHex(Hex);
    }
    // From here on the overrides do not call the base, so the rule behind each entry does not run
    // and the journal shows just that it was reached.
    void HandleMapClick(tavro::HexCoord Hex) override {
        Log.push_back("click " + std::to_string(Hex.q) + "," + std::to_string(Hex.r));
    }
    void IssueOrderAtHex(tavro::HexCoord) override { Log.push_back("order at hex"); }
    void UpdateSoundscape(float) override { Log.push_back("soundscape"); }
    void CompleteCampaignLoad() override { Log.push_back("complete load"); }
    void PresentPendingMasteredArt() override { Log.push_back("mastered art"); }
    void StepTurnPrompts() override { Log.push_back("turn prompts"); }
    void AdvanceSelectionAfterOrder(tavro::EntityId Unit) override {
        Log.push_back("follow-up " + std::to_string(Unit));
    }
    void UpdateHover() override { Log.push_back("hover"); }
    void BeginMoveTargeting() override { Log.push_back("move targeting"); }
    void BeginAttackTargeting() override { Log.push_back("attack targeting"); }
    void BeginAssaultPlanning() override { Log.push_back("assault planning"); }
    void StepTargetCursor(std::int32_t X, std::int32_t Y) override {
        Log.push_back("cursor " + std::to_string(X) + "," + std::to_string(Y));
    }
    void DismissUnitIntroduction() override { Log.push_back("dismiss introduction"); }
    void CloseMenusAndFocusMap() override { Log.push_back("close menus"); }
    void Autosave() override { Log.push_back("autosave"); }

private:
    Journal& Log;
};

// Everything a controller test needs: the fakes, a world started with the game mode, and the headless input.
// The controller is the recording one unless a test names its own (made from the services and the log).
template <typename ControllerType> class TControllerWorld {
public:
    // Everything is put in place before play starts. With bWithShell false, CreateShell stays
    // unset and Shell stays null, so such a test must not touch Shell.
    explicit TControllerWorld(bool bWithShell = true, platform::TaskExecutor* LoadExecutor = nullptr) {
        Map = std::make_unique<FRecordingMap>(Log);
        Viewport = std::make_shared<FRecordingViewport>(Log);
        FTavroControllerServices Services;
        // Hands out a raw pointer while the fixture keeps ownership. Like the other lambdas here
        // it captures this, so the fixture has to stay at one address.
        Services.SpawnMapActor = [this](platform::World&) -> ITavroMapServices* {
            Log.push_back("spawn map");
            return Map.get();
        };
        if (bWithShell) {
            Services.CreateShell = [this](const FTavroGameShellArguments& Arguments) {
                Log.push_back(std::string("create shell") + (Arguments.bShowMenu ? " menu" : "") +
                              (Arguments.bPlayStudioIntro ? " intro" : ""));
                // A further call would replace the fixture's Shell, so tests read the one created
                // last. It is null until the first call.
                Shell = std::make_shared<FRecordingShell>(Log);
                Shell->Owner = Arguments.OwnerController;
                return Shell;
            };
        }
        Services.GameViewport = Viewport;
        Services.LoadExecutor = LoadExecutor;
        Services.Atlas = std::make_shared<FFixedAtlas>(true, 12, "");
        // A cue at full volume is kept by its bare name; at 0.5 the same cue gets " at another
        // volume" appended, so a test notices the difference without comparing floats.
        Services.PlayUiCue = [this](std::string_view Cue, float Volume) {
            Cues.push_back(std::string(Cue) + (Volume == 1.0f ? "" : " at another volume"));
        };
        // Sized before play starts, so code that asks for the viewport during startup already
        // finds 1280 by 720.
        World.viewport().setSize({1280, 720});
        // A local game mode whose one change is the controller it makes.
        struct Mode : ATavroGameMode {
            Mode(FTavroControllerServices Services, Journal& Log)
                : ATavroGameMode(Services, [](std::string_view) { return false; }) {
                // The factory outlives this constructor, so it captures its own copy of Services;
                // the journal is captured by reference because it belongs to the fixture.
                // ControllerType must be constructible from these two.
                setPlayerControllerFactory(
                    [Services, &Log] { return std::make_unique<ControllerType>(Services, Log); });
            }
        };
        World.startPlay<Mode>(Services, Log);
        // The cast gives null if the world's controller is of another type, and the pawn is then
        // left null instead of being read through it.
        Controller = dynamic_cast<ControllerType*>(World.playerController());
        Pawn = Controller != nullptr ? dynamic_cast<ATavroCameraPawn*>(Controller->pawn()) : nullptr;
    }

    void Frame(double Seconds = 1.0 / 60) { World.tick(Seconds); }

    // Declared first and so destroyed last: the map, shell, viewport and controller all write
    // through references to it.
    Journal Log;
    std::vector<std::string> Cues;
    std::unique_ptr<FRecordingMap> Map;
    std::shared_ptr<FRecordingShell> Shell;
    std::shared_ptr<FRecordingViewport> Viewport;
    // Declared after the map, shell and viewport, so it is destroyed before them and the borrowed
    // map pointer stays valid while the world is torn down.
    platform::World World;
    platform::HeadlessInput Input{World};
    // Controller and Pawn are borrowed from the world and must not be deleted here.
    ControllerType* Controller = nullptr;
    ATavroCameraPawn* Pawn = nullptr;
};

using FControllerWorld = TControllerWorld<FRecordingController>;

} // namespace tavro::saga::testing
