#pragma once

#include <string>

namespace tavro {

// Every refusal of the state codec, reading or writing: a SerializationError with the sentence.
[[noreturn]] void refuseState(const std::string& message);

} // namespace tavro
