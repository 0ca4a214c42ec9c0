#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CompoundWidget.h"
#include "Platform/UI/UiColour.h"
#include "Platform/UI/Widget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tavro::saga {

// What one square tab reads and asks: whether it shows, its icon and its colour, the summary of its
// tooltip, and the screen it opens.
struct FTavroScreenTab {
    std::function<platform::Visibility()> Shown;
    std::function<std::uint8_t()> IconKind;
    std::function<platform::UiColour()> IconColour;
    std::function<std::string()> Summary;
    std::function<void()> OnOpen;
};

// The strip of the RESEARCH, DIPLOMACY and TREASURY tabs over the map. The research tab carries the
// progress of the current art under its icon, the treasury tab the gold beside it. The strip takes the
// pointer, so that a click on it, between the tabs too, stays off the map.
class STavroScreenTabs : public platform::CompoundWidget {
public:
    struct FArguments {
        FArguments& Research(FTavroScreenTab Value) {
            Research_ = std::move(Value);
            return *this;
        }
        FArguments& Diplomacy(FTavroScreenTab Value) {
            Diplomacy_ = std::move(Value);
            return *this;
        }
        FArguments& Treasury(FTavroScreenTab Value) {
            Treasury_ = std::move(Value);
            return *this;
        }
        // The share of the current art already researched, 0 to 1.
        FArguments& ResearchProgress(std::function<float()> Value) {
            ResearchProgress_ = std::move(Value);
            return *this;
        }
        FArguments& GoldText(std::function<std::string()> Value) {
            GoldText_ = std::move(Value);
            return *this;
        }
        FArguments& ButtonStyle(const platform::ButtonStyle* Value) {
            ButtonStyle_ = Value;
            return *this;
        }
        FArguments& ToolTipBrush(const platform::Brush* Value) {
            ToolTipBrush_ = Value;
            return *this;
        }
        FTavroScreenTab Research_;
        FTavroScreenTab Diplomacy_;
        FTavroScreenTab Treasury_;
        std::function<float()> ResearchProgress_;
        std::function<std::string()> GoldText_;
        const platform::ButtonStyle* ButtonStyle_ = nullptr;
        const platform::Brush* ToolTipBrush_ = nullptr;
    };
    using Arguments = FArguments;

    // The width of the research tab's progress bar when the art is done.
    static constexpr float kProgressBarWidth = 30;

    explicit STavroScreenTabs(FArguments Arguments);
};

} // namespace tavro::saga
