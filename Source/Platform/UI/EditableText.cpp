/*
 * Edits one line of text held as UTF-8, while the caret counts whole characters. Each edit
 * therefore decodes the text to code points, changes those and encodes them again. Key presses
 * delete and move the caret, and character events insert. Edits by the player go through
 * changed(), which stores the result and tells the listener, whereas setText() replaces the text
 * silently. The caret stays between 0 and the character count, and a selection exists only while
 * there is text.
 */
#include "Platform/UI/EditableText.h"

#include "Platform/UI/Painter.h"
#include "Platform/UI/TextLayout.h"
#include "Platform/UI/Utf8Codepoints.h"

#include <algorithm>
#include <iterator>

namespace tavro::platform {
namespace {

// Counted into the desired width as well, so that a caret after the last character still fits
// inside the clip.
constexpr float kCaretWidth = 1.5f;

// Keys that type a character: while the field is focused they are its, so that typing a W never also
// moves the camera.
bool typesCharacter(const KeyEvent& event) {
    // Chords are left to other key bindings. Shift is not tested, so Shift+A still counts as
    // typing.
    if (event.modifiers.hasCtrl() || event.modifiers.hasCmd() || event.modifiers.hasAlt()) {
        return false;
    }
    // clang-format off
    static constexpr Key kTypingKeys[] = {
        Key::A, Key::B, Key::C, Key::D, Key::E, Key::F, Key::G, Key::H, Key::I, Key::J, Key::K, Key::L, Key::M,
        Key::N, Key::O, Key::P, Key::Q, Key::R, Key::S, Key::T, Key::U, Key::V, Key::W, Key::X, Key::Y, Key::Z,
        Key::Digit0, Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4,
        Key::Digit5, Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9,
        Key::Space, Key::Period, Key::Comma, Key::Minus, Key::Equals, Key::LeftBracket, Key::RightBracket,
        Key::Slash, Key::Backslash, Key::Semicolon, Key::Apostrophe, Key::Grave,
    };
    // clang-format on
    return std::find(std::begin(kTypingKeys), std::end(kTypingKeys), event.key) != std::end(kTypingKeys);
}

} // namespace

// The starting text takes the same path as later ones, so it is cleaned too and the caret starts
// at its end. From here on text_ is the live value and arguments_.text_ is not read again.
EditableText::EditableText(Arguments arguments) : arguments_(std::move(arguments)) {
    setText(arguments_.text_);
}

// Does not call onTextChanged_ and does not apply maxCharacters_; both concern typing only.
void EditableText::setText(std::string text) {
    // Stored as valid UTF-8, so that malformed bytes show replaced from the start.
    const std::u32string characters = decodeUtf8(text);
    text_ = encodeUtf8(characters);
    // Counted in code points and not bytes: "né" takes three bytes but puts the caret at 2.
    caret_ = characters.size();
    selected_ = false;
}

void EditableText::selectAll() {
    // An empty text is never marked selected, which the highlight and the replace path can then
    // rely on.
    selected_ = !text_.empty();
    caret_ = decodeUtf8(text_).size();
}

// The caret is a position in the new characters, so callers work it out for the text after the
// edit. All state is stored before the listener runs, so one that reads text() or caret() sees the
// finished edit.
void EditableText::changed(std::u32string characters, std::size_t caret) {
    selected_ = false;
    text_ = encodeUtf8(characters);
    caret_ = caret;
    if (arguments_.onTextChanged_) {
        arguments_.onTextChanged_(text_);
    }
}

// The width limit is ignored because the line never wraps. An empty field is measured by its hint,
// so its desired width can change with the first character typed.
UiVec2 EditableText::computeDesiredSize(const LayoutContext& context, float) const {
    const TextBoxStyle& style = arguments_.style_;
    const float width =
        measureLineWidth(text_.empty() ? arguments_.hint_.get() : text_, style.font, context.text);
    return {width + kCaretWidth + style.padding.horizontal(),
            context.text.lineHeight(style.font) + style.padding.vertical()};
}

int EditableText::onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const {
    const TextBoxStyle& style = arguments_.style_;
    const bool readOnly = arguments_.readOnly_.get();
    // Read-only wins over focus, and focus over hover, so a focused read-only field keeps its
    // read-only look.
    const Brush& background = readOnly             ? style.readOnly
                              : hasKeyboardFocus() ? style.focused
                              : isHovered()        ? style.hovered
                                                   : style.normal;
    Painter painter(context, geometry);
    painter.box(layer, {0, 0, geometry.size.x, geometry.size.y}, background);
    // Text wider than the field is cut at the padding and does not scroll.
    painter.pushClip({style.padding.left, style.padding.top, geometry.size.x - style.padding.horizontal(),
                      geometry.size.y - style.padding.vertical()});
    const UiVec2 origin{style.padding.left, style.padding.top};
    const UiColour colour = readOnly             ? style.readOnlyForeground
                            : hasKeyboardFocus() ? style.focusedForeground
                                                 : style.foreground;
    if (text_.empty()) {
        const std::string hint = arguments_.hint_.get();
        if (!hint.empty()) {
            painter.text(layer + 1, origin, hint, style.font, colour.withAlpha(colour.a * 0.5f));
        }
    } else {
        painter.text(layer + 1, origin, text_, style.font, colour);
    }
    // The highlight shares the background's layer, one below the text, so the letters stay on top
    // of it.
    if (selected_ && hasKeyboardFocus()) {
        const float width = measureLineWidth(text_, style.font, context.layout.text);
        painter.box(layer, {origin.x, origin.y, width, context.layout.text.lineHeight(style.font)},
                    Brush::solid(colour.withAlpha(colour.a * 0.25f)));
    }
    if (hasKeyboardFocus() && !readOnly) {
        const std::u32string characters = decodeUtf8(text_);
        // The caret stands after the measured width of the characters before it. With caret 2 in
        // "abcd" that is the width of "ab"; at 0 it is the left padding edge.
        const float x = measureLineWidth(encodeUtf8(std::u32string_view(characters).substr(0, caret_)),
                                         style.font, context.layout.text);
        painter.box(layer + 1,
                    {origin.x + x, origin.y, kCaretWidth, context.layout.text.lineHeight(style.font)},
                    Brush::solid(colour));
    }
    painter.popClip();
    return layer + 1;
}

// Claims a left press without moving the caret or dropping the selection.
Reply EditableText::onMouseButtonDown(const WidgetGeometry&, const PointerEvent& event) {
    return event.button == Key::MouseLeft ? Reply::handled() : Reply::unhandled();
}

Reply EditableText::onKeyDown(const WidgetGeometry&, const KeyEvent& event) {
    std::u32string characters = decodeUtf8(text_);
    const bool readOnly = arguments_.readOnly_.get();
    // Must come before the switch, whose Backspace and Delete cases remove a single character and
    // know nothing of the selection.
    if (selected_ && !readOnly && (event.key == Key::Backspace || event.key == Key::Delete)) {
        changed({}, 0);
        return Reply::handled();
    }
    // A caret move lets the selection go.
    if (event.key == Key::Left || event.key == Key::Right || event.key == Key::Home ||
        event.key == Key::End) {
        selected_ = false;
    }
    // Editing and caret keys are answered as handled even when they change nothing, such as
    // Backspace at the start or in a read-only field, so they do not fall through to other
    // bindings.
    switch (event.key) {
    case Key::Enter:
        if (arguments_.onTextCommitted_) {
            arguments_.onTextCommitted_(text_, TextCommit::Enter);
        }
        return Reply::handled();
    case Key::Backspace:
        if (!readOnly && caret_ > 0) {
            characters.erase(caret_ - 1, 1);
            // The caret steps back with the removed character: Backspace at 3 in "abcd" leaves
            // "abd" with the caret at 2.
            changed(std::move(characters), caret_ - 1);
        }
        return Reply::handled();
    case Key::Delete:
        if (!readOnly && caret_ < characters.size()) {
            characters.erase(caret_, 1);
            changed(std::move(characters), caret_);
        }
        return Reply::handled();
    case Key::Left:
        // The caret is unsigned, so subtracting at 0 would wrap to a huge position.
        caret_ = caret_ > 0 ? caret_ - 1 : 0;
        return Reply::handled();
    case Key::Right:
        caret_ = std::min(caret_ + 1, characters.size());
        return Reply::handled();
    case Key::Home:
        caret_ = 0;
        return Reply::handled();
    case Key::End:
        caret_ = characters.size();
        return Reply::handled();
    default:
        // The key is only claimed here; the character itself is inserted by onCharacter().
        return typesCharacter(event) ? Reply::handled() : Reply::unhandled();
    }
}

Reply EditableText::onCharacter(const WidgetGeometry&, const CharacterEvent& event) {
    const char32_t character = event.character;
    // Control characters arrive as keys of their own.
    if (character < 0x20 || character == 0x7F || arguments_.readOnly_.get()) {
        return Reply::unhandled();
    }
    // With a selection the edit starts from an empty string, so the limit below sees no characters
    // and a full field can still be overwritten.
    std::u32string characters = selected_ ? std::u32string() : decodeUtf8(text_);
    if (selected_) {
        caret_ = 0;
    }
    if (arguments_.maxCharacters_ != 0 && characters.size() >= arguments_.maxCharacters_) {
        // Claimed although nothing is inserted, so that typing into a full field does not reach
        // anything else.
        return Reply::handled();
    }
    // The round trip through UTF-8 gives the character the form it will have when text_ is decoded
    // next, so exactly one is added and the caret moves by one.
    characters.insert(characters.begin() + static_cast<std::ptrdiff_t>(caret_),
                      decodeUtf8(encodeUtf8(std::u32string(1, character)))[0]);
    changed(std::move(characters), caret_ + 1);
    return Reply::handled();
}

// Commits whether or not the text changed, so a listener may get the same text again after an
// Enter.
void EditableText::onFocusLost(FocusChange) {
    selected_ = false;
    if (arguments_.onTextCommitted_) {
        arguments_.onTextCommitted_(text_, TextCommit::FocusLost);
    }
}

} // namespace tavro::platform
