#pragma once

#include "Platform/Base/Failure.h"
#include "Platform/UI/DrawList.h"
#include "Platform/UI/FontSetting.h"
#include "Platform/UI/UiGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavro::platform {

// Glyph coverage the renderer uploads as a one-channel texture: 8 bits a pixel, rows from the top. The
// revision grows whenever pixels are added, so the renderer uploads again only then.
class GlyphAtlas {
public:
    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }
    std::uint64_t revision() const { return revision_; }

private:
    friend class FontLibrary;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::vector<std::uint8_t> coverage_;
    std::uint64_t revision_ = 0;
};

// One glyph of a text run: where it goes in the window and where its coverage is in the atlas (both in
// pixels).
struct GlyphQuad {
    UiRect screen;
    UiRect atlas;
};

// The interface's fonts through FreeType: DejaVu Sans in its regular, bold and oblique faces
// (the oblique one answers for italic). It measures in
// layout units from the fonts' own units (so measurement does not depend on the application scale) and
// rasterises glyphs at the pixel size a text run is drawn at.
class FontLibrary final : public TextMeasurer {
public:
    static constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kItalicFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";

    static Outcome<std::unique_ptr<FontLibrary>> open(const std::string& regularPath = kRegularFontPath,
                                                      const std::string& boldPath = kBoldFontPath,
                                                      const std::string& italicPath = kItalicFontPath);
    ~FontLibrary() override;

    float advance(char32_t codepoint, const FontSetting& font) const override;
    float lineHeight(const FontSetting& font) const override;
    float ascent(const FontSetting& font) const override;

    // The glyphs of one text run of the draw list, adding to the atlas those it lacks. Glyphs that do not
    // fit into a full atlas are left out.
    std::vector<GlyphQuad> layoutRun(const TextShape& text);
    const GlyphAtlas& atlas() const { return atlas_; }

private:
    struct Faces;
    explicit FontLibrary(std::unique_ptr<Faces> faces);

    std::unique_ptr<Faces> faces_;
    GlyphAtlas atlas_;
};

} // namespace tavro::platform
