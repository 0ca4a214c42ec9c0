/*
 * Formats text from a printf-like pattern, but checks each conversion against its argument's kind
 * before snprintf sees either. formatText walks the pattern, copying plain text and handing each %
 * to readConversion; expectedKind names the kind the conversion takes, and convert prints the
 * argument. A malformed pattern, a wrong kind or a wrong number of arguments gives a failure that
 * quotes the pattern, and the text built so far is dropped.
 */
#include "Platform/Base/TextFormat.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace tavro::platform {
namespace {

struct Conversion {
    std::string directive; // the conversion as snprintf takes it, from the % to the letter
    char letter = 0;
    int lengthMarks = 0; // count of l
};

Failure patternFailure(std::string_view pattern, const std::string& why) {
    return Failure{0, "format pattern \"" + std::string(pattern) + "\": " + why};
}

bool isFlag(char c) {
    // '#' is no flag here: in "%#x" it is taken as the conversion letter and then refused as not
    // supported. A '*' for the width ends the same way.
    return c == '+' || c == '-' || c == '0' || c == ' ';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads one conversion starting after its %; false when the pattern is malformed there.
bool readConversion(std::string_view pattern, std::size_t& at, Conversion& conversion) {
    // The parts are read in printf's fixed order: flags, width, precision, length, letter. The
    // position moves along with them and ends just past the letter, where formatText goes on.
    conversion.directive = "%";
    while (at < pattern.size() && isFlag(pattern[at])) {
        conversion.directive.push_back(pattern[at++]);
    }
    while (at < pattern.size() && isDigit(pattern[at])) {
        conversion.directive.push_back(pattern[at++]);
    }
    if (at < pattern.size() && pattern[at] == '.') {
        conversion.directive.push_back(pattern[at++]);
        while (at < pattern.size() && isDigit(pattern[at])) {
            conversion.directive.push_back(pattern[at++]);
        }
    }
    // Two marks at most; in "%llld" the third l becomes the letter, which expectedKind does not
    // know.
    while (at < pattern.size() && pattern[at] == 'l' && conversion.lengthMarks < 2) {
        conversion.directive.push_back(pattern[at++]);
        ++conversion.lengthMarks;
    }
    // The pattern ended before a letter came, as in "%" or "%5".
    if (at >= pattern.size()) {
        return false;
    }
    conversion.letter = pattern[at++];
    conversion.directive.push_back(conversion.letter);
    return true;
}

FormatArgument::Kind expectedKind(const Conversion& conversion, bool& known) {
    using Kind = FormatArgument::Kind;
    known = true;
    // l and ll both mean 64 bits here, whatever size long has on the platform.
    const bool wide = conversion.lengthMarks > 0;
    switch (conversion.letter) {
    case 'd':
    case 'i':
        return wide ? Kind::Signed64 : Kind::Signed32;
    case 'u':
    case 'x':
    case 'X':
        return wide ? Kind::Unsigned64 : Kind::Unsigned32;
    case 'f':
        // With a length mark, as in "%lf", the conversion falls through to the unsupported case.
        if (conversion.lengthMarks == 0) {
            return Kind::Real;
        }
        break;
    case 's':
        if (conversion.lengthMarks == 0) {
            return Kind::Text;
        }
        break;
    default:
        break;
    }
    // The kind returned here means nothing; callers must look at known first.
    known = false;
    return Kind::Text;
}

template <typename Value> std::string printed(const std::string& directive, Value value) {
    // The first pass writes nothing and returns the length, the second fills a buffer of just that
    // size. The directive and the value's type must already match, since snprintf cannot check
    // them.
    const int needed = std::snprintf(nullptr, 0, directive.c_str(), value);
    // Negative is an error and 0 is empty output; both give empty text.
    if (needed <= 0) {
        return {};
    }
    // One more char for the NUL that snprintf writes, which the returned string leaves out.
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::snprintf(buffer.data(), buffer.size(), directive.c_str(), value);
    return std::string(buffer.data(), static_cast<std::size_t>(needed));
}

// The directive with the length "ll", which a 64-bit argument takes whether it was written l or ll.
std::string withLongLong(const Conversion& conversion) {
    std::string directive = conversion.directive;
    // Cuts off the length marks and the letter: "%5ld" has 4 characters, so the erase starts at 4
    // - 1 - 1 = 2, leaving "%5", and the result is "%5lld".
    directive.erase(directive.size() - 1 - static_cast<std::size_t>(conversion.lengthMarks));
    directive += "ll";
    directive.push_back(conversion.letter);
    return directive;
}

// No flags, width or precision: only the % , the length marks and the letter.
bool isBare(const Conversion& conversion) {
    // "%ld" has 3 characters, 2 plus one mark, and is bare; "%5d" also has 3 but no mark, so it is
    // not.
    return conversion.directive.size() == 2 + static_cast<std::size_t>(conversion.lengthMarks);
}

// The conversion's text: the directive was rebuilt from checked parts, with the argument's own width.
std::string convert(const Conversion& conversion, const FormatArgument& argument) {
    using Kind = FormatArgument::Kind;
    // Bare decimal conversions print as std::to_string does, without printf's two passes.
    if (isBare(conversion) && conversion.letter != 'x' && conversion.letter != 'X') {
        if (argument.kind() == Kind::Signed32 || argument.kind() == Kind::Signed64) {
            return std::to_string(argument.signedValue());
        }
        if (argument.kind() == Kind::Unsigned32 || argument.kind() == Kind::Unsigned64) {
            return std::to_string(argument.unsignedValue());
        }
    }
    switch (argument.kind()) {
    case Kind::Text: {
        // The copy ends in a NUL, which snprintf needs. For a directive with a width or precision,
        // such as "%.3s", the text therefore stops at its first NUL byte, and the precision counts
        // bytes, not characters.
        const std::string text(argument.text());
        return printed(conversion.directive, text.c_str());
    }
    case Kind::Signed32:
        // The casts matter: a variadic call passes the value as it is typed, and it must be the
        // type that the directive names.
        return printed(conversion.directive, static_cast<int>(argument.signedValue()));
    case Kind::Signed64:
        return printed(withLongLong(conversion), static_cast<long long>(argument.signedValue()));
    case Kind::Unsigned32:
        return printed(conversion.directive, static_cast<unsigned>(argument.unsignedValue()));
    case Kind::Unsigned64:
        return printed(withLongLong(conversion), static_cast<unsigned long long>(argument.unsignedValue()));
    case Kind::Real:
        return printed(conversion.directive, argument.realValue());
    }
    return {};
}

const char* kindName(FormatArgument::Kind kind) {
    using Kind = FormatArgument::Kind;
    switch (kind) {
    case Kind::Text:
        return "text";
    case Kind::Signed32:
        return "a 32-bit signed integer";
    case Kind::Signed64:
        return "a 64-bit signed integer";
    case Kind::Unsigned32:
        return "a 32-bit unsigned integer";
    case Kind::Unsigned64:
        return "a 64-bit unsigned integer";
    case Kind::Real:
        return "a real number";
    }
    return "";
}

} // namespace

Outcome<std::string> formatText(FormatPattern pattern, std::initializer_list<FormatArgument> arguments) {
    const std::string_view text = pattern.text();
    std::string out;
    out.reserve(text.size() + 16);
    // next points to the argument to be used, while index counts conversions from 1 for the
    // messages; "%%" moves neither.
    auto next = arguments.begin();
    std::size_t index = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != '%') {
            // The pattern's own text up to the next conversion goes in at once.
            const std::size_t next_percent = std::min(text.find('%', at), text.size());
            out.append(text.substr(at, next_percent - at));
            at = next_percent;
            continue;
        }
        ++at;
        if (at < text.size() && text[at] == '%') {
            out.push_back('%');
            ++at;
            continue;
        }
        Conversion conversion;
        if (!readConversion(text, at, conversion)) {
            return patternFailure(text, "a conversion is cut short");
        }
        bool known = false;
        const FormatArgument::Kind expected = expectedKind(conversion, known);
        // Tested before an argument is looked at, so an unsupported letter is reported as such and
        // not as a missing or wrong argument.
        if (!known) {
            return patternFailure(text, "conversion " + conversion.directive + " is not supported");
        }
        ++index;
        if (next == arguments.end()) {
            return patternFailure(text, "conversion " + std::to_string(index) + " has no argument");
        }
        // The kinds must be equal; nothing is widened or changed in sign, so a 32-bit signed
        // argument is refused for "%u" and for "%lld" alike.
        if (next->kind() != expected) {
            return patternFailure(text, "conversion " + std::to_string(index) + " (" + conversion.directive +
                                            ") wants " + kindName(expected) + " but was given " +
                                            kindName(next->kind()));
        }
        if (conversion.directive == "%s") {
            // Plain text goes in whole and unchanged, embedded NUL bytes included.
            out += next->text();
        } else {
            out += convert(conversion, *next);
        }
        ++next;
    }
    // Arguments left over are a failure too, so a pattern that lost a conversion is noticed
    // instead of silently dropping a value.
    if (next != arguments.end()) {
        return patternFailure(text, "more arguments than conversions");
    }
    return out;
}

} // namespace tavro::platform
