/*
 * Shows the card for a newly mastered art and plays the narration of its quotation. The widget
 * tree is built once, in the constructor; most of its texts and its visibility are functions that
 * read MasteredArt, NextArt and bShowing, so opening the card for another art only changes those
 * fields. PlayQuoteNarration sets them and opens the card, while Hide stops the narration and
 * clears them. The button handlers hide the card first and then call the owner's callback, and
 * Reset hides it without calling either.
 */
#include "TavroSaga/Research/TavroMasteryCard.h"

#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroArtContent.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"

namespace tavro::saga {
namespace {

using platform::Attribute;
using platform::HorizontalAlignment;
using platform::UiColour;
using platform::UiMargin;
using platform::VerticalAlignment;

// At an alpha of 0.55 the black layer lets 45 percent of what lies behind the card show through.
constexpr UiColour kDimming{0, 0, 0, 0.55f};

} // namespace

STavroMasteryCard::STavroMasteryCard(FArguments Arguments)
    : AtlasLookup(std::move(Arguments.AtlasLookup_)), OnContinue(std::move(Arguments.OnContinue_)),
      OnBack(std::move(Arguments.OnBack_)), ResearchContinues(std::move(Arguments.ResearchContinues_)),
      GameplayRevision(std::move(Arguments.GameplayRevision_)),
      QuotationLookup(std::move(Arguments.QuotationLookup_)), Narration(std::move(Arguments.Narration_)),
      KeyHints(std::move(Arguments.KeyHints_)), ContinueButtonStyle(MakeParchmentButtonStyle()),
      BackButtonStyle(MakeParchmentButtonStyle()) {
    // The back button keeps the parchment style except for its normal brush. This has to happen
    // before BuildCard, which hands the style to the button.
    BackButtonStyle.normal = MakeOutlinedRoundedBoxBrush(TavroUiTheme::Night, 5, TavroUiTheme::Umber, 1);
    setContent(BuildCard());
}

// A card destroyed while open would otherwise leave its quotation playing. A hidden card needs no
// stop here, since Hide has already made it.
STavroMasteryCard::~STavroMasteryCard() {
    if (bShowing && Narration.Stop) {
        Narration.Stop();
    }
}

// Reads MasteredArt rather than taking an id, so the quotation line, the credit line and the
// narration all ask about the same art. Each of them runs the lookup again.
std::optional<FTavroResearchQuotation> STavroMasteryCard::FindQuotation() const {
    if (!QuotationLookup || FindArtContent(MasteredArt) == nullptr) {
        return std::nullopt;
    }
    return QuotationLookup(MasteredArt);
}

bool STavroMasteryCard::ReadResearchContinues() const {
    // Without a callback, research counts as continuing, so the main button leads to OnContinue.
    return ResearchContinues ? ResearchContinues() : true;
}

std::string STavroMasteryCard::GetMainCaption() const {
    // Uses the same answer that HandleContinue asks for at the click, so the caption can follow a
    // change while the card is open.
    return FormatMasteryMainCaption(ReadResearchContinues(), NextArt, KeyHints.Continue);
}

// The functions bound below capture this card by plain pointer, so the tree must not outlive it.
std::shared_ptr<platform::Widget> STavroMasteryCard::BuildCard() {
    using Slot = platform::StackBox::Slot;
    // Kept in a member because PlayQuoteNarration has to scroll it back to the top. The row test
    // inside keeps the text blank for an id that names no art, where FormatArtHistoricalContext
    // would give its unavailable text.
    ContextScroll = platform::makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(
        platform::makeWidget<platform::TextBlock>(platform::TextBlock::Arguments()
                                                      .text([this] {
                                                          return FindArtContent(MasteredArt)
                                                                     ? FormatArtHistoricalContext(AtlasLookup,
                                                                                                  MasteredArt)
                                                                     : std::string();
                                                      })
                                                      .font(MakeUiFont(13, "Regular"))
                                                      .colour(platform::WidgetColour(TavroUiTheme::Ink))
                                                      .wrapWidth(kContextWrap))));

    // Without a revision callback the grants are described as of the first gameplay revision.
    auto Grants = platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .background(platform::Brush::solid(UiColour::white()))
            .backgroundColour(TavroUiTheme::Panel)
            .padding(UiMargin{14, 10, 14, 10})
            .content(MakeTextBlock(
                [this] {
                    return FormatMasteryGrants(MasteredArt, GameplayRevision ? GameplayRevision()
                                                                             : tavro::kFirstGameplayRevision);
                },
                MakeUiFont(13, "Bold"), TavroUiTheme::Ink, {.bWrap = true})));

    auto NextLine = MakeTextBlock([this] { return FormatNextArtLine(NextArt); }, MakeUiFont(13, "Bold"),
                                  TavroUiTheme::Success, {.bWrap = true});
    // Opening the card requires a row for the mastered art only; the next art may be empty or
    // unknown, and this line is then not shown.
    NextLine->setVisibility([this] { return ShownWhen(static_cast<bool>(FindArtContent(NextArt))); });

    auto MainButton = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .style(ContinueButtonStyle)
            .contentPadding(UiMargin{16, 12, 16, 12})
            .horizontalAlignment(HorizontalAlignment::Center)
            .verticalAlignment(VerticalAlignment::Center)
            .onClicked([this] { HandleContinue(); })
            .content(MakeTextBlock([this] { return GetMainCaption(); }, MakeUiFont(15, "Bold"),
                                   TavroUiTheme::Parchment)));
    // The back caption is formatted once, while the card is built. The main button's caption is a
    // function because it depends on the next art and on whether research continues.
    auto BackButton = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .style(BackButtonStyle)
            .contentPadding(UiMargin{16, 12, 16, 12})
            .horizontalAlignment(HorizontalAlignment::Center)
            .verticalAlignment(VerticalAlignment::Center)
            .onClicked([this] { HandleBack(); })
            .content(MakeTextBlock(FormatMasteryBackCaption(KeyHints.Back), MakeUiFont(14, "Regular"),
                                   TavroUiTheme::Parchment)));

    // The historical text sits in a box limited to kContextHeight, so a long entry scrolls instead
    // of pushing the buttons down. In the last row the main button takes the width that the back
    // button leaves.
    auto Rows = platform::makeWidget<platform::VerticalBox>(
        platform::VerticalBox::Arguments()
            .slot(
                Slot(MakeTextBlock(std::string("ART MASTERED"), MakeUiFont(13, "Bold"), TavroUiTheme::Accent))
                    .horizontalAlignment(HorizontalAlignment::Center))
            .slot(Slot(MakeTextBlock([this] { return FormatMasteredArtName(MasteredArt); },
                                     MakeUiFont(30, "Bold"), TavroUiTheme::Ink))
                      .horizontalAlignment(HorizontalAlignment::Center)
                      .padding(UiMargin{0, 6, 0, 0}))
            .slot(Slot(MakeTextBlock([this] { return FormatMasteredEraLine(MasteredArt); },
                                     MakeUiFont(12, "Regular"), TavroUiTheme::InkMuted))
                      .horizontalAlignment(HorizontalAlignment::Center)
                      .padding(UiMargin{0, 2, 0, 14}))
            .slot(Slot(MakeTextBlock([this] { return FormatMasteryQuotation(FindQuotation()); },
                                     MakeUiFont(18, "Italic"), TavroUiTheme::Accent,
                                     {.bWrap = true, .Justify = platform::TextJustification::Center}))
                      .padding(UiMargin{18, 0, 18, 6}))
            .slot(Slot(MakeTextBlock([this] { return FormatMasteryCredit(FindQuotation()); },
                                     MakeUiFont(12, "Bold"), TavroUiTheme::InkMuted))
                      .horizontalAlignment(HorizontalAlignment::Right)
                      .padding(UiMargin{18, 0, 18, 16}))
            .slot(Slot(Grants).padding(UiMargin{0, 0, 0, 10}))
            .slot(Slot(platform::makeWidget<platform::Box>(
                           platform::Box::Arguments().maxHeight(kContextHeight).content(ContextScroll)))
                      .padding(UiMargin{0, 0, 0, 12}))
            .slot(Slot(NextLine).padding(UiMargin{0, 0, 0, 14}))
            .slot(Slot(platform::makeWidget<platform::HorizontalBox>(
                platform::HorizontalBox::Arguments()
                    .slot(Slot(MainButton).fill().padding(UiMargin{0, 0, 8, 0}))
                    .slot(Slot(BackButton))))));

    // The brush may be absent; the sheet is then drawn without a background instead of reading
    // through a null pointer.
    const platform::Brush* Scroll = GetParchmentScrollBrush();
    // Of the 760 units of width, the padding of 44 on either side leaves 672 for the rows; of the
    // height limit of 640, 36 above and below leave 568.
    auto Sheet =
        platform::makeWidget<platform::Box>(platform::Box::Arguments().width(760).maxHeight(640).content(
            platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                       .background(Scroll ? *Scroll : platform::Brush::none())
                                                       .padding(UiMargin{44, 36, 44, 36})
                                                       .content(std::move(Rows)))));
    // The dimming layer takes the first slot so that the sheet is drawn over it.
    auto Card = platform::makeWidget<platform::Overlay>(
        platform::Overlay::Arguments()
            .slot(platform::Overlay::Slot(platform::makeWidget<platform::Border>(
                platform::Border::Arguments().background(platform::Brush::solid(kDimming)))))
            .slot(platform::Overlay::Slot(std::move(Sheet))
                      .horizontalAlignment(HorizontalAlignment::Center)
                      .verticalAlignment(VerticalAlignment::Center)));
    // This one binding on the outermost widget shows or hides the dimming and the sheet together.
    Card->setVisibility([this] { return ShownWhen(bShowing); });
    return Card;
}

void STavroMasteryCard::Hide() {
    // Has to run before bShowing is cleared, or the narration would never be stopped. A second
    // call finds the flag false and stops nothing.
    if (bShowing && Narration.Stop) {
        Narration.Stop();
    }
    bShowing = false;
    MasteredArt.clear();
    NextArt.clear();
}

void STavroMasteryCard::PlayQuoteNarration(std::string_view ArtId, std::string_view NextArtId) {
    const FTavroArtContent* Row = FindArtContent(ArtId);
    // An id that names no row closes a card that is already open, rather than leaving the previous
    // art on show.
    if (Row == nullptr) {
        Hide();
        return;
    }
    MasteredArt = std::string(ArtId);
    NextArt = std::string(NextArtId);
    // The scroll box is reused for each art, so without this a new text would open at the place
    // where the last one was left.
    ContextScroll->setScrollOffset(0);
    bShowing = true;
    NarrationText.clear();
    // Must follow the assignment of MasteredArt, because FindQuotation reads that field and not
    // ArtId.
    const std::optional<FTavroResearchQuotation> Quotation = FindQuotation();
    // An art without a quotation still gets its card; only the narration is left out.
    if (!Quotation) {
        return;
    }
    NarrationText = Quotation->Quotation;
    // The asset name is made from the row's id, so it does not depend on how the caller spelled
    // ArtId.
    if (Narration.Start) {
        // Off or unsupported narration starts nothing; the service decides.
        Narration.Start(MakeNarrationAssetName("quote", Row->Id), NarrationText);
    }
}

bool STavroMasteryCard::HandleContinue() {
    // Asked again at the click: when research does not continue, the main button acts as the back
    // button, and OnBack is called instead of OnContinue.
    if (!ReadResearchContinues()) {
        return HandleBack();
    }
    // Hiding comes before the callback, which may open this card again for another art; hiding
    // afterwards would close that new card. The callback therefore finds the card's art ids
    // already cleared.
    Hide();
    if (OnContinue)
        OnContinue();
    return true;
}

// Reached from the back button and from HandleContinue. It reports the input as handled even when
// the owner gave no callback.
bool STavroMasteryCard::HandleBack() {
    Hide();
    if (OnBack)
        OnBack();
    return true;
}

// Closes the card and stops its narration without telling the owner, so neither OnContinue nor
// OnBack runs.
void STavroMasteryCard::Reset() {
    Hide();
}

} // namespace tavro::saga
