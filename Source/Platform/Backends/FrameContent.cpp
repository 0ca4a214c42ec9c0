/*
 * Collects what one frame draws of the world, starting with the player's view because batch
 * gathering needs it. Without a view, only the size is set and the rest stays empty.
 */
#include "Platform/Backends/FrameContent.h"

#include "Platform/Backends/WorldRenderView.h"

namespace tavro::platform {

FrameContent gatherFrameContent(const World& world, int width, int height) {
    FrameContent content;
    content.width = width;
    content.height = height;
    content.view = playerRenderView(world);
    if (!content.view) {
        return content;
    }
    content.lighting = worldLighting(world);
    content.batches = gatherMeshBatches(world, *content.view);
    content.materialValues.reserve(content.batches.size());
    // Each batch adds one list, empty if it has no material, so both vectors share indices. Values
    // run from the batch's own material up to its root parent.
    for (const RenderBatch& batch : content.batches) {
        std::vector<MaterialParameters>& values = content.materialValues.emplace_back();
        for (const Material* material = batch.material.get(); material != nullptr;
             material = material->parent()) {
            values.push_back(material->ownParameters());
        }
    }
    content.text = gatherTextRuns(world);
    return content;
}

} // namespace tavro::platform
