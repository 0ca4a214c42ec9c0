#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::platform {

// The process's command line as the game reads it: switches such as "-Unattended" (the dash is
// optional) and values such as "TavroSaveDirectory=/path" or "-TavroSaveDirectory=\"/a path\"". Names are
// matched ASCII case-insensitively; a value keeps its case.
class CommandLine {
public:
    CommandLine() = default;
    explicit CommandLine(std::vector<std::string> arguments);
    static CommandLine fromMain(int argc, const char* const* argv);

    // Whether the switch is given on its own (a "Name=" argument does not count).
    bool hasSwitch(std::string_view name) const;
    // The value of the first "Name=" argument, without its quotes; an empty value still reports presence.
    std::optional<std::string> value(std::string_view name) const;

    const std::vector<std::string>& arguments() const { return arguments_; }

private:
    std::vector<std::string> arguments_;
};

} // namespace tavro::platform
