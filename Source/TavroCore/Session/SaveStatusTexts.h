/*
 * Fixes the numeric codes and player-facing sentences with which save, probe and load operations
 * report their outcome. A code and a sentence travel together in a SessionStatus, whose make
 * function copies the text, so these constants serve only as sources. The sentences are grouped by
 * the operation they speak for, followed by the refusals of the reader and of the retained
 * history.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace tavro {

// The save operations' status codes: a set of their own, apart from the facade's u8 statuses.
inline constexpr std::uint8_t kSaveDone = 0;
// The value 1 is not assigned in this set; the refusals start at 2.
inline constexpr std::uint8_t kSaveRefused = 2;          // a precondition or a limit
inline constexpr std::uint8_t kSaveDataFault = 3;        // carries the core's own message
inline constexpr std::uint8_t kSaveOtherFormat = 4;      // a save of another format
inline constexpr std::uint8_t kSaveHistoryDisagrees = 5; // history and campaign disagree
inline constexpr std::uint8_t kSaveCancelled = 6;
// The probe answers with this code from its catch-all, for exceptions that are neither an
// unsupported save nor a serialization error.
inline constexpr std::uint8_t kSaveFailed = 7;

namespace save_text {

inline constexpr std::string_view kSaved = "Campaign saved.";
inline constexpr std::string_view kNoCampaign = "No campaign is running.";
inline constexpr std::string_view kStartFirst = "Start a campaign before saving.";
inline constexpr std::string_view kBeyondLimit = "Save name or data exceeds its supported limit.";
inline constexpr std::string_view kCouldNotPrepare = "Could not prepare the campaign save.";
inline constexpr std::string_view kCouldNotCapture = "Could not capture a complete campaign save.";

// Promises no more than the probe has done: it replays no commands, so verification is still ahead
// when the player reads this.
inline constexpr std::string_view kReadyToLoad = "Ready to verify and load.";
// At 92 bytes this is well under the 255 that a status keeps; a longer text would be cut without
// notice.
inline constexpr std::string_view kProbeOtherFormat =
    "This save uses a different save, state or rules format. Open it with its original game build.";
inline constexpr std::string_view kCouldNotInspect = "The save could not be inspected.";

inline constexpr std::string_view kLoaded = "Campaign verified and loaded.";
inline constexpr std::string_view kMetadataDisagrees = "Save history and campaign metadata disagree.";
// Like the other load texts that call the current campaign unchanged, this is a promise: a path
// that returns it must not have replaced the running campaign.
inline constexpr std::string_view kHistoryDoesNotReproduce =
    "The saved command history does not reproduce this campaign. The current campaign is unchanged.";
inline constexpr std::string_view kLoadCancelled = "Loading cancelled. Your current campaign is unchanged.";
inline constexpr std::string_view kNoTemporaryCampaign =
    "Could not create a temporary campaign for verification.";
inline constexpr std::string_view kCouldNotReplay = "Could not replay a saved campaign command.";
inline constexpr std::string_view kLoadOtherFormat =
    "This save requires a different game format. Your current campaign is unchanged.";
inline constexpr std::string_view kLoadFailed = "Loading failed. Your current campaign is unchanged.";

// The reader's refusals.
inline constexpr std::string_view kBadSize = "Save is truncated or exceeds the supported size.";
inline constexpr std::string_view kNotASave = "This is not a Tavro Saga save file.";
inline constexpr std::string_view kBadChecksum = "Save checksum failed. The file is incomplete or damaged.";
inline constexpr std::string_view kTextTooLong = "Save text exceeds its length limit.";
inline constexpr std::string_view kTextHasZero = "Save text contains an invalid null character.";
inline constexpr std::string_view kBadMetadata = "Save campaign metadata is invalid.";
inline constexpr std::string_view kBlockTooLarge = "Save block exceeds its size limit.";
inline constexpr std::string_view kStateHashDisagrees = "Saved state does not match its recorded hash.";
inline constexpr std::string_view kFramingDisagrees = "Save framing and campaign rules disagree.";

// The retained history's refusals.
inline constexpr std::string_view kRetainedBoundaryFailed =
    "Retained campaign history failed boundary verification.";
// Differs from the boundary refusal above in what disagreed: here the saved state, there a hash at
// a turn boundary.
inline constexpr std::string_view kRetainedStateDiffers =
    "Retained campaign history does not reproduce its saved state.";

} // namespace save_text
} // namespace tavro
