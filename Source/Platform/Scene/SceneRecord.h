#pragma once

#include "Platform/Scene/SceneColors.h"
#include "Platform/Scene/ShaderProgram.h"
#include "Platform/Scene/TextComponent.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::platform {

class World;

enum class SceneComponentKind : std::uint8_t { Plain, Mesh, InstancedMesh, Text, Widget };

struct SlotRecord {
    std::string material; // the material's name; empty when the slot has none
    std::optional<ShaderProgram> program;
    bool dynamic = false; // an instance made from a parent material
};

// What one component of a scene holds, as a test reads it back.
struct ComponentRecord {
    std::size_t actor = 0; // the actor's index in the world
    std::string name;
    SceneComponentKind kind = SceneComponentKind::Plain;
    bool shown = true;
    std::string parent; // the name of the component it is attached to
    // Meshes:
    std::string mesh; // the mesh's name; empty without one
    std::vector<SlotRecord> slots;
    bool castsShadow = false;
    // Instanced meshes:
    std::size_t instanceCount = 0;
    std::size_t customDataCount = 0;
    double cullStart = 0;
    double cullEnd = 0;
    // Text:
    std::string text;
    double worldSize = 0;
    ByteColor textColor;
    TextAlignment horizontalAlignment = TextAlignment::Start;
    TextAlignment verticalAlignment = TextAlignment::Start;
    // Widgets:
    bool hasWidget = false;
};

// Every component of every actor of the world, by actor in spawn order, then in creation order.
std::vector<ComponentRecord> recordScene(const World& world);
// The record of the component of that name, or none.
const ComponentRecord* findRecord(const std::vector<ComponentRecord>& records, std::string_view name);

} // namespace tavro::platform
