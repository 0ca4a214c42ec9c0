#pragma once

#include "Platform/Base/Failure.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavro::platform {

// Whether the text is a link the game may hand to the desktop: http or https, a host, printable ASCII
// without spaces, at most 2048 bytes.
bool isOpenableUrl(std::string_view url);

// Starts a program from an argument vector; the system one spawns it without a shell and does not wait.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    virtual Status launch(const std::vector<std::string>& arguments) = 0;
};

class SystemProgramLauncher final : public ProgramLauncher {
public:
    Status launch(const std::vector<std::string>& arguments) override;
};

// Opens the link in the user's browser through xdg-open; a link that is not openable is refused unrun.
Status openUrl(ProgramLauncher& launcher, std::string_view url);

} // namespace tavro::platform
