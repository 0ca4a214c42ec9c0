/*
 * Measures text and turns runs into textured quads, using FreeType. Measuring works in the font's
 * design units and caches one advance per face and character, whatever the size. layoutRun()
 * rasterises at a pixel size, packs new glyphs into the shared atlas in rows called shelves, and
 * remembers each placement for later runs. Both paths step by the same advance(), which keeps
 * drawn text in line with measured layout. Nothing is ever evicted from the atlas or the caches.
 */
#include "Platform/UI/FontLibrary.h"

#include "Platform/UI/Utf8Codepoints.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tavro::platform {
namespace {

// The width stays fixed and only the height grows, by doubling: 512, 1024, 2048, then 4096.
constexpr std::uint32_t kAtlasWidth = 1024;
constexpr std::uint32_t kFirstAtlasHeight = 512;
constexpr std::uint32_t kMostAtlasHeight = 4096;
// Blank pixels around each glyph, so that filtering never reaches a neighbour.
constexpr std::uint32_t kGlyphGap = 1;

struct PlacedGlyph {
    // Stays false for blanks, glyphs that failed to load and glyphs that found no room. These are
    // remembered too, so they are not tried again.
    bool inAtlas = false;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    float left = 0; // from the pen to the bitmap's left edge, pixels
    float top = 0;  // from the baseline up to the bitmap's top edge, pixels
};

// Packs the face into the top 8 bits, the pixel size into the next 24 and the character into the
// low 32. Bold at 16 pixels with 'A' gives 0x0100001000000041. A pixel size beyond 24 bits would
// run into the face.
std::uint64_t glyphKey(FontFace face, std::uint32_t pixelSize, char32_t codepoint) {
    return (static_cast<std::uint64_t>(face) << 56) | (static_cast<std::uint64_t>(pixelSize) << 32) |
           codepoint;
}

constexpr int kFaceCount = 3;

// The order must match the list of paths in open(), which fills the faces by the same index.
int faceIndex(FontFace which) {
    switch (which) {
    case FontFace::Bold:
        return 1;
    case FontFace::Italic:
        return 2;
    default:
        return 0;
    }
}

} // namespace

struct FontLibrary::Faces {
    FT_Library library = nullptr;
    FT_Face faces[kFaceCount] = {nullptr, nullptr, nullptr};
    // Advances in design units by character, one map per face, filled by advance() as characters
    // first turn up.
    mutable std::unordered_map<char32_t, long> advanceUnits[kFaceCount];
    std::unordered_map<std::uint64_t, PlacedGlyph> glyphs;
    // The pen of the packer: the next free column, the top of the current shelf and the tallest
    // glyph on it so far.
    std::uint32_t shelfX = 0;
    std::uint32_t shelfY = 0;
    std::uint32_t shelfHeight = 0;

    // Faces belong to the library, so they are released before it. Null entries are skipped, which
    // lets open() give up halfway and leave the clean-up to this destructor.
    ~Faces() {
        for (FT_Face face : faces) {
            if (face) {
                FT_Done_Face(face);
            }
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }

    FT_Face face(FontFace which) const { return faces[faceIndex(which)]; }
    float unitsToLayout(FontFace which, long units, const FontSetting& font) const {
        // With 2048 units an em, an advance of 1024 at 12 points (an em of 16) gives 1024 * 16 /
        // 2048 = 8.
        return static_cast<float>(units) * font.emUnits() / static_cast<float>(face(which)->units_per_EM);
    }
};

Outcome<std::unique_ptr<FontLibrary>> FontLibrary::open(const std::string& regularPath,
                                                        const std::string& boldPath,
                                                        const std::string& italicPath) {
    auto faces = std::make_unique<Faces>();
    if (FT_Init_FreeType(&faces->library) != 0) {
        return Failure{0, "The font renderer could not start."};
    }
    const std::string* paths[kFaceCount] = {&regularPath, &boldPath, &italicPath};
    for (int index = 0; index < kFaceCount; ++index) {
        // Bitmap-only fonts are refused, since measuring divides by the units per em, which only
        // scalable faces define.
        if (FT_New_Face(faces->library, paths[index]->c_str(), 0, &faces->faces[index]) != 0 ||
            !FT_IS_SCALABLE(faces->faces[index])) {
            return Failure{0, "The font " + *paths[index] + " could not be opened."};
        }
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<FontLibrary>(new FontLibrary(std::move(faces)));
}

FontLibrary::FontLibrary(std::unique_ptr<Faces> faces) : faces_(std::move(faces)) {
    atlas_.width_ = kAtlasWidth;
    atlas_.height_ = kFirstAtlasHeight;
    atlas_.coverage_.assign(static_cast<std::size_t>(kAtlasWidth) * kFirstAtlasHeight, 0);
    atlas_.revision_ = 1;
}

// Defined here because the unique_ptr needs the complete Faces type to delete it, and the header
// only declares that type.
FontLibrary::~FontLibrary() = default;

float FontLibrary::advance(char32_t codepoint, const FontSetting& font) const {
    if (codepoint == U'\n') {
        return 0;
    }
    const int index = faceIndex(font.face);
    auto& cache = faces_->advanceUnits[index];
    auto found = cache.find(codepoint);
    if (found == cache.end()) {
        FT_Face face = faces_->faces[index];
        FT_Fixed units = 0;
        // A tab is measured as one space. A character the face lacks gets glyph 0, the
        // missing-glyph shape, whose advance is then used.
        const FT_UInt glyph = FT_Get_Char_Index(face, codepoint == U'\t' ? U' ' : codepoint);
        // Unscaled loading keeps the result independent of the pixel size layoutRun() last set on
        // the same face. A failure counts as zero width and is cached like any other.
        if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &units) != 0) {
            units = 0;
        }
        found = cache.emplace(codepoint, static_cast<long>(units)).first;
    }
    return faces_->unitsToLayout(font.face, found->second, font);
}

float FontLibrary::lineHeight(const FontSetting& font) const {
    return faces_->unitsToLayout(font.face, faces_->face(font.face)->height, font);
}

float FontLibrary::ascent(const FontSetting& font) const {
    return faces_->unitsToLayout(font.face, faces_->face(font.face)->ascender, font);
}

std::vector<GlyphQuad> FontLibrary::layoutRun(const TextShape& text) {
    std::vector<GlyphQuad> quads;
    const std::u32string codepoints = decodeUtf8(text.text);
    // Rounded because glyphs are cached by whole pixel sizes: 15.6 and 16.2 both use 16. The lower
    // bound keeps tiny text from reaching size 0.
    const auto pixelSize = static_cast<std::uint32_t>(std::max(1.0f, std::round(text.pixelSize())));
    FT_Face face = faces_->face(text.font.face);
    const float baseline = text.origin.y + ascent(text.font) * text.scale;
    float pen = text.origin.x;
    bool sized = false;
    for (char32_t codepoint : codepoints) {
        const std::uint64_t key = glyphKey(text.font.face, pixelSize, codepoint);
        auto found = faces_->glyphs.find(key);
        if (found == faces_->glyphs.end()) {
            PlacedGlyph placed;
            // The size is state of the face, which earlier runs may have left at another value, so
            // it is set before the first glyph this run rasterises. Runs served wholly from the
            // cache skip it.
            if (!sized) {
                FT_Set_Pixel_Sizes(face, 0, pixelSize);
                sized = true;
            }
            if (codepoint != U' ' && codepoint != U'\t' &&
                FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
                const FT_Bitmap& bitmap = face->glyph->bitmap;
                placed.width = bitmap.width;
                placed.height = bitmap.rows;
                placed.left = static_cast<float>(face->glyph->bitmap_left);
                placed.top = static_cast<float>(face->glyph->bitmap_top);
                // Starts a new shelf below the tallest glyph of the current one. A glyph 20 wide
                // at column 1010 needs 1031 columns of 1024, so it moves to column 0.
                if (faces_->shelfX + placed.width + kGlyphGap > atlas_.width_) {
                    faces_->shelfX = 0;
                    faces_->shelfY += faces_->shelfHeight + kGlyphGap;
                    faces_->shelfHeight = 0;
                }
                while (faces_->shelfY + placed.height + kGlyphGap > atlas_.height_ &&
                       atlas_.height_ < kMostAtlasHeight) {
                    atlas_.height_ *= 2;
                    // Rows are appended below and the row length is unchanged, so existing pixels
                    // and stored positions stay valid.
                    atlas_.coverage_.resize(static_cast<std::size_t>(atlas_.width_) * atlas_.height_, 0);
                }
                if (faces_->shelfY + placed.height + kGlyphGap <= atlas_.height_ &&
                    placed.width + kGlyphGap <= atlas_.width_) {
                    placed.inAtlas = true;
                    placed.x = faces_->shelfX;
                    placed.y = faces_->shelfY;
                    for (std::uint32_t row = 0; row < placed.height; ++row) {
                        // FreeType's rows are pitch bytes apart, which can be more than the width,
                        // so each row is copied on its own.
                        const std::uint8_t* from =
                            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                        std::copy(
                            from, from + placed.width,
                            atlas_.coverage_.begin() +
                                static_cast<std::ptrdiff_t>((placed.y + row) * atlas_.width_ + placed.x));
                    }
                    faces_->shelfX += placed.width + kGlyphGap;
                    faces_->shelfHeight = std::max(faces_->shelfHeight, placed.height);
                    ++atlas_.revision_;
                }
            }
            found = faces_->glyphs.emplace(key, placed).first;
        }
        const PlacedGlyph& glyph = found->second;
        if (glyph.inAtlas && glyph.width > 0 && glyph.height > 0) {
            // Only the drawn position is rounded, while the pen keeps its fraction so that errors
            // do not add up: advances of 7.4 put glyphs at 0, 7 and 15, not 14. The top is
            // subtracted because FreeType measures it upwards and the window's y runs down.
            quads.push_back({{std::round(pen) + glyph.left, std::round(baseline) - glyph.top,
                              static_cast<float>(glyph.width), static_cast<float>(glyph.height)},
                             {static_cast<float>(glyph.x), static_cast<float>(glyph.y),
                              static_cast<float>(glyph.width), static_cast<float>(glyph.height)}});
        }
        // The pen follows the measured advance, so drawn text matches the laid-out width.
        pen += advance(codepoint, text.font) * text.scale;
    }
    return quads;
}

} // namespace tavro::platform
