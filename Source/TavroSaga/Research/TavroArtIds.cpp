#include "TavroSaga/Research/TavroArtIds.h"

#include "Platform/Base/Utf8Text.h"

namespace tavro::saga {

std::size_t FTavroArtKeyHash::operator()(std::string_view Key) const {
    // FNV-1a over the folded bytes, so that keys equal without regard to case hash alike.
    std::uint64_t Hash = 14695981039346656037ull;
    for (const char Character : Key) {
        Hash ^= static_cast<unsigned char>(platform::toAsciiLower(Character));
        Hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(Hash);
}

bool FTavroArtKeyEqual::operator()(std::string_view Left, std::string_view Right) const {
    return platform::equalsIgnoringAsciiCase(Left, Right);
}

} // namespace tavro::saga
