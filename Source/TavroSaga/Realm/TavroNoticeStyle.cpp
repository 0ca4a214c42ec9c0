/*
 * Chooses an icon and a colour for a notice by searching the words of its text, then answers the
 * same questions for a row of the session's notices. A small table of title openings is looked up
 * first and feeds both the icon and the fixed cream, so the two agree on which notices are
 * special. The row functions keep no state: they fetch the text from the holder at each call and
 * hand it to the text rules. Without a holder the text is empty, which matches no rule and leads
 * to the fallback icon and the ink colour.
 */
#include "TavroSaga/Realm/TavroNoticeStyle.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Session/TavroCampaignSession.h"

#include <algorithm>
#include <initializer_list>

namespace tavro::saga {
namespace {

using Kind = ETavroInterfaceIconKind;

char FoldAscii(char Letter) {
    return Letter >= 'a' && Letter <= 'z' ? static_cast<char>(Letter - 'a' + 'A') : Letter;
}

bool SameFolded(char Left, char Right) {
    return FoldAscii(Left) == FoldAscii(Right);
}

bool StartsWithFolded(std::string_view Text, std::string_view Word) {
    // The size test must come first, since this form of std::equal reads as many letters of Text
    // as Word has.
    return Text.size() >= Word.size() && std::equal(Word.begin(), Word.end(), Text.begin(), SameFolded);
}

bool ContainsFolded(std::string_view Text, std::string_view Word) {
    return std::search(Text.begin(), Text.end(), Word.begin(), Word.end(), SameFolded) != Text.end();
}

bool ContainsAny(std::string_view Text, std::initializer_list<std::string_view> Words) {
    return std::any_of(Words.begin(), Words.end(),
                       [Text](std::string_view Word) { return ContainsFolded(Text, Word); });
}

// The title openings that decide a notice's icon first; these notices keep the fixed cream whoever they
// concern.
struct FFixedOpening {
    std::string_view Words;
    Kind Icon;
};
// A row added here changes both the icon and the colour of the notices it matches. The words must
// open the text; found later in it they count for nothing.
constexpr FFixedOpening kFixedOpenings[] = {
    {"SUPPLY LOSSES", Kind::WarningTriangle},
    {"UNDER OCCUPATION", Kind::BattlementedTower},
    {"CITY INTEGRATED", Kind::CitySkyline},
    {"CITIES INTEGRATED", Kind::CitySkyline},
};

const FFixedOpening* FindFixedOpening(std::string_view Text) {
    const auto Found =
        std::find_if(std::begin(kFixedOpenings), std::end(kFixedOpenings),
                     [Text](const FFixedOpening& Each) { return StartsWithFolded(Text, Each.Words); });
    // The pointer leads into the constant table, so it stays valid for the whole run. Null means
    // an ordinary notice.
    return Found != std::end(kFixedOpenings) ? Found : nullptr;
}

} // namespace

ETavroInterfaceIconKind NoticeIconKind(std::string_view NoticeText) {
    // The first rule that matches decides.
    if (const FFixedOpening* Opening = FindFixedOpening(NoticeText)) {
        return Opening->Icon;
    }
    // The order of the rules matters because the words are plain substrings. "Warriors destroyed"
    // stops here through WAR and never reaches DESTROYED below.
    if (ContainsAny(NoticeText, {"WAR", "PEACE", "ENVOY", "TRADE", "CONTACT"})) {
        return Kind::WrittenPage;
    }
    if (ContainsFolded(NoticeText, "MOVE")) {
        return Kind::ArrowRight;
    }
    // "City attacked" gets the skyline, because CITY is tested before ATTACK.
    if (ContainsAny(NoticeText, {"SETTLEMENT", "CITY", "VICTORY", "DEFEAT"})) {
        return Kind::CitySkyline;
    }
    if (ContainsAny(NoticeText, {"ATTACK", "DESTROYED", "BOMBARD"})) {
        return Kind::AttackArrow;
    }
    // ART also matches inside words such as "started", so these broad words are left until the
    // narrower rules have failed.
    if (ContainsAny(NoticeText, {"ART", "RESEARCH", "MASTERED"})) {
        return Kind::Anvil;
    }
    return Kind::DoubleChevronRight;
}

bool HasFixedNoticeColour(std::string_view NoticeText) {
    return FindFixedOpening(NoticeText) != nullptr;
}

bool IsNoticeRowShown(const FTavroCampaignSession* Holder, std::int32_t Row) {
    return Holder != nullptr && Row >= 0 && Row < Holder->GetNoticeCount();
}

std::string NoticeRowText(const FTavroCampaignSession* Holder, std::int32_t Row) {
    return Holder != nullptr ? Holder->GetNoticeText(Row) : std::string();
}

std::uint8_t NoticeRowIconKind(const FTavroCampaignSession* Holder, std::int32_t Row) {
    return static_cast<std::uint8_t>(NoticeIconKind(NoticeRowText(Holder, Row)));
}

platform::UiColour NoticeRowColour(const FTavroCampaignSession* Holder, std::int32_t Row) {
    // The fixed openings go before the civilization's colour, so they win whoever the notice
    // concerns.
    if (HasFixedNoticeColour(NoticeRowText(Holder, Row))) {
        return TavroUiTheme::Cream;
    }
    if (Holder != nullptr) {
        return Holder->GetNoticeCivilizationColor(Row);
    }
    return TavroUiTheme::Ink;
}

} // namespace tavro::saga
