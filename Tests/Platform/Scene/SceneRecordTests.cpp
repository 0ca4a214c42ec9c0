/*
 * Checks the flat list of records that recordScene makes from the components of a world, and the
 * rule by which a mesh component picks its material. One sample actor sets up components of every
 * kind tested, and the records are compared with what its constructor put in. A slot shows the
 * override set on the component if there is one, else the material the mesh brought along, else
 * none. The order of the records follows the order in which the constructor creates the
 * components.
 */
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/SceneRecord.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/Scene/TextComponent.h"
#include "Platform/Scene/WidgetComponent.h"
#include "Platform/World/Actor.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

namespace tavro::platform {
namespace {

// Without a material of its own the mesh still has one slot, with nothing in it.
std::shared_ptr<const StaticMesh> triangleMesh(std::string name,
                                               std::shared_ptr<const Material> own = nullptr) {
    RuntimeMesh mesh;
    // C++ leaves open in which order the three addVertex calls run, so the vertex numbers may
    // differ between compilers. The tests here look at names and slots, not at the corners.
    mesh.addTriangle(mesh.addVertex({0, 0, 0}), mesh.addVertex({0, 1, 0}), mesh.addVertex({1, 0, 0}));
    mesh.setMaterialSlotName("Only");
    return makeStaticMesh(std::move(name), std::move(mesh), std::move(own));
}

// A small map-like actor: a root, two instanced components, a model with its own material, a badge and a
// banner anchor.
class Sample : public Actor {
public:
    // The names and their order are repeated in the list of expected records, so a component added
    // here needs an entry at the same place there.
    Sample() {
        auto& root = createComponent<SceneComponent>("SceneRoot");
        setRootComponent(&root);
        auto& water = createComponent<InstancedMeshComponent>("OceanTiles");
        water.attachTo(root);
        auto& scenery = createComponent<InstancedMeshComponent>("Scenery_Woods");
        scenery.attachTo(root);
        auto& model = createComponent<MeshComponent>("Model");
        model.attachTo(root);
        auto& badge = createComponent<TextComponent>("Badge");
        badge.attachTo(root);
        auto& anchor = createComponent<WidgetComponent>("Banner");
        anchor.attachTo(root);

        auto waterMaterial = std::make_shared<const Material>("/Water", ShaderProgram::Water);
        water.setMesh(triangleMesh("Hex"));
        // The instance takes the name and program of its parent, so the record shows "/Water" and
        // differs from the plain material only by being dynamic.
        water.setMaterial(0, Material::makeInstance(waterMaterial));
        water.setCustomDataCount(20);
        water.addInstance(Transform::identity());
        water.addInstance(Transform::identity());
        // No override is set on this component, so its slot has to show the material that came
        // with the mesh.
        scenery.setMesh(
            triangleMesh("Woods", std::make_shared<const Material>("/Own", ShaderProgram::Default)));
        scenery.setCustomDataCount(1);
        scenery.setCastsShadow(true);
        scenery.setCullDistances(0, 30000);
        // Neither the mesh nor the component has a material here, which covers the empty slot.
        model.setMesh(triangleMesh("Town"));
        badge.setText("3");
        badge.setWorldSize(112);
        badge.setColor({255, 238, 190, 255});
        badge.setAlignment(TextAlignment::Centre, TextAlignment::Centre);
        badge.setVisibility(false);
    }
};

TEST(SceneRecord, ListsWhatEveryComponentHolds) {
    World world;
    world.spawnActor<Sample>();
    const std::vector<ComponentRecord> records = recordScene(world);
    // The hidden badge is counted too: visibility is a field of the record, not a reason to leave
    // the component out.
    ASSERT_EQ(records.size(), 6u);
    const char* names[] = {"SceneRoot", "OceanTiles", "Scenery_Woods", "Model", "Badge", "Banner"};
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].name, names[i]);
    }
    EXPECT_EQ(records[0].kind, SceneComponentKind::Plain);

    const ComponentRecord& water = *findRecord(records, "OceanTiles");
    EXPECT_EQ(water.kind, SceneComponentKind::InstancedMesh);
    EXPECT_EQ(water.parent, "SceneRoot");
    EXPECT_EQ(water.mesh, "Hex");
    ASSERT_EQ(water.slots.size(), 1u);
    EXPECT_EQ(water.slots[0].material, "/Water");
    EXPECT_EQ(water.slots[0].program, ShaderProgram::Water);
    EXPECT_TRUE(water.slots[0].dynamic);
    EXPECT_EQ(water.customDataCount, 20u);
    EXPECT_EQ(water.instanceCount, 2u);
    EXPECT_FALSE(water.castsShadow);

    const ComponentRecord& woods = *findRecord(records, "Scenery_Woods");
    EXPECT_EQ(woods.slots[0].material, "/Own"); // the mesh's own slot
    EXPECT_FALSE(woods.slots[0].dynamic);
    EXPECT_TRUE(woods.castsShadow);
    EXPECT_EQ(woods.cullEnd, 30000.0);
    EXPECT_EQ(woods.customDataCount, 1u);

    const ComponentRecord& model = *findRecord(records, "Model");
    EXPECT_EQ(model.kind, SceneComponentKind::Mesh);
    EXPECT_EQ(model.slots[0].material, "");
    // The program is optional, so a slot without a material is not mistaken for one with the
    // Default program.
    EXPECT_FALSE(model.slots[0].program.has_value());

    const ComponentRecord& badge = *findRecord(records, "Badge");
    EXPECT_EQ(badge.kind, SceneComponentKind::Text);
    EXPECT_FALSE(badge.shown);
    EXPECT_EQ(badge.text, "3");
    EXPECT_EQ(badge.worldSize, 112.0);
    EXPECT_EQ(badge.textColor, (ByteColor{255, 238, 190, 255}));
    EXPECT_EQ(badge.horizontalAlignment, TextAlignment::Centre);
    EXPECT_EQ(badge.verticalAlignment, TextAlignment::Centre);

    const ComponentRecord& banner = *findRecord(records, "Banner");
    EXPECT_EQ(banner.kind, SceneComponentKind::Widget);
    // The constructor gives the anchor no widget, and the component is recorded all the same.
    EXPECT_FALSE(banner.hasWidget);
    EXPECT_EQ(findRecord(records, "Nothing"), nullptr);
}

TEST(MeshComponent, AnOverrideWinsOverTheMeshesOwnMaterialAndOutlivesAMeshChange) {
    World world;
    // The cast to a reference throws std::bad_cast if the component is of another type.
    MeshComponent& model = dynamic_cast<MeshComponent&>(*world.spawnActor<Sample>().findComponent("Model"));
    auto own = std::make_shared<const Material>("/Own", ShaderProgram::Default);
    auto marker = std::make_shared<const Material>("/Marker", ShaderProgram::Marker);
    model.setMesh(triangleMesh("A", own));
    EXPECT_EQ(model.material(0), own);
    // overrideMaterial tells only what was set on the component, while material also looks at the
    // mesh.
    EXPECT_EQ(model.overrideMaterial(0), nullptr);
    model.setMaterial(0, marker);
    EXPECT_EQ(model.material(0), marker);
    model.setMesh(triangleMesh("B"));
    // Mesh B has no material, so the marker can come only from the override that was set while A
    // was in place.
    EXPECT_EQ(model.material(0), marker);
    model.setMaterial(0, nullptr);
    // Setting null removes the override, and B has nothing to fall back on. Slot 3, past the last,
    // reads as null as well.
    EXPECT_EQ(model.material(0), nullptr);
    EXPECT_EQ(model.material(3), nullptr);
    model.setMesh(nullptr);
    // One slot is still counted after the mesh is gone.
    EXPECT_EQ(model.materialSlotCount(), 1u);
}

} // namespace
} // namespace tavro::platform
