#pragma once

#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CheckBox.h"
#include "Platform/UI/DrawList.h"
#include "Platform/UI/EditableText.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/TextLayout.h"
#include "Platform/UI/WidgetHost.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tavro::test {

// What one laid-out window shows wrong: text that is cut by its clip, leaves its own box or is written over
// other text; controls that overlap each other, are cut, or lie outside the window. Each fault is one
// readable sentence. Content inside a scroll box may pass beyond the box's top and bottom (it scrolls
// there), content of a panned view beyond any of its edges; the box or view itself must be whole inside the
// window. Controls under a screen above them count only where they lie outside the window.
class LayoutChecks {
public:
    // `roots` are the widgets the host was given as layers, bottom first.
    LayoutChecks(platform::WidgetHost& host, const platform::TextMeasurer& measurer,
                 std::vector<std::shared_ptr<platform::Widget>> roots)
        : host_(host), measurer_(measurer), roots_(std::move(roots)) {}

    std::vector<std::string> run() {
        faults_.clear();
        list_.clear();
        ++pass_;
        host_.paint(list_);
        window_ = {0, 0, host_.viewportSize().x, host_.viewportSize().y};
        controls_.clear();
        scrollAreas_.clear();
        pannedAreas_.clear();
        textBlocks_.clear();
        collect();
        checkControls();
        checkTextBlocks();
        checkTextRuns();
        return faults_;
    }
    const platform::DrawList& drawList() const { return list_; }

private:
    // A pixel of rounding either way.
    static constexpr float kSlack = 1.0f;

    struct Control {
        std::shared_ptr<platform::Widget> widget;
        platform::UiRect rect;
        platform::UiRect clip; // what the ancestors let show
        bool scrolled = false; // inside a scroll box
        std::vector<const platform::Widget*> ancestors;
        std::string caption;
    };
    struct Placed {
        const platform::TextBlock* widget;
        platform::WidgetGeometry geometry;
        platform::UiRect clip;
    };

    static bool inside(const platform::UiRect& inner, const platform::UiRect& outer) {
        return inner.left >= outer.left - kSlack && inner.top >= outer.top - kSlack &&
               inner.right() <= outer.right() + kSlack && inner.bottom() <= outer.bottom() + kSlack;
    }
    static bool insideAcross(const platform::UiRect& inner, const platform::UiRect& outer) {
        return inner.left >= outer.left - kSlack && inner.right() <= outer.right() + kSlack;
    }
    static std::string describe(const platform::UiRect& rect) {
        std::ostringstream out;
        out << "(" << std::lround(rect.left) << "," << std::lround(rect.top) << " " << std::lround(rect.width)
            << "x" << std::lround(rect.height) << ")";
        return out.str();
    }
    static bool isControl(const platform::Widget& widget) {
        return dynamic_cast<const platform::Button*>(&widget) != nullptr ||
               dynamic_cast<const platform::CheckBox*>(&widget) != nullptr ||
               dynamic_cast<const platform::EditableText*>(&widget) != nullptr;
    }
    static std::string nameOf(const Control& control) {
        if (!control.caption.empty()) {
            return "\"" + control.caption + "\"";
        }
        return control.widget->tag().empty() ? std::string("a control") : control.widget->tag();
    }
    platform::LayoutContext layout() const { return {measurer_, pass_}; }

    void collect() {
        for (const std::shared_ptr<platform::Widget>& root : roots_) {
            const auto path = host_.pathTo(*root);
            if (!path.empty()) {
                std::vector<const platform::Widget*> ancestors;
                walk(path.front().widget, path.front().geometry, window_, false, -1, ancestors);
            }
        }
    }

    void walk(const std::shared_ptr<platform::Widget>& widget, const platform::WidgetGeometry& geometry,
              const platform::UiRect& clip, bool scrolled, int control,
              std::vector<const platform::Widget*>& ancestors) {
        if (!platform::isPainted(widget->visibility())) {
            return;
        }
        const platform::UiRect rect = geometry.windowRect();
        if (const auto* block = dynamic_cast<const platform::TextBlock*>(widget.get())) {
            textBlocks_.push_back({block, geometry, clip});
            if (control >= 0 && controls_[static_cast<std::size_t>(control)].caption.empty()) {
                controls_[static_cast<std::size_t>(control)].caption = block->text();
            }
        }
        if (isControl(*widget) && widget->visibility() != platform::Visibility::HitTestInvisible) {
            controls_.push_back({widget, rect, clip, scrolled, ancestors, {}});
            control = static_cast<int>(controls_.size()) - 1;
        }
        platform::UiRect innerClip = clip;
        bool innerScrolled = scrolled;
        if (dynamic_cast<const platform::Canvas*>(widget.get()) != nullptr) {
            // A panned plane: its content may cross every edge.
            if (!scrolled && !inside(rect, window_)) {
                faults_.push_back("a panned view " + describe(rect) + " lies outside the window");
            }
            pannedAreas_.push_back(intersect(clip, rect));
            innerScrolled = true;
        } else if (dynamic_cast<const platform::ScrollBox*>(widget.get()) != nullptr) {
            if (!scrolled && !inside(rect, window_)) {
                faults_.push_back("a scroll box " + describe(rect) + " lies outside the window");
            }
            scrollAreas_.push_back(intersect(clip, rect));
            innerScrolled = true;
        }
        if (widget->clipsChildren()) {
            innerClip = intersect(clip, rect);
        }
        std::vector<platform::ArrangedChild> children;
        widget->arrangeChildren(layout(), geometry, children);
        ancestors.push_back(widget.get());
        for (const platform::ArrangedChild& child : children) {
            walk(child.widget, child.geometry, innerClip, innerScrolled, control, ancestors);
        }
        ancestors.pop_back();
    }

    // Whether a control shows: the pointer at its centre reaches it, or another control standing over it
    // (an overlap, reported below), rather than a panel of a screen above it.
    bool showsUp(const Control& control) const {
        const platform::UiRect shown = intersect(control.rect, control.clip);
        if (shown.isEmpty()) {
            return false;
        }
        const auto path = host_.hitTest({shown.left + shown.width / 2, shown.top + shown.height / 2});
        for (const platform::WidgetHost::PathEntry& entry : path) {
            if (entry.widget == control.widget) {
                return true;
            }
            const bool ownAncestor = std::find(control.ancestors.begin(), control.ancestors.end(),
                                               entry.widget.get()) != control.ancestors.end();
            if (!ownAncestor) {
                // The first widget off the control's own branch: a control over it, or a panel.
                return isControl(*entry.widget);
            }
        }
        return false;
    }

    void checkControls() {
        std::vector<const Control*> shown;
        for (const Control& control : controls_) {
            if (!control.scrolled && !inside(control.rect, window_)) {
                // Whether or not the pointer could reach what is left of it.
                faults_.push_back(nameOf(control) + " " + describe(control.rect) +
                                  " lies outside the window");
                continue;
            }
            if (!showsUp(control)) {
                // Scrolled out of sight or under a screen above it.
                continue;
            }
            shown.push_back(&control);
            if (!control.scrolled && !inside(control.rect, control.clip)) {
                faults_.push_back(nameOf(control) + " " + describe(control.rect) + " is cut to " +
                                  describe(intersect(control.rect, control.clip)));
            } else if (control.scrolled && !withinAny(pannedAreas_, control.clip) &&
                       !insideAcross(control.rect, control.clip)) {
                faults_.push_back(nameOf(control) + " " + describe(control.rect) +
                                  " is cut at the side of its scroll box");
            }
        }
        for (std::size_t a = 0; a < shown.size(); ++a) {
            for (std::size_t b = a + 1; b < shown.size(); ++b) {
                const Control& first = *shown[a];
                const Control& second = *shown[b];
                const auto isAncestor = [](const Control& of, const Control& by) {
                    return std::find(by.ancestors.begin(), by.ancestors.end(), of.widget.get()) !=
                           by.ancestors.end();
                };
                if (isAncestor(first, second) || isAncestor(second, first)) {
                    continue;
                }
                const platform::UiRect overlap =
                    intersect(intersect(first.rect, first.clip), intersect(second.rect, second.clip));
                if (overlap.width > kSlack && overlap.height > kSlack) {
                    faults_.push_back(nameOf(first) + " " + describe(first.rect) + " overlaps " +
                                      nameOf(second) + " " + describe(second.rect));
                }
            }
        }
    }

    // A run's width, and in height its letters' body: from a fifth of the ascent down to the baseline, so the
    // line's leading and its descenders may touch what lies around it.
    platform::UiRect runRect(const platform::TextShape& text) const {
        const float width = platform::measureLineWidth(text.text, text.font, measurer_) * text.scale;
        const float ascent = measurer_.ascent(text.font) * text.scale;
        return {text.origin.x, text.origin.y + 0.2f * ascent, width, 0.8f * ascent};
    }

    // Every text block's lines stay inside the block's own box.
    void checkTextBlocks() {
        for (const Placed& placed : textBlocks_) {
            platform::DrawList own;
            platform::PaintContext context{own, layout(), window_, {}};
            placed.widget->paint(context, placed.geometry, 0);
            const platform::UiRect box = placed.geometry.windowRect();
            for (const platform::DrawElement& element : own.elements()) {
                const auto* text = std::get_if<platform::TextShape>(&element.shape);
                if (text == nullptr) {
                    continue;
                }
                const platform::UiRect run = runRect(*text);
                const bool seen = !intersect(run, placed.clip).isEmpty();
                if (seen && !inside(run, box)) {
                    faults_.push_back("\"" + text->text + "\" " + describe(run) + " leaves its box " +
                                      describe(box));
                }
            }
        }
    }

    static bool withinAny(const std::vector<platform::UiRect>& areas, const platform::UiRect& clip) {
        return std::any_of(areas.begin(), areas.end(),
                           [&](const platform::UiRect& area) { return inside(clip, area); });
    }

    // Whether something opaque enough is drawn between two elements over the rectangle: a screen over a
    // screen, or a panel over the map's labels.
    bool coveredBetween(std::size_t lower, std::size_t upper, const platform::UiRect& where,
                        const std::vector<std::size_t>& order) const {
        const auto from = std::find(order.begin(), order.end(), lower);
        const auto to = std::find(order.begin(), order.end(), upper);
        for (auto at = from + 1; at < to; ++at) {
            const platform::DrawElement& element = list_.elements()[*at];
            const platform::UiRect* rect = nullptr;
            float alpha = 0;
            if (const auto* box = std::get_if<platform::BoxShape>(&element.shape)) {
                rect = &box->rect;
                alpha = box->colour.a * box->brush.tint.a;
            } else if (const auto* gradient = std::get_if<platform::GradientShape>(&element.shape)) {
                rect = &gradient->rect;
                alpha = 1;
                for (const platform::GradientStop& stop : gradient->stops) {
                    alpha = std::min(alpha, stop.colour.a);
                }
            }
            if (rect != nullptr && alpha >= 0.5f && inside(where, intersect(*rect, element.clip))) {
                return true;
            }
        }
        return false;
    }

    // Every run stays inside its clip and the window, and no two runs are written over each other.
    void checkTextRuns() {
        struct Run {
            std::size_t index;
            platform::UiRect rect;
            const platform::TextShape* text;
        };
        std::vector<Run> runs;
        for (std::size_t index = 0; index < list_.elements().size(); ++index) {
            const platform::DrawElement& element = list_.elements()[index];
            const auto* text = std::get_if<platform::TextShape>(&element.shape);
            if (text == nullptr || text->colour.a <= 0.05f) {
                continue;
            }
            const platform::UiRect run = runRect(*text);
            const platform::UiRect seen = intersect(run, element.clip);
            if (seen.isEmpty()) {
                continue;
            }
            runs.push_back({index, seen, text});
            if (!inside(run, window_)) {
                faults_.push_back("\"" + text->text + "\" " + describe(run) + " runs out of the window");
            } else if (!withinAny(pannedAreas_, element.clip) &&
                       (!insideAcross(run, element.clip) ||
                        (!inside(run, element.clip) && !withinAny(scrollAreas_, element.clip)))) {
                faults_.push_back("\"" + text->text + "\" " + describe(run) + " is clipped to " +
                                  describe(element.clip));
            }
        }
        const std::vector<std::size_t> order = list_.drawingOrder();
        std::vector<std::size_t> rank(list_.elements().size());
        for (std::size_t at = 0; at < order.size(); ++at) {
            rank[order[at]] = at;
        }
        for (std::size_t a = 0; a < runs.size(); ++a) {
            for (std::size_t b = a + 1; b < runs.size(); ++b) {
                const platform::UiRect overlap = intersect(runs[a].rect, runs[b].rect);
                if (overlap.width <= kSlack || overlap.height <= kSlack) {
                    continue;
                }
                if (runs[a].text->text == runs[b].text->text && runs[a].rect == runs[b].rect) {
                    continue; // a run and its own shadow or outline
                }
                const bool aFirst = rank[runs[a].index] < rank[runs[b].index];
                const std::size_t lower = aFirst ? runs[a].index : runs[b].index;
                const std::size_t upper = aFirst ? runs[b].index : runs[a].index;
                if (!coveredBetween(lower, upper, overlap, order)) {
                    faults_.push_back("\"" + runs[a].text->text + "\" " + describe(runs[a].rect) + " and \"" +
                                      runs[b].text->text + "\" " + describe(runs[b].rect) +
                                      " are written over each other");
                }
            }
        }
    }

    platform::WidgetHost& host_;
    const platform::TextMeasurer& measurer_;
    std::vector<std::shared_ptr<platform::Widget>> roots_;
    // Passes of their own, far from the host's, so no widget answers from a measure of another window.
    std::uint64_t pass_ = std::uint64_t{1} << 60;
    platform::DrawList list_;
    platform::UiRect window_;
    std::vector<std::string> faults_;
    std::vector<Control> controls_;
    std::vector<platform::UiRect> scrollAreas_;
    std::vector<platform::UiRect> pannedAreas_;
    std::vector<Placed> textBlocks_;
};

} // namespace tavro::test
