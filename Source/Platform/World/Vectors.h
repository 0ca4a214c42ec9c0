/*
 * Supplies the small value types for positions, directions, scales, screen points and rays that
 * the rest of the math is built on. Operations return new values, except += and -=, which change
 * the left side. Nothing is shared or allocated, and there is no order of calls to keep.
 */
#pragma once

#include <cmath>

namespace tavro::platform {

// World space: X forward, Y right, Z up, in world units.
struct Vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Vector3 operator+(const Vector3& other) const {
        return {x + other.x, y + other.y, z + other.z};
    }
    constexpr Vector3 operator-(const Vector3& other) const {
        return {x - other.x, y - other.y, z - other.z};
    }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    // The divisor is not checked here; normalized rules out zero before it divides.
    constexpr Vector3 operator/(double divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vector3& operator+=(const Vector3& other) { return *this = *this + other; }
    constexpr Vector3& operator-=(const Vector3& other) { return *this = *this - other; }
    // Exact comparison of the components; computed values that may differ by rounding call for
    // nearlyEquals.
    constexpr bool operator==(const Vector3&) const = default;

    // Component-wise product (scales).
    constexpr Vector3 scaledBy(const Vector3& other) const { return {x * other.x, y * other.y, z * other.z}; }
    // Zero for perpendicular vectors; for two unit vectors it is the cosine of the angle between
    // them.
    constexpr double dot(const Vector3& other) const { return x * other.x + y * other.y + z * other.z; }
    // The order matters, as swapping the operands flips the sign. X cross Y gives Z: (1, 0, 0) and
    // (0, 1, 0) make (0, 0, 1).
    constexpr Vector3 cross(const Vector3& other) const {
        return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
    }
    // Saves the square root when lengths are only compared; the limit must then be squared as
    // well.
    constexpr double lengthSquared() const { return dot(*this); }
    double length() const { return std::sqrt(lengthSquared()); }
    // The zero vector stays zero.
    Vector3 normalized() const {
        const double size = length();
        return size > 0.0 ? *this / size : Vector3{};
    }
    // Checks each axis on its own, so with a tolerance of 1 the points (0, 0, 0) and (1, 1, 1)
    // match although they are 1.73 apart.
    bool nearlyEquals(const Vector3& other, double tolerance) const {
        return std::abs(x - other.x) <= tolerance && std::abs(y - other.y) <= tolerance &&
               std::abs(z - other.z) <= tolerance;
    }
};

constexpr Vector3 operator*(double factor, const Vector3& vector) {
    return vector * factor;
}

// Screen and texture space: in pixels, x to the right, y downwards from the top-left corner.
struct Vector2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Vector2 operator+(const Vector2& other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(const Vector2& other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator*(double factor) const { return {x * factor, y * factor}; }
    constexpr bool operator==(const Vector2&) const = default;
    constexpr double lengthSquared() const { return x * x + y * y; }
};

// A half-line from Origin along Direction (unit length).
struct Ray {
    Vector3 origin;
    Vector3 direction;

    // The distance is in world units only while direction has unit length; a negative one lies
    // behind the origin.
    constexpr Vector3 pointAt(double distance) const { return origin + direction * distance; }
};

} // namespace tavro::platform
