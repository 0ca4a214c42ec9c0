/*
 * Decides whether a citation's address may be opened, and returns it unaltered when it may.
 * OpenAtlasSourceLink tests the identifier type and the characters, then the scheme, and passes
 * the offset just past the scheme to ValidateSourceLinkAuthority, which splits the authority into
 * host and port. No state is kept between calls, and a refusal at any step gives an empty string
 * or false.
 */
#include "TavroSaga/Atlas/TavroAtlasSourceLink.h"

#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"

namespace tavro::saga {
namespace {

// The percent sign is left out on purpose: it counts only with two hex digits after it, which the
// scan below tests.
constexpr std::string_view kUriPunctuation = "!#$&'()*+,-./:;=?@[]_~";
constexpr std::uint32_t kHighestPort = 65535;

bool IsAsciiDigit(char C) {
    return C >= '0' && C <= '9';
}

bool IsAsciiAlphanumeric(char C) {
    return IsAsciiDigit(C) || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

bool IsHexDigit(char C) {
    return IsAsciiDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F');
}

// Blanks, control characters, backslashes and bytes outside ASCII all refuse the link. An empty
// link would pass, so the caller tests for that itself.
bool IsMadeOfUriCharacters(std::string_view Link) {
    std::size_t I = 0;
    while (I < Link.size()) {
        const char C = Link[I];
        if (IsAsciiAlphanumeric(C) || kUriPunctuation.find(C) != std::string_view::npos) {
            // The bound needs both digits present: "%41" advances by 3, while "%4" at the end is
            // refused.
            ++I;
        } else if (C == '%' && I + 2 < Link.size() && IsHexDigit(Link[I + 1]) && IsHexDigit(Link[I + 2])) {
            I += 3;
        } else {
            return false;
        }
    }
    return true;
}

bool IsPortNumber(std::string_view Port) {
    std::uint32_t Value = 0;
    for (const char C : Port) {
        if (!IsAsciiDigit(C)) {
            return false;
        }
        Value = Value * 10 + static_cast<std::uint32_t>(C - '0');
        // Tested after each digit, so Value is at most 65535 before the next multiplication and
        // cannot overflow however long the text is.
        if (Value > kHighestPort) {
            return false;
        }
    }
    // Refuses 0 and an empty port alike; leading zeros are accepted, so "0080" reads as 80.
    return Value >= 1;
}

} // namespace

std::string OpenAtlasSourceLink(const FTavroAtlasCitation& Citation) {
    const std::string& Link = Citation.Identifier;
    if (!AtlasEqualsIgnoringCase(Citation.IdentifierType, "url") || Link.empty() ||
        !IsMadeOfUriCharacters(Link)) {
        return {};
    }
    std::size_t AuthorityStart = 0;
    if (AtlasStartsWithIgnoringCase(Link, "https://")) {
        AuthorityStart = 8;
    } else if (AtlasStartsWithIgnoringCase(Link, "http://")) {
        AuthorityStart = 7;
    } else {
        return {};
    }
    return ValidateSourceLinkAuthority(Link, AuthorityStart) ? Link : std::string();
}

bool ValidateSourceLinkAuthority(std::string_view Link, std::size_t Start) {
    // substr throws when Start is past the end. A Start equal to the size is allowed here and
    // refused below as an empty authority.
    if (Start > Link.size()) {
        return false;
    }
    const std::string_view Rest = Link.substr(Start);
    // Without a delimiter the search gives npos and the whole rest is the authority;
    // "host:8080/a?b" gives "host:8080".
    const std::string_view Authority = Rest.substr(0, Rest.find_first_of("/?#"));
    if (Authority.empty() || Authority.find('@') != std::string_view::npos) {
        return false;
    }
    std::string_view Host;
    std::string_view Port;
    // A bracketed host may hold colons, as IPv6 addresses do, so its port is looked for only after
    // the closing bracket.
    if (Authority.front() == '[') {
        const std::size_t Close = Authority.find(']');
        if (Close == std::string_view::npos || Close == 1) {
            return false;
        }
        Host = Authority.substr(1, Close - 1);
        const std::string_view AfterClose = Authority.substr(Close + 1);
        if (!AfterClose.empty()) {
            if (AfterClose.front() != ':') {
                return false;
            }
            Port = AfterClose.substr(1);
        }
    } else {
        const std::size_t Colon = Authority.rfind(':');
        Host = Authority.substr(0, Colon);
        if (Colon != std::string_view::npos) {
            // A colon left in Host means there were at least two, so an IPv6 address without
            // brackets is refused.
            if (Host.find(':') != std::string_view::npos) {
                return false;
            }
            Port = Authority.substr(Colon + 1);
        }
    }
    if (Host.empty()) {
        return false;
    }
    if (Port.empty()) {
        // "host" and "host:" both leave Port empty; the last character tells them apart, and the
        // dangling colon is refused.
        return Authority.back() != ':';
    }
    return IsPortNumber(Port);
}

} // namespace tavro::saga
