#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/Widget.h"

#include <functional>
#include <string>

namespace tavro::platform {

// The look of a text field: a background per state, the padding inside it and the text's colours.
struct TextBoxStyle {
    Brush normal = Brush::none();
    Brush hovered = Brush::none();
    Brush focused = Brush::none();
    Brush readOnly = Brush::none();
    UiMargin padding;
    FontSetting font;
    UiColour foreground;
    UiColour focusedForeground;
    UiColour readOnlyForeground;
};

enum class TextCommit : std::uint8_t { Enter, FocusLost };

// A one-line text the player types into while it has the keyboard focus: characters go in at the caret,
// Backspace and Delete remove one, Left, Right, Home and End move the caret, Enter commits. A hint shows
// while it is empty. At most `maxCharacters` characters when that is set. The whole text may be selected:
// the next character replaces it, Backspace or Delete removes it, a caret move lets it go.
class EditableText : public Widget {
public:
    struct Arguments {
        Arguments& text(std::string value) {
            text_ = std::move(value);
            return *this;
        }
        Arguments& hint(Attribute<std::string> value) {
            hint_ = std::move(value);
            return *this;
        }
        Arguments& style(TextBoxStyle value) {
            style_ = std::move(value);
            return *this;
        }
        Arguments& readOnly(Attribute<bool> value) {
            readOnly_ = std::move(value);
            return *this;
        }
        Arguments& maxCharacters(std::size_t value) {
            maxCharacters_ = value;
            return *this;
        }
        Arguments& onTextChanged(std::function<void(const std::string&)> value) {
            onTextChanged_ = std::move(value);
            return *this;
        }
        Arguments& onTextCommitted(std::function<void(const std::string&, TextCommit)> value) {
            onTextCommitted_ = std::move(value);
            return *this;
        }
        std::string text_;
        Attribute<std::string> hint_;
        TextBoxStyle style_;
        Attribute<bool> readOnly_ = false;
        std::size_t maxCharacters_ = 0; // 0: no limit
        std::function<void(const std::string&)> onTextChanged_;
        std::function<void(const std::string&, TextCommit)> onTextCommitted_;
    };
    explicit EditableText(Arguments arguments);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    std::size_t caret() const { return caret_; }
    // Selects the whole text, the caret at its end; nothing while it is empty.
    void selectAll();
    bool hasSelection() const { return selected_; }

    bool supportsKeyboardFocus() const override { return true; }
    Reply onMouseButtonDown(const WidgetGeometry& geometry, const PointerEvent& event) override;
    Reply onKeyDown(const WidgetGeometry& geometry, const KeyEvent& event) override;
    Reply onCharacter(const WidgetGeometry& geometry, const CharacterEvent& event) override;
    void onFocusLost(FocusChange cause) override;

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;
    int onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const override;

private:
    void changed(std::u32string characters, std::size_t caret);

    Arguments arguments_;
    std::string text_;
    std::size_t caret_ = 0; // in characters
    bool selected_ = false;
};

} // namespace tavro::platform
