#pragma once

#include "TavroSaga/Atlas/TavroAtlasRecordParts.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tavro::saga {

// Content packs are data, so a citation's web address is trusted only after this check: a "url"
// identifier made of URI characters, with an http or https scheme and a well-formed authority. The link
// to open, or empty when any rule refuses it; opens nothing itself.
std::string OpenAtlasSourceLink(const FTavroAtlasCitation& Citation);

// The authority that starts at Start (just after the scheme): no user information, a host, and at most a
// port of 1 to 65535.
bool ValidateSourceLinkAuthority(std::string_view Link, std::size_t Start);

} // namespace tavro::saga
