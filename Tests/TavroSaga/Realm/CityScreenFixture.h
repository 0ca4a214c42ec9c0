#pragma once

#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Realm/TavroCityLedgerTexts.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/ToolTip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavro::saga::testing {

// An own city of 1200 people at (4, -9), content, with food to spare.
inline FTavroCityEntry PlainCity() {
    FTavroCityEntry Entry;
    Entry.id = 8;
    Entry.location = {4, -9};
    Entry.population = 1200;
    Entry.production = 4;
    Entry.owned = 1;
    Entry.defense = 6;
    Entry.maximumDefense = 10;
    Entry.foodIncome = 7;
    Entry.consumption = 4;
    Entry.netFood = 3;
    Entry.storedFood = 12;
    Entry.storageCapacity = 20;
    Entry.happinessKnown = 1;
    Entry.happiness = 60;
    Entry.targetHappiness = 64;
    Entry.happinessChange = 2;
    Entry.happinessBand = 1;
    return Entry;
}

// A screen painted alone at the usual window size, read by what it draws and driven by clicks and keys.
class FCityScreenStage {
public:
    explicit FCityScreenStage(std::shared_ptr<platform::Widget> Screen)
        : Root(Screen), Fixture(Screen, {1280, 720}) {}

    // The lines drawn where they can be seen: a line a scroll box clips away does not count.
    std::vector<platform::TextShape> Shapes() {
        std::vector<platform::TextShape> Out;
        for (const platform::DrawElement& Element : Fixture.paint().elements()) {
            const auto* Shape = std::get_if<platform::TextShape>(&Element.shape);
            if (Shape != nullptr && Element.clip.contains({Shape->origin.x + 1, Shape->origin.y + 1})) {
                Out.push_back(*Shape);
            }
        }
        return Out;
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> Out;
        for (const platform::TextShape& Shape : Shapes()) {
            Out.push_back(Shape.text);
        }
        return Out;
    }
    bool Shows(const std::string& Text) {
        const std::vector<std::string> Drawn = Texts();
        return std::find(Drawn.begin(), Drawn.end(), Text) != Drawn.end();
    }
    // Whether the text is drawn whole, its lines and wraps in a row: a text block's lines are drawn one
    // after another, each break at a space or a new line.
    bool Reads(std::string Text) {
        std::string Drawn;
        for (const platform::TextShape& Shape : Shapes()) {
            Drawn += Shape.text + " ";
        }
        return Spaced(Drawn).find(Spaced(Text)) != std::string::npos;
    }
    // Scrolls every scroll box to its end, which the next paint shows.
    void ScrollToEnd() {
        Fixture.paint();
        Walk(Root, [](const std::shared_ptr<platform::Widget>& Widget) {
            if (auto* Scroll = dynamic_cast<platform::ScrollBox*>(Widget.get())) {
                Scroll->setScrollOffset(Scroll->endOffset());
            }
        });
    }
    // The drawn line of that text; none when it is not drawn.
    std::optional<platform::TextShape> Find(const std::string& Text) {
        for (const platform::TextShape& Shape : Shapes()) {
            if (Shape.text == Text) {
                return Shape;
            }
        }
        return std::nullopt;
    }
    // Presses and releases the left button over the drawn text; false when the text is not drawn.
    bool Click(const std::string& Text, std::size_t Occurrence = 0) {
        std::size_t Seen = 0;
        for (const platform::TextShape& Shape : Shapes()) {
            if (Shape.text == Text && Seen++ == Occurrence) {
                const float X = Shape.origin.x + 2;
                const float Y = Shape.origin.y + Shape.pixelSize() / 2;
                Fixture.host.pointerMoved(PointerAt(X, Y));
                Fixture.host.pointerPressed(PointerAt(X, Y, platform::Key::MouseLeft));
                Fixture.host.pointerReleased(PointerAt(X, Y, platform::Key::MouseLeft));
                return true;
            }
        }
        return false;
    }
    // The text of the tooltip of the shown widget (a button, or a text) whose first text starts with that
    // line; empty when there is none.
    std::string ToolTipOf(const std::string& Caption) {
        std::string Found;
        Walk(Root, [&](const std::shared_ptr<platform::Widget>& Widget) {
            if (Widget->toolTip() && Found.empty() &&
                FirstText(Widget).substr(0, FirstText(Widget).find('\n')) == Caption) {
                Found = FirstText(Widget->toolTip()->content());
            }
        });
        return Found;
    }

    std::shared_ptr<platform::Widget> Root;
    PaintFixture Fixture;

private:
    // Every run of spaces and line breaks as one space: wrapping drops the spaces it breaks at, and an
    // empty line draws nothing.
    static std::string Spaced(const std::string& Text) {
        std::string Out;
        for (const char Each : Text) {
            const bool bSpace = Each == ' ' || Each == '\n';
            if (!bSpace) {
                Out += Each;
            } else if (!Out.empty() && Out.back() != ' ') {
                Out += ' ';
            }
        }
        return Out;
    }
    static void Walk(const std::shared_ptr<platform::Widget>& Widget,
                     const std::function<void(const std::shared_ptr<platform::Widget>&)>& Visit) {
        platform::FixedMetricsFont Font;
        const platform::LayoutContext Context{Font, 1};
        std::function<void(const std::shared_ptr<platform::Widget>&, const platform::WidgetGeometry&)> Step =
            [&](const std::shared_ptr<platform::Widget>& Each, const platform::WidgetGeometry& Geometry) {
                if (!Each || !platform::takesRoom(Each->visibility())) {
                    return;
                }
                Visit(Each);
                std::vector<platform::ArrangedChild> Children;
                Each->arrangeChildren(Context, Geometry, Children);
                for (const platform::ArrangedChild& Child : Children) {
                    Step(Child.widget, Child.geometry);
                }
            };
        Step(Widget, platform::WidgetGeometry{{0, 0}, {1280, 720}, 1});
    }
    static std::string FirstText(const std::shared_ptr<platform::Widget>& Widget) {
        std::string Text;
        bool bFound = false;
        Walk(Widget, [&](const std::shared_ptr<platform::Widget>& Each) {
            if (const auto* Block = dynamic_cast<const platform::TextBlock*>(Each.get()); Block && !bFound) {
                Text = Block->text();
                bFound = true;
            }
        });
        return Text;
    }
};

} // namespace tavro::saga::testing
