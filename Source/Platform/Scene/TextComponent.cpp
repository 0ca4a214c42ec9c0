/*
 * Stores the settings of a text component and raises its revision on every set, even when the new
 * value equals the old one.
 */
#include "Platform/Scene/TextComponent.h"

#include "Platform/Scene/DefaultMaterials.h"

#include <utility>

namespace tavro::platform {

// Starting with the text material means material() has one before any setter runs.
TextComponent::TextComponent(std::string name) : SceneComponent(std::move(name)), material_(textMaterial()) {}

void TextComponent::setText(std::string text) {
    text_ = std::move(text);
    ++revision_;
}

void TextComponent::setWorldSize(double size) {
    worldSize_ = size;
    ++revision_;
}

void TextComponent::setColor(ByteColor color) {
    color_ = color;
    ++revision_;
}

// Both alignments change together under a single revision step.
void TextComponent::setAlignment(TextAlignment horizontal, TextAlignment vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    ++revision_;
}

void TextComponent::setMaterial(std::shared_ptr<const Material> material) {
    material_ = material != nullptr ? std::move(material) : textMaterial();
    ++revision_;
}

void TextComponent::setCastsShadow(bool casts) {
    castsShadow_ = casts;
    ++revision_;
}

} // namespace tavro::platform
