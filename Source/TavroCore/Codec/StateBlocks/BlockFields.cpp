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

} // namespace tavro
