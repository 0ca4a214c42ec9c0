/*
 * Builds, combines, applies and inverts 4x4 transforms in double precision; toFloats narrows the
 * result without changing the element order. Since the matrices act on column vectors, a * b
 * applies b first and then a. Points take the translation in column 3 and the divide by w, while
 * directions take neither.
 */
#include "Platform/World/Matrix4.h"

#include <cmath>

namespace tavro::platform {

Matrix4 Matrix4::identity() {
    Matrix4 result;
    for (int i = 0; i < 4; ++i) {
        result.at(i, i) = 1.0;
    }
    return result;
}

// Each of the first three columns is where a scaled unit axis lands after rotation, so scale acts
// before rotation and location comes last. With scale (2, 1, 1), no rotation and location (5, 0,
// 0), the point (1, 0, 0) goes to (7, 0, 0). The bottom row stays 0, 0, 0, 1, which keeps w at 1.
Matrix4 Matrix4::fromTransform(const Transform& transform) {
    Matrix4 result = identity();
    const Vector3 axes[3] = {transform.rotation.rotate({transform.scale.x, 0.0, 0.0}),
                             transform.rotation.rotate({0.0, transform.scale.y, 0.0}),
                             transform.rotation.rotate({0.0, 0.0, transform.scale.z})};
    for (int column = 0; column < 3; ++column) {
        result.at(0, column) = axes[column].x;
        result.at(1, column) = axes[column].y;
        result.at(2, column) = axes[column].z;
    }
    result.at(0, 3) = transform.location.x;
    result.at(1, 3) = transform.location.y;
    result.at(2, 3) = transform.location.z;
    return result;
}

std::array<float, 16> Matrix4::toFloats() const {
    std::array<float, 16> result{};
    for (std::size_t i = 0; i < 16; ++i) {
        result[i] = static_cast<float>(elements_[i]);
    }
    return result;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
    Matrix4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += at(row, k) * other.at(k, column);
            }
            result.at(row, column) = sum;
        }
    }
    return result;
}

Vector3 Matrix4::transformPoint(const Vector3& p, double* resultW) const {
    const double x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    const double y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    const double z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    const double w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    if (resultW != nullptr) {
        *resultW = w;
    }
    // With w at 0 there is nothing to divide by, so the raw coordinates are returned. A negative w
    // is divided like any other; a caller that has to tell these cases apart reads resultW.
    if (w == 0.0) {
        return {x, y, z};
    }
    return {x / w, y / w, z / w};
}

// Scale still applies, so the result of a unit direction need not have length 1.
Vector3 Matrix4::transformDirection(const Vector3& d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
            at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Matrix4 Matrix4::inverse() const {
    // Gauss-Jordan elimination with partial pivoting on [this | identity].
    double work[4][8];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            work[row][column] = at(row, column);
            work[row][column + 4] = row == column ? 1.0 : 0.0;
        }
    }
    for (int column = 0; column < 4; ++column) {
        // The largest absolute value on or below the diagonal becomes the pivot: this gets past a
        // zero on the diagonal and keeps rounding errors small.
        int pivot = column;
        for (int row = column + 1; row < 4; ++row) {
            if (std::abs(work[row][column]) > std::abs(work[pivot][column])) {
                pivot = row;
            }
        }
        // No usable pivot is left in this column. A transform with a scale of 0 on one axis ends
        // here, as its column is all zeros.
        if (std::abs(work[pivot][column]) < 1e-300) {
            return Matrix4();
        }
        if (pivot != column) {
            for (int k = 0; k < 8; ++k) {
                std::swap(work[pivot][k], work[column][k]);
            }
        }
        const double scale = 1.0 / work[column][column];
        for (int k = 0; k < 8; ++k) {
            work[column][k] *= scale;
        }
        for (int row = 0; row < 4; ++row) {
            if (row != column && work[row][column] != 0.0) {
                // Copied first, because the loop below overwrites work[row][column] when k reaches
                // column.
                const double factor = work[row][column];
                for (int k = 0; k < 8; ++k) {
                    work[row][k] -= factor * work[column][k];
                }
            }
        }
    }
    // The left half has become the identity, so the right half now holds the inverse.
    Matrix4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result.at(row, column) = work[row][column + 4];
        }
    }
    return result;
}

} // namespace tavro::platform
