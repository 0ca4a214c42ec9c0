/*
 * Checks how the game viewport joins a shell to the interface's widget host. Adding a shell makes
 * it a layer if it is also a widget, and removing it takes the layer away. Keyboard focus follows
 * from that: a shell can take it only while it is a layer, and focusing the game clears it.
 */
#include "Controller/ControllerFakes.h"

#include "TavroSaga/Framework/TavroGameViewport.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/FixedMetricsFont.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/WidgetHost.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

using testing::FRecordingShell;
using testing::Journal;

// A recording shell that is also a widget, as the game's shell is.
class FWidgetShell : public FRecordingShell, public platform::Spacer {
public:
    explicit FWidgetShell(Journal& Log)
        : FRecordingShell(Log), platform::Spacer(platform::Spacer::Arguments().size({40, 20})) {}
};

// Member order matters: the host is built on the font and the viewport on the host, and they are
// destroyed in reverse.
struct ViewportFixture {
    ViewportFixture() : Host(Font), Viewport(Host) { Host.setViewportSize({320, 200}); }
    platform::FixedMetricsFont Font;
    platform::WidgetHost Host;
    FTavroGameViewport Viewport;
    Journal Log;
};

TEST(TavroGameViewport, AShellIsALayerOfTheInterfaceUntilItIsRemoved) {
    ViewportFixture Fixture;
    auto Shell = std::make_shared<FWidgetShell>(Fixture.Log);
    Fixture.Viewport.AddShell(Shell, 100);
    // The host finds a path to a widget only while that widget is in one of its layers.
    EXPECT_FALSE(Fixture.Host.pathTo(*Shell).empty());
    Fixture.Viewport.RemoveShell(Shell);
    EXPECT_TRUE(Fixture.Host.pathTo(*Shell).empty());
}

// Both calls must accept a shell with no widget side. An empty draw list shows that nothing was
// added for it.
TEST(TavroGameViewport, AShellThatIsNoWidgetIsNotShown) {
    ViewportFixture Fixture;
    auto Shell = std::make_shared<FRecordingShell>(Fixture.Log);
    Fixture.Viewport.AddShell(Shell, 100);
    Fixture.Viewport.RemoveShell(Shell);
    platform::DrawList Paint;
    Fixture.Host.paint(Paint);
    EXPECT_TRUE(Paint.elements().empty());
}

TEST(TavroGameViewport, FocusingTheGameTakesTheKeyboardFromTheInterface) {
    ViewportFixture Fixture;
    auto Focusable = platform::makeWidget<platform::Button>(platform::Button::Arguments().focusable(true));
    Fixture.Host.addLayer(Focusable, 0);
    Fixture.Host.setFocus(Focusable);
    // Without this check the null focus expected below could pass simply because the button never
    // had focus.
    ASSERT_EQ(Fixture.Host.focusedWidget(), Focusable);
    Fixture.Viewport.FocusGameViewport();
    EXPECT_EQ(Fixture.Host.focusedWidget(), nullptr);
}

TEST(TavroGameViewport, TheGameShellTakesTheKeyboardThroughTheHostWhileItIsALayer) {
    ViewportFixture Fixture;
    // The loader answers null for each texture, so the shell is built without image files. It is
    // shared state, which is why the test clears it at the end.
    SetInterfaceTextureLoader([](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
    auto Shell = STavroGameShell::Create(STavroGameShell::FArguments().bShowMenu(false));
    // The request is made before the shell is in the host, and must leave the focus empty.
    Shell->FocusKeyboard(ETavroShellFocus::Shell);
    EXPECT_EQ(Fixture.Host.focusedWidget(), nullptr) << "not yet shown";
    Fixture.Viewport.AddShell(Shell, 100);
    Shell->FocusKeyboard(ETavroShellFocus::Shell);
    EXPECT_EQ(Fixture.Host.focusedWidget(), Shell);
    // Focus is given up before the removal, so the last check shows that a removed shell cannot
    // take it back.
    Fixture.Viewport.FocusGameViewport();
    Fixture.Viewport.RemoveShell(Shell);
    Shell->FocusKeyboard(ETavroShellFocus::Shell);
    EXPECT_EQ(Fixture.Host.focusedWidget(), nullptr) << "removed";
    SetInterfaceTextureLoader({});
}

} // namespace
} // namespace tavro::saga
