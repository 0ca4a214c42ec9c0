#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavro::saga {

// The whole of a save file, regular files only, at most the core's largest save. On failure the bytes are
// untouched and the error holds the player's sentence. Safe on any thread: it touches only the files.
bool ReadSaveFileBytes(const std::string& Path, std::vector<std::uint8_t>& OutBytes, std::string& OutError);
// The same checks, but only the file's first bytes (at most MostBytes) are read, with the whole file's size:
// what a listing needs of a save that may be hundreds of megabytes.
bool ReadSaveFileHead(const std::string& Path, std::uint64_t MostBytes, std::vector<std::uint8_t>& OutHead,
                      std::uint64_t& OutFileSize, std::string& OutError);
// The identifier's file in the folder; an invalid identifier is refused before any file is touched.
bool ReadCampaignSaveFile(const std::string& Identifier, std::vector<std::uint8_t>& OutBytes,
                          std::string& OutError, const std::string& Folder);

} // namespace tavro::saga
