#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/CompoundWidget.h"

#include <memory>
#include <string>

namespace tavro::saga {

// The painted portrait of a unit kind, given by its code text ("U003"), in a bronze frame of 4:5. Only the
// ten kinds present in this build have one; for any other code it holds no texture and collapses.
class STavroUnitPortrait : public platform::CompoundWidget {
public:
    struct FArguments {
        FArguments& Code(std::string Value) {
            Code_ = std::move(Value);
            return *this;
        }
        FArguments& Size(float Value) {
            Size_ = Value;
            return *this;
        }
        std::string Code_;
        float Size_ = 208;
    };
    using Arguments = FArguments;

    static constexpr float kMinimumSize = 64;
    static constexpr float kFramePadding = 4;

    explicit STavroUnitPortrait(FArguments Arguments);

    // An owner that changes the code reloads afterwards; an empty code shows nothing.
    void SetCode(std::string Value) { Code = std::move(Value); }
    const std::string& GetCode() const { return Code; }
    // Decides anew from the code whether a texture is held.
    void LoadPortraitTexture();
    bool HasPortrait() const { return Texture != nullptr; }
    const std::shared_ptr<const platform::UiImage>& GetTexture() const { return Texture; }
    float GetSize() const { return Size; }

private:
    std::string Code;
    float Size;
    std::shared_ptr<const platform::UiImage> Texture;
    platform::Brush ImageBrush;
    platform::Brush FrameBrush;
};

} // namespace tavro::saga
