/*
 * Helpers for testing widgets without a real window or font file. PaintFixture paints a widget
 * into a draw list, shapesOf and layersOf pick one kind of shape out of that list, and the rest
 * supply a private user folder, pointer events and a plain image.
 */
#pragma once

#include "Platform/Base/ProcessFlags.h"
#include "Platform/Base/UserFolders.h"
#include "Platform/UI/DrawList.h"
#include "Platform/UI/FixedMetricsFont.h"
#include "Platform/UI/Widget.h"
#include "Platform/UI/WidgetHost.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace tavro::saga::testing {

// One widget filling a window of the given size at scale 1, over the fixed-metrics font.
struct PaintFixture {
    // The host is built on the font, so font must stay declared before host: members are built in
    // that order and destroyed in reverse.
    explicit PaintFixture(std::shared_ptr<platform::Widget> widget, platform::UiVec2 window) : host(font) {
        host.setViewportSize(window);
        host.addLayer(std::move(widget), 0);
    }
    // Clears and refills the same list, so the returned reference shows the latest paint only;
    // copy what must survive the next call.
    const platform::DrawList& paint() {
        list.clear();
        host.paint(list);
        return list;
    }
    platform::FixedMetricsFont font;
    platform::WidgetHost host;
    platform::DrawList list;
};

template <typename Shape> std::vector<Shape> shapesOf(const platform::DrawList& list) {
    std::vector<Shape> out;
    for (const platform::DrawElement& element : list.elements())
        if (const auto* shape = std::get_if<Shape>(&element.shape))
            out.push_back(*shape);
    return out;
}

// Keeps the order of the list, so entry i belongs to entry i of shapesOf for the same Shape.
template <typename Shape> std::vector<int> layersOf(const platform::DrawList& list) {
    std::vector<int> out;
    for (const platform::DrawElement& element : list.elements())
        if (std::holds_alternative<Shape>(element.shape))
            out.push_back(element.layer);
    return out;
}

// A fresh data folder for the test, removed afterwards; the run counts as attended.
class UserFolderFixture {
public:
    UserFolderFixture() {
        std::random_device random;
        root = std::filesystem::temp_directory_path() / ("tavro-look-" + std::to_string(random()));
        std::filesystem::create_directories(root);
        // Both user folders point at the one root, so a single removal clears them.
        platform::setUserFoldersForTesting(platform::UserFolders{root.string(), root.string()});
        platform::ProcessFlags::setUnattendedForTesting(false);
    }
    // Ends the redirection before deleting the folder. The error code keeps a failed removal from
    // throwing out of the destructor.
    ~UserFolderFixture() {
        platform::setUserFoldersForTesting(std::nullopt);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root;
};

inline platform::PointerEvent PointerAt(float x, float y, platform::Key button = platform::Key::None) {
    platform::PointerEvent event;
    event.position = {x, y};
    event.button = button;
    return event;
}

inline std::shared_ptr<const platform::UiImage> SolidImage(std::uint32_t side, std::uint8_t grey) {
    // Fills all four bytes of a pixel with the same value, alpha included: 255 gives opaque white,
    // 128 a half-transparent grey. A side of 2 needs 2 * 2 * 4 = 16 bytes.
    return platform::makeUiImage("test logo", side, side, std::vector<std::uint8_t>(side * side * 4, grey));
}

} // namespace tavro::saga::testing
