#pragma once

#include "TavroSaga/Atlas/TavroAtlasEntry.h"

#include <string>

namespace tavro::saga {

// The whole record as plain text, every field and identifier included: the evidence panel's page and
// the search text of research rows.
std::string FormatAtlasEntryText(const FTavroAtlasEntry& Entry);

} // namespace tavro::saga
