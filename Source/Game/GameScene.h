#pragma once

#include "Platform/Backends/RenderView.h"
#include "Platform/Base/Failure.h"

#include <memory>

namespace tavro::game {

// What the window shows each frame: the scene drawn by our renderer from the world's camera and light.
// Pending: the hex map actor fills the world's scene; until the game layer's controller spawns it this
// draws a small stand-in patch of map.
class GameScene {
public:
    // Needs the window's OpenGL context to be current.
    static tavro::platform::Outcome<std::unique_ptr<GameScene>> create();
    ~GameScene();

    void draw(const tavro::platform::RenderView& view, const tavro::platform::RenderLighting& lighting);

private:
    struct Parts;
    explicit GameScene(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

} // namespace tavro::game
