#pragma once

#include <cstdint>
#include <string_view>

namespace tavro {

// PCG32 (XSH-RR) with a selectable stream; its whole state is two words, so it can live in a campaign.
class Pcg32Stream {
public:
    static constexpr std::uint64_t kMultiplier = 0x5851F42D4C957F2Dull;

    Pcg32Stream(std::uint64_t seed, std::uint64_t streamId);
    static Pcg32Stream fromState(std::uint64_t state, std::uint64_t streamId);

    std::uint64_t state() const { return state_; }
    std::uint64_t streamId() const { return increment_ >> 1; }
    std::uint32_t nextBounded(std::uint32_t bound);
    std::uint32_t next();

    friend bool operator==(const Pcg32Stream&, const Pcg32Stream&) = default;

private:
    Pcg32Stream() = default;

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

// An eight-letter ASCII tag read as a big-endian u64: the first letter is the most significant byte.
constexpr std::uint64_t streamTag(std::string_view tag) {
    std::uint64_t id = 0;
    for (const char c : tag) {
        id = (id << 8) | static_cast<std::uint8_t>(c);
    }
    return id;
}

inline constexpr std::uint64_t kPopulationSeedingStream = streamTag("POPSEEDI");
inline constexpr std::uint64_t kLandmassStream = streamTag("LANDMASS");
inline constexpr std::uint64_t kElevationDetailStream = streamTag("ELEVDETL");

} // namespace tavro
