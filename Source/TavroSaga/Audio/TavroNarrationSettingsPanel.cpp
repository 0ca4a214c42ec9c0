/*
 * Builds the narrator's volume button with a fixed line of text beside it. A press goes from
 * CycleNarrationVolume through NextNarrationVolume to SetNarrationVolume, which applies and saves
 * the result. The button's caption is a function that reads the volume again, so it follows
 * changes made elsewhere too.
 */
#include "TavroSaga/Audio/TavroNarrationSettingsPanel.h"

#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/UI/TextBlock.h"
#include "Platform/UI/WrapBox.h"

namespace tavro::saga {

std::string GetNarrationVoiceCaption() {
    // The stored volume runs from 0 to 1 and is shown as a whole percentage, so 0.75 reads "Voice:
    // 75%".
    return FormatLine("Voice: %.0f%%", {GetNarrationVolume() * 100.0});
}

float NextNarrationVolume(float Volume) {
    return Volume > 0.25f ? Volume - 0.25f : 1.0f;
}

void CycleNarrationVolume() {
    // Reaches a reading in progress at once and is saved with the narration settings.
    SetNarrationVolume(NextNarrationVolume(GetNarrationVolume()));
}

std::shared_ptr<platform::Widget> MakeNarrationSettingsPanel(const platform::ButtonStyle& Style) {
    // The click and the caption use no captured state, so the button does not depend on the
    // lifetime of whoever built the panel.
    auto Voice = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .style(Style)
            .contentPadding(platform::UiMargin{9, 5, 9, 5})
            .onClicked([] { CycleNarrationVolume(); })
            .content(
                platform::makeWidget<platform::TextBlock>(platform::TextBlock::Arguments()
                                                              .text([] { return GetNarrationVoiceCaption(); })
                                                              .font(MakeUiFont(10, "Bold"))
                                                              .colour(TavroUiTheme::Cream))),
        platform::Widget::Options().toolTip(MakeParchmentToolTip(
            std::string("Cycle the narrator's volume, including a reading in progress. Narration On/Off "
                        "remains a separate preference."))));
    return platform::makeWidget<platform::WrapBox>(
        platform::WrapBox::Arguments()
            // Wraps by the width its host gives it, so the caption moves under the button when narrow.
            .spacing({6, 4})
            .slot(platform::WrapBox::Slot(Voice))
            .slot(platform::WrapBox::Slot(platform::makeWidget<platform::TextBlock>(
                platform::TextBlock::Arguments()
                    .text(std::string("Recorded narration · text always available"))
                    .font(MakeUiFont(10, "Regular"))
                    .colour(TavroUiTheme::MutedInk)))));
}

} // namespace tavro::saga
