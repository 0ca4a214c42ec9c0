#pragma once

#include "Platform/UI/FontLibrary.h"

#include <cstdint>

namespace tavro::platform {

// The font library's glyph atlas on the graphics card, uploaded again only when glyphs were added.
class GlyphAtlasTexture {
public:
    GlyphAtlasTexture();
    ~GlyphAtlasTexture();
    GlyphAtlasTexture(const GlyphAtlasTexture&) = delete;
    GlyphAtlasTexture& operator=(const GlyphAtlasTexture&) = delete;

    // Brings the texture up to the atlas and binds it to the texture unit.
    void bind(const GlyphAtlas& atlas, int unit);

private:
    unsigned texture_ = 0;
    std::uint64_t revision_ = 0;
};

} // namespace tavro::platform
