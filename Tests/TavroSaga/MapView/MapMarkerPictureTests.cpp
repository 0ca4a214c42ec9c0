// Towns, parties, units and their markers on the default campaign, drawn off-screen through the game's own
// start-up, camera and renderer.
#include "MapViewStage.h"

#include "Support/TestOutputFolder.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Framework/TavroGameMode.h"
#include "TavroSaga/Framework/TavroSagaModule.h"
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Map/TavroHexMapActor.h"
#include "TavroSaga/Realm/TavroSettlementBanner.h"
#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/SceneRenderer.h"
#include "Platform/Backends/Screenshot.h"
#include "Platform/Backends/WorldRenderView.h"
#include "Platform/Backends/WorldScene.h"
#include "Platform/Base/FileOperations.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/WidgetComponent.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

// Checks that map pieces can really be seen by drawing a scene, hiding one piece, drawing again
// and comparing the colours around the spot where it stands. Each test brings the campaign and the
// map actor into the wanted state, lets the stage settle where needed and lists what to look for;
// checkLooks then does the hiding and comparing. The looks of one call share a single full
// picture, so the view must stay still and each piece must be put back before the next is tried.
constexpr int kPictureWidth = testing::kMapPictureWidth;
constexpr int kPictureHeight = testing::kMapPictureHeight;
// A channel that moves by more than this shows the marker there.
constexpr int kClearColourChange = 20;
constexpr int kSearchPixels = 4;
// The reach on each side of the centre pixel: 40 searches 81 by 81 pixels, while 4 searches 9 by
// 9. The same number is the margin a point must keep from the picture's edge.
constexpr int kRingSearchPixels = 40;
constexpr std::uint8_t kWarbandProject = 1;

using GameStage = testing::FMapViewStage;

// One thing to find in the picture. All its components are hidden together but only one point is
// examined, so they should belong to the same visible thing. The component pointers are borrowed
// from the map and must outlive the look.
struct Look {
    const char* name;
    std::vector<platform::SceneComponent*> components;
    // Rings are hollow: they are looked for around their centre.
    int searchPixels = kSearchPixels;
    // Where to look; the first instance of the components when none is given.
    std::optional<platform::Vector3> point = std::nullopt;
};

// A living unit's figure, a little above its feet.
Look livingUnitLook(const char* name, const ATavroHexMapActor& map, std::uint64_t unitId) {
    // Takes the whole mesh pool, so every pooled figure is hidden at once and only the point ties
    // the look to this unit. The position is read now, so call this after the stage has settled; a
    // later move would leave the point behind.
    Look look{name, {}, kSearchPixels, std::nullopt};
    const UTavroUnitPresentationComponent& units = *map.LivingUnitPresentation;
    for (platform::SkeletalMeshComponent* mesh : units.GetMeshPool()) {
        look.components.push_back(mesh);
    }
    // Without a figure for the id the point stays empty, and checkLooks has to search the
    // components for one.
    if (const platform::SkeletalMeshComponent* figure = units.FindUnitMesh(unitId)) {
        look.point = figure->worldPosition() + platform::Vector3{0.0, 0.0, 20.0};
    }
    return look;
}

class MapMarkerPicture : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use the rig
    // without checking its target again.
    void SetUp() override {
        rig_.open();
        ASSERT_NE(rig_.target, nullptr);
    }

    std::shared_ptr<const platform::Texture> render(const GameStage& stage, const std::string& file) {
        return rig_.render(stage, file);
    }

    // Each look's first instance must show: hiding its components clearly changes the picture there.
    void checkLooks(const GameStage& stage, const std::string& name, const std::vector<Look>& looks);

    testing::FMapPictureRig rig_;
};

// Whether the colour near the point's pixel clearly differs between the two pictures.
bool differsNear(const GameStage& stage, const platform::Texture& with, const platform::Texture& without,
                 const platform::Vector3& point, int search) {
    const std::optional<platform::Vector2> screen = stage.controller->pixelOf(point);
    // A point that is off the picture or too near its edge counts as no difference, so the
    // caller's expectation fails instead of pixels being read out of range.
    if (!screen || screen->x < search || screen->y < search || screen->x >= kPictureWidth - search ||
        screen->y >= kPictureHeight - search) {
        return false;
    }
    for (int dy = -search; dy <= search; ++dy) {
        for (int dx = -search; dx <= search; ++dx) {
            const auto x = static_cast<std::uint32_t>(screen->x + dx);
            const auto y = static_cast<std::uint32_t>(screen->y + dy);
            const auto a = with.pixel(x, y);
            const auto b = without.pixel(x, y);
            for (std::size_t channel = 0; channel < 3; ++channel) {
                // The bytes are widened to int so that the difference can be negative before abs.
                // A change of exactly 20 is not enough, 21 is, and the fourth channel is ignored.
                if (std::abs(int(a[channel]) - int(b[channel])) > kClearColourChange) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The point the component's first instance stands on.
std::optional<platform::Vector3> firstInstance(const platform::SceneComponent* shown) {
    // Components of another kind, and instanced ones with nothing placed, give no point, which
    // lets the caller go on to the next component.
    const auto* component = dynamic_cast<const platform::InstancedMeshComponent*>(shown);
    if (component == nullptr || component->instanceCount() == 0) {
        return std::nullopt;
    }
    return component->instanceTransform(0)->location;
}

// The assertions in here end only this function; the calling test carries on with its next
// statement.
void MapMarkerPicture::checkLooks(const GameStage& stage, const std::string& name,
                                  const std::vector<Look>& looks) {
    const std::shared_ptr<const platform::Texture> full = render(stage, name + ".png");
    ASSERT_NE(full, nullptr);
    for (const Look& look : looks) {
        std::optional<platform::Vector3> point = look.point;
        for (platform::SceneComponent* component : look.components) {
            // A point given by the look wins. Otherwise the first component with an instance
            // supplies it, so a leading component may be empty as long as a later one is not.
            if (!point) {
                point = firstInstance(component);
            }
        }
        ASSERT_TRUE(point) << look.name << " is on the map";
        std::vector<bool> wasShown;
        for (platform::SceneComponent* component : look.components) {
            // The earlier state is remembered because some components may already be hidden, and
            // showing them afterwards would make later pictures differ from the full one.
            wasShown.push_back(component->isVisible());
            component->setVisibility(false);
        }
        const std::shared_ptr<const platform::Texture> without =
            render(stage, name + "_Without_" + std::string(look.name) + ".png");
        // Restored before the render result is asserted, so a failed render does not leave the
        // pieces hidden for the rest of the test.
        for (std::size_t i = 0; i < look.components.size(); ++i) {
            look.components[i]->setVisibility(wasShown[i]);
        }
        ASSERT_NE(without, nullptr);
        EXPECT_TRUE(differsNear(stage, *full, *without, *point, look.searchPixels))
            << look.name << " shows where it stands";
    }
}

TEST_F(MapMarkerPicture, TheDefaultCampaignShowsItsPartyThenItsTownAndUnitsWithTheirMarkers) {
    GameStage stage;
    ASSERT_NE(stage.map, nullptr);
    ATavroHexMapActor& map = *stage.map;
    FTavroCampaignSession& session = *stage.controller->GetCampaignSession();
    ASSERT_FALSE(session.GetPresentation().explorers.empty());
    const presentation_v9::PresentationExplorer party = session.GetPresentation().explorers.front();
    // The controller's focus ring would cover the selection.
    map.HideFocusGlow();
    map.SetSelectionMarker(party.location, true);
    // Settled before the looks are built, because livingUnitLook reads the figure's position
    // straight away.
    stage.settle();
    const std::vector<Look> partyLooks = {
        livingUnitLook("party", map, party.id),
        {"party ring", {map.ExplorerGroundRings}, kRingSearchPixels},
        {"party banner", {map.ExplorerBanners}},
        {"selection", {map.SelectionMarker}, kRingSearchPixels},
    };
    checkLooks(stage, "MapMarkers_Party", partyLooks);

    // The party founds the town, which raises formations over a few turns.
    ASSERT_TRUE(session.Submit(tavro::FoundSettlementPayload{party.location}));
    stage.controller->RefreshPresentation(false);
    // Ends as soon as a unit appears and gives up after 40 turns; the assertion after the loop
    // tells the two cases apart.
    for (int turn = 0; turn < 40 && session.GetPresentation().units.empty(); ++turn) {
        // Copied: every command replaces the presentation.
        ASSERT_FALSE(session.GetPresentation().settlements.empty());
        const presentation_v9::PresentationSettlement town = session.GetPresentation().settlements.front();
        // A project is chosen only while the town has none, so one under way is not replaced each
        // turn.
        if (town.project == 0) {
            session.Submit(tavro::SetProjectPayload{town.id, kWarbandProject});
        }
        // The result is ignored, as the session may refuse this in some turns; only ending the
        // turn has to succeed.
        session.Submit(tavro::ProcureProjectPayload{town.id});
        ASSERT_TRUE(session.Submit(tavro::EndTurnPayload{}));
        stage.controller->RefreshPresentation(false);
    }
    ASSERT_FALSE(session.GetPresentation().units.empty()) << "the town raised a formation";
    // The formation steps out of the town, whose model would hide it.
    const presentation_v9::PresentationUnit raised = session.GetPresentation().units.front();
    for (HexCoord offset : HexNeighbourOffsets) {
        // Neighbours are tried in order until the session accepts one. The id comes from the copy,
        // so it still names the same unit when the look is built below.
        if (session.Submit(tavro::MoveUnitPayload{
                raised.id, {raised.location.q + offset.q, raised.location.r + offset.r}})) {
            break;
        }
    }
    stage.controller->RefreshPresentation(false);
    // The town was founded on the party's hex, so the selection marker there is taken down before
    // the town is looked for.
    map.SetSelectionMarker(party.location, false);
    map.SetFocusGlow(session.GetPresentation().settlements.front().location, 2);
    stage.settle();
    const std::vector<Look> townLooks = {
        {"town", {map.SettlementMarkers, map.PersianSettlementModels}},
        {"town plate", {map.SettlementBanners}},
        livingUnitLook("unit", map, raised.id),
        {"health bar", {map.HealthBarFills}},
        {"focus", {map.SettlementFocusGlow}, kRingSearchPixels},
    };
    checkLooks(stage, "MapMarkers_Town", townLooks);
    // The picture only proves that the plate is drawn, so the widget's visibility and its city
    // name are checked separately.
    EXPECT_TRUE(map.BannerWidgetComponents.front()->isVisible());
    EXPECT_FALSE(map.BannerWidgets.front()->GetCity().Name.empty());
}

TEST_F(MapMarkerPicture, TheAttackPreviewRingsTheStrikerAndItsTarget) {
    GameStage stage;
    ASSERT_NE(stage.map, nullptr);
    ATavroHexMapActor& map = *stage.map;
    const FTavroCampaignSession& session = *stage.controller->GetCampaignSession();
    ASSERT_FALSE(session.GetPresentation().explorers.empty());
    const HexCoord striker = session.GetPresentation().explorers.front().location;
    // The neighbour at the first offset serves as target whatever stands there, since the hexes go
    // straight to the map and no attack is submitted.
    const HexCoord target{striker.q + HexNeighbourOffsets[0].q, striker.r + HexNeighbourOffsets[0].r};
    map.HideFocusGlow();
    // Shown after the map settled and drawn at once: with no cursor over a target the controller's hover
    // takes the preview down on its next frame.
    stage.settle();
    map.ShowAttackPreview({striker}, target);
    // The two hexes are adjacent, so the search squares may overlap. Hiding one ring at a time
    // still ties each change to its own ring.
    const std::vector<Look> looks = {
        {"ready ring", {map.AttackReadyRings}, kRingSearchPixels},
        {"impact ring", {map.AttackImpactRing}, kRingSearchPixels},
    };
    checkLooks(stage, "MapMarkers_AttackPreview", looks);
}

} // namespace
} // namespace tavro::saga
