// One card of the tech tree: three rings over a button holding the icon, the name and the second line.
#include "TavroSaga/Research/TavroTechTreeScreen.h"

#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroTechTreeCardLook.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"

namespace tavro::saga {
namespace {

using platform::UiMargin;
using platform::Visibility;

constexpr float kIconBox = 52;
// Centred in the 52 box, a 40 glyph leaves 6 on each side.
constexpr float kGlyphSize = 40;

} // namespace

// Builds the card from the inside out and returns the outermost ring. Colours, subtitle and
// picture are bound as functions over the screen's members, so a change in View or PulsePhase
// needs no new card. The functions hold a bare pointer to the screen, so the card must not be used
// after the screen is gone. They copy ArtId, because the caller's string may not live as long as
// the card.
std::shared_ptr<platform::Widget> STavroTechTreeScreen::MakeArtNode(const std::string& ArtId) {
    using Slot = platform::StackBox::Slot;
    // Decided once, while the card is built, so Icons must be loaded before this call; loading
    // more icons later would not switch an existing card from glyph to picture.
    const bool bPicture = ShowsNodeIconImage(Icons, ArtId);
    // Glyph and picture are both created, and exactly one is shown while the other is collapsed.
    // The shown one is kept out of hit testing, so that a click on the icon reaches the button
    // around it.
    auto Glyph = platform::makeWidget<STavroInterfaceIcon>(
        STavroInterfaceIcon::FArguments().Kind(GetNodeIconKind(ArtId)).Size(kGlyphSize).Color([] {
            return TavroUiTheme::Bronze;
        }),
        platform::Widget::Options().visibility(bPicture ? Visibility::Collapsed
                                                        : Visibility::HitTestInvisible));
    auto Picture = platform::makeWidget<platform::Image>(
        platform::Image::Arguments().brush([this, ArtId] { return GetNodeIconBrush(View, Icons, ArtId); }),
        platform::Widget::Options().visibility(bPicture ? Visibility::HitTestInvisible
                                                        : Visibility::Collapsed));
    // Built in steps: a chained temporary of the box's optional sizes trips a false uninitialised warning.
    platform::Box::Arguments IconArguments;
    IconArguments.width(kIconBox).height(kIconBox).content(platform::makeWidget<platform::Overlay>(
        platform::Overlay::Arguments()
            .slot(platform::Overlay::Slot(Glyph)
                      .horizontalAlignment(platform::HorizontalAlignment::Center)
                      .verticalAlignment(platform::VerticalAlignment::Center))
            .slot(platform::Overlay::Slot(Picture))));
    auto Icon = platform::makeWidget<platform::Box>(std::move(IconArguments));
    // Both text lines take a copy of this function, so the title and the subtitle change colour
    // together.
    auto TextColour = [this, ArtId] { return platform::WidgetColour(GetNodeTextColor(View, ArtId)); };
    // The title is fixed text, since it depends on the id alone. The subtitle is a function, since
    // it also reads View.
    auto Words = platform::makeWidget<platform::VerticalBox>(
        platform::VerticalBox::Arguments()
            .slot(
                Slot(platform::makeWidget<platform::TextBlock>(platform::TextBlock::Arguments()
                                                                   .text(std::string(GetNodeTitleText(ArtId)))
                                                                   .font(MakeUiFont(12, "Bold"))
                                                                   .colour(TextColour)
                                                                   .autoWrap(true))))
            .slot(Slot(platform::makeWidget<platform::TextBlock>(
                platform::TextBlock::Arguments()
                    .text([this, ArtId] { return GetNodeSubtitleText(View, ArtId); })
                    .font(MakeUiFont(9, "Regular"))
                    .colour(TextColour)
                    .autoWrap(true)))));
    // The words fill what the icon leaves, and wrap to it. On a card 224 wide, the rings take 9.8,
    // the fill's padding 16 and the icon with its gap 59, which leaves about 139 before any
    // padding of the button style.
    auto Row = platform::makeWidget<platform::HorizontalBox>(
        platform::HorizontalBox::Arguments()
            .slot(Slot(Icon)
                      .verticalAlignment(platform::VerticalAlignment::Center)
                      .padding(UiMargin{0, 0, 7, 0}))
            .slot(Slot(Words).fill().verticalAlignment(platform::VerticalAlignment::Center)));
    // The button's colour is the fill under its content.
    auto Fill = platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .background(NodeBrush)
            .backgroundColour([this, ArtId] { return GetNodeFillColor(View, ArtId); })
            .padding(UiMargin{8, 4, 8, 4})
            .content(Row));
    // Not focusable, so clicking a card does not move keyboard focus to it.
    auto Button = platform::makeWidget<platform::Button>(platform::Button::Arguments()
                                                             .style(NodeButtonStyle)
                                                             .focusable(false)
                                                             .onClicked([this, ArtId] { SelectArt(ArtId); })
                                                             .content(Fill));
    // A ring is a filled box whose padding is the only part its content leaves uncovered, so the
    // padding is the thickness of the visible frame.
    auto Ring = [this](std::shared_ptr<platform::Widget> Inside,
                       platform::Attribute<platform::UiColour> Colour, float Padding) {
        return platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                          .background(NodeBrush)
                                                          .backgroundColour(std::move(Colour))
                                                          .padding(UiMargin::all(Padding))
                                                          .content(std::move(Inside)));
    };
    // From here outwards the frames are 1.2, 1.5 and 2.2 thick, 4.9 on each side together, so a
    // card 66 high keeps 56.2 for the button.
    auto Inner = Ring(
        Button, [this, ArtId] { return GetNodeInnerBorderColor(View, ArtId); }, 1.2f);
    auto Middle = Ring(
        Inner, [this, ArtId] { return GetNodeBorderColor(View, ArtId); }, 1.5f);
    // This is the one ring that reads the selection path and the pulse phase, so the animation
    // shows here while the two inner rings depend on View alone.
    return Ring(
        Middle, [this, ArtId] { return GetNodeGlowColor(View, SelectionPathSet, PulsePhase, ArtId); }, 2.2f);
}

} // namespace tavro::saga
