#include "Codec/StateBlocks/StateBlocks.h"

#include "Codec/StateRefusal.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"

#include <string>

namespace tavro {

// The marker's label also names it in the refusal.
bool readMarker(CanonicalReader& reader, const char* label) {
    const std::uint8_t value = reader.readU8(label);
    if (value > 1) {
        refuseState(std::string(label) + " " + std::to_string(value) + " is invalid; expected 0 or 1");
    }
    return value == 1;
}

void writeHex(CanonicalWriter& writer, HexCoord hex) {
    writer.writeI32(hex.q);
    writer.writeI32(hex.r);
}

HexCoord readHex(CanonicalReader& reader, const char* qLabel, const char* rLabel) {
    HexCoord hex;
    hex.q = reader.readI32(qLabel);
    hex.r = reader.readI32(rLabel);
    return hex;
}

std::uint8_t terrainAt(const WorldMap& map, HexCoord hex) {
    const auto surface = map.surfaceAt(hex);
    return surface ? surface->terrainClass : 0;
}

} // namespace tavro
