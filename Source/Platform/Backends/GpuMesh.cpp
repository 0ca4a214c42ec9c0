#include "Platform/Backends/GpuMesh.h"

#include <epoxy/gl.h>

#include <vector>

namespace tavro::platform {
namespace {

// Position 3, normal 3, three UV channels of 2, colour 4.
constexpr int floatsPerCorner = 16;
struct Attribute {
    GLuint location;
    GLint size;
    int offset;
};
constexpr Attribute attributes[] = {{0, 3, 0}, {1, 3, 3}, {2, 2, 6}, {3, 2, 8}, {4, 2, 10}, {5, 4, 12}};

} // namespace

GpuMesh::GpuMesh(const RuntimeMesh& mesh) : corners_(static_cast<int>(mesh.corners().size())) {
    std::vector<float> data;
    data.reserve(mesh.corners().size() * floatsPerCorner);
    const auto positions = mesh.positions();
    for (const MeshCorner& corner : mesh.corners()) {
        const Vector3& p = positions[corner.vertex];
        const float values[floatsPerCorner] = {static_cast<float>(p.x),
                                               static_cast<float>(p.y),
                                               static_cast<float>(p.z),
                                               static_cast<float>(corner.normal.x),
                                               static_cast<float>(corner.normal.y),
                                               static_cast<float>(corner.normal.z),
                                               static_cast<float>(corner.uv[0].x),
                                               static_cast<float>(corner.uv[0].y),
                                               static_cast<float>(corner.uv[1].x),
                                               static_cast<float>(corner.uv[1].y),
                                               static_cast<float>(corner.uv[2].x),
                                               static_cast<float>(corner.uv[2].y),
                                               corner.color.r,
                                               corner.color.g,
                                               corner.color.b,
                                               corner.color.a};
        data.insert(data.end(), values, values + floatsPerCorner);
    }
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.location);
        glVertexAttribPointer(
            attribute.location, attribute.size, GL_FLOAT, GL_FALSE, floatsPerCorner * sizeof(float),
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(attribute.offset * sizeof(float))));
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GpuMesh::drawInstances(int instances) const {
    glBindVertexArray(vertexArray_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, corners_, instances);
}

} // namespace tavro::platform
