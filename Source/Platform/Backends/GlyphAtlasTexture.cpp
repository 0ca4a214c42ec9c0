/*
 * Keeps one single-channel texture in step with a glyph atlas, comparing revisions at each bind()
 * and uploading the whole atlas when they differ.
 */
#include "Platform/Backends/GlyphAtlasTexture.h"

#include <epoxy/gl.h>

namespace tavro::platform {

GlyphAtlasTexture::GlyphAtlasTexture() {
    glGenTextures(1, &texture_);
}

GlyphAtlasTexture::~GlyphAtlasTexture() {
    glDeleteTextures(1, &texture_);
}

void GlyphAtlasTexture::bind(const GlyphAtlas& atlas, int unit) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
    // An atlas without width, or with fewer coverage bytes than width times height, is skipped.
    // Its revision is not recorded, so the next bind tries again.
    if (atlas.revision() != revision_ && atlas.width() > 0 &&
        atlas.coverage().size() >= std::size_t{atlas.width()} * atlas.height()) {
        // Rows are packed bytes; under GL's default alignment of 4, a row 5 wide would be read as
        // 8 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, static_cast<GLsizei>(atlas.width()),
                     static_cast<GLsizei>(atlas.height()), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.coverage().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        revision_ = atlas.revision();
    }
}

} // namespace tavro::platform
