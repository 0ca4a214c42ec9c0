/*
 * Turns a refusal sentence into a thrown SerializationError, text unchanged.
 */
#include "Codec/StateRefusal.h"

#include "Foundation/SerializationError.h"

namespace tavro {

void refuseState(const std::string& message) {
    throw SerializationError(message);
}

} // namespace tavro
