// What a player sees of a fight and a march, drawn off-screen: a volley in flight and a group walking.
#include "UnitPresentationFixture.h"

#include "Support/TestOutputFolder.h"

#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/SceneRenderer.h"
#include "Platform/Backends/Screenshot.h"
#include "Platform/Backends/WorldRenderView.h"
#include "Platform/Backends/WorldScene.h"
#include "Platform/Base/FileSystem.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Texture.h"
#include "Platform/World/CameraView.h"

#include <cstdlib>
#include <memory>

namespace tavro::saga::test {
namespace {

// Size of the render target, also used as the camera's viewport, so that projected points are
// pixel positions in the picture.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
// A colour channel has to change by more than this to count, which keeps slight shading
// differences from passing as a figure or an arrow.
constexpr int kClearChange = 24;
constexpr std::uint8_t kWarband = 1;
constexpr std::uint8_t kArcher = 2;

// Renders the fixture's world into an off-screen target and compares pictures at projected world
// points. A test sets the camera before the first render and leaves it alone until the last
// comparison, because differsNear projects through the current camera and not the one a picture
// was taken with.
class UnitPicture : public UnitPresentationTest {
protected:
    void SetUp() override {
        // The context comes first because the renderer and the target need a current GL context. A
        // failed assertion here ends SetUp, and the test body is then not run with null pointers.
        auto openedContext = platform::OffscreenGlContext::create();
        ASSERT_TRUE(openedContext) << openedContext.failure().message;
        context = std::move(openedContext).value();
        auto openedRenderer = platform::SceneRenderer::create();
        ASSERT_TRUE(openedRenderer) << openedRenderer.failure().message;
        renderer = std::move(openedRenderer).value();
        auto openedTarget = platform::RenderTarget::create(kWidth, kHeight);
        ASSERT_TRUE(openedTarget) << openedTarget.failure().message;
        target = std::move(openedTarget).value();
        presentation->EnsureCombatVisuals(
            nullptr, nullptr, nullptr,
            assets.findMaterial("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
    }

    // Draws the world as it stands now, without advancing the clock, and reads the pixels back.
    // The picture is also written to the test output folder; a failed write fails the test but the
    // picture is still returned for comparison.
    std::shared_ptr<const platform::Texture> render(const std::string& file) {
        target->bind();
        const platform::RenderView view = platform::renderViewOf(camera);
        renderer->draw(view, platform::RenderLighting{}, platform::gatherMeshBatches(world, view));
        std::shared_ptr<const platform::Texture> picture = target->readPixels(file);
        platform::LocalFileSystem files;
        EXPECT_TRUE(platform::writeScreenshot(files, tavro::test::testOutputPath(file), *picture));
        return picture;
    }

    // Whether the pixels near the point clearly differ between the two pictures.
    bool differsNear(const platform::Texture& a, const platform::Texture& b, const platform::Vector3& point,
                     int search = 2) const {
        const std::optional<platform::Vector2> screen = camera.project(point);
        // The margin keeps the whole search square inside the picture, so the unsigned casts below
        // cannot wrap. With a search of 2, x has to lie from 2 up to but not including 638.
        if (!screen || screen->x < search || screen->y < search || screen->x >= kWidth - search ||
            screen->y >= kHeight - search) {
            // Reported as a failure of its own, since a plain false would let an EXPECT_FALSE pass
            // for a point that is not in view.
            ADD_FAILURE() << "off the picture";
            return false;
        }
        for (int dy = -search; dy <= search; ++dy) {
            for (int dx = -search; dx <= search; ++dx) {
                const auto x = static_cast<std::uint32_t>(screen->x + dx);
                const auto y = static_cast<std::uint32_t>(screen->y + dy);
                for (std::size_t channel = 0; channel < 3; ++channel) {
                    // One channel of one pixel is enough. The first three channels are compared
                    // and alpha is left out.
                    if (std::abs(int(a.pixel(x, y)[channel]) - int(b.pixel(x, y)[channel])) > kClearChange) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Declared before the renderer and the target, so it is destroyed after them and their GL
    // resources are released while the context still exists.
    std::unique_ptr<platform::OffscreenGlContext> context;
    std::unique_ptr<platform::SceneRenderer> renderer;
    std::unique_ptr<platform::RenderTarget> target;
    platform::CameraView camera;
};

TEST_F(UnitPicture, AVolleyInFlightShowsItsShaftsAlongTheirArcs) {
    refresh({unit(1, kArcher, {0, 0}), unit(2, kWarband, {3, 0})});
    // The first refresh puts both units in place; this one repeats them with the attack, which is
    // what starts the volley.
    refresh({unit(1, kArcher, {0, 0}), unit(2, kWarband, {3, 0})}, {attack(40, 1, 2, {3, 0}, 6, 4)});
    playTo(0.3 + 0.2);
    const std::vector<FTavroProjectileSample> shots = presentation->GetTimeline().SampleProjectiles();
    // One archer attack gives three shots, and at 0.5 s all of them are still in the air. The
    // index 1 used below relies on this.
    ASSERT_EQ(shots.size(), 3u);
    // From the side, level with the arrows' flight.
    camera.location = {shots[1].Position.x, -420.0, shots[1].Position.z};
    // A yaw of 90 degrees looks along +Y, from y -420 towards the row of hexes.
    camera.rotation = platform::Orientation{0.0, 90.0, 0.0}.toQuaternion();
    camera.fieldOfViewDegrees = 50.0;
    camera.viewport = {kWidth, kHeight};

    const auto flying = render("UnitVolleyInFlight.png");
    for (platform::InstancedMeshComponent* piece :
         {presentation->GetShaftProjectiles(), presentation->GetHeadProjectiles(),
          presentation->GetFletchingProjectiles()}) {
        // Shafts, heads and fletchings are separate components. With the clock and the camera
        // unchanged, hiding them leaves the arrows as the sole difference between the two
        // pictures.
        piece->setVisibility(false);
    }
    const auto bare = render("UnitVolleyInFlight_WithoutShots.png");
    for (const FTavroProjectileSample& shot : shots) {
        // The middle of the shaft, behind the head.
        const platform::Vector3 shaft = shot.Position - shot.Direction * (7.0 + 32.0);
        // The sampled point lies 7 + 32 = 39 units back from the shot's position against its
        // direction, so a shaft drawn across its flight would miss it.
        EXPECT_TRUE(differsNear(*flying, *bare, shaft)) << "a shaft shows at " << shot.Position.x;
        const std::optional<platform::Vector2> at = camera.project(shaft);
        ASSERT_TRUE(at);
        const auto pixel =
            flying->pixel(static_cast<std::uint32_t>(at->x), static_cast<std::uint32_t>(at->y));
        // Red above blue tells wood from a bluish background without fixing an exact shade, which
        // lighting would change.
        EXPECT_GT(pixel[0], pixel[2]) << "a wooden shaft is brown";
    }
    // Well above the arcs there is nothing.
    const platform::Vector3 sky = shots[1].Position + platform::Vector3{0.0, 0.0, 60.0};
    // The counterpart to the checks above: a spot 60 units over the middle arrow has to match, so
    // the differences found are not spread over the whole picture.
    EXPECT_FALSE(differsNear(*flying, *bare, sky));
}

TEST_F(UnitPicture, AGroupMarchesBetweenHexesAndArrives) {
    const std::vector<std::uint64_t> group = {11, 12, 13};
    std::vector<FTavroUnitEntry> start;
    std::vector<FTavroUnitEntry> end;
    std::vector<UTavroUnitPresentationComponent::PresentationEvent> moves;
    for (std::size_t i = 0; i < group.size(); ++i) {
        // Rows -1, 0 and 1, so the three walk side by side on parallel paths and never share a
        // hex.
        const std::int32_t r = static_cast<std::int32_t>(i) - 1;
        start.push_back(unit(group[i], kWarband, {-1, r}, 10, 10, 1.0));
        end.push_back(unit(group[i], kWarband, {1, r}, 10, 10, 1.0));
        moves.push_back(move(20 + i, group[i], {{-1, r}, {0, r}, {1, r}}));
    }
    refresh(start);
    // The snapshot already has the units at their ends; the move events make them walk there
    // instead of jumping.
    refresh(end, moves);
    // From above and behind, as the map's camera looks.
    camera.location = {0.0, -900.0, 900.0};
    camera.rotation = platform::Orientation{-45.0, 90.0, 0.0}.toQuaternion();
    camera.fieldOfViewDegrees = 60.0;
    camera.viewport = {kWidth, kHeight};

    // Two hexes at 0.45 s each take 0.9 s, so this is the halfway point, near the middle hex.
    playTo(0.45);
    std::vector<platform::Vector3> midway;
    for (std::uint64_t id : group) {
        const FTavroUnitPose pose = presentation->GetUnitPose(id);
        EXPECT_EQ(pose.State, kUnitStateWalk);
        // Raised 30 units from the feet so that the sample falls on the figure's body and not on
        // the ground.
        midway.push_back(pose.Transform.location + platform::Vector3{0.0, 0.0, 30.0});
    }
    const auto marching = render("UnitGroupMarching.png");
    playTo(1.0);
    // At 1.0 s the 0.9 s walk is over, and the second picture shows the group at rest.
    EXPECT_FALSE(presentation->IsAnimating());
    const auto arrived = render("UnitGroupArrived.png");
    for (std::size_t i = 0; i < group.size(); ++i) {
        // The midway spot was filled and is now empty; the end spot was empty and is now filled.
        // Checking both shows that the figures moved, and not merely that they vanished or
        // appeared.
        EXPECT_TRUE(differsNear(*marching, *arrived, midway[i], 3))
            << "unit " << group[i] << " was on its way";
        const platform::Vector3 there = end[i].Transform.location + platform::Vector3{0.0, 0.0, 30.0};
        EXPECT_TRUE(differsNear(*marching, *arrived, there, 3)) << "unit " << group[i] << " stands there now";
    }
}

} // namespace
} // namespace tavro::saga::test
