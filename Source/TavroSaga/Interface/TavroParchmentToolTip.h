#pragma once

#include "Platform/UI/Attribute.h"
#include "Platform/UI/Brush.h"
#include "Platform/UI/ToolTip.h"

#include <memory>
#include <string>

namespace tavro::saga {

// The tag both tooltip builders put on their tooltips.
inline constexpr const char* kParchmentToolTipTag = "TavroParchmentToolTip";

// A one-text tooltip on the current parchment scroll; not shown while its text is empty. Its ink and
// background follow a theme switch at once.
class STavroParchmentToolTip : public platform::ToolTip {
public:
    struct FArguments {
        FArguments& Text(platform::Attribute<std::string> Value) {
            Text_ = std::move(Value);
            return *this;
        }
        platform::Attribute<std::string> Text_;
    };
    using Arguments = FArguments;

    explicit STavroParchmentToolTip(FArguments Arguments);

    bool IsEmpty() const;
    bool isEmpty() const override { return IsEmpty(); }

private:
    platform::Attribute<std::string> Text;
};

std::shared_ptr<STavroParchmentToolTip> MakeParchmentToolTip(platform::Attribute<std::string> Text);

// A bold title over a regular body (the body and its gap collapse while the body is empty), on the
// given background; its ink is the palette's at the moment it is built.
std::shared_ptr<platform::ToolTip> MakeTitledParchmentToolTip(platform::Attribute<std::string> Title,
                                                              platform::Attribute<std::string> Body,
                                                              const platform::Brush& Background);

} // namespace tavro::saga
