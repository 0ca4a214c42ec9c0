#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CompoundWidget.h"
#include "Platform/UI/UiColour.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tavro::saga {

// The strip of waiting notices: a DISMISS ALL button, then one icon button for each of the first notices,
// its text as the tooltip. A click on a notice dismisses it. The strip keeps clicks off the map.
class STavroNoticeStrip : public platform::CompoundWidget {
public:
    // The strip shows the first notices only, one button each.
    static constexpr std::int32_t kNoticeButtonCount = 4;

    struct FArguments {
        // Whether the row holds a notice.
        FArguments& RowShown(std::function<bool(std::int32_t)> Value) {
            RowShown_ = std::move(Value);
            return *this;
        }
        FArguments& RowText(std::function<std::string(std::int32_t)> Value) {
            RowText_ = std::move(Value);
            return *this;
        }
        FArguments& RowIconKind(std::function<std::uint8_t(std::int32_t)> Value) {
            RowIconKind_ = std::move(Value);
            return *this;
        }
        FArguments& RowColour(std::function<platform::UiColour(std::int32_t)> Value) {
            RowColour_ = std::move(Value);
            return *this;
        }
        FArguments& OnDismiss(std::function<void(std::int32_t)> Value) {
            OnDismiss_ = std::move(Value);
            return *this;
        }
        FArguments& OnDismissAll(std::function<void()> Value) {
            OnDismissAll_ = std::move(Value);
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
        std::function<bool(std::int32_t)> RowShown_;
        std::function<std::string(std::int32_t)> RowText_;
        std::function<std::uint8_t(std::int32_t)> RowIconKind_;
        std::function<platform::UiColour(std::int32_t)> RowColour_;
        std::function<void(std::int32_t)> OnDismiss_;
        std::function<void()> OnDismissAll_;
        const platform::ButtonStyle* ButtonStyle_ = nullptr;
        const platform::Brush* ToolTipBrush_ = nullptr;
    };
    using Arguments = FArguments;

    explicit STavroNoticeStrip(FArguments Arguments);
};

} // namespace tavro::saga
