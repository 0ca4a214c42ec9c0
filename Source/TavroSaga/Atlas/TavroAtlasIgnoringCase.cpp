/*
 * Compares and relabels text byte by byte with only ASCII letters folded, so UTF-8 sequences pass
 * through intact but accented letters do not match across case.
 */
#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"

#include "Platform/Base/Utf8Text.h"

namespace tavro::saga {

bool AtlasEqualsIgnoringCase(std::string_view A, std::string_view B) {
    return platform::equalsIgnoringAsciiCase(A, B);
}

int AtlasCompareIgnoringCase(std::string_view A, std::string_view B) {
    const std::size_t Shorter = A.size() < B.size() ? A.size() : B.size();
    for (std::size_t I = 0; I < Shorter; ++I) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and sort them
        // before the ASCII letters.
        const auto Left = static_cast<unsigned char>(platform::toAsciiLower(A[I]));
        const auto Right = static_cast<unsigned char>(platform::toAsciiLower(B[I]));
        if (Left != Right) {
            return Left < Right ? -1 : 1;
        }
    }
    // The shared length is equal here, so the shorter text goes first: Rome before Rome II.
    if (A.size() == B.size()) {
        return 0;
    }
    return A.size() < B.size() ? -1 : 1;
}

bool AtlasStartsWithIgnoringCase(std::string_view Text, std::string_view Start) {
    return platform::startsWithIgnoringAsciiCase(Text, Start);
}

bool AtlasEndsWithIgnoringCase(std::string_view Text, std::string_view End) {
    // The size test must come first, as the subtraction would otherwise wrap around. An empty End
    // matches every text.
    return Text.size() >= End.size() && AtlasEqualsIgnoringCase(Text.substr(Text.size() - End.size()), End);
}

std::string AtlasUpperCase(std::string_view Text) {
    std::string Upper(Text);
    for (char& C : Upper) {
        if (C >= 'a' && C <= 'z') {
            C = static_cast<char>(C - 'a' + 'A');
        }
    }
    return Upper;
}

std::string AtlasLabelWord(std::string_view Word) {
    std::string Label = AtlasUpperCase(Word);
    for (char& C : Label) {
        if (C == '_') {
            C = ' ';
        }
    }
    return Label;
}

} // namespace tavro::saga
