/*
 * Times two kinds of interface work: laying out and painting a whole panel whose labels change on
 * every pass, and measuring a thousand short strings without widgets. Both benchmarks open the
 * fonts through one helper and skip with an error if that fails. Widgets and strings are built
 * before the timed loops, so only painting or measuring counts. The panel reads its turn number by
 * reference from an integer the benchmark owns and advances before each paint.
 */
#include "Platform/UI/Border.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/ProgressBar.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/TextLayout.h"
#include "Platform/UI/WidgetHost.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tavro::platform;

// Turns a failed open into a null pointer, so callers have one thing to test. On success the
// library is moved out and the caller owns it; it must outlive the host that draws with it.
std::unique_ptr<FontLibrary> openFonts() {
    auto fonts = FontLibrary::open();
    if (!fonts.ok()) {
        return nullptr;
    }
    return std::move(fonts).value();
}

// A HUD-like panel of 200 widgets: 40 rows of a row box, a framed label with a bound text, a button with
// a caption and a bar.
std::shared_ptr<Widget> buildPanel(const int& turn) {
    ButtonStyle style;
    // All four button states share one brush, so the look does not depend on the button's state.
    style.normal = Brush::roundedBox({0.01f, 0.05f, 0.19f, 1}, 5, {0.01f, 0.05f, 0.19f, 1}, 1);
    style.hovered = style.normal;
    style.pressed = style.normal;
    style.disabled = style.normal;
    ProgressBarStyle bar;
    bar.background = Brush::roundedBox({0.01f, 0.02f, 0.04f, 1}, 3);
    bar.fill = Brush::roundedBox(UiColour::white(), 3);
    VerticalBox::Arguments column;
    for (int row = 0; row < 40; ++row) {
        // The text is a function that holds the caller's turn by reference and its own copy of
        // row, so turn must outlive the panel. With turn at 2, row 0 reads "Warband 2" and row 39
        // "Warband 41".
        auto label =
            makeWidget<TextBlock>(TextBlock::Arguments()
                                      .text([&turn, row] { return "Warband " + std::to_string(row + turn); })
                                      .font({FontFace::Regular, 16}));
        auto caption =
            makeWidget<TextBlock>(TextBlock::Arguments().text("FORTIFY  [V]").font({FontFace::Bold, 12}));
        // The label and the bar have filling slots, the bar with a weight of 0.5; the button's
        // slot is given no fill.
        column.slot(StackBox::Slot(makeWidget<HorizontalBox>(
            HorizontalBox::Arguments()
                .slot(StackBox::Slot(makeWidget<Border>(
                                         Border::Arguments()
                                             .background(Brush::roundedBox({0.8f, 0.7f, 0.6f, 1}, 4))
                                             .padding(UiMargin::all(4))
                                             .content(label)))
                          .fill())
                .slot(StackBox::Slot(
                    makeWidget<Button>(Button::Arguments().style(style).content(caption).contentPadding(
                        UiMargin::symmetric(8, 4)))))
                .slot(StackBox::Slot(
                          makeWidget<ProgressBar>(ProgressBar::Arguments().style(bar).fraction(0.6f)))
                          .fill(0.5f)))));
    }
    return makeWidget<VerticalBox>(std::move(column));
}

void LayoutAndPaintPanelOf200Widgets(benchmark::State& state) {
    auto fonts = openFonts();
    if (!fonts) {
        state.SkipWithError("DejaVu Sans is missing");
        return;
    }
    // Declared before the host so that it is destroyed after it, since the panel's labels refer to
    // it.
    int turn = 1;
    WidgetHost host(*fonts);
    host.setViewportSize({1280, 1200});
    host.addLayer(buildPanel(turn), 0);
    DrawList list;
    for (auto _ : state) {
        list.clear();
        // Every label differs from its own last text, yet 39 of the 40 strings were on another row
        // in the previous frame.
        ++turn;
        host.paint(list);
        benchmark::DoNotOptimize(list.elements().data());
    }
    // The list is cleared on each pass, so this counts the elements of the last frame alone.
    state.counters["elements"] = static_cast<double>(list.elements().size());
}
BENCHMARK(LayoutAndPaintPanelOf200Widgets)->Unit(benchmark::kMicrosecond);

void MeasureThousandShortLabels(benchmark::State& state) {
    auto fonts = openFonts();
    if (!fonts) {
        state.SkipWithError("DejaVu Sans is missing");
        return;
    }
    std::vector<std::string> labels;
    for (int index = 0; index < 1000; ++index) {
        // Index 20 gives "City 20 · Pop 3", as 20 % 17 is 3.
        labels.push_back("City " + std::to_string(index) + " · Pop " + std::to_string(index % 17));
    }
    const FontSetting font{FontFace::Regular, 13};
    for (auto _ : state) {
        float total = 0;
        for (const std::string& label : labels) {
            total += measureLineWidth(label, font, *fonts);
        }
        // Using the sum keeps all thousand measurements from being optimised away.
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(MeasureThousandShortLabels)->Unit(benchmark::kMicrosecond);

} // namespace
