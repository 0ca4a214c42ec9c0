#pragma once

#include "Platform/World/Vectors.h"

namespace tavro::saga {

// What the player controller asks of the camera pawn it possesses. The pawn implements it; the controller
// finds it behind its possessed pawn and never owns it.
class ITavroCameraServices {
public:
    virtual ~ITavroCameraServices() = default;

    // Where the camera's root stands in the world.
    virtual platform::Vector3 GetCameraLocation() const = 0;
    // Moves by the horizontal part of a world offset (the map drag and the map's camera moves).
    virtual void PanBy(const platform::Vector3& Delta) = 0;
    // How far the camera stands back from the map along its arm.
    virtual double GetZoomDistance() const = 0;
    // Stands over a point of the map plane, keeping its height.
    virtual void MoveOverMapPoint(double X, double Y) = 0;
};

} // namespace tavro::saga
