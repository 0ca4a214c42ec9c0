#pragma once

#include "TavroSaga/Controller/Services/TavroShellServices.h"

#include <memory>

namespace tavro::platform {
class WidgetHost;
}

namespace tavro::saga {

// The window's interface host seen as the game's viewport: the shell is a widget layer over the map, and
// giving the keyboard back to the map clears the interface's focus.
class FTavroGameViewport : public ITavroGameViewport {
public:
    explicit FTavroGameViewport(platform::WidgetHost& Host) : Host(Host) {}

    // A shell that is no widget is not shown.
    void AddShell(std::shared_ptr<ITavroShellServices> Shell, std::int32_t ZOrder) override;
    void RemoveShell(const std::shared_ptr<ITavroShellServices>& Shell) override;
    void FocusGameViewport() override;

private:
    platform::WidgetHost& Host;
};

} // namespace tavro::saga
