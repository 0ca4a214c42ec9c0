#pragma once

#include "TavroSaga/Interface/TavroInterfaceIconKind.h"

#include <string_view>

namespace tavro::saga {

// How a notice looks, from the words of its text (title, line break, body). The words are compared with
// ASCII letters folded to one case and searched as plain substrings, so "WAR" is found in "toward" too.
ETavroInterfaceIconKind NoticeIconKind(std::string_view NoticeText);
// Whether the title's opening words give the notice the fixed cream instead of its civilization's colour.
bool HasFixedNoticeColour(std::string_view NoticeText);

} // namespace tavro::saga
