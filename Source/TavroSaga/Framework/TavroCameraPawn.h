#pragma once

#include "TavroSaga/Controller/Services/TavroCameraServices.h"
#include "TavroSaga/Framework/TavroCameraRules.h"

#include "Platform/World/CameraBoom.h"
#include "Platform/World/Pawn.h"
#include "Platform/World/SceneComponent.h"
#include "Platform/World/ViewCamera.h"

namespace tavro::saga {

// The player's eye over the map: a camera on a spring arm that pans across the map plane and zooms by
// the arm's length. It never ticks; the axes move it.
class ATavroCameraPawn : public platform::Pawn, public ITavroCameraServices {
public:
    ATavroCameraPawn();

    void MoveForward(float Value);
    void MoveRight(float Value);
    void Zoom(float Value);
    // Moves by the horizontal part of a world offset (the map drag and the map's camera moves).
    void PanBy(const platform::Vector3& Delta) override;
    platform::Vector3 GetCameraLocation() const override { return worldPosition(); }
    void MoveOverMapPoint(double X, double Y) override;
    double GetZoomDistance() const override;

    platform::SceneComponent* SceneRoot = nullptr;
    platform::CameraBoom* SpringArm = nullptr;
    platform::ViewCamera* Camera = nullptr;

protected:
    void setupPlayerInput(platform::InputBindings& Bindings) override { SetupPlayerInputComponent(Bindings); }

private:
    void SetupPlayerInputComponent(platform::InputBindings& Bindings);
    void Pan(ETavroPanAxis Axis, float Value);
    // Map input is blocked by a screen, or a pan gives way to the keyboard target cursor.
    bool IsMapInputBlocked() const;
    bool IsTargetCursorActive() const;
};

} // namespace tavro::saga
