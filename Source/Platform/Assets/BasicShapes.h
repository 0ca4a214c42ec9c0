#pragma once

#include <memory>

namespace tavro::platform {

class AssetRegistry;
class StaticMesh;

// The basic shapes, 100 units across and centred on the origin (the plane lies in the XY plane facing +Z),
// and the flat material they are drawn with, under their paths.
void registerBasicShapes(AssetRegistry& registry);

std::shared_ptr<const StaticMesh> makePlaneShape();
std::shared_ptr<const StaticMesh> makeCubeShape();
std::shared_ptr<const StaticMesh> makeSphereShape();
std::shared_ptr<const StaticMesh> makeCylinderShape();
std::shared_ptr<const StaticMesh> makeConeShape();

} // namespace tavro::platform
