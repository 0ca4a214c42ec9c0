#pragma once

#include "Platform/Base/Failure.h"

#include <string>
#include <string_view>

namespace tavro::platform {

// A text file's bytes as UTF-8: a UTF-8 byte-order mark is dropped, UTF-16 with a byte-order mark (either
// byte order) is converted, and anything else is taken as UTF-8 as it stands. UTF-16 that ends half-way
// through a unit or holds an unpaired surrogate is refused.
Outcome<std::string> decodeTextFileBytes(std::string_view bytes);

} // namespace tavro::platform
