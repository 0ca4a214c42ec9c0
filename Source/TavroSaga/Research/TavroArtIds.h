#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tavro::saga {

// Art ids and display names are keys compared without regard to ASCII case.
struct FTavroArtKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view Key) const;
};
struct FTavroArtKeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view Left, std::string_view Right) const;
};

using FTavroArtIdSet = std::unordered_set<std::string, FTavroArtKeyHash, FTavroArtKeyEqual>;
template <typename Value>
using FTavroArtKeyMap = std::unordered_map<std::string, Value, FTavroArtKeyHash, FTavroArtKeyEqual>;

} // namespace tavro::saga
