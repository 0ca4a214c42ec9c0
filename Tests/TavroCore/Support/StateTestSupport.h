#pragma once

#include "Foundation/SerializationError.h"

#include <string>

namespace tavro::state_test {

// The message of the SerializationError the action throws, or "<no error>".
inline std::string serializationMessage(auto&& action) {
    try {
        action();
    } catch (const SerializationError& e) {
        return e.what();
    }
    return "<no error>";
}

} // namespace tavro::state_test
