#pragma once

#include "Platform/Base/IniFile.h"

#include <string_view>

namespace tavro::saga {

// A volume as every settings file keeps it, 0 to 1: a value that is not finite becomes 1, any other is
// clamped to the range.
float SanitizeSettingsVolume(float Volume);

// A volume key of a settings file, read the one way the audio and the narration settings share: its
// leading number, as settings files have always read one, made a volume as above; a number too large for a
// float is still a number, so 1e400 is 1 and -1e400 is 0, while "inf" and "nan" are not finite and read 1.
// A missing key gives Missing; text that starts with no number gives NotANumber.
float ReadIniVolume(const platform::IniDocument& Document, std::string_view Section, std::string_view Key,
                    float Missing, float NotANumber);

} // namespace tavro::saga
