/*
 * Holds the emblems of civilizations 1 and 2 as literal tables of ovals, lines and dots.
 * BuildCrestDesign starts from the default design, which stands for no emblem, and for a known
 * number lets one of two helpers assign all three lists. Both emblems are symmetric about x = 0.5:
 * the x values of a mirrored pair add up to 1, so moving a shape on one side means moving its
 * partner too.
 */
#include "TavroSaga/Interface/TavroCrestDesign.h"

namespace tavro::saga {
namespace {

// These must keep the order of the indices that the painting code turns into colours.
constexpr std::uint8_t kNavy = 0;
constexpr std::uint8_t kBronze = 1;
constexpr std::uint8_t kCream = 2;

// The first four ovals form the middle of the emblem. The other twelve are two mirrored rows, left
// then right; a partner keeps its y and half extents but takes the opposite angle, as with 24 at x
// = 0.125 and -24 at x = 0.875.
void AddGreekDesign(FTavroCrestDesign& design) {
    design.Ovals = {
        {0.5f, 0.36f, 0.19f, 0.145f, 0, kBronze},      {0.5f, 0.64f, 0.125f, 0.23f, 0, kBronze},
        {0.37f, 0.65f, 0.072f, 0.155f, 0, kBronze},    {0.63f, 0.65f, 0.072f, 0.155f, 0, kBronze},
        {0.125f, 0.51f, 0.048f, 0.02f, 24, kBronze},   {0.205f, 0.55f, 0.05f, 0.02f, -24, kBronze},
        {0.115f, 0.61f, 0.05f, 0.021f, 22, kBronze},   {0.215f, 0.66f, 0.052f, 0.021f, -22, kBronze},
        {0.145f, 0.72f, 0.052f, 0.022f, 20, kBronze},  {0.245f, 0.78f, 0.05f, 0.021f, -20, kBronze},
        {0.875f, 0.51f, 0.048f, 0.02f, -24, kBronze},  {0.795f, 0.55f, 0.05f, 0.02f, 24, kBronze},
        {0.885f, 0.61f, 0.05f, 0.021f, -22, kBronze},  {0.785f, 0.66f, 0.052f, 0.021f, 22, kBronze},
        {0.855f, 0.72f, 0.052f, 0.022f, -20, kBronze}, {0.755f, 0.78f, 0.05f, 0.021f, 20, kBronze},
    };
    // The two five-point lines are closed lozenges, so their last point equals their first. The
    // navy strokes lie over bronze ovals and rely on lines being painted above ovals.
    design.Lines = {
        {{{0.33f, 0.36f},
          {0.37f, 0.19f},
          {0.45f, 0.27f},
          {0.5f, 0.23f},
          {0.55f, 0.27f},
          {0.63f, 0.19f},
          {0.67f, 0.36f}},
         kCream,
         0.029f},
        {{{0.355f, 0.36f}, {0.405f, 0.325f}, {0.455f, 0.36f}, {0.405f, 0.395f}, {0.355f, 0.36f}},
         kCream,
         0.025f},
        {{{0.545f, 0.36f}, {0.595f, 0.325f}, {0.645f, 0.36f}, {0.595f, 0.395f}, {0.545f, 0.36f}},
         kCream,
         0.025f},
        {{{0.46f, 0.43f}, {0.5f, 0.48f}, {0.54f, 0.43f}}, kCream, 0.027f},
        {{{0.5f, 0.52f}, {0.5f, 0.82f}}, kCream, 0.026f},
        {{{0.4f, 0.57f}, {0.35f, 0.66f}, {0.4f, 0.76f}}, kCream, 0.024f},
        {{{0.6f, 0.57f}, {0.65f, 0.66f}, {0.6f, 0.76f}}, kCream, 0.024f},
        {{{0.45f, 0.61f}, {0.5f, 0.65f}, {0.55f, 0.61f}}, kNavy, 0.023f},
        {{{0.45f, 0.7f}, {0.5f, 0.74f}, {0.55f, 0.7f}}, kNavy, 0.023f},
        {{{0.27f, 0.86f}, {0.2f, 0.75f}, {0.16f, 0.62f}, {0.17f, 0.47f}}, kBronze, 0.027f},
        {{{0.73f, 0.86f}, {0.8f, 0.75f}, {0.84f, 0.62f}, {0.83f, 0.47f}}, kBronze, 0.027f},
    };
    // Each dot is the centre of one lozenge: 0.405 lies midway between 0.355 and 0.455.
    design.Dots = {{0.405f, 0.36f, 0.018f, kNavy}, {0.595f, 0.36f, 0.018f, kNavy}};
}

// Three mirrored pairs of flat ovals get shorter and thinner from top to bottom. Their inner ends
// stop just short of the middle, the top pair at 0.495 and 0.505, and the largest ring covers that
// gap.
void AddPersianDesign(FTavroCrestDesign& design) {
    design.Ovals = {
        {0.29f, 0.345f, 0.205f, 0.043f, 0, kBronze},  {0.71f, 0.345f, 0.205f, 0.043f, 0, kBronze},
        {0.285f, 0.425f, 0.185f, 0.034f, 0, kBronze}, {0.715f, 0.425f, 0.185f, 0.034f, 0, kBronze},
        {0.305f, 0.49f, 0.155f, 0.027f, 0, kBronze},  {0.695f, 0.49f, 0.155f, 0.027f, 0, kBronze},
    };
    // The first six lines run along the ovals: they start at the outer part at the oval's own
    // centre height, then bend toward the rings.
    design.Lines = {
        {{{0.1f, 0.345f}, {0.28f, 0.345f}, {0.4f, 0.37f}}, kCream, 0.02f},
        {{{0.9f, 0.345f}, {0.72f, 0.345f}, {0.6f, 0.37f}}, kCream, 0.02f},
        {{{0.12f, 0.425f}, {0.29f, 0.425f}, {0.4f, 0.43f}}, kCream, 0.02f},
        {{{0.88f, 0.425f}, {0.71f, 0.425f}, {0.6f, 0.43f}}, kCream, 0.02f},
        {{{0.16f, 0.49f}, {0.3f, 0.49f}, {0.41f, 0.475f}}, kCream, 0.02f},
        {{{0.84f, 0.49f}, {0.7f, 0.49f}, {0.59f, 0.475f}}, kCream, 0.02f},
        {{{0.5f, 0.18f}, {0.5f, 0.27f}}, kBronze, 0.025f},
        {{{0.39f, 0.22f}, {0.44f, 0.29f}}, kBronze, 0.023f},
        {{{0.61f, 0.22f}, {0.56f, 0.29f}}, kBronze, 0.023f},
        {{{0.34f, 0.3f}, {0.42f, 0.33f}}, kBronze, 0.023f},
        {{{0.66f, 0.3f}, {0.58f, 0.33f}}, kBronze, 0.023f},
        {{{0.5f, 0.5f}, {0.5f, 0.74f}}, kBronze, 0.04f},
        {{{0.46f, 0.52f}, {0.4f, 0.62f}, {0.42f, 0.73f}}, kBronze, 0.031f},
        {{{0.54f, 0.52f}, {0.6f, 0.62f}, {0.58f, 0.73f}}, kBronze, 0.031f},
        {{{0.5f, 0.57f}, {0.5f, 0.7f}}, kCream, 0.02f},
        {{{0.39f, 0.74f}, {0.45f, 0.74f}}, kCream, 0.021f},
        {{{0.47f, 0.76f}, {0.53f, 0.76f}}, kCream, 0.021f},
        {{{0.55f, 0.74f}, {0.61f, 0.74f}}, kCream, 0.021f},
    };
    // Concentric rings, largest first.
    design.Dots = {
        {0.5f, 0.395f, 0.122f, kBronze}, {0.5f, 0.395f, 0.076f, kNavy}, {0.5f, 0.395f, 0.03f, kCream}};
}

} // namespace

FTavroCrestDesign BuildCrestDesign(std::uint8_t Civilization) {
    FTavroCrestDesign design;
    if (Civilization != 1 && Civilization != 2)
        return design;
    // A nonzero number tells the painter to draw the shapes, so it is set only once the kind is
    // known to have a design. The default glyph is cleared with it.
    design.Civilization = Civilization;
    design.FallbackGlyph.clear();
    // Only 1 and 2 get this far, so the other branch means 2. A third design needs both this
    // choice and the test above extended.
    if (Civilization == 1)
        AddGreekDesign(design);
    else
        AddPersianDesign(design);
    return design;
}

} // namespace tavro::saga
