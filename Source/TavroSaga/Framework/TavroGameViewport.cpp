/*
 * Connects a shell to the window's widget host in two independent steps: focus callbacks if it is
 * an STavroGameShell, and a layer if it is a widget. A null shell fails both casts and changes
 * nothing. RemoveShell undoes both steps in the same order.
 */
#include "TavroSaga/Framework/TavroGameViewport.h"

#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/UI/Widget.h"
#include "Platform/UI/WidgetHost.h"

namespace tavro::saga {

void FTavroGameViewport::AddShell(std::shared_ptr<ITavroShellServices> Shell, std::int32_t ZOrder) {
    if (auto GameShell = std::dynamic_pointer_cast<STavroGameShell>(Shell)) {
        // The window's host outlives the game's shells; a removed shell forgets it.
        GameShell->SetKeyboardFocusHandler(
            [WindowHost = &Host](std::shared_ptr<platform::Widget> Widget) { WindowHost->setFocus(Widget); });
        GameShell->SetKeyboardFocusQuery([WindowHost = &Host](const platform::Widget& Ancestor) {
            const std::shared_ptr<platform::Widget> Focused = WindowHost->focusedWidget();
            if (Focused == nullptr) {
                return false;
            }
            // Compares addresses along the path to the focused widget, so focus deep inside
            // Ancestor counts as well as a direct match.
            for (const platform::WidgetHost::PathEntry& Entry : WindowHost->pathTo(*Focused)) {
                if (Entry.widget.get() == &Ancestor) {
                    return true;
                }
            }
            return false;
        });
    }
    if (auto Widget = std::dynamic_pointer_cast<platform::Widget>(Shell)) {
        Host.addLayer(std::move(Widget), ZOrder);
    }
}

void FTavroGameViewport::RemoveShell(const std::shared_ptr<ITavroShellServices>& Shell) {
    if (auto GameShell = std::dynamic_pointer_cast<STavroGameShell>(Shell)) {
        // The callbacks hold a plain pointer to Host, so a shell kept alive elsewhere must lose
        // them here.
        GameShell->SetKeyboardFocusHandler({});
        GameShell->SetKeyboardFocusQuery({});
    }
    if (auto Widget = std::dynamic_pointer_cast<platform::Widget>(Shell)) {
        Host.removeLayer(Widget);
    }
}

void FTavroGameViewport::FocusGameViewport() {
    Host.clearFocus();
}

} // namespace tavro::saga
