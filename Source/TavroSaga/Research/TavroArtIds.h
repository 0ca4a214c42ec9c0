#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tavro::saga {

// Art ids and display names are keys compared without regard to ASCII case.
struct FTavroArtKeyHash {
    using is_transparent = void;
    // The bytes with the ASCII lower-case bit set, so that keys equal without regard to case hash alike,
    // mixed eight at a time; inline, since a walk over the tree hashes thousands of keys.
    std::size_t operator()(std::string_view Key) const {
        constexpr std::uint64_t kFold = 0x2020202020202020ull;
        constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
        std::uint64_t Hash = Key.size() * kMix;
        std::size_t At = 0;
        for (; At + 8 <= Key.size(); At += 8) {
            std::uint64_t Word = 0;
            std::memcpy(&Word, Key.data() + At, 8);
            Hash = (Hash ^ (Word | kFold)) * kMix;
            Hash ^= Hash >> 29;
        }
        std::uint64_t Tail = 0;
        if (At < Key.size()) { // an empty key may have no bytes at all
            std::memcpy(&Tail, Key.data() + At, Key.size() - At);
        }
        Hash = (Hash ^ (Tail | kFold)) * kMix;
        return static_cast<std::size_t>(Hash ^ (Hash >> 32));
    }
};
struct FTavroArtKeyEqual {
    using is_transparent = void;
    // Keys mostly arrive in the catalog's own case, so the exact comparison comes first.
    bool operator()(std::string_view Left, std::string_view Right) const {
        return Left.size() == Right.size() && (Left == Right || EqualIgnoringCase(Left, Right));
    }

private:
    static bool EqualIgnoringCase(std::string_view Left, std::string_view Right);
};

using FTavroArtIdSet = std::unordered_set<std::string, FTavroArtKeyHash, FTavroArtKeyEqual>;
template <typename Value>
using FTavroArtKeyMap = std::unordered_map<std::string, Value, FTavroArtKeyHash, FTavroArtKeyEqual>;

} // namespace tavro::saga
