/*
 * Builds the sound page's column of buttons and holds the steps behind them. A press runs a step
 * that changes the shared settings from GetAudioSettings in place and then calls
 * SaveAudioSettings. Captions are passed as functions that read those same settings, so a row
 * needs no message from the step to show the new value.
 */
#include "TavroSaga/Audio/TavroAudioSettingsPanel.h"

#include "TavroSaga/Audio/TavroAudioSettings.h"
#include "TavroSaga/Interface/TavroAudioChannelName.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"

#include <cmath>

namespace tavro::saga {

float NextAudioVolume(float Volume) {
    const float Next = Volume > 0.01f ? std::max(std::floor((Volume - 0.01f) * 4.0f) * 0.25f, 0.0f) : 1.0f;
    return SanitizeAudioVolume(Next);
}

bool StepMasterVolume() {
    FTavroAudioSettings& Settings = GetAudioSettings();
    Settings.Master = NextAudioVolume(Settings.Master);
    SaveAudioSettings();
    return true;
}

bool StepAudioChannelVolume(std::uint8_t Channel) {
    if (Channel >= kTavroAudioChannelCount) {
        return true;
    }
    // A reference into the shared settings, so the assignment below is what the save then sees.
    float& Volume = GetAudioSettings().Channels[Channel];
    Volume = NextAudioVolume(Volume);
    SaveAudioSettings();
    return true;
}

bool ToggleAudioMute() {
    // The volumes are left alone, so switching sound back on returns to the same levels.
    GetAudioSettings().bMuted = !GetAudioSettings().bMuted;
    SaveAudioSettings();
    return true;
}

std::string GetMuteRowText() {
    return GetAudioSettings().bMuted ? "SOUND · OFF" : "SOUND · ON";
}

std::string GetMasterRowText() {
    return FormatLine("Master  ·  %.0f%%", {GetAudioSettings().Master * 100.0});
}

std::string AudioChannelRowText(std::uint8_t Channel) {
    // The bound is checked before the array is indexed; the loop in MakeAudioSettingsPanel stays
    // within it.
    if (Channel >= kTavroAudioChannelCount) {
        return {};
    }
    return FormatLine("%s  ·  %.0f%%",
                      {AudioChannelName(Channel), GetAudioSettings().Channels[Channel] * 100.0});
}

std::shared_ptr<platform::Widget> MakeAudioSettingsRow(const platform::ButtonStyle& Style,
                                                       std::string ToolTip, std::function<void()> Click,
                                                       platform::Attribute<std::string> Caption) {
    platform::TextBlock::Arguments Text;
    Text.text(std::move(Caption)).font(MakeUiFont(15, "Bold")).colour(TavroUiTheme::Cream);
    platform::Button::Arguments Button;
    Button.style(Style).contentPadding(platform::UiMargin{14, 9, 14, 9}).onClicked(std::move(Click));
    Button.content(platform::makeWidget<platform::TextBlock>(std::move(Text)));
    return platform::makeWidget<platform::Button>(
        std::move(Button), platform::Widget::Options().toolTip(MakeParchmentToolTip(std::move(ToolTip))));
}

std::shared_ptr<platform::Widget> MakeAudioSettingsPanel(const platform::ButtonStyle& Style) {
    auto Panel = platform::makeWidget<platform::VerticalBox>({});
    auto AddRow = [&](std::shared_ptr<platform::Widget> Row, float Below) {
        platform::StackBox::Slot Slot(std::move(Row));
        Slot.autoSize().padding(platform::UiMargin{0, 0, 0, Below});
        Panel->addSlot(std::move(Slot));
    };
    AddRow(MakeAudioSettingsRow(
               Style, "Turn all game sound on or off. Narration has its own switch.",
               [] { ToggleAudioMute(); }, [] { return GetMuteRowText(); }),
           12);
    AddRow(MakeAudioSettingsRow(
               Style, "Overall volume of music, ambience, effects and interface.", [] { StepMasterVolume(); },
               [] { return GetMasterRowText(); }),
           6);
    // The lambdas copy Channel because they run long after the loop variable is gone.
    for (std::uint8_t Channel = 0; Channel < kTavroAudioChannelCount; ++Channel) {
        AddRow(MakeAudioSettingsRow(
                   Style, FormatLine("Cycle the %s volume.", {AudioChannelName(Channel)}),
                   [Channel] { StepAudioChannelVolume(Channel); },
                   [Channel] { return AudioChannelRowText(Channel); }),
               6);
    }
    return Panel;
}

} // namespace tavro::saga
