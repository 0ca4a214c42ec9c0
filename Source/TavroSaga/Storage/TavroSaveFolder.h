#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::saga {

// The command-line value that names the save folder; given at all, even empty, it also lets unattended
// and visual-review runs save.
inline constexpr std::string_view kSaveDirectorySwitch = "TavroSaveDirectory";
inline constexpr std::string_view kSaveFileExtension = ".tavrosave";
inline constexpr std::string_view kSaveFilePattern = "*.tavrosave";

// The identifiers the game writes under; named saves are the prefix and the 32 digits of a new GUID.
inline constexpr std::string_view kAutosaveId = "autosave";
inline constexpr std::string_view kPreviousAutosaveId = "autosave-previous";
inline constexpr std::string_view kCheckpointId = "before-storm";
inline constexpr std::string_view kNamedSavePrefix = "campaign-";
inline constexpr std::string_view kNamedSavePattern = "campaign-*.tavrosave";
inline constexpr std::int32_t kMostNamedSaves = 10;

inline constexpr std::size_t kMostSaveIdentifierLength = 80;
// The largest save the core accepts, read whole.
inline constexpr std::uint64_t kMostSaveFileBytes = 268435456;

// The folder of every save, resolved anew on each call: the switch's non-empty value as given, else the
// game's data folder's "Saves"; empty when the user has no data folder, and then nothing is written.
std::string ResolveSaveDirectory();
// Whether the command line carries the switch, with or without a value.
bool IsSaveDirectoryGiven();

// 1 to 80 characters, each a lower-case ASCII letter, a digit or a hyphen.
bool IsValidSaveIdentifier(std::string_view Identifier);
// The identifier's file in the folder.
std::string SaveFilePath(const std::string& Folder, std::string_view Identifier);
// "campaign-" and the lower-case digits of a fresh GUID; none when the system gives no random bits.
std::optional<std::string> NewNamedSaveIdentifier();

} // namespace tavro::saga
