/*
 * Writes autosaves, before-war checkpoints and named saves. Images and payloads are built from the
 * session on the calling thread; a shared save object then goes to the save writer, while the
 * controller keeps a pointer to it and a future. The Collect methods poll that future and, once it
 * is ready, turn the result into status text, the failure flag and the last saved revision.
 * FinishPendingSaves waits for both kinds and runs before a new write is queued or a named save is
 * prepared.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/TavroNamedSave.h"

#include "TavroSaga/Storage/TavroSaveFileWriting.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"
#include "TavroSaga/Storage/TavroSaveSentences.h"
#include "TavroSaga/Storage/TavroSaveWriter.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/Base/ProcessFlags.h"
#include "Platform/Base/UtcClock.h"
#include "Platform/Base/Utf8Text.h"

#include <chrono>
#include <future>
#include <utility>

namespace tavro::saga {
namespace {

constexpr std::string_view AutosaveName = "Autosave";
constexpr std::string_view TitlePrefix = "Tavro Saga / ";
// UTF-16 code units, so that a name cut here fits every list that shows it.
constexpr std::size_t MostSaveNameUnits = 72;

// Unattended and visual-review runs save only where a test named the folder.
bool IsSavingSkippedInThisRun() {
    const bool bQuietRun = platform::ProcessFlags::isUnattended() ||
                           platform::ProcessFlags::commandLine().hasSwitch("TavroVisualQa");
    return bQuietRun && !IsSaveDirectoryGiven();
}

// How a write handed to the save writer stands; one that threw (out of memory mid-write) has failed, and
// the writes keep every earlier save whole.
enum class EWriteEnd : std::uint8_t { UnderWay, Ended, Threw };

// The future must be valid, as waiting on an empty one is undefined, so callers first test that a
// save is held. Taking the result uses the future up, so a finished write can be asked about only
// once.
EWriteEnd TakeWriteEnd(std::future<void>& Written) {
    // A wait of zero seconds only polls and does not hold up the game.
    if (Written.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return EWriteEnd::UnderWay;
    }
    try {
        // An exception thrown by the write comes out again here, on the controller's side.
        Written.get();
        return EWriteEnd::Ended;
    } catch (const std::exception&) {
        return EWriteEnd::Threw;
    }
}

} // namespace

// Returns false in two ways. When saving is skipped or the game cannot be saved now, status and
// failure flag stay as they were; when serializing fails, both are set.
bool ATavroPlayerController::BuildSaveImage(const std::string& DisplayName,
                                            std::vector<std::uint8_t>& OutImage) {
    if (IsSavingSkippedInThisRun() || !bCampaignStarted || !Session->IsCampaignRunning() ||
        HasPendingLoad()) {
        return false;
    }
    tavro::SaveRequest Request;
    // Trimmed before the cut, so that blanks around the name do not use up its 72 units.
    Request.name = std::string(platform::cutToUtf16Units(platform::trimmed(DisplayName), MostSaveNameUnits));
    Request.title = std::string(TitlePrefix) + std::string(platform::ProcessFlags::buildVersion());
    Request.creationTime = static_cast<std::uint64_t>(platform::utcClock().now().secondsSinceEpoch);
    Request.payload = BuildSavePayload();
    // An empty payload is taken as failed encoding, so no image is made without the orders.
    if (Request.payload.empty()) {
        StatusText =
            "Campaign orders or introductions could not be serialized. Existing saves are unchanged.";
        bSaveFailed = true;
        return false;
    }
    tavro::SessionStatus Status;
    if (!Session->SerializeSave(Status, Request, OutImage)) {
        StatusText = std::string(Status.text());
        bSaveFailed = true;
        return false;
    }
    return true;
}

void ATavroPlayerController::Autosave() {
    auto Save = std::make_shared<FTavroQueuedSave>();
    // Taken out before the autosave is tried, so a waiting checkpoint is written even when no
    // autosave image can be built, and is not queued twice.
    Save->CheckpointImage = std::exchange(CheckpointAwaitingWrite, {});
    if ((!platform::ProcessFlags::isUnattended() || IsSaveDirectoryGiven()) &&
        BuildSaveImage(std::string(AutosaveName), Save->AutosaveImage)) {
        // Noted now because play may go on before the write is collected; the result must describe
        // the state that was saved.
        Save->Turn = Session->GetTurn();
        Save->Revision = Session->GetRevision();
        Save->Payload = BuildSavePayload();
    }
    QueueSave(std::move(Save));
}

void ATavroPlayerController::QueueSave(std::shared_ptr<FTavroQueuedSave> Save) {
    // With neither image there is nothing to write, and a write already in flight is left alone.
    if (Save->AutosaveImage.empty() && Save->CheckpointImage.empty()) {
        return;
    }
    // One write in flight: its sentence lands before the next one's.
    FinishPendingSaves();
    Save->Folder = ResolveSaveDirectory();
    // The job holds its own pointer, so the save outlives the controller's interest in it.
    // Submitting must come before the move below, which leaves Save null.
    QueuedSaveWritten = SaveWriter().Submit([Save] { Save->Write(); });
    QueuedSave = std::move(Save);
}

void ATavroPlayerController::CollectFinishedSave() {
    // Having no queued save is treated like one still under way: there is nothing to collect.
    const EWriteEnd End = QueuedSave != nullptr ? TakeWriteEnd(QueuedSaveWritten) : EWriteEnd::UnderWay;
    if (End == EWriteEnd::UnderWay) {
        return;
    }
    const std::shared_ptr<FTavroQueuedSave> Save = std::exchange(QueuedSave, nullptr);
    if (End == EWriteEnd::Threw) {
        // A write that threw may have set its results only in part, so they are overwritten with a
        // failure.
        Save->bAutosaved = false;
        Save->AutosaveError = kSaveWriteSentence;
    }
    // A save that held only a checkpoint skips this block and leaves the last saved revision
    // alone.
    if (!Save->AutosaveImage.empty()) {
        bSaveFailed = !Save->bAutosaved;
        if (Save->bAutosaved) {
            LastSavedRevision = Save->Revision;
            LastSavedPayload = std::move(Save->Payload);
            StatusText = FormatLine("Autosaved turn %llu · previous autosave retained", {Save->Turn});
        } else {
            StatusText = std::move(Save->AutosaveError);
        }
    }
    // Comes after the autosave result, so a failed checkpoint marks the whole save as failed even
    // when the autosave worked, and its sentence goes in front of the autosave's.
    if (!Save->CheckpointError.empty()) {
        bSaveFailed = true;
        StatusText = "Before-war checkpoint failed: " + Save->CheckpointError + " " + StatusText;
    }
}

void ATavroPlayerController::FinishPendingSaves() {
    if (QueuedSave != nullptr) {
        // Blocks until the write ends, so the collect call that follows finds the future ready and
        // settles it.
        QueuedSaveWritten.wait();
        CollectFinishedSave();
    }
    if (NamedSave != nullptr) {
        NamedSaveWritten.wait();
        CollectFinishedNamedSave();
    }
}

// Writes on the calling thread and returns the outcome directly; NamedSave stays unset and the
// shell gets no callback.
bool ATavroPlayerController::SaveToSlot(const std::string& DisplayName, const std::string& Identifier,
                                        bool bOverwrite) {
    const std::shared_ptr<FTavroNamedSave> Save = PrepareNamedSave(DisplayName, Identifier, bOverwrite);
    if (Save == nullptr) {
        return false;
    }
    Save->Write();
    return SettleNamedSave(*Save);
}

// Saved and Failed are final answers. UnderWay means the outcome comes later through
// CollectFinishedNamedSave, which tells the shell.
ETavroNamedSaveStart ATavroPlayerController::BeginSaveToSlot(const std::string& DisplayName,
                                                             const std::string& Identifier, bool bOverwrite) {
    if (!Services.bWriteNamedSavesInBackground) {
        return SaveToSlot(DisplayName, Identifier, bOverwrite) ? ETavroNamedSaveStart::Saved
                                                               : ETavroNamedSaveStart::Failed;
    }
    std::shared_ptr<FTavroNamedSave> Save = PrepareNamedSave(DisplayName, Identifier, bOverwrite);
    if (Save == nullptr) {
        return ETavroNamedSaveStart::Failed;
    }
    NamedSaveWritten = SaveWriter().Submit([Save] { Save->Write(); });
    NamedSave = std::move(Save);
    return ETavroNamedSaveStart::UnderWay;
}

bool ATavroPlayerController::IsNamedSaveUnderWay() const {
    return NamedSave != nullptr;
}

std::shared_ptr<FTavroNamedSave> ATavroPlayerController::PrepareNamedSave(const std::string& DisplayName,
                                                                          const std::string& Identifier,
                                                                          bool bOverwrite) {
    // Must come before the count below, so that a named save still being written is included in
    // it.
    FinishPendingSaves();
    auto Save = std::make_shared<FTavroNamedSave>();
    Save->Folder = ResolveSaveDirectory();
    // The limit applies only to a new save, which has no identifier yet; replacing an existing one
    // adds nothing to the count.
    if (Identifier.empty() && CountNamedSaves(Save->Folder) >= kMostNamedSaves) {
        StatusText = FormatLine("You already have %d saved games. Choose one to replace.", {kMostNamedSaves});
        bSaveFailed = true;
        return nullptr;
    }
    if (!BuildSaveImage(DisplayName, Save->Image)) {
        return nullptr;
    }
    Save->Identifier = Identifier;
    if (Save->Identifier.empty()) {
        const std::optional<std::string> Named = NewNamedSaveIdentifier();
        if (!Named) {
            StatusText = "Cannot create a temporary save. Existing saves are unchanged.";
            bSaveFailed = true;
            return nullptr;
        }
        Save->Identifier = *Named;
    }
    Save->bOverwrite = bOverwrite;
    // Continue resumes the play just saved.
    if (!BuildSaveImage(std::string(AutosaveName), Save->AutosaveImage)) {
        Save->AutosaveImage.clear();
    }
    Save->DisplayName = DisplayName;
    Save->Turn = Session->GetTurn();
    Save->Revision = Session->GetRevision();
    Save->Payload = BuildSavePayload();
    return Save;
}

bool ATavroPlayerController::SettleNamedSave(FTavroNamedSave& Save) {
    StatusText = std::move(Save.Sentence);
    bSaveFailed = !Save.bSaved;
    // A failed save keeps the earlier revision and payload as the last saved ones.
    if (Save.bSaved) {
        LastSavedRevision = Save.Revision;
        LastSavedPayload = std::move(Save.Payload);
    }
    return Save.bSaved;
}

void ATavroPlayerController::CollectFinishedNamedSave() {
    const EWriteEnd End = NamedSave != nullptr ? TakeWriteEnd(NamedSaveWritten) : EWriteEnd::UnderWay;
    if (End == EWriteEnd::UnderWay) {
        return;
    }
    // Emptied before the shell is told, so IsNamedSaveUnderWay already answers false during that
    // call.
    const std::shared_ptr<FTavroNamedSave> Save = std::exchange(NamedSave, nullptr);
    if (End == EWriteEnd::Threw) {
        Save->bSaved = false;
        Save->Sentence = kSaveWriteSentence;
    }
    const bool bSaved = SettleNamedSave(*Save);
    if (Shell != nullptr) {
        Shell->FinishNamedSave(bSaved);
    }
}

} // namespace tavro::saga
