#pragma once

#include "Foundation/SerializationError.h"

#include <string>

namespace tavro::test {

// The message of the SerializationError the action throws, or "<no error>".
inline std::string serializationMessage(auto&& action) {
    try {
        action();
    } catch (const SerializationError& e) {
        return e.what();
    }
    return "<no error>";
}

} // namespace tavro::test
