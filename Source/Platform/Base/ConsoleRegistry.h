#pragma once

#include "Platform/Base/Failure.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavro::platform {

// Console variables and commands typed by developers and testers. Names are ASCII case-insensitive.
enum class ConsoleFlags : std::uint8_t { None = 0, Cheat = 1 };

using ConsoleValue = std::variant<bool, std::int32_t, float, std::string>;

struct ConsoleVariable {
    std::string name;
    std::string help;
    ConsoleFlags flags = ConsoleFlags::None;
    ConsoleValue value;
};

using ConsoleCommandHandler = std::function<void(std::span<const std::string> arguments)>;

class ConsoleRegistry {
public:
    // False when the name is taken.
    bool addVariable(std::string name, ConsoleValue initial, std::string help,
                     ConsoleFlags flags = ConsoleFlags::None);
    bool addCommand(std::string name, std::string help, ConsoleCommandHandler handler);

    const ConsoleVariable* findVariable(std::string_view name) const;
    // Parses the text as the variable's type; a failure leaves the value as it was.
    Status setVariable(std::string_view name, std::string_view text);

    // "Name" shows nothing and changes nothing, "Name value" sets a variable, "Name a b" runs a command.
    Status execute(std::string_view line);

private:
    struct Command {
        std::string name;
        std::string help;
        ConsoleCommandHandler handler;
    };
    std::vector<ConsoleVariable> variables_;
    std::vector<Command> commands_;
    bool nameTaken(std::string_view name) const;
};

// The process's registry.
ConsoleRegistry& consoleRegistry();

} // namespace tavro::platform
