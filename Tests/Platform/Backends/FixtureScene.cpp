#include "FixtureScene.h"

#include "Platform/Assets/StandInModels.h"
#include "Platform/Scene/DefaultMaterials.h"

#include <algorithm>
#include <cmath>

namespace tavro::platform::fixture {
namespace {

constexpr double kStep = 173.20508075688772;
constexpr double kHalfStep = 86.60254037844386;
constexpr double kRowSpacing = 150.0;
constexpr int kRadius = 3;
constexpr float kSurface = 19.2f;

std::array<double, 2> hexCentre(int q, int r) {
    return {q * kStep + r * kHalfStep, r * kRowSpacing};
}

Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 unit(Vector3 v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 1e-8 ? Vector3{v.x / length, v.y / length, v.z / length} : Vector3{};
}

// Flat-shaded triangle: the corners share the face normal.
void addShaded(RuntimeMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, LinearColor colour) {
    const std::uint32_t triangle = *mesh.addTriangle(a, b, c);
    const auto p = mesh.positions();
    const Vector3 e1{p[b].x - p[a].x, p[b].y - p[a].y, p[b].z - p[a].z};
    const Vector3 e2{p[c].x - p[a].x, p[c].y - p[a].y, p[c].z - p[a].z};
    const Vector3 normal = unit(cross(e2, e1));
    for (int k = 0; k < 3; ++k) {
        MeshCorner& corner = mesh.corner(triangle, k);
        const Vector3& at = p[corner.vertex];
        corner.normal = normal;
        corner.color = colour;
        corner.uv[0] = {at.x * 0.28 + 0.5, at.y * 0.28 + 0.5};
    }
}

int cornerNumber(double x, double y) {
    if (std::abs(x) <= 0.0001 && std::abs(y) <= 0.0001) {
        return 0;
    }
    double degrees = std::atan2(y, x) * 180.0 / 3.14159265358979323846;
    if (degrees < 0) {
        degrees += 360.0;
    }
    return static_cast<int>(std::lround((degrees - 30.0) / 60.0)) % 6 + 1;
}

std::shared_ptr<const StaticMesh> makeCube() {
    RuntimeMesh mesh(1);
    // The corners and faces of a box in the map's winding: clockwise seen from outside.
    const Vector3 corners[8] = {{-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0.5, 0.5, 0}, {-0.5, 0.5, 0},
                                {-0.5, -0.5, 1}, {0.5, -0.5, 1}, {0.5, 0.5, 1}, {-0.5, 0.5, 1}};
    for (const Vector3& corner : corners) {
        mesh.addVertex(corner);
    }
    const LinearColor red{0.8f, 0.08f, 0.06f, 1.0f};
    const std::uint32_t faces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1},
                                       {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    for (const auto& f : faces) {
        addShaded(mesh, f[0], f[1], f[2], red);
        addShaded(mesh, f[0], f[2], f[3], red);
    }
    return makeStaticMesh("FixtureCube", std::move(mesh));
}

std::array<float, 16> columnTransform(double x, double y, double z0, double heightScale,
                                      double across = 100.0) {
    return {static_cast<float>(across),
            0,
            0,
            0,
            0,
            static_cast<float>(across),
            0,
            0,
            0,
            0,
            static_cast<float>(heightScale),
            0,
            static_cast<float>(x),
            static_cast<float>(y),
            static_cast<float>(z0),
            1};
}

float landHeight(int q) {
    return 12.0f * static_cast<float>(q);
}

// The land record of a fixture tile: one tint throughout, the coast on the west corners of the q = 0 column,
// corner heights averaged with the eastern and western neighbours' tops.
std::vector<float> landCustomData(int q) {
    std::vector<float> data(54, 0.0f);
    const std::array<float, 3> tint{0.55f, 0.47f, 0.29f};
    data[0] = landHeight(q) / 80.0f;
    data[1] = 1.0f;
    std::copy(tint.begin(), tint.end(), data.begin() + 2);
    for (int c = 0; c < 6; ++c) {
        std::copy(tint.begin(), tint.end(), data.begin() + 6 + 3 * c);
        const bool west = c == 2 || c == 3;
        data[30 + c] = q == 0 && west ? 1.0f : 0.0f;
        data[36 + c] = q == 0 && west ? 0.6f : 1.0f;
        data[42 + c] = 1.0f;
        const float own = landHeight(q) + kSurface;
        data[48 + c] = q == 0 && west ? kSurface : own + (west ? -6.0f : 6.0f);
    }
    return data;
}

std::vector<float> waterCustomData(int q) {
    std::vector<float> data(20, 0.0f);
    const float shallowness = q == -1 ? 0.7f : 0.1f;
    data[0] = shallowness;
    data[1] = 1.0f;
    for (int c = 0; c < 6; ++c) {
        const bool east = c == 0 || c == 5;
        data[2 + c] = q == -1 && east ? 0.85f : shallowness;
        data[8 + c] = q == -1 && east ? 1.0f : 0.0f;
        data[14 + c] = 1.0f;
    }
    return data;
}

void addInstance(RenderBatch& batch, const std::array<float, 16>& transform,
                 const std::vector<float>& custom) {
    batch.transforms.insert(batch.transforms.end(), transform.begin(), transform.end());
    batch.customFloats.insert(batch.customFloats.end(), custom.begin(), custom.end());
}

} // namespace

std::shared_ptr<const StaticMesh> makeHexPrism() {
    RuntimeMesh mesh(3);
    std::uint32_t top[6], inner[6], bottom[6];
    for (int k = 0; k < 6; ++k) {
        const double angle = k * 3.14159265358979323846 / 3.0 + 3.14159265358979323846 / 6.0;
        top[k] = mesh.addVertex({std::cos(angle), std::sin(angle), 0.16});
        inner[k] = mesh.addVertex({0.62 * std::cos(angle), 0.62 * std::sin(angle), 0.16});
        bottom[k] = mesh.addVertex({std::cos(angle), std::sin(angle), 0.0});
    }
    const std::uint32_t topCentre = mesh.addVertex({0, 0, 0.16});
    const std::uint32_t bottomCentre = mesh.addVertex({0, 0, 0});
    for (int k = 0; k < 6; ++k) {
        const int n = (k + 1) % 6;
        const std::uint32_t triangles[6][3] = {
            {topCentre, inner[n], inner[k]}, {inner[k], top[n], top[k]},
            {inner[k], inner[n], top[n]},    {bottomCentre, bottom[k], bottom[n]},
            {bottom[k], top[k], top[n]},     {bottom[k], top[n], bottom[n]}};
        for (const auto& t : triangles) {
            addShaded(mesh, t[0], t[1], t[2], kWhite);
        }
    }
    for (MeshCorner& corner : mesh.corners()) {
        const Vector3& p = mesh.positions()[corner.vertex];
        corner.uv[1] = {static_cast<double>(cornerNumber(p.x, p.y)), p.z > 0.08 ? 1.0 : 0.0};
        corner.uv[2] = {std::sqrt(p.x * p.x + p.y * p.y), 0.0};
    }
    return makeStaticMesh("FixtureHexPrism", std::move(mesh));
}

FixtureScene makeFixtureScene() {
    FixtureScene scene;
    const std::shared_ptr<const StaticMesh> prism = makeHexPrism();
    RenderBatch land{prism, std::make_shared<Material>("FixtureLand", ShaderProgram::Land), 54, {}, {}};
    RenderBatch water{prism, std::make_shared<Material>("FixtureWater", ShaderProgram::Water), 20, {}, {}};
    for (int r = -kRadius; r <= kRadius; ++r) {
        for (int q = std::max(-kRadius, -r - kRadius); q <= std::min(kRadius, -r + kRadius); ++q) {
            const auto [x, y] = hexCentre(q, r);
            if (q >= 0) {
                const double h = landHeight(q);
                const double z0 = std::min(h - 1.0, -128.0);
                addInstance(land, columnTransform(x, y, z0, (h + kSurface - z0) * 6.25), landCustomData(q));
            } else {
                addInstance(water, columnTransform(x, y, 0.0, 120.0), waterCustomData(q));
            }
        }
    }
    scene.batches.push_back(std::move(land));
    scene.batches.push_back(std::move(water));

    const std::shared_ptr<const StaticMesh> cube = makeCube();
    RenderBatch model{cube, std::make_shared<Material>("FixtureModel", ShaderProgram::Default), 0, {}, {}};
    const auto [modelX, modelY] = hexCentre(2, -1);
    addInstance(model, columnTransform(modelX, modelY, landHeight(2) + kSurface, 60.0, 60.0), {});
    auto shapeMaterial = std::make_shared<Material>("FixtureShape", ShaderProgram::BasicShape);
    shapeMaterial->setVector("Color", {0.08f, 0.55f, 0.12f, 1.0f});
    RenderBatch shape{cube, shapeMaterial, 0, {}, {}};
    const auto [shapeX, shapeY] = hexCentre(1, 1);
    addInstance(shape, columnTransform(shapeX, shapeY, landHeight(1) + kSurface, 60.0, 60.0), {});
    scene.batches.push_back(std::move(model));
    scene.batches.push_back(std::move(shape));

    const auto land00 = hexCentre(1, 0);
    const auto land30 = hexCentre(3, -2);
    const auto sea = hexCentre(-2, 0);
    const auto seaNorth = hexCentre(-2, 2);
    scene.samples = {
        {"land at (1, 0)", {land00[0], land00[1], landHeight(1) + kSurface}, Expected::Land},
        {"land at (3, -2)", {land30[0], land30[1], landHeight(3) + kSurface}, Expected::Land},
        {"sea at (-2, 0)", {sea[0], sea[1], kSurface}, Expected::Water},
        {"sea at (-2, 2)", {seaNorth[0], seaNorth[1], kSurface}, Expected::Water},
        {"red model top", {modelX, modelY, landHeight(2) + kSurface + 60.0}, Expected::RedModel},
        {"green shape top", {shapeX, shapeY, landHeight(1) + kSurface + 60.0}, Expected::GreenShape},
    };
    const struct {
        StandInModel model;
        int q;
        int r;
        const char* what;
    } standIns[] = {{StandInModel::GreekTown, 1, 0, "Greek town at (1, 0)"},
                    {StandInModel::PersianTown, 3, -1, "Persian town at (3, -1)"},
                    {StandInModel::Woods, 2, 1, "woods at (2, 1)"}};
    for (const auto& standIn : standIns) {
        const auto [x, y] = hexCentre(standIn.q, standIn.r);
        const double base = landHeight(standIn.q) + kSurface;
        RenderBatch batch{makeStandInModel(standIn.model), defaultMaterial(), 0, {}, {}};
        addInstance(batch, columnTransform(x, y, base, 1.0, 1.0), {});
        const MeshBounds bounds = batch.mesh->bounds();
        scene.standInSamples.push_back({standIn.what, {x, y, base + bounds.max.z * 0.5}, Expected::Land});
        scene.standIns.push_back(std::move(batch));
    }
    return scene;
}

} // namespace tavro::platform::fixture
