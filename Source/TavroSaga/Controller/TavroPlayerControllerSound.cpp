/*
 * Drives the soundscape once per call from the state of the menu, the match and the camera. It
 * makes the soundscape on first use, picks the music, samples the ambience on a timer and passes
 * on the loops of marching units. Soundscape->Update comes last, so it works with the values set
 * in the same call.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Audio/TavroSoundscape.h"
#include "TavroSaga/Controller/Services/TavroCameraServices.h"
#include "TavroSaga/Controller/TavroMapPlane.h"

#include <algorithm>

namespace tavro::saga {
namespace {

constexpr float MusicFadeSeconds = 2.5f;
constexpr float AmbienceSampleSeconds = 0.25f;
// The zoom fraction runs from 0 at an arm of 1200 units to 1 at 13000.
constexpr double NearestZoomDistance = 1200.0;
// 11800 is 13000 - 1200, so an arm of 7100 gives (7100 - 1200) / 11800 = 0.5. Arms outside the
// range are clamped where this is used.
constexpr double ZoomFractionPerUnit = 1.0 / 11800.0;
constexpr std::string_view TitleMusic = "music_title";
constexpr std::string_view ExplorationMusic = "music_explore";
constexpr std::string_view VictoryCue = "victory";
constexpr std::string_view DefeatCue = "defeat";
constexpr std::uint8_t MatchWon = 1;

} // namespace

void ATavroPlayerController::UpdateSoundscape(float DeltaSeconds) {
    if (Soundscape == nullptr) {
        Soundscape = std::make_shared<UTavroSoundscape>();
        Soundscape->Initialize(this);
    }
    const bool bMenuShown = Shell != nullptr && Shell->IsMenuVisible();
    const bool bResultPending = Session->IsCampaignRunning() && IsMatchResultPending();
    // The flag holds the previous call's state, so the cue plays once when a result becomes
    // pending and can play again only after that state has ended.
    if (bResultPending && !bMatchResultCuePlayed) {
        PlayUiCue(Session->GetPresentation().matchOutcome == MatchWon ? VictoryCue : DefeatCue);
    }
    bMatchResultCuePlayed = bResultPending;

    Soundscape->SetMusic(bMenuShown ? TitleMusic : (bResultPending ? std::string_view() : ExplorationMusic),
                         MusicFadeSeconds);

    AmbienceRefreshTimer -= DeltaSeconds;
    // The timer starts at 0, so the first call samples at once. It is set back to the full
    // interval, not added to, so one long frame takes one sample instead of several.
    if (AmbienceRefreshTimer <= 0.0f) {
        AmbienceRefreshTimer = AmbienceSampleSeconds;
        FTavroAmbienceSample Sample;
        const ITavroCameraServices* Pawn = GetCameraPawn();
        if (!bMenuShown && !bResultPending && Session->IsCampaignRunning() && Pawn != nullptr) {
            const double Zoom =
                std::clamp((Pawn->GetZoomDistance() - NearestZoomDistance) * ZoomFractionPerUnit, 0.0, 1.0);
            Sample =
                CollectNearbyTiles(Session->GetPresentation(), HexUnderMapPoint(Pawn->GetCameraLocation()),
                                   static_cast<float>(Zoom));
        }
        // With a menu, a pending result or no camera pawn, the default sample is sent and replaces
        // the earlier surroundings.
        Soundscape->SetAmbienceSample(Sample);
    }

    if (MapActor != nullptr && !bMenuShown) {
        for (const FTavroMarchingUnit& Unit : MapActor->ListMarchingUnits()) {
            Soundscape->SetUnitLoop(Unit.UnitId, Unit.Cue, Unit.Position, 1.0f);
        }
    }
    Soundscape->Update(DeltaSeconds);
}

} // namespace tavro::saga
