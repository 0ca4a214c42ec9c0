#pragma once

#include "TavroSaga/Interface/TavroInterfaceIconKind.h"

#include "Platform/UI/UiColour.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::saga {

class FTavroCampaignSession;

// How a notice looks, from the words of its text (title, line break, body). The words are compared with
// ASCII letters folded to one case and searched as plain substrings, so "WAR" is found in "toward" too.
ETavroInterfaceIconKind NoticeIconKind(std::string_view NoticeText);
// Whether the title's opening words give the notice the fixed cream instead of its civilization's colour.
bool HasFixedNoticeColour(std::string_view NoticeText);

// The strip's rows over the holder's waiting notices; a row past them, or no holder, holds none.
bool IsNoticeRowShown(const FTavroCampaignSession* Holder, std::int32_t Row);
std::string NoticeRowText(const FTavroCampaignSession* Holder, std::int32_t Row);
std::uint8_t NoticeRowIconKind(const FTavroCampaignSession* Holder, std::int32_t Row);
// The fixed cream, else the colour of the civilization the notice concerns; ink without a holder.
platform::UiColour NoticeRowColour(const FTavroCampaignSession* Holder, std::int32_t Row);

} // namespace tavro::saga
