/*
 * Flattens a world into a list of plain records, one for each component. recordScene walks the
 * actors, fills in the fields that components share, then chooses a branch by the component's
 * dynamic type; recordMesh serves plain and instanced meshes alike. The records hold copies of
 * names and settings, so they can still be read after the world has changed.
 */
#include "Platform/Scene/SceneRecord.h"

#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/Scene/TextComponent.h"
#include "Platform/Scene/WidgetComponent.h"
#include "Platform/World/World.h"

namespace tavro::platform {
namespace {

void recordMesh(const MeshComponent& mesh, ComponentRecord& record) {
    record.kind = SceneComponentKind::Mesh;
    record.mesh = mesh.mesh() != nullptr ? mesh.mesh()->name() : std::string();
    // Without a mesh there is still one slot to record. An override past the mesh's slots is left
    // out: slot 3 set on a one-slot mesh does not appear.
    for (std::size_t slot = 0; slot < mesh.materialSlotCount(); ++slot) {
        SlotRecord slotRecord;
        // With no material the program stays unset, which tells such a slot from one whose
        // material uses the Default program.
        if (auto material = mesh.material(slot)) {
            slotRecord.material = material->name();
            slotRecord.program = material->program();
            slotRecord.dynamic = material->parent() != nullptr;
        }
        record.slots.push_back(std::move(slotRecord));
    }
    record.castsShadow = mesh.castsShadow();
    // The shared mesh fields are already filled, so only the kind is replaced and the instance
    // fields added.
    if (const auto* instanced = dynamic_cast<const InstancedMeshComponent*>(&mesh)) {
        record.kind = SceneComponentKind::InstancedMesh;
        record.instanceCount = instanced->instanceCount();
        record.customDataCount = instanced->customDataCount();
        record.cullStart = instanced->cullStart();
        record.cullEnd = instanced->cullEnd();
    }
}

} // namespace

std::vector<ComponentRecord> recordScene(const World& world) {
    std::vector<ComponentRecord> records;
    for (std::size_t index = 0; index < world.actorCount(); ++index) {
        for (const auto& component : world.actorAt(index).components()) {
            ComponentRecord record;
            record.actor = index;
            record.name = component->name();
            // A component that is not a scene component keeps the record's defaults: shown, with
            // no parent.
            if (const auto* scene = dynamic_cast<const SceneComponent*>(component.get())) {
                record.shown = scene->isShown();
                record.parent = scene->parent() != nullptr ? scene->parent()->name() : std::string();
            }
            if (const auto* mesh = dynamic_cast<const MeshComponent*>(component.get())) {
                recordMesh(*mesh, record);
            } else if (const auto* text = dynamic_cast<const TextComponent*>(component.get())) {
                record.kind = SceneComponentKind::Text;
                record.text = text->text();
                record.worldSize = text->worldSize();
                record.textColor = text->color();
                record.horizontalAlignment = text->horizontalAlignment();
                record.verticalAlignment = text->verticalAlignment();
                record.castsShadow = text->castsShadow();
            } else if (const auto* widget = dynamic_cast<const WidgetComponent*>(component.get())) {
                record.kind = SceneComponentKind::Widget;
                record.hasWidget = widget->widget() != nullptr;
            }
            // Components that match no branch are recorded too, as Plain.
            records.push_back(std::move(record));
        }
    }
    return records;
}

// The first match wins when names repeat. The pointer leads into the caller's vector and lasts
// only as long as its elements stay in place.
const ComponentRecord* findRecord(const std::vector<ComponentRecord>& records, std::string_view name) {
    for (const ComponentRecord& record : records) {
        if (record.name == name) {
            return &record;
        }
    }
    return nullptr;
}

} // namespace tavro::platform
