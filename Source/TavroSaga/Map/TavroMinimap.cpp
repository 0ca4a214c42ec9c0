/*
 * Paints the campaign's known world as coloured quads, markers and a view frame, and turns left
 * presses and drags into camera moves. Painting and camera moves both start with RefreshCache, so
 * they work from tile data of the session's current revision. Tiles, markers, frame and pointer
 * lookup all take the cached radius and the widget's size, which keeps a clicked point in step
 * with the hex drawn there. The painting methods are const and therefore write to mutable members.
 * A press starts a drag and captures the mouse, and either a release or a lost capture ends it.
 */
#include "TavroSaga/Map/TavroMinimap.h"

#include "TavroSaga/Controller/Services/TavroCameraServices.h"
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Map/TavroMinimapGeometry.h"
#include "TavroSaga/Session/TavroCampaignSession.h"

#include "Platform/UI/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavro::saga {
namespace {

using platform::UiColour;

// The shades of land and water in view; explored ground out of view shows them at 0.56.
constexpr UiColour kLandInView{0.28f, 0.4f, 0.2f, 1.0f};
constexpr UiColour kWaterInView{0.1f, 0.25f, 0.42f, 1.0f};
// Written out as products, such as 0.28 * 0.56 = 0.1568 for red, so a change to an in-view shade
// must be carried over to these two by hand.
constexpr UiColour kLandExplored{0.1568f, 0.224f, 0.112f, 1.0f};
constexpr UiColour kWaterExplored{0.056f, 0.14f, 0.2352f, 1.0f};
constexpr float kTerritoryTint = 0.3f;
constexpr UiColour kMarkerRim{0.035f, 0.022f, 0.012f, 0.96f};
constexpr UiColour kViewFrame{1.0f, 0.92f, 0.62f, 0.95f};
constexpr float kViewFrameThickness = 3.0f;
// In cells: a quad spans 2 * 0.58 = 1.16 cells, a little more than the cell it stands for.
constexpr float kQuadHalf = 0.58f;
// The holder's knowledge of a tile on the map that nobody has explored; 0 is off the map.
constexpr std::uint8_t kUnexploredKnowledge = 1;

// Applies the sRGB curve: a straight line near black, a power above it. Linear 0.5 encodes to
// about 0.735 and gives 188. Clamping first keeps negative values out of the power and the result
// within a byte.
std::uint8_t ToSrgbByte(float Linear) {
    const float C = std::clamp(Linear, 0.0f, 1.0f);
    const float Encoded = C <= 0.0031308f ? C * 12.92f : 1.055f * std::pow(C, 1.0f / 2.4f) - 0.055f;
    return static_cast<std::uint8_t>(std::lround(Encoded * 255.0f));
}

// Tile colours go to the renderer as 8-bit sRGB, so that two shades never differ below what it shows.
UiColour AsSrgb8(const UiColour& Colour) {
    // Alpha is rounded to steps of 1/255 but gets no sRGB curve, as it is a share and not a light
    // level.
    const auto Alpha = static_cast<float>(std::lround(std::clamp(Colour.a, 0.0f, 1.0f) * 255.0f)) / 255.0f;
    return UiColour::fromSrgb8(ToSrgbByte(Colour.r), ToSrgbByte(Colour.g), ToSrgbByte(Colour.b), Alpha);
}

UiColour Toward(const UiColour& From, const UiColour& To, float Share) {
    return {From.r + (To.r - From.r) * Share, From.g + (To.g - From.g) * Share,
            From.b + (To.b - From.b) * Share, From.a + (To.a - From.a) * Share};
}

// Every tile colour of one paint, by knowledge (0..2), land and territory (none, player, rival).
using FTileColours = std::array<std::array<std::array<UiColour, 3>, 2>, 3>;

// Working out the 18 colours once per paint leaves a table lookup per tile instead of three power
// calls.
FTileColours TileColours(const FTavroMinimapCache& Cache) {
    FTileColours Colours;
    // Rows follow the knowledge value and columns put water before land, matching the indices
    // PaintTiles uses.
    const std::array<std::array<UiColour, 2>, 3> Bases{{{TavroUiTheme::Night, TavroUiTheme::Night},
                                                        {kWaterExplored, kLandExplored},
                                                        {kWaterInView, kLandInView}}};
    for (std::size_t Knowledge = 0; Knowledge < 3; ++Knowledge) {
        for (std::size_t Land = 0; Land < 2; ++Land) {
            const UiColour& Base = Bases[Knowledge][Land];
            // The order none, player, rival must match TerritoryIndex. With a white player colour,
            // the red of land in view goes from 0.28 to 0.28 + 0.72 * 0.3 = 0.496.
            Colours[Knowledge][Land] = {AsSrgb8(Base),
                                        AsSrgb8(Toward(Base, Cache.PlayerColour, kTerritoryTint)),
                                        AsSrgb8(Toward(Base, Cache.RivalColour, kTerritoryTint))};
        }
    }
    return Colours;
}

std::size_t TerritoryIndex(const FTavroMinimapCache& Cache, tavro::EntityId Owner) {
    // Zero means unowned and is tested first, because the player and rival ids are also 0 in a
    // cache without a campaign.
    if (Owner == 0) {
        return 0;
    }
    return Owner == Cache.PlayerId ? 1 : Owner == Cache.RivalId ? 2 : 0;
}

} // namespace

STavroMinimap::STavroMinimap(FArguments Arguments) : Getters(std::move(Arguments)) {}

const FTavroCampaignSession* STavroMinimap::ReadHolder() const {
    return Getters.Holder_ ? Getters.Holder_() : nullptr;
}

platform::UiVec2 STavroMinimap::computeDesiredSize(const platform::LayoutContext&, float) const {
    return kMinimapDesiredSize;
}

void STavroMinimap::RefreshCache() const {
    const FTavroCampaignSession* Session = ReadHolder();
    if (Session == nullptr || !Session->IsCampaignRunning()) {
        Cache.Radius = 0;
        Cache.PlayerId = 0;
        Cache.RivalId = 0;
        Cache.PlayerColour = {1, 1, 1, 1};
        Cache.RivalColour = {1, 0, 0, 1};
        Cache.Tiles.clear();
        CachedRevision = 0;
        return;
    }
    const std::uint64_t Revision = Session->GetRevision();
    // The test for empty tiles forces a build after a reset even if the session's revision is 0,
    // the value the reset stores.
    if (Revision == CachedRevision && !Cache.Tiles.empty()) {
        return;
    }
    const FTavroCivilizationIdentity Player = Session->GetPlayerCivilization();
    const FTavroCivilizationIdentity Rival = Session->GetRivalCivilization();
    // The polity ids are matched against owners in the snapshot, while the civilizations only pick
    // the colours.
    BuildMinimapCache(Session->GetPresentation(), Player.Polity, Rival.Polity,
                      CivilizationColor(Player.Civilization), CivilizationColor(Rival.Civilization), Cache);
    CachedRevision = Revision;
}

void STavroMinimap::PaintTiles(platform::PaintContext& Context, const platform::WidgetGeometry& Geometry,
                               int Layer) const {
    if (Cache.Tiles.empty()) {
        return;
    }
    // A world of radius 10 counts as 22 cells across. If 220 units remain inside the margins, a
    // cell is 10 wide and HalfWidth is 5.8. The floor of 1 below keeps quads from vanishing or
    // turning inside out in a tiny widget.
    const float Cells = static_cast<float>(std::max(2 * Cache.Radius + 2, 2));
    const float HalfWidth = kQuadHalf * std::max((Geometry.size.x - 2 * kMinimapMargin) / Cells, 1.0f);
    const float HalfHeight = kQuadHalf * std::max((Geometry.size.y - 2 * kMinimapMargin) / Cells, 1.0f);
    const FTileColours Colours = TileColours(Cache);
    const FTavroMinimapProjection Projection = MinimapProjection(Cache.Radius, Geometry.size);
    platform::Painter Painter(Context, Geometry);
    // 25000 tiles go out as batches of 12000, 12000 and 1000. A full batch has 48000 vertices, so
    // its highest index is 47999.
    for (std::size_t First = 0; First < Cache.Tiles.size(); First += kTilesPerBatch) {
        const std::size_t Count = std::min(kTilesPerBatch, Cache.Tiles.size() - First);
        Vertices.resize(4 * Count);
        Indices.resize(6 * Count);
        for (std::size_t Quad = 0; Quad < Count; ++Quad) {
            const FTavroMinimapTile& Tile = Cache.Tiles[First + Quad];
            // Knowledge above 2 is drawn as in view, which also keeps the index inside the table.
            const UiColour& Colour =
                Colours[std::min<std::size_t>(Tile.Knowledge, 2)][Tile.bLand != 0 ? 1 : 0]
                       [TerritoryIndex(Cache, Tile.TerritoryOwner)];
            const platform::UiVec2 P = Projection.PointOf(Tile.Hex);
            platform::UiVertex* Corner = &Vertices[4 * Quad];
            Corner[0] = {{P.x - HalfWidth, P.y - HalfHeight}, {0, 0}, Colour};
            Corner[1] = {{P.x + HalfWidth, P.y - HalfHeight}, {1, 0}, Colour};
            Corner[2] = {{P.x + HalfWidth, P.y + HalfHeight}, {1, 1}, Colour};
            Corner[3] = {{P.x - HalfWidth, P.y + HalfHeight}, {0, 1}, Colour};
            // Indices count from the start of the batch, not of the tile list, because Vertices is
            // filled anew for each batch.
            const auto Base = static_cast<std::uint32_t>(4 * Quad);
            std::uint32_t* Index = &Indices[6 * Quad];
            // Two triangles, 0-1-2 and 0-2-3, share the diagonal from the upper left to the lower
            // right corner.
            Index[0] = Base;
            Index[1] = Base + 1;
            Index[2] = Base + 2;
            Index[3] = Base;
            Index[4] = Base + 2;
            Index[5] = Base + 3;
        }
        Painter.vertices(Layer, Vertices, Indices);
    }
}

void STavroMinimap::PaintMarkers(platform::PaintContext& Context, const platform::WidgetGeometry& Geometry,
                                 int Layer) const {
    const platform::Brush White = platform::Brush::solid(UiColour::white());
    const FTavroMinimapProjection Projection = MinimapProjection(Cache.Radius, Geometry.size);
    platform::Painter Painter(Context, Geometry);
    for (const FTavroMinimapTile& Tile : Cache.Tiles) {
        const bool bSettlement = Tile.SettlementOwner != 0;
        // A tile gets one marker at most, and a settlement hides a unit standing on it.
        const tavro::EntityId Owner = bSettlement ? Tile.SettlementOwner : Tile.UnitOwner;
        if (Owner == 0) {
            continue;
        }
        const platform::UiVec2 P = Projection.PointOf(Tile.Hex);
        const float Outer = bSettlement ? 15.0f : 11.0f;
        const float Inner = bSettlement ? 11.0f : 7.0f;
        // The rim is a larger square under the fill, 2 units wide on each side: (15 - 11) / 2 for
        // settlements, (11 - 7) / 2 for units. The fill goes one layer higher, so a neighbour's
        // rim cannot cover it.
        Painter.box(Layer, {P.x - Outer / 2, P.y - Outer / 2, Outer, Outer}, White, kMarkerRim);
        // Comparing with the player alone is enough, since the cache keeps no owner ids but the
        // player's and the rival's.
        Painter.box(Layer + 1, {P.x - Inner / 2, P.y - Inner / 2, Inner, Inner}, White,
                    Owner == Cache.PlayerId ? Cache.PlayerColour : Cache.RivalColour);
    }
}

void STavroMinimap::PaintViewFrame(platform::PaintContext& Context, const platform::WidgetGeometry& Geometry,
                                   int Layer) const {
    if (!Getters.ViewFootprint_) {
        return;
    }
    const std::vector<HexCoord> Footprint = Getters.ViewFootprint_();
    if (Footprint.size() != 4) {
        return;
    }
    const platform::UiVec2 Size = Geometry.size;
    std::array<platform::UiVec2, 5> Frame;
    for (std::size_t Corner = 0; Corner < 4; ++Corner) {
        const platform::UiVec2 P = MinimapPointOfHex(Footprint[Corner], Cache.Radius, Size);
        // Corners beyond the map are pulled to its margin. The inner maximum matters in a widget
        // narrower than two margins, where the upper bound would drop below the lower one and
        // std::clamp would be undefined.
        Frame[Corner] = {std::clamp(P.x, kMinimapMargin, std::max(Size.x - kMinimapMargin, kMinimapMargin)),
                         std::clamp(P.y, kMinimapMargin, std::max(Size.y - kMinimapMargin, kMinimapMargin))};
    }
    // Four sides need five points, so the first is repeated to close the frame.
    Frame[4] = Frame[0];
    platform::Painter(Context, Geometry).lines(Layer, Frame, kViewFrameThickness, kViewFrame, true);
}

int STavroMinimap::onPaint(platform::PaintContext& Context, const platform::WidgetGeometry& Geometry,
                           int Layer) const {
    RefreshCache();
    platform::Painter(Context, Geometry)
        .box(Layer, {0, 0, Geometry.size.x, Geometry.size.y}, platform::Brush::solid(UiColour::white()),
             TavroUiTheme::Night);
    PaintTiles(Context, Geometry, Layer + 1);
    PaintMarkers(Context, Geometry, Layer + 2);
    // Markers take Layer + 2 for rims and Layer + 3 for fills, so the frame starts at Layer + 4,
    // which is also the highest layer reported back.
    PaintViewFrame(Context, Geometry, Layer + 4);
    return Layer + 4;
}

void STavroMinimap::MoveCameraToPoint(const platform::WidgetGeometry& Geometry,
                                      platform::UiVec2 WindowPoint) {
    // Input may come after the campaign changed but before the next paint, and the point must be
    // read with the current radius.
    RefreshCache();
    const HexCoord Hex = MinimapHexAtPoint(Geometry.toLocal(WindowPoint), Cache.Radius, Geometry.size);
    if (Getters.MapInputBlocked_ && Getters.MapInputBlocked_()) {
        return;
    }
    const FTavroCampaignSession* Session = ReadHolder();
    // One comparison turns away both hexes off the map (0) and unexplored ones (1).
    if (Session == nullptr || Session->GetTileKnowledge(Hex) <= kUnexploredKnowledge) {
        return;
    }
    if (ITavroCameraServices* Camera = Getters.Camera_ ? Getters.Camera_() : nullptr) {
        const MapPlaneVector Centre = HexCentreOnPlane(Hex);
        Camera->MoveOverMapPoint(Centre.x, Centre.y);
    }
}

platform::Reply STavroMinimap::onMouseButtonDown(const platform::WidgetGeometry& Geometry,
                                                 const platform::PointerEvent& Event) {
    if (Event.button != platform::Key::MouseLeft) {
        return platform::Reply::unhandled();
    }
    // The drag starts even if this press moves nothing, so one begun on unexplored ground takes
    // effect once it reaches explored ground. Capturing the mouse keeps the moves coming when the
    // pointer leaves the widget.
    bDragging = true;
    MoveCameraToPoint(Geometry, Event.position);
    return platform::Reply::handled().captureMouse();
}

platform::Reply STavroMinimap::onMouseMove(const platform::WidgetGeometry& Geometry,
                                           const platform::PointerEvent& Event) {
    if (!bDragging) {
        return platform::Reply::unhandled();
    }
    MoveCameraToPoint(Geometry, Event.position);
    return platform::Reply::handled();
}

platform::Reply STavroMinimap::onMouseButtonUp(const platform::WidgetGeometry&,
                                               const platform::PointerEvent& Event) {
    // Releasing another button during a drag is left unhandled and does not end it.
    if (Event.button != platform::Key::MouseLeft || !bDragging) {
        return platform::Reply::unhandled();
    }
    bDragging = false;
    return platform::Reply::handled().releaseMouse();
}

// Without this, a capture lost before the button is released would leave later moves steering the
// camera.
void STavroMinimap::onMouseCaptureLost() {
    bDragging = false;
}

} // namespace tavro::saga
