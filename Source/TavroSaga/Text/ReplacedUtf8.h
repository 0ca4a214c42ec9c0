#pragma once

#include <string>
#include <string_view>

namespace tavro::saga {

// The text with every byte that does not belong to a well-formed UTF-8 character replaced by U+FFFD, so
// that text read from outside never reaches a line half-decoded.
std::string ReplaceInvalidUtf8(std::string_view Text);

} // namespace tavro::saga
