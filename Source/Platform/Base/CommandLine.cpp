/*
 * Keeps the arguments in their given order and answers each query by scanning them with leading
 * dashes stripped, so the first match wins and the stored text stays unchanged.
 */
#include "Platform/Base/CommandLine.h"

#include "Platform/Base/Utf8Text.h"

namespace tavro::platform {
namespace {

std::string_view withoutDashes(std::string_view argument) {
    while (!argument.empty() && argument.front() == '-') {
        argument.remove_prefix(1);
    }
    return argument;
}

std::string withoutQuotes(std::string_view value) {
    // The length test stops a lone quote from counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

} // namespace

CommandLine::CommandLine(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

CommandLine CommandLine::fromMain(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is conventionally the program's own name.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return CommandLine(std::move(arguments));
}

bool CommandLine::hasSwitch(std::string_view name) const {
    for (const std::string& argument : arguments_) {
        if (equalsIgnoringAsciiCase(withoutDashes(argument), name)) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> CommandLine::value(std::string_view name) const {
    for (const std::string& argument : arguments_) {
        const std::string_view bare = withoutDashes(argument);
        // The size test keeps the index in range. For "-Map=x" and the name "Map", bare[3] is '='
        // and the value starts at 4.
        if (bare.size() > name.size() && bare[name.size()] == '=' &&
            equalsIgnoringAsciiCase(bare.substr(0, name.size()), name)) {
            return withoutQuotes(bare.substr(name.size() + 1));
        }
    }
    return std::nullopt;
}

} // namespace tavro::platform
