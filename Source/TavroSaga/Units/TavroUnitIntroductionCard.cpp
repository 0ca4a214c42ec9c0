/*
 * Builds a modal card once and then refills it for each unit introduction. The text blocks and the
 * VIEW UNIT button read the card's members through bound functions, so PresentUnit only has to
 * change those members. Buttons and keys share the same action methods, and bPresenting gates both
 * the keys and the start of narration. The three ways out first stop narration and clear that
 * flag, then call the owner's delegate.
 */
#include "TavroSaga/Units/TavroUnitIntroductionCard.h"

#include "TavroSaga/Atlas/TavroAtlasIndex.h"
#include "TavroSaga/Atlas/TavroAtlasUnitTexts.h"
#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Audio/TavroNarrationSettingsPanel.h"
#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroUnitPortrait.h"
#include "TavroSaga/Units/TavroUnitIntroductionTexts.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/WrapBox.h"

#include <algorithm>
#include <cctype>

namespace tavro::saga {
namespace {

using platform::Attribute;
using platform::HorizontalAlignment;
using platform::UiColour;
using platform::UiMargin;
using platform::VerticalAlignment;

// A key as the card's captions spell it, in capitals: "ENTER".
std::string CapitalHint(ETavroKeyAction Action) {
    std::string Hint(KeyHintFor(ETavroKeyScope::IntroductionCard, Action));
    // The letter is taken as unsigned char because std::toupper is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    std::transform(Hint.begin(), Hint.end(), Hint.begin(),
                   [](unsigned char Letter) { return static_cast<char>(std::toupper(Letter)); });
    return Hint;
}

// "CONTINUE · ENTER / ESC": the two keys that continue, as the table names them.
std::string ContinueCaption() {
    // Both actions lead to Continue in RunKeyAction, so the caption takes both hints from the key
    // table and follows it if a key changes.
    return "CONTINUE · " + CapitalHint(ETavroKeyAction::ConfirmIntroduction) + " / " +
           CapitalHint(ETavroKeyAction::ContinueIntroduction);
}

constexpr UiColour kDimming{0, 0, 0, 0.6f};

} // namespace

STavroUnitIntroductionCard::STavroUnitIntroductionCard(FArguments Arguments)
    : ButtonStyle(MakeParchmentButtonStyle()), OnContinue(std::move(Arguments.OnContinue_)),
      OnViewUnit(std::move(Arguments.OnViewUnit_)), OnOpenAtlas(std::move(Arguments.OnOpenAtlas_)),
      Narration(std::move(Arguments.Narration_)) {
    // Runs after the initialisers because BuildCard hands ButtonStyle to the buttons and the
    // settings panel. It also creates Portrait and ScrollBox, which PresentUnit uses without a
    // null test.
    setContent(BuildCard());
}

STavroUnitIntroductionCard::~STavroUnitIntroductionCard() {
    // Stops speech only if the card is still presenting. After a way out the flag is already
    // false, so closing the card later does not cut off narration that something else has started
    // since.
    if (bPresenting && Narration.Stop) {
        Narration.Stop();
    }
}

std::shared_ptr<platform::Widget> STavroUnitIntroductionCard::MakeCardButton(std::string Caption,
                                                                             std::function<void()> OnClick,
                                                                             Attribute<bool> Enabled) {
    auto Button = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .style(ButtonStyle)
            .contentPadding(UiMargin{10, 8, 10, 8})
            .horizontalAlignment(HorizontalAlignment::Center)
            .verticalAlignment(VerticalAlignment::Center)
            .onClicked(std::move(OnClick))
            .content(MakeTextBlock(std::move(Caption), MakeUiFont(13, "Bold"), TavroUiTheme::Parchment)));
    // Enabled is an attribute rather than a plain bool: VIEW UNIT binds it to bCanView and so
    // follows each new introduction, while the other buttons pass a constant true.
    Button->setEnabled(std::move(Enabled));
    return Button;
}

// Assembles the widget tree from the inside out: portrait and texts, the scrolling body, the
// narration row, the ways out, then the sheet over a dimmed backdrop. The bound functions capture
// a plain this, so the widgets made here must not be used after the card is gone.
std::shared_ptr<platform::Widget> STavroUnitIntroductionCard::BuildCard() {
    using Slot = platform::StackBox::Slot;
    Portrait = platform::makeWidget<STavroUnitPortrait>(STavroUnitPortrait::FArguments().Size(kPortraitSize));

    // The quote, About and source texts are bound to functions because they change with the unit;
    // the credit and the heading are fixed strings.
    auto TextColumn = platform::makeWidget<platform::VerticalBox>(
        platform::VerticalBox::Arguments()
            .slot(Slot(MakeTextBlock([this] { return GetQuoteText(); }, MakeUiFont(21, "Italic"),
                                     TavroUiTheme::Accent, {.bWrap = true}))
                      .padding(UiMargin{0, 0, 0, 8}))
            .slot(Slot(MakeTextBlock(std::string(kReflectionCredit), MakeUiFont(12, "Regular"),
                                     TavroUiTheme::InkMuted))
                      .padding(UiMargin{0, 0, 0, 16}))
            .slot(
                Slot(MakeTextBlock(std::string("ABOUT THIS UNIT"), MakeUiFont(16, "Bold"), TavroUiTheme::Ink))
                    .padding(UiMargin{0, 0, 0, 7}))
            .slot(Slot(MakeTextBlock([this] { return AboutText; }, MakeUiFont(17, "Regular"),
                                     TavroUiTheme::Ink, {.bWrap = true}))
                      .padding(UiMargin{0, 0, 0, 12}))
            .slot(Slot(MakeTextBlock([this] { return SourceStatusText; }, MakeUiFont(12, "Regular"),
                                     TavroUiTheme::InkMuted, {.bWrap = true}))));
    auto Lead = platform::makeWidget<platform::HorizontalBox>(
        platform::HorizontalBox::Arguments()
            .slot(Slot(Portrait).verticalAlignment(VerticalAlignment::Top).padding([this] {
                // The gap is bound too, since whether there is a portrait is known only after
                // PresentUnit loads one. Without a portrait the 24 units drop to 0 and the texts
                // start at the left edge.
                return UiMargin{0, 0, Portrait->HasPortrait() ? 24.0f : 0.0f, 0};
            }))
            .slot(Slot(TextColumn).fill()));
    // Kept as a member so that PresentUnit can return it to the top and ScrollPage can move it.
    // The title, narration row and ways out lie outside it and stay in view while long texts
    // scroll.
    ScrollBox = platform::makeWidget<platform::ScrollBox>(
        platform::ScrollBox::Arguments().slot(platform::makeWidget<platform::VerticalBox>(
            platform::VerticalBox::Arguments()
                .slot(Slot(Lead).padding(UiMargin{0, 0, 0, 14}))
                .slot(Slot(MakeTextBlock([this] { return DetailsText; }, MakeUiFont(16, "Regular"),
                                         TavroUiTheme::Ink, {.bWrap = true}))))));

    // These pair by position with NarrationCaptions below, so both arrays must keep the same
    // length and order. Each function reads its text when clicked, and so speaks the unit shown at
    // that moment.
    const std::function<void()> NarrationActions[] = {
        [this] { PlayCardNarration("unitquote", GetQuoteText()); },
        [this] { PlayCardNarration("unitabout", AboutText); },
        [this] { PlayCardNarration("narration", FullEntryText); },
        [this] { TogglePause(); },
        [this] {
            if (Narration.Stop)
                Narration.Stop();
        },
        [this] { ToggleNarration(); },
    };
    using Card = ETavroKeyScope;
    const std::string NarrationCaptions[] = {
        KeyBracketCaption("REPLAY QUOTE", Card::IntroductionCard, ETavroKeyAction::ReplayUnitQuote),
        KeyBracketCaption("READ ABOUT", Card::IntroductionCard, ETavroKeyAction::ReadUnitAbout),
        KeyBracketCaption("READ FULL ENTRY", Card::IntroductionCard, ETavroKeyAction::ReadUnitEntry),
        KeyBracketCaption("PAUSE / RESUME", Card::IntroductionCard, ETavroKeyAction::PauseCardNarration),
        KeyBracketCaption("STOP", Card::IntroductionCard, ETavroKeyAction::StopCardNarration),
        KeyBracketCaption("NARRATION ON / OFF", Card::IntroductionCard,
                          ETavroKeyAction::ToggleCardNarration)};
    platform::WrapBox::Arguments NarrationRow;
    NarrationRow.spacing({6, 6});
    // The bound comes from the captions alone; a caption added without its action would index past
    // the end of NarrationActions.
    for (std::size_t Index = 0; Index < std::size(NarrationCaptions); ++Index) {
        NarrationRow.slot(
            platform::WrapBox::Slot(MakeCardButton(NarrationCaptions[Index], NarrationActions[Index], true)));
    }

    auto WaysOut = platform::makeWidget<platform::HorizontalBox>(
        platform::HorizontalBox::Arguments()
            .slot(Slot(MakeCardButton(
                           KeyBracketCaption("VIEW UNIT", ETavroKeyScope::IntroductionCard,
                                             ETavroKeyAction::ViewIntroducedUnit),
                           [this] { ViewUnit(); }, [this] { return bCanView; }))
                      .fill()
                      .padding(UiMargin{0, 0, 8, 0}))
            .slot(Slot(MakeCardButton(
                           KeyBracketCaption("OPEN ATLAS", ETavroKeyScope::IntroductionCard,
                                             ETavroKeyAction::OpenUnitAtlasPage),
                           [this] { OpenAtlas(); }, true))
                      .fill()
                      .padding(UiMargin{0, 0, 8, 0}))
            .slot(Slot(MakeCardButton(
                           ContinueCaption(), [this] { Continue(); }, true))
                      .fill()));

    // Only the scroll box fills, so it takes the height the other rows leave.
    auto Rows = platform::makeWidget<platform::VerticalBox>(
        platform::VerticalBox::Arguments()
            .slot(Slot(MakeTextBlock([this] { return GetTitleText(); }, MakeUiFont(27, "Bold"),
                                     TavroUiTheme::Ink, {.bWrap = true})))
            .slot(Slot(MakeTextBlock([this] { return GetSubtitleText(); }, MakeUiFont(13, "Regular"),
                                     TavroUiTheme::InkMuted, {.bWrap = true}))
                      .padding(UiMargin{0, 5, 0, 12}))
            .slot(Slot(ScrollBox).fill())
            .slot(Slot(platform::makeWidget<platform::WrapBox>(std::move(NarrationRow)))
                      .padding(UiMargin{0, 12, 0, 6}))
            .slot(Slot(MakeNarrationSettingsPanel(ButtonStyle)).padding(UiMargin{0, 0, 0, 8}))
            .slot(Slot(MakeTextBlock([this] { return GetNarrationStatusText(); }, MakeUiFont(12, "Regular"),
                                     TavroUiTheme::InkMuted, {.bWrap = true}))
                      .padding(UiMargin{0, 0, 0, 8}))
            .slot(Slot(WaysOut)));

    const platform::Brush* Scroll = GetParchmentScrollBrush();
    // The sheet is 1040 wide and at most 650 high; after the border's padding of 32 and 26 on each
    // side, the rows get 976 by at most 598.
    auto Sheet =
        platform::makeWidget<platform::Box>(platform::Box::Arguments().width(1040).maxHeight(650).content(
            platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                       .background(Scroll ? *Scroll : platform::Brush::none())
                                                       .padding(UiMargin{32, 26, 32, 26})
                                                       .content(std::move(Rows)))));
    // The backdrop slot comes first and the sheet second, so the sheet lies over the dimming. The
    // padding of 18 keeps the sheet off the edges of a small view.
    return platform::makeWidget<platform::Overlay>(
        platform::Overlay::Arguments()
            .slot(platform::Overlay::Slot(platform::makeWidget<platform::Border>(
                platform::Border::Arguments().background(platform::Brush::solid(kDimming)))))
            .slot(platform::Overlay::Slot(std::move(Sheet))
                      .padding(UiMargin::all(18))
                      .horizontalAlignment(HorizontalAlignment::Center)
                      .verticalAlignment(VerticalAlignment::Center)));
}

std::string STavroUnitIntroductionCard::GetTitleText() const {
    // The braces fill the argument by position, so this order must match its fields;
    // GetSubtitleText passes the same five values.
    return FormatIntroductionTitle({UnitCode, Turn, Reason, UnitCount, WaitingCount});
}

std::string STavroUnitIntroductionCard::GetSubtitleText() const {
    return FormatIntroductionSubtitle({UnitCode, Turn, Reason, UnitCount, WaitingCount});
}

std::string STavroUnitIntroductionCard::GetQuoteText() const {
    return FormatIntroductionQuote(UnitCode);
}

std::string STavroUnitIntroductionCard::GetNarrationStatusText() const {
    // A control that is not set counts as false, the same reading NarrationCanPlay uses, so the
    // status line and the playback test agree.
    return FormatNarrationStatus(Narration.IsEnabled && Narration.IsEnabled(),
                                 Narration.IsSupported && Narration.IsSupported());
}

// Replaces everything the card shows with one introduction. An entry is refused when its code is
// neither the supply caravan's nor in the unit catalog, or when it names no formation.
void STavroUnitIntroductionCard::PresentUnit(const FTavroUnitIntroduction& Entry,
                                             const FTavroAtlasIndex* Atlas, std::int32_t Waiting, bool bView,
                                             bool bPlayNarration) {
    // Comes first so that the previous unit's speech ends before its texts go. It also clears
    // bPresenting, so a refused entry leaves the card ignoring keys, while the CONTINUE button
    // still works because Continue does not test the flag.
    StopNarration();
    // The supply caravan's code is accepted by itself, without a catalog lookup.
    const bool bKnown = Entry.Code == kSupplyCaravanUnitCode || FindUnitCatalogRow(Entry.Code) != nullptr;
    if (!bKnown || Entry.IdCount <= 0) {
        // The controller has already marked the card open: show the refused code with nothing of the
        // previous unit, so no other formation's texts are read under this one's title.
        UnitCode = Entry.Code;
        AboutText.clear();
        DetailsText.clear();
        SourceStatusText.clear();
        FullEntryText.clear();
        Portrait->SetCode({});
        Portrait->LoadPortraitTexture();
        return;
    }
    UnitCode = Entry.Code;
    Turn = Entry.Turn;
    Reason = Entry.Kind;
    // The cast cannot wrap, because counts of 0 or less were refused above.
    UnitCount = static_cast<std::uint32_t>(Entry.IdCount);
    UnitIds = Entry.Ids;
    WaitingCount = Waiting;
    bCanView = bView;
    // Must be set before the narration test at the end, since NarrationCanPlay is false for a card
    // that is not presenting.
    bPresenting = true;
    Portrait->SetCode(FormatUnitCode(UnitCode));
    Portrait->LoadPortraitTexture();
    // The scroll box is reused, so without this a new unit would open wherever the last one was
    // left.
    ScrollBox->setScrollOffset(0);
    // Worked out even without an Atlas, because the narration asset names are built from it as
    // well.
    AboutEntryId = IntroductionAtlasEntryId(UnitCode);
    // Found is null both without an Atlas and when the Atlas has no such entry, and the composing
    // call below takes either case.
    const FTavroAtlasEntry* Found = Atlas ? Atlas->FindEntry(AboutEntryId) : nullptr;
    FTavroIntroductionEntryTexts Texts = ComposeIntroductionEntryTexts(Found, bCanView);
    AboutText = std::move(Texts.About);
    DetailsText = std::move(Texts.Details);
    SourceStatusText = std::move(Texts.SourceStatus);
    FullEntryText = std::move(Texts.Full);
    // Comes last because the spoken text joins the quote and the new AboutText, with a blank line
    // between them.
    if (bPlayNarration && NarrationCanPlay()) {
        Narration.Start(MakeNarrationAssetName("unitintro", AboutEntryId),
                        GetQuoteText() + "\n\n" + AboutText);
    }
}

// True only while the card presents and narration is both enabled and supported. It also tests
// that Start is set, so callers may call Start directly after it.
bool STavroUnitIntroductionCard::NarrationCanPlay() const {
    return bPresenting && Narration.Start && Narration.IsEnabled && Narration.IsEnabled() &&
           Narration.IsSupported && Narration.IsSupported();
}

// Kind sets apart the quote, About and full-entry recordings of one Atlas entry. When narration
// cannot play, the request is dropped and not kept for later.
void STavroUnitIntroductionCard::PlayCardNarration(std::string_view Kind, const std::string& Text) {
    if (NarrationCanPlay()) {
        Narration.Start(MakeNarrationAssetName(Kind, AboutEntryId), Text);
    }
}

void STavroUnitIntroductionCard::TogglePause() {
    // Without an IsPaused control the state counts as not paused, so each press asks for a pause.
    if (Narration.IsPaused && Narration.IsPaused()) {
        if (Narration.Resume)
            Narration.Resume();
    } else if (Narration.Pause) {
        Narration.Pause();
    }
}

void STavroUnitIntroductionCard::ToggleNarration() {
    if (Narration.SetEnabled) {
        // A missing IsEnabled counts as off, so the toggle then switches narration on.
        Narration.SetEnabled(!(Narration.IsEnabled && Narration.IsEnabled()));
    }
}

void STavroUnitIntroductionCard::StopNarration() {
    // The flag makes a second call harmless: once the card has left, Stop is not called again.
    if (bPresenting && Narration.Stop) {
        Narration.Stop();
    }
    bPresenting = false;
}

void STavroUnitIntroductionCard::Leave() {
    StopNarration();
}

void STavroUnitIntroductionCard::ViewUnit() {
    // The button is disabled in this case, but the key calls this method directly. The card then
    // stays open and its narration goes on.
    if (!bCanView) {
        return;
    }
    // Leaving comes before the delegate here and in the other two ways out. If the delegate
    // presents the next unit on this card, a later Leave would stop its narration and clear its
    // presenting state.
    Leave();
    if (OnViewUnit)
        OnViewUnit();
}

void STavroUnitIntroductionCard::OpenAtlas() {
    Leave();
    if (OnOpenAtlas)
        OnOpenAtlas();
}

void STavroUnitIntroductionCard::Continue() {
    Leave();
    if (OnContinue)
        OnContinue();
}

bool STavroUnitIntroductionCard::ScrollPage(float Direction) {
    if (!ScrollBox) {
        return false;
    }
    // Direction is -1 for a page up and +1 for a page down. The visible height and end offset are
    // read at each press, so the step follows the current layout and text length.
    ScrollBox->setScrollOffset(PageScrollOffset(ScrollBox->scrollOffset(), ScrollBox->visibleHeight(),
                                                ScrollBox->endOffset(), Direction));
    return true;
}

bool STavroUnitIntroductionCard::RunKeyAction(ETavroKeyAction Action) {
    // A card that has left, or was refused its entry, uses no key, not even the one that holds the
    // turn.
    if (!bPresenting) {
        return false;
    }
    switch (Action) {
    case ETavroKeyAction::HoldTurnKey:
        return true;
    case ETavroKeyAction::ConfirmIntroduction:
    case ETavroKeyAction::ContinueIntroduction:
        Continue();
        return true;
    case ETavroKeyAction::ReplayUnitQuote:
        PlayCardNarration("unitquote", GetQuoteText());
        return true;
    case ETavroKeyAction::ReadUnitAbout:
        PlayCardNarration("unitabout", AboutText);
        return true;
    case ETavroKeyAction::ReadUnitEntry:
        PlayCardNarration("narration", FullEntryText);
        return true;
    case ETavroKeyAction::PauseCardNarration:
        TogglePause();
        return true;
    case ETavroKeyAction::StopCardNarration:
        // Silences the speech but keeps bPresenting, unlike StopNarration, so the card stays open
        // and its other keys still work.
        if (Narration.Stop)
            Narration.Stop();
        return true;
    case ETavroKeyAction::ToggleCardNarration:
        ToggleNarration();
        return true;
    case ETavroKeyAction::ViewIntroducedUnit:
        ViewUnit();
        // The key counts as used even when ViewUnit turned it down because the unit cannot be
        // viewed.
        return true;
    case ETavroKeyAction::OpenUnitAtlasPage:
        OpenAtlas();
        return true;
    case ETavroKeyAction::ScrollCardUp:
        // The result is true even when the text is already at its end, so the key still counts as
        // used there.
        return ScrollPage(-1);
    case ETavroKeyAction::ScrollCardDown:
        return ScrollPage(+1);
    default:
        return false;
    }
}

} // namespace tavro::saga
