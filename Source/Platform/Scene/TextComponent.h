#pragma once

#include "Platform/Scene/SceneColors.h"
#include "Platform/World/SceneComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tavro::platform {

class Material;

enum class TextAlignment : std::uint8_t { Start, Centre, End };

// Text standing in the world. It lies in the component's local YZ plane facing +X: a viewer on the +X
// side sees it upright along +Z, reading toward -Y (the viewer's right). The world size is the height of
// a line in world units; the alignments place the text's box against the component's origin.
class TextComponent : public SceneComponent {
public:
    explicit TextComponent(std::string name);

    const std::string& text() const { return text_; }
    // UTF-8, kept as given; drawing decodes malformed bytes as the replacement character.
    void setText(std::string text);
    double worldSize() const { return worldSize_; }
    void setWorldSize(double size);
    ByteColor color() const { return color_; }
    void setColor(ByteColor color);
    TextAlignment horizontalAlignment() const { return horizontal_; }
    TextAlignment verticalAlignment() const { return vertical_; }
    void setAlignment(TextAlignment horizontal, TextAlignment vertical);
    const std::shared_ptr<const Material>& material() const { return material_; }
    // None restores the text material.
    void setMaterial(std::shared_ptr<const Material> material);
    bool castsShadow() const { return castsShadow_; }
    void setCastsShadow(bool casts);

    std::uint64_t revision() const { return revision_; }

private:
    std::string text_;
    double worldSize_ = 26;
    ByteColor color_{255, 255, 255, 255};
    TextAlignment horizontal_ = TextAlignment::Start;
    TextAlignment vertical_ = TextAlignment::Start;
    std::shared_ptr<const Material> material_;
    bool castsShadow_ = false;
    std::uint64_t revision_ = 0;
};

} // namespace tavro::platform
