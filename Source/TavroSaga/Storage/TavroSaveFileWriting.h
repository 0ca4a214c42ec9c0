#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavro::saga {

// Writes a save image under its identifier so that no failure damages an existing save: the core checks
// the image, it goes to a new temporary file beside the target, is flushed, read back and compared, and
// only then moved over the target in one step. On failure the error holds the player's sentence, the
// target is byte for byte as it was and no temporary file is left; on success the error is emptied.
bool WriteCampaignSave(const std::string& Identifier, std::span<const std::uint8_t> Image, bool bOverwrite,
                       std::string& OutError, const std::string& Folder);

// The autosave with its one-step rotation: a readable autosave the core accepts becomes the previous one
// first; a damaged one is replaced without rotation, so it never displaces a good previous autosave; an
// autosave that cannot be read stops every autosave with the read's sentence.
bool WriteAutosave(const std::vector<std::uint8_t>& Image, std::string& OutError, const std::string& Folder);

// The files of the folder named like named saves, whatever the case of their names, once no write is
// under way.
std::int32_t CountNamedSaves(const std::string& Folder);

} // namespace tavro::saga
