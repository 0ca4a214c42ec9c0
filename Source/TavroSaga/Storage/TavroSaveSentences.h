/*
 * Keeps the player's wording for save and load failures in one place, as compile-time views of
 * literals that stay valid for the whole run.
 */
#pragma once

#include <string_view>

namespace tavro::saga {

// What the player reads when a save file cannot be read or written; each says what was left untouched.
inline constexpr std::string_view kInvalidSaveIdentifierSentence = "Invalid save identifier.";
// Answers a write whose target exists while overwriting was not confirmed.
inline constexpr std::string_view kSaveExistsSentence =
    "This save already exists. Confirm overwrite or choose a new save.";
inline constexpr std::string_view kSaveFolderSentence =
    "Cannot create the save folder. Check available disk space and permissions.";
// Fits a failure before the target is touched, as do the two sentences that follow.
inline constexpr std::string_view kTemporarySaveSentence =
    "Cannot create a temporary save. Existing saves are unchanged.";
inline constexpr std::string_view kSaveWriteSentence =
    "The save could not be fully written and flushed. Existing saves are unchanged.";
// For a temporary file whose content, read back, differs from the image.
inline constexpr std::string_view kSaveVerificationSentence =
    "Save verification failed before replacement. Existing saves are unchanged.";
// For the last step, when the move over the target fails.
inline constexpr std::string_view kSaveCommitSentence =
    "The verified save could not be committed. Existing saves are unchanged.";
inline constexpr std::string_view kSaveSizeSentence =
    "Save is missing, empty, or too large. Your current campaign is unchanged.";
inline constexpr std::string_view kSaveOpenSentence = "The save file could not be opened.";
inline constexpr std::string_view kSaveShortReadSentence = "The save file could not be read completely.";

} // namespace tavro::saga
