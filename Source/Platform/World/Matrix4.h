#pragma once

#include "Platform/World/Transform.h"
#include "Platform/World/Vectors.h"

#include <array>

namespace tavro::platform {

// A 4x4 matrix in column-major order (element (row, column) at column * 4 + row), acting on column
// vectors: the layout OpenGL takes as it is.
class Matrix4 {
public:
    Matrix4() : elements_{} {}
    static Matrix4 identity();
    static Matrix4 fromTransform(const Transform& transform);

    double at(int row, int column) const { return elements_[column * 4 + row]; }
    double& at(int row, int column) { return elements_[column * 4 + row]; }
    const std::array<double, 16>& elements() const { return elements_; }
    std::array<float, 16> toFloats() const;

    Matrix4 operator*(const Matrix4& other) const;
    // The point with w = 1, divided by the resulting w (w is returned through the pointer when given).
    Vector3 transformPoint(const Vector3& point, double* resultW = nullptr) const;
    Vector3 transformDirection(const Vector3& direction) const;
    // The zero matrix when this one cannot be inverted.
    Matrix4 inverse() const;

private:
    std::array<double, 16> elements_;
};

} // namespace tavro::platform
