/*
 * Turns input axes and map drags into movement of the camera. The pawn itself slides over the map
 * plane, while zoom changes only the length of the arm that holds the camera. The two meet in
 * panning, whose step grows with the current arm length. The sizes of the steps come from the
 * camera rules; this class decides whether a request is let through.
 */
#include "TavroSaga/Framework/TavroCameraPawn.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Geometry/PlanarPlacement.h"

#include "Platform/World/World.h"

namespace tavro::saga {

ATavroCameraPawn::ATavroCameraPawn() {
    // Movement comes from the axis callbacks and direct calls, so no tick is needed.
    setTickEnabled(false);
    SceneRoot = &createComponent<platform::SceneComponent>("SceneRoot");
    setRootComponent(SceneRoot);

    SpringArm = &createComponent<platform::CameraBoom>("SpringArm");
    // The chain runs from root to arm to camera, so moving the root carries the view along and
    // lengthening the arm draws the camera back.
    SpringArm->attachTo(*SceneRoot);
    SpringArm->setLength(CameraArmLength);
    SpringArm->setLocalOrientation(platform::Orientation{CameraPitchDegrees, CameraYawDegrees, 0.0});

    Camera = &createComponent<platform::ViewCamera>("Camera");
    Camera->attachTo(*SpringArm);
    Camera->setFieldOfViewDegrees(CameraFieldOfViewDegrees);
    // A fixed exposure, so the map's colours read the same at every zoom.
    Camera->setExposure(platform::ExposureSettings{true, 0.0f, false});
}

void ATavroCameraPawn::SetupPlayerInputComponent(platform::InputBindings& Bindings) {
    // The bindings capture this pawn, so they must not be called after it is gone.
    Bindings.bindAxis(kMoveForwardAxis, [this](float Value) { MoveForward(Value); });
    Bindings.bindAxis(kMoveRightAxis, [this](float Value) { MoveRight(Value); });
    Bindings.bindAxis(kZoomAxis, [this](float Value) { Zoom(Value); });
}

// With no controller, or one of another type, the cast gives null and input counts as unblocked.
bool ATavroCameraPawn::IsMapInputBlocked() const {
    const auto* Player = dynamic_cast<const ATavroPlayerController*>(controller());
    return Player != nullptr && Player->IsMapInputBlocked();
}

bool ATavroCameraPawn::IsTargetCursorActive() const {
    const auto* Player = dynamic_cast<const ATavroPlayerController*>(controller());
    return Player != nullptr && Player->TargetCursorActive;
}

void ATavroCameraPawn::Pan(ETavroPanAxis Axis, float Value) {
    // The target cursor stops axis panning only; zoom and PanBy still work while it is active.
    if (IsMapInputBlocked() || IsTargetCursorActive()) {
        return;
    }
    // Outside a world the frame time is 0, so the pan has no length.
    const double DeltaSeconds = world() != nullptr ? world()->deltaSeconds() : 0.0;
    if (const std::optional<platform::Vector3> Offset =
            PanOffset(Axis, Value, GetZoomDistance(), DeltaSeconds)) {
        shiftBy(*Offset);
    }
}

void ATavroCameraPawn::MoveForward(float Value) {
    Pan(ETavroPanAxis::Forward, Value);
}

void ATavroCameraPawn::MoveRight(float Value) {
    Pan(ETavroPanAxis::Right, Value);
}

void ATavroCameraPawn::Zoom(float Value) {
    if (IsMapInputBlocked() || SpringArm == nullptr) {
        return;
    }
    SpringArm->setLength(ZoomedArmLength(SpringArm->length(), Value));
}

void ATavroCameraPawn::PanBy(const platform::Vector3& Delta) {
    if (IsMapInputBlocked()) {
        return;
    }
    // The height is dropped, so a drag cannot change how high the pawn stands.
    shiftBy({Delta.x, Delta.y, 0.0});
}

// This move skips the input block, so it works even while a screen holds map input.
void ATavroCameraPawn::MoveOverMapPoint(double X, double Y) {
    SetActorPlanarLocation(*this, X, Y);
}

double ATavroCameraPawn::GetZoomDistance() const {
    return SpringArm != nullptr ? SpringArm->length() : CameraArmLength;
}

} // namespace tavro::saga
