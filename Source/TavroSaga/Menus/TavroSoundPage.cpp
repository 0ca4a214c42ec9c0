/*
 * Builds the sound page from a title, a note and the audio panel, then puts them in the same frame
 * the settings page uses. The volume levels and their steps belong to the audio panel; this page
 * only supplies its button style and the way back through the host.
 */
#include "TavroSaga/Menus/TavroSoundPage.h"

#include "TavroSaga/Audio/TavroAudioSettingsPanel.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Menus/TavroMenuWidgets.h"
#include "TavroSaga/Menus/TavroSettingsPage.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::StackBox;
using platform::UiMargin;

// Taken from the settings page so that both panels stay the same size when one is changed. The
// note wraps at 520 - 2 * 28 = 464.
constexpr float kWidth = STavroSettingsPage::kWidth;
constexpr float kHeight = STavroSettingsPage::kHeight;
constexpr float kPadding = STavroSettingsPage::kPadding;
constexpr float kNoteWrapWidth = kWidth - 2 * kPadding;

StackBox::Slot Row(std::shared_ptr<platform::Widget> Content, UiMargin Padding = {}) {
    StackBox::Slot Slot(std::move(Content));
    Slot.autoSize().padding(Padding);
    return Slot;
}

} // namespace

// The host pointer is dereferenced here, so it must be set, and the host must outlive the page.
STavroSoundPage::STavroSoundPage(FArguments Arguments) : Host(*Arguments.Host_), Look(Arguments.Look_) {
    setContent(BuildPage());
}

std::shared_ptr<platform::Widget> STavroSoundPage::BuildPage() {
    ITavroFrontEndHost* Menu = &Host;
    auto Column = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(Row(MakeTextBlock(std::string("Sound"), MakeUiFont(28, "Bold"), TavroUiTheme::Ink)))
            .slot(
                Row(MakeTextBlock(
                        std::string("Each press steps a level down by a quarter; from silence it returns to "
                                    "full. Narration keeps its own switch and voice level in Options."),
                        MakeUiFont(12, "Regular"), TavroUiTheme::MutedInk,
                        {.bWrap = true, .WrapWidth = kNoteWrapWidth}),
                    UiMargin{0, 6, 0, 14}))
            .slot(Row(MakeAudioSettingsPanel(*Look.ParchmentButtonStyle))));
    // The frame is given the Sound key scope, not the Settings one.
    return MakeMenuSettingsPage(
        Look, std::move(Column), [Menu] { Menu->GoBack(); }, ETavroKeyScope::Sound, kWidth, kHeight, kPadding,
        "TavroSoundPage");
}

} // namespace tavro::saga
