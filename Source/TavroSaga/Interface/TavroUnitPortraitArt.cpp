/*
 * Paints unit portraits in memory from plain arithmetic, with no picture read from disk.
 * MakeStandInUnitPortrait compares the requested path with the one UnitPortraitTexturePath builds
 * for each table code; a match goes to PaintPortrait, which fills a canvas pixel by pixel, stamps
 * the code's glyphs under the figure and hands the pixels to the platform image. That comparison
 * is case-sensitive, so a code in other spelling has to pass through FindUnitPortraitCode before a
 * path is built from it. Nothing is kept between calls.
 */
#include "TavroSaga/Interface/TavroUnitPortraitArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tavro::saga {
namespace {

constexpr std::string_view kPortraitFolder = "/Game/Licensed/LivingUnits/Portraits/";
constexpr std::string_view kPortraitPrefix = "T_TavroUnitPortrait_";

// Changes ASCII letters only, whatever the locale; other bytes pass through untouched.
char Upper(char Character) {
    return Character >= 'a' && Character <= 'z' ? static_cast<char>(Character - 'a' + 'A') : Character;
}

// Glyphs of 3 x 5 cells, one row a string, for the letters and digits a portrait code uses.
const char* const* GlyphOf(char Character) {
    static const char* const U[] = {"#.#", "#.#", "#.#", "#.#", "###"};
    static const char* const Digits[10][5] = {
        {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
        {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
        {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
        {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"},
        {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"}};
    if (Character == 'U')
        return U;
    if (Character >= '0' && Character <= '9')
        return Digits[Character - '0'];
    // PaintPortrait takes null as a blank and still moves on by one character.
    return nullptr;
}

struct FPortraitCanvas {
    // Rows run top to bottom with four bytes a pixel, all zero until painted.
    std::vector<std::uint8_t> Pixels =
        std::vector<std::uint8_t>(static_cast<std::size_t>(kUnitPortraitWidth) * kUnitPortraitHeight * 4);
    // Points off the canvas are dropped, so callers need no clipping. Pixel (1, 2) starts at byte
    // (2 * 512 + 1) * 4 = 4100.
    void Set(std::int32_t X, std::int32_t Y, const std::uint8_t (&Colour)[4]) {
        if (X < 0 || Y < 0 || X >= static_cast<std::int32_t>(kUnitPortraitWidth) ||
            Y >= static_cast<std::int32_t>(kUnitPortraitHeight))
            return;
        std::copy(Colour, Colour + 4,
                  Pixels.begin() + (static_cast<std::size_t>(Y) * kUnitPortraitWidth + X) * 4);
    }
};

constexpr std::uint8_t kParchment[4] = {232, 216, 180, 255};
constexpr std::uint8_t kParchmentEdge[4] = {176, 150, 108, 255};
constexpr std::uint8_t kInk[4] = {52, 38, 26, 255};

// A standing figure with shield and spear, its height varied by the code so the ten tell apart.
bool InSilhouette(float X, float Y, std::uint32_t Seed) {
    // Half of kUnitPortraitWidth; the figure's other numbers are also pixels of the 512 x 640
    // canvas and do not scale with it.
    const float Cx = 256;
    // The head's centre lies between 150 and 174 in steps of 6, and the body's top edge moves with
    // it.
    const float Head = 150 + static_cast<float>(Seed % 5) * 6;
    const float HeadDx = X - Cx, HeadDy = Y - Head;
    if (HeadDx * HeadDx + HeadDy * HeadDy < 44 * 44)
        return true;
    if (Y > Head + 40 && Y < 470) {
        // The body widens downwards: with the head at 150 its half-width grows from 50 at Y 190 to
        // about 111 at Y 470.
        const float Half = 50 + (Y - Head - 40) * 0.22f;
        if (std::abs(X - Cx) < Half)
            return true;
    }
    // An ellipse with half-axes 62 and 80; dividing by them first reduces the test to a unit
    // circle.
    const float ShieldDx = (X - (Cx - 92)) / 62, ShieldDy = (Y - 330) / 80;
    if (ShieldDx * ShieldDx + ShieldDy * ShieldDy < 1)
        return true;
    // The spear stands at X 360, 368 or 376. U001 hashes to 2579900, which gives remainder 0 for
    // the head (150) and 2 for the spear (376).
    const float SpearX = Cx + 104 + static_cast<float>(Seed % 3) * 8;
    return std::abs(X - SpearX) < 7 && Y > 80 && Y < 480;
}

std::shared_ptr<const platform::UiImage> PaintPortrait(std::string_view Path, std::string_view Code) {
    FPortraitCanvas Canvas;
    std::uint32_t Seed = 0;
    for (const char Character : Code)
        Seed = Seed * 31 + static_cast<unsigned char>(Character);
    for (std::int32_t Y = 0; Y < static_cast<std::int32_t>(kUnitPortraitHeight); ++Y) {
        for (std::int32_t X = 0; X < static_cast<std::int32_t>(kUnitPortraitWidth); ++X) {
            const std::int32_t Edge = std::min({X, Y, static_cast<std::int32_t>(kUnitPortraitWidth) - 1 - X,
                                                static_cast<std::int32_t>(kUnitPortraitHeight) - 1 - Y});
            const bool bFrame = Edge < 18;
            // Samples the centre of the pixel rather than its corner.
            const bool bFigure = InSilhouette(X + 0.5f, Y + 0.5f, Seed);
            Canvas.Set(X, Y, bFigure ? kInk : bFrame ? kParchmentEdge : kParchment);
        }
    }
    // The code under the figure, cells of 18 pixels, centred.
    constexpr std::int32_t Cell = 18;
    // A character takes three cells and a one-cell gap, and the last gap is taken off: four
    // characters give 4 * 72 - 18 = 270 pixels, so Left starts at 121.
    const std::int32_t Width = static_cast<std::int32_t>(Code.size()) * 4 * Cell - Cell;
    std::int32_t Left = (static_cast<std::int32_t>(kUnitPortraitWidth) - Width) / 2;
    // Five rows of 18 end at 610, clear of the figure above and of the frame, which begins at 622.
    constexpr std::int32_t Top = 520;
    for (const char Character : Code) {
        if (const char* const* Glyph = GlyphOf(Character)) {
            for (std::int32_t Row = 0; Row < 5; ++Row)
                for (std::int32_t Column = 0; Column < 3; ++Column)
                    if (Glyph[Row][Column] == '#')
                        for (std::int32_t Dy = 0; Dy < Cell; ++Dy)
                            for (std::int32_t Dx = 0; Dx < Cell; ++Dx)
                                Canvas.Set(Left + Column * Cell + Dx, Top + Row * Cell + Dy, kInk);
        }
        Left += 4 * Cell;
    }
    return platform::makeUiImage(std::string(Path), kUnitPortraitWidth, kUnitPortraitHeight,
                                 std::move(Canvas.Pixels));
}

} // namespace

// Only the given code is upper-cased, so the table's entries must stay in capitals: "u007" finds
// "U007". The result views the table's own text and outlives the argument.
std::string_view FindUnitPortraitCode(std::string_view Code) {
    for (const std::string_view TableCode : kUnitPortraitCodes) {
        if (TableCode.size() == Code.size() &&
            std::equal(Code.begin(), Code.end(), TableCode.begin(),
                       [](char Left, char Right) { return Upper(Left) == Right; }))
            return TableCode;
    }
    return {};
}

// The name appears twice, before and after the dot, so U001 ends in
// "T_TavroUnitPortrait_U001.T_TavroUnitPortrait_U001".
std::string UnitPortraitTexturePath(std::string_view TableCode) {
    std::string Path(kPortraitFolder);
    Path += kPortraitPrefix;
    Path += TableCode;
    Path += '.';
    Path += kPortraitPrefix;
    Path += TableCode;
    return Path;
}

std::shared_ptr<const platform::UiImage> MakeStandInUnitPortrait(std::string_view Path) {
    for (const std::string_view TableCode : kUnitPortraitCodes)
        if (Path == UnitPortraitTexturePath(TableCode))
            return PaintPortrait(Path, TableCode);
    return nullptr;
}

} // namespace tavro::saga
