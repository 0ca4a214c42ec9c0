#pragma once

#include <stdexcept>
#include <string>

namespace tavro {

// Malformed or non-canonical data anywhere in the core.
class SerializationError : public std::runtime_error {
public:
    explicit SerializationError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace tavro
