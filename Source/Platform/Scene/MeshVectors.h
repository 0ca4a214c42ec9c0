#pragma once

namespace tavro::platform {

// Pending: the world's math module (Platform/World) takes these over; the names stay.
struct Vector2 {
    double x = 0;
    double y = 0;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
    double x = 0;
    double y = 0;
    double z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

} // namespace tavro::platform
