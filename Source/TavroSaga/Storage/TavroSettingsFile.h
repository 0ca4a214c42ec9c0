#pragma once

#include "Platform/Base/IniFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// One of the game's settings files as its loaders read it: whatever the file holds that can be read is
// used, and a file with something the game could not read (a foreign line, or the whole file refused for
// its size or content, when it reads as empty) leaves one sentence for the notices, once per file a run.
platform::IniDocument ReadTavroSettingsFile(const std::string& Path);

// "Part of the settings file TavroAudio.ini could not be read, so those settings keep their defaults."
std::string UnreadSettingsFileSentence(std::string_view Path);

// The sentences not shown yet, oldest first; each is handed out once.
std::vector<std::string> TakeSettingsFileNotices();

} // namespace tavro::saga
