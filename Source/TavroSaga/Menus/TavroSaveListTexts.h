#pragma once

#include "TavroSaga/Session/TavroSaveListing.h"

#include <string>
#include <vector>

namespace tavro::saga {

// A save's name as the pages show it: its saved name, or its identifier when the name is empty; text read
// from a file, so a broken UTF-8 sequence is replaced.
std::string GetSaveDisplayName(const FTavroSaveListEntry& Entry);
// Whether the entry is the before-war checkpoint, which the saved-games page lists apart from named saves.
bool IsCheckpointSave(const FTavroSaveListEntry& Entry);
// What a row's button says: "Before the war · Turn 12" for the checkpoint ("Before the war" when its header
// could not be read), else the save's display name.
std::string GetSaveRowCaption(const FTavroSaveListEntry& Entry);
// The two detail lines of a loadable save in the saved-games list: turn, civilization, difficulty, eras,
// then creation time, turn limit, score rules, victories and pacing.
std::string DescribeSaveDetails(const FTavroSaveListEntry& Entry);
// The save names the player's default name would give: "Greece — Turn 12".
std::string MakeDefaultSaveName(std::uint8_t Civilization, std::uint64_t Turn);
// The title menu's Continue entry for the save Continue loads; "No saved campaign" when it is not listed.
std::string MakeContinueCaption(const std::vector<FTavroSaveListEntry>& SaveList,
                                const std::string& ContinueSaveId);
// The title menu's two-line caption: the game's name and this build's edition.
std::string GetTitleCaption();

} // namespace tavro::saga
