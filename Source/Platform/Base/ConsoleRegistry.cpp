/*
 * Holds console variables and commands in two vectors and finds them by linear scans that ignore
 * ASCII case. A typed line is split into words; the first is looked up among the commands, then
 * among the variables, where setVariable() parses the second word by the type the variable already
 * holds. Nothing here locks, so calls from several threads must be serialised by the callers.
 */
#include "Platform/Base/ConsoleRegistry.h"

#include "Platform/Base/Utf8Text.h"

#include <charconv>
#include <cstdlib>

namespace tavro::platform {
namespace {

// Splits at spaces and tabs; trimming the rest each time keeps repeated separators from yielding
// empty words. Quotes have no meaning here, so a string value with a space can be set through
// setVariable() but not through execute().
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    line = trimmed(line);
    while (!line.empty()) {
        const std::size_t end = line.find_first_of(" \t");
        out.emplace_back(line.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        line = trimmed(line.substr(end));
    }
    return out;
}

Failure consoleFailure(std::string message) {
    return Failure{0, std::move(message)};
}

// Succeeds only if the whole text is a decimal number in range: "12x" and "+5" are both refused.
bool parseInt(std::string_view text, std::int32_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

bool parseFloat(std::string_view text, float& out) {
    // strtof needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size()) {
        return false;
    }
    out = value;
    return true;
}

bool parseBool(std::string_view text, bool& out) {
    if (text == "1" || equalsIgnoringAsciiCase(text, "true") || equalsIgnoringAsciiCase(text, "on")) {
        out = true;
        return true;
    }
    if (text == "0" || equalsIgnoringAsciiCase(text, "false") || equalsIgnoringAsciiCase(text, "off")) {
        out = false;
        return true;
    }
    return false;
}

} // namespace

// Variables and commands share one set of names. execute() tries commands first, so a variable
// with a command's name could not be reached from there.
bool ConsoleRegistry::nameTaken(std::string_view name) const {
    for (const ConsoleVariable& variable : variables_) {
        if (equalsIgnoringAsciiCase(variable.name, name)) {
            return true;
        }
    }
    for (const Command& command : commands_) {
        if (equalsIgnoringAsciiCase(command.name, name)) {
            return true;
        }
    }
    return false;
}

bool ConsoleRegistry::addVariable(std::string name, ConsoleValue initial, std::string help,
                                  ConsoleFlags flags) {
    if (name.empty() || nameTaken(name)) {
        return false;
    }
    variables_.push_back(ConsoleVariable{std::move(name), std::move(help), flags, std::move(initial)});
    return true;
}

bool ConsoleRegistry::addCommand(std::string name, std::string help, ConsoleCommandHandler handler) {
    // An empty handler is refused here because calling it in execute() would throw.
    if (name.empty() || !handler || nameTaken(name)) {
        return false;
    }
    commands_.push_back(Command{std::move(name), std::move(help), std::move(handler)});
    return true;
}

// The pointer goes into the vector, so a later addVariable() may invalidate it.
const ConsoleVariable* ConsoleRegistry::findVariable(std::string_view name) const {
    for (const ConsoleVariable& variable : variables_) {
        if (equalsIgnoringAsciiCase(variable.name, name)) {
            return &variable;
        }
    }
    return nullptr;
}

Status ConsoleRegistry::setVariable(std::string_view name, std::string_view text) {
    for (ConsoleVariable& variable : variables_) {
        if (!equalsIgnoringAsciiCase(variable.name, name)) {
            continue;
        }
        // The alternative held now picks the parser, so the initial value fixes the type for good:
        // "1" becomes true, 1, 1.0f or the string "1".
        const bool parsed = std::visit(
            [text](auto& value) {
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, bool>) {
                    return parseBool(text, value);
                } else if constexpr (std::is_same_v<Value, std::int32_t>) {
                    return parseInt(text, value);
                } else if constexpr (std::is_same_v<Value, float>) {
                    return parseFloat(text, value);
                } else {
                    value = std::string(text);
                    return true;
                }
            },
            variable.value);
        if (!parsed) {
            return consoleFailure("\"" + std::string(text) + "\" is not a value for " + variable.name);
        }
        return {};
    }
    return consoleFailure("no console variable is named " + std::string(name));
}

Status ConsoleRegistry::execute(std::string_view line) {
    const std::vector<std::string> parts = words(line);
    if (parts.empty()) {
        return {};
    }
    for (const Command& command : commands_) {
        if (equalsIgnoringAsciiCase(command.name, parts.front())) {
            // Drops the command's own name. The span views the local words, so a handler that
            // keeps arguments must copy them.
            command.handler(std::span<const std::string>(parts).subspan(1));
            return {};
        }
    }
    if (findVariable(parts.front()) != nullptr) {
        // Counts the name too, so "Name a b" has three parts and fails for a variable.
        if (parts.size() > 2) {
            return consoleFailure(parts.front() + " takes one value");
        }
        return parts.size() == 2 ? setVariable(parts[0], parts[1]) : Status{};
    }
    return consoleFailure("unknown console command " + parts.front());
}

ConsoleRegistry& consoleRegistry() {
    // Built on the first call, so it can be used during the start-up of other static objects.
    static ConsoleRegistry registry;
    return registry;
}

} // namespace tavro::platform
