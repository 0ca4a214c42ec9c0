/*
 * Accepts a save only after replaying its command history in a separate session and finding that
 * the result encodes to the expected bytes. Seed, command count and versions are compared before
 * any replay, and an image under another version pair is verified and rewritten first to obtain
 * the bytes to compare with. This session and the caller's outputs are assigned after the last
 * check, so a refused, cancelled or failed load leaves them as they were.
 */
#include "Foundation/SerializationError.h"
#include "Session/CampaignSession.h"
#include "Session/CampaignSessionState.h"
#include "Session/HistoryOpening.h"
#include "Session/SaveStatusTexts.h"

#include <algorithm>

namespace tavro {
namespace {

// Without a callback the load cannot be cancelled; with one, a false return stops it.
bool goesOn(LoadProgressCallback progress, void* context, std::uint64_t completed, std::uint64_t total) {
    return progress == nullptr || progress(context, completed, total);
}

} // namespace

SessionStatus CampaignSession::loadVerifiedSave(std::span<const std::uint8_t> image, SaveMetadata& metadata,
                                                std::vector<std::uint8_t>& payload,
                                                LoadProgressCallback progress, void* context) {
    try {
        SaveContents contents = readSaveHeader(image);
        // The count is judged before a command is decoded, so a hostile count reserves nothing.
        if (readReplayCommandCount(contents.replayBlock) != contents.metadata.commandCount) {
            return SessionStatus::make(kSaveHistoryDisagrees, save_text::kMetadataDisagrees);
        }
        ReplayRecord record = readReplayRecord(contents.replayBlock);
        // The count is compared again because the earlier check read only the stated number, while
        // this one measures the decoded list.
        if (record.seed != contents.metadata.seed ||
            record.commands.size() != contents.metadata.commandCount ||
            record.commandStreamVersion != contents.commandVersion) {
            return SessionStatus::make(kSaveHistoryDisagrees, save_text::kMetadataDisagrees);
        }
        if (!historyOpensOnSavedCampaign(record, contents.stateBlock)) {
            return SessionStatus::make(kSaveHistoryDisagrees, save_text::kHistoryDoesNotReproduce);
        }

        // Declared outside the block below because expected may view these bytes until the final
        // comparison.
        std::vector<std::uint8_t> migratedImage;
        std::span<const std::uint8_t> expected = image;
        if (!isCurrentSaveVersionPair(contents.stateVersion, contents.commandVersion)) {
            // A false result is reported as cancellation, not as a disagreeing history.
            if (!verifyRetainedHistory(contents, record, progress, context)) {
                return SessionStatus::make(kSaveCancelled, save_text::kLoadCancelled);
            }
            const SessionStatus written =
                writeSave(contents.metadata, contents.stateBlock, contents.replayBlock, contents.payloadBlock,
                          migratedImage);
            if (written.code != kSaveDone) {
                return written;
            }
            expected = migratedImage;
        }

        CampaignSession replayed;
        if (replayed.create(record.seed, kMostEventWindow) != kSessionDone) {
            return SessionStatus::make(kSaveFailed, save_text::kNoTemporaryCampaign);
        }
        const std::uint64_t total = record.commands.size();
        for (std::uint64_t i = 0; i < total; ++i) {
            // Reports the commands already done: a history of three gives 0, 1 and 2 of 3 here,
            // and 3 of 3 after the comparison.
            if (!goesOn(progress, context, i, total)) {
                return SessionStatus::make(kSaveCancelled, save_text::kLoadCancelled);
            }
            // Only the last command's state needs its snapshot, its encoding and its hash.
            CommandVerdict verdict;
            // With three commands, 0 and 1 take the short path and 2 the full one. With none, the
            // loop is skipped and the newly created session is captured as it stands.
            const std::uint8_t status = i + 1 < total ? replayed.commitToHistory(record.commands[i])
                                                      : replayed.submitAndCommit(record.commands[i], verdict);
            if (status != kSessionDone) {
                return SessionStatus::make(kSaveFailed, save_text::kCouldNotReplay);
            }
        }

        // One comparison covers the final state, its hash, every turn boundary, the commands and the
        // metadata.
        SaveRequest request{contents.metadata.name, contents.metadata.title, contents.metadata.creationTime,
                            std::move(contents.payloadBlock)};
        std::vector<std::uint8_t> recaptured;
        const SessionStatus captured = replayed.captureSave(request, recaptured);
        if (captured.code != kSaveDone || !std::ranges::equal(recaptured, expected)) {
            return SessionStatus::make(kSaveHistoryDisagrees, save_text::kHistoryDoesNotReproduce);
        }
        // The last chance to cancel, while this session is still untouched.
        if (!goesOn(progress, context, total, total)) {
            return SessionStatus::make(kSaveCancelled, save_text::kLoadCancelled);
        }

        *this = std::move(replayed);
        metadata = std::move(contents.metadata);
        // The payload was moved out of contents into the request, so it has to be taken from
        // there.
        payload = std::move(request.payload);
        return SessionStatus::make(kSaveDone, save_text::kLoaded);
    } catch (const UnsupportedSave&) {
        return SessionStatus::make(kSaveOtherFormat, save_text::kLoadOtherFormat);
    } catch (const SerializationError& error) {
        return SessionStatus::make(kSaveDataFault, error.what());
    } catch (...) {
        // Anything else thrown, a failed allocation among them, becomes a status instead of
        // reaching the caller.
        return SessionStatus::make(kSaveFailed, save_text::kLoadFailed);
    }
}

} // namespace tavro
