#pragma once

#include "Foundation/Fixed.h"
#include "World/HexCoord.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tavro {

class CanonicalReader;
class CanonicalWriter;
class WorldMap;

inline constexpr std::uint8_t kDrainageTerminal = 6;
inline constexpr std::uint8_t kFreshwaterNone = 0;
inline constexpr std::uint8_t kFreshwaterFresh = 1;
// Rain comes on the wind from the west (neighbour direction 3) and reaches this many tiles inland.
inline constexpr std::uint8_t kPrevailingWindDirection = 3;
inline constexpr std::int64_t kRainfallReach = 12;

// Runoff a Land tile must carry to count as a river: eight tiles' worth of full rain.
inline constexpr std::uint64_t kFreshwaterRunoff = 2048;

struct ClimateTile {
    Fixed temperature;
    Fixed rainfall;
    std::uint64_t accumulatedRunoff = 0;
    std::uint8_t drainageDirection = kDrainageTerminal; // 0..5 towards that neighbour, 6 terminal
    std::uint8_t freshwaterClass = kFreshwaterNone;

    friend bool operator==(const ClimateTile&, const ClimateTile&) = default;
};

// Water a tile contributes by itself: its rainfall in 1/256 steps of full rain.
constexpr std::uint64_t sourceRunoff(Fixed rainfall) {
    const std::int64_t raw = rainfall.raw();
    if (raw <= 0) {
        return 0;
    }
    if (raw >= Fixed::kOneRaw) {
        return 256;
    }
    return static_cast<std::uint64_t>(raw) >> 24;
}

// Per-tile climate of a map, in the map's canonical tile order. Every climate made here or read from
// bytes has passed validate.
class WorldClimate {
public:
    WorldClimate() = default;
    // Takes the records as they are; callers that did not derive them run validate.
    explicit WorldClimate(std::vector<ClimateTile> tiles) : tiles_(std::move(tiles)) {}

    static WorldClimate generate(const WorldMap& map, std::uint8_t worldGenerationRevision);
    static WorldClimate generateRevision1(const WorldMap& map);
    static WorldClimate build(const WorldMap& map, const std::vector<Fixed>& temperatures,
                              const std::vector<Fixed>& rainfalls);
    static void validate(const WorldMap& map, const WorldClimate& climate);

    static WorldClimate readCanonical(CanonicalReader& reader, const WorldMap& map);
    void writeCanonical(CanonicalWriter& writer) const;

    std::optional<ClimateTile> climateAt(const WorldMap& map, HexCoord h) const;
    const std::vector<ClimateTile>& tiles() const { return tiles_; }
    // The records this climate reads: copies share them, so equal identities mean equal climates.
    const void* tilesIdentity() const { return tiles_.identity(); }

    friend bool operator==(const WorldClimate& a, const WorldClimate& b) { return a.tiles() == b.tiles(); }

private:
    static WorldClimate generateRevision2(const WorldMap& map);

    // The records, never changed once made, so that every copy of a campaign state shares them; read as
    // the vector they are.
    class SharedTiles {
    public:
        SharedTiles() = default;
        explicit SharedTiles(std::vector<ClimateTile> tiles)
            : tiles_(std::make_shared<const std::vector<ClimateTile>>(std::move(tiles))),
              first_(tiles_->data()), size_(tiles_->size()) {}

        operator const std::vector<ClimateTile>&() const { return tiles_ ? *tiles_ : kNone; }
        const std::vector<ClimateTile>& get() const { return *this; }
        // By the records' own address, as a vector reads them, for the searches that ask tile after tile.
        std::size_t size() const { return size_; }
        const ClimateTile& operator[](std::size_t index) const { return first_[index]; }
        auto begin() const { return get().begin(); }
        auto end() const { return get().end(); }
        const void* identity() const { return tiles_.get(); }

    private:
        static inline const std::vector<ClimateTile> kNone;
        std::shared_ptr<const std::vector<ClimateTile>> tiles_;
        const ClimateTile* first_ = nullptr;
        std::size_t size_ = 0;
    };

    SharedTiles tiles_;
};

} // namespace tavro
