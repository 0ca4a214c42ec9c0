/*
 * Turns a stored notice and the war state into short display texts; GetNoticeText takes a position
 * in Notices, not a notice id, and gives an empty text outside the list.
 */
#include "TavroSaga/Session/TavroCampaignSession.h"

#include "TavroSaga/Text/FormattedLine.h"

namespace tavro::saga {

std::string FTavroCampaignSession::GetNoticeText(std::int32_t Index) const {
    if (!State || Index < 0 || static_cast<std::size_t>(Index) >= State->Notices.size()) {
        return {};
    }
    const FTavroCampaignNotice& Notice = State->Notices[static_cast<std::size_t>(Index)];
    return FormatLine("%s\n%s", {Notice.Title, Notice.Body});
}

std::string FTavroCampaignSession::GetWarStatusLabel() const {
    return IsAtWar() ? "AT WAR" : "AT PEACE";
}

} // namespace tavro::saga
