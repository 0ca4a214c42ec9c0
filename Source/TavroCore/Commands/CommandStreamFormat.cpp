/*
 * Builds the supported-version text for the command stream's error messages and throws
 * SerializationError for its reader and writer, with or without the index of the failing command.
 */
#include "Commands/CommandStreamFormat.h"

#include "Foundation/SerializationError.h"

namespace tavro::command_stream {

const std::string& supportedVersionList() {
    // A function-local static is built once, on the first call, so the returned reference stays
    // valid for later callers.
    static const std::string list = [] {
        std::string text;
        for (std::uint32_t v = kOldestCommandStreamVersion; v <= kCurrentCommandStreamVersion; ++v) {
            if (v == kCurrentCommandStreamVersion) {
                text += ", and ";
            } else if (v != kOldestCommandStreamVersion) {
                text += ", ";
            }
            text += std::to_string(v);
        }
        return text;
    }();
    return list;
}

void fail(std::string_view message) {
    throw SerializationError(std::string(message));
}

void failAt(std::string_view message, std::size_t commandIndex) {
    throw SerializationError(std::string(message) + " at command index " + std::to_string(commandIndex));
}

} // namespace tavro::command_stream
