/*
 * Writes a climate as a tile count followed by fixed-size records, and reads it back for a given
 * map. Writer and reader must agree on field order and widths, since the bytes carry no tags.
 * Reading checks the count first, then the ranges of each record, and lastly runs validate over
 * the whole climate.
 */
#include "Foundation/ByteOrder.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Foundation/SerializationError.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <algorithm>
#include <string>

namespace tavro {
namespace {

// Temperature, rainfall, direction, runoff and freshwater class, 26 bytes without padding. The
// in-place parse uses the matching offsets 0, 8, 16, 17 and 25, so a changed field must be changed
// in the writer and both read paths too.
constexpr std::uint64_t kEncodedTileSize = 8 + 8 + 1 + 8 + 1;

} // namespace

void WorldClimate::writeCanonical(CanonicalWriter& writer) const {
    writer.reserve(writer.size() + 8 + tiles_.size() * kEncodedTileSize);
    writer.writeU64(tiles_.size());
    for (const ClimateTile& tile : tiles_) {
        Fixed::writeCanonical(tile.temperature, writer);
        Fixed::writeCanonical(tile.rainfall, writer);
        writer.writeU8(tile.drainageDirection);
        writer.writeU64(tile.accumulatedRunoff);
        writer.writeU8(tile.freshwaterClass);
    }
}

WorldClimate WorldClimate::readCanonical(CanonicalReader& reader, const WorldMap& map) {
    const std::uint64_t count = reader.readU64("climate tile count");
    if (count != map.tileCount()) {
        throw SerializationError("climate tile count " + std::to_string(count) +
                                 " does not match map tile count " + std::to_string(map.tileCount()));
    }
    // Used by both read paths right after a record is parsed, so a value out of range is reported
    // with its tile index before later records are looked at.
    auto check = [](std::uint64_t k, const ClimateTile& tile) {
        if (tile.drainageDirection > kDrainageTerminal) {
            throw SerializationError("climate drainage direction at tile index " + std::to_string(k) +
                                     " is invalid");
        }
        if (tile.freshwaterClass > 2) {
            throw SerializationError("climate freshwater class at tile index " + std::to_string(k) +
                                     " is invalid");
        }
    };
    std::vector<ClimateTile> tiles;
    // Dividing the bytes left avoids multiplying the count: 60 remaining bytes hold 2 whole
    // records. The full allocation happens only once the data is known to be there.
    if (reader.remaining() / kEncodedTileSize >= count) {
        // The whole block is present: parse it in place.
        tiles.resize(static_cast<std::size_t>(count));
        const std::uint8_t* in = reader.view(count * kEncodedTileSize, "climate temperature").data();
        for (std::uint64_t k = 0; k < count; ++k, in += kEncodedTileSize) {
            ClimateTile& tile = tiles[static_cast<std::size_t>(k)];
            tile.temperature = Fixed::fromRaw(static_cast<std::int64_t>(loadLittleEndian<std::uint64_t>(in)));
            tile.rainfall =
                Fixed::fromRaw(static_cast<std::int64_t>(loadLittleEndian<std::uint64_t>(in + 8)));
            tile.drainageDirection = in[16];
            tile.accumulatedRunoff = loadLittleEndian<std::uint64_t>(in + 17);
            tile.freshwaterClass = in[25];
            check(k, tile);
        }
    } else {
        // Short block: field by field, so the first missing field is the one named. Never reserve past
        // what the remaining bytes can hold.
        tiles.reserve(static_cast<std::size_t>(reader.remaining() / kEncodedTileSize));
        for (std::uint64_t k = 0; k < count; ++k) {
            ClimateTile tile;
            tile.temperature = Fixed::readCanonical(reader, "climate temperature");
            tile.rainfall = Fixed::readCanonical(reader, "climate rainfall");
            tile.drainageDirection = reader.readU8("climate drainage direction");
            tile.accumulatedRunoff = reader.readU64("climate accumulated runoff");
            tile.freshwaterClass = reader.readU8("climate freshwater class");
            check(k, tile);
            tiles.push_back(tile);
        }
    }
    WorldClimate climate(std::move(tiles));
    // The checks above see one record at a time. Cycles, flow balance and river marks depend on
    // neighbours and on the map's surface, so they are tested here.
    validate(map, climate);
    return climate;
}

} // namespace tavro
