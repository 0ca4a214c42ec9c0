/*
 * Builds the campaign setup page once and from then on lets it follow the host's setup record. A
 * click passes its number to a setter from TavroCampaignSetup, which edits the record in place.
 * Tints, status lines and the begin button's enabled state are attributes that read the record
 * back through the host, so no handler has to update another widget or rebuild the page. The
 * buttons hold a plain pointer to the host, which therefore has to outlive them.
 */
#include "TavroSaga/Menus/TavroCampaignSetupPage.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroCivilizationCrest.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Menus/TavroMatchRuleTexts.h"
#include "TavroSaga/Menus/TavroMenuWidgets.h"
#include "TavroSaga/Session/TavroDisplayNames.h"
#include "TavroSaga/Text/TavroEdition.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::StackBox;
using platform::UiColour;
using platform::UiMargin;

// The two tints differ only in brightness: an unchosen button drops to 0.55 in red, green and blue
// but keeps full alpha, so it is dimmed and not see-through.
constexpr UiColour kChosenTint{1, 1, 1, 1};
constexpr UiColour kUnchosenTint{0.55f, 0.55f, 0.55f, 1};
constexpr float kCrestSize = 44;
// Fixed, so a status text that grows or shrinks after a click does not move the rows below it.
constexpr float kStatusLineHeight = 32;
// Half the column inside the panel's padding, less the button's padding and the crest with its gap.
constexpr float kCivilizationSubtitleWidth =
    (STavroCampaignSetupPage::kWidth - 2 * 24) / 2 - 4 - 2 * 12 - kCrestSize - 12;

// The test is wrapped in an attribute and not run here, so the colour follows a later choice.
// Choosing one button dims its neighbour without either knowing of the other.
platform::Attribute<UiColour> TintWhen(std::function<bool()> bChosen) {
    return platform::Attribute<UiColour>(
        [bChosen = std::move(bChosen)] { return bChosen() ? kChosenTint : kUnchosenTint; });
}

std::shared_ptr<platform::Widget> SectionHeader(const char* Text) {
    return MakeTextBlock(std::string(Text), MakeUiFont(16, "Bold"), TavroUiTheme::Ink);
}

// A status line: one line cut with an ellipsis, its whole text in a tooltip.
std::shared_ptr<platform::Widget> StatusLine(std::function<std::string()> Text) {
    // One bound getter feeds both the line and its tooltip, so the tooltip gives the same text in
    // full when the line is cut.
    platform::Attribute<std::string> Bound(Text);
    auto Line = platform::makeWidget<platform::TextBlock>(
        platform::TextBlock::Arguments()
            .text(Bound)
            .font(MakeUiFont(12, "Regular"))
            .colour(platform::WidgetColour(TavroUiTheme::MutedInk))
            .ellipsis(true),
        platform::Widget::Options().toolTip(MakeParchmentToolTip(Bound)));
    platform::Box::Arguments Sizes;
    Sizes.content(std::move(Line))
        .height(kStatusLineHeight)
        .verticalAlignment(platform::VerticalAlignment::Center);
    return platform::makeWidget<platform::Box>(std::move(Sizes));
}

// Equal-width slots: the first padded on its right, the last on its left, the middle ones on both.
std::shared_ptr<platform::Widget> EvenRow(std::vector<std::shared_ptr<platform::Widget>> Buttons) {
    StackBox::Arguments Row;
    // Four buttons get left and right paddings of 0/4, 4/4, 4/4 and 4/0, which makes a gap of 8
    // between neighbours and none at the row's ends. A single button is both first and last and
    // gets no padding.
    for (std::size_t Index = 0; Index < Buttons.size(); ++Index) {
        const float Left = Index == 0 ? 0.0f : 4.0f;
        const float Right = Index + 1 == Buttons.size() ? 0.0f : 4.0f;
        Row.slot(StackBox::Slot(std::move(Buttons[Index])).fill(1).padding(UiMargin{Left, 0, Right, 0}));
    }
    return platform::makeWidget<platform::HorizontalBox>(std::move(Row));
}

} // namespace

// Host_ is dereferenced at once, so it must not be null. BuildPage reads both Host and Look, which
// is why it runs in the body, after the members are set.
STavroCampaignSetupPage::STavroCampaignSetupPage(FArguments Arguments)
    : Host(*Arguments.Host_), Look(Arguments.Look_) {
    setContent(BuildPage());
}

std::shared_ptr<platform::Widget> STavroCampaignSetupPage::MakeCivilizationButton(std::uint8_t Civilization) {
    ITavroFrontEndHost* Menu = &Host;
    // Anything but 1 is labelled as Persia, so the caller must pass only 1 or 2. The same number
    // goes to the key caption, the crest, the click and the tint test, which keeps the four in
    // step.
    const bool bGreece = Civilization == 1;
    // The subtitle wraps at an explicit width worked out from the page: half of 548 - 48 is 250,
    // and taking off 4 for the slot, 24 for the button's padding, 44 for the crest and 12 for its
    // gap leaves 166. A change to one of these paddings here has to be made in that constant too.
    auto Names = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(MakeTextBlock(KeyBracketCaption(bGreece ? "Greece" : "Persia",
                                                                 ETavroKeyScope::CampaignSetup,
                                                                 ETavroKeyAction::ChooseCivilization,
                                                                 static_cast<std::uint8_t>(Civilization)),
                                               MakeUiFont(16, "Bold"), TavroUiTheme::Cream))
                      .autoSize())
            .slot(StackBox::Slot(MakeTextBlock(std::string(bGreece ? "Lead the Greek cities"
                                                                   : "Lead the Persian cities"),
                                               MakeUiFont(13, "Regular"), TavroUiTheme::Cream,
                                               {.bWrap = true, .WrapWidth = kCivilizationSubtitleWidth}))
                      .autoSize()));
    auto Content = platform::makeWidget<platform::HorizontalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(
                      platform::makeWidget<STavroCivilizationCrest>(
                          STavroCivilizationCrest::FArguments().Civilization(Civilization).Size(kCrestSize)))
                      .autoSize()
                      .verticalAlignment(platform::VerticalAlignment::Center)
                      .padding(UiMargin{0, 0, 12, 0}))
            .slot(StackBox::Slot(std::move(Names))
                      .fill(1)
                      .verticalAlignment(platform::VerticalAlignment::Center)));
    // The click goes through the setter and the tint reads the field directly. With no
    // civilization chosen the field is 0, so both buttons are dimmed.
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(std::move(Content))
            .style(*Look.ParchmentButtonStyle)
            .contentPadding(UiMargin::all(12))
            .onClicked(
                [Menu, Civilization] { SetCivilizationChoice(Menu->EditCampaignSetup(), Civilization); }),
        platform::Widget::Options()
            .tint(TintWhen(
                [Menu, Civilization] { return Menu->EditCampaignSetup().Civilization == Civilization; }))
            .tag(bGreece ? "TavroSetupGreece" : "TavroSetupPersia"));
}

// The number is the stored difficulty, not the button's place in the row. The tooltip is described
// once, here, since it depends on that number alone and not on the setup.
std::shared_ptr<platform::Widget> STavroCampaignSetupPage::MakeDifficultyButton(std::uint8_t Difficulty,
                                                                                const char* Label) {
    ITavroFrontEndHost* Menu = &Host;
    return MakeMenuButton(Look,
                          {std::string(Label),
                           [Menu, Difficulty] { SetDifficultyChoice(Menu->EditCampaignSetup(), Difficulty); },
                           UiMargin::symmetric(8, 9), 15, "Regular", true},
                          platform::Widget::Options()
                              .tint(TintWhen([Menu, Difficulty] {
                                  const FTavroCampaignSetup& Setup = Menu->EditCampaignSetup();
                                  // Difficulty holds a number even when nothing was chosen, so the
                                  // flag is needed to keep that number's button from lighting up.
                                  // On a fresh setup the flag is set and the value is 4, so Chill
                                  // is lit.
                                  return Setup.bDifficultyChosen && Setup.Difficulty == Difficulty;
                              }))
                              .toolTip(MakeParchmentToolTip(DescribeDifficulty(Difficulty))));
}

std::shared_ptr<platform::Widget> STavroCampaignSetupPage::MakeWorldButton(std::uint8_t World,
                                                                           const char* Label) {
    ITavroFrontEndHost* Menu = &Host;
    // World numbers have to be ones SetWorldChoice accepts; with another number the click would
    // change nothing and the button would stay dimmed.
    return MakeMenuButton(Look,
                          {std::string(Label),
                           [Menu, World] { SetWorldChoice(Menu->EditCampaignSetup(), World); },
                           UiMargin::symmetric(8, 9), 15, "Regular", true},
                          platform::Widget::Options().tint(
                              TintWhen([Menu, World] { return Menu->EditCampaignSetup().World == World; })));
}

std::shared_ptr<platform::Widget> STavroCampaignSetupPage::BuildPage() {
    ITavroFrontEndHost* Menu = &Host;
    // Turns one of the text functions of TavroCampaignSetup into a status line. The function is
    // kept as a pointer and called again on each read, so the line shows the record as it is then.
    auto Status = [Menu](std::string (*Text)(const FTavroCampaignSetup&)) {
        return StatusLine([Menu, Text] { return Text(Menu->EditCampaignSetup()); });
    };
    // Kept in a member as well as in the column, so GetBeginButton hands out the very button on
    // the page. The enabled test is the full CanBeginCampaign, so a fault made on the match rules
    // page disables it too.
    BeginButton = MakeMenuButton(
        Look,
        {KeyCaption("BEGIN CAMPAIGN", ETavroKeyScope::CampaignSetup, ETavroKeyAction::BeginCampaign),
         [Menu] { Menu->BeginCampaign(); }, UiMargin::symmetric(14, 12), 17, "Bold", true, true},
        platform::Widget::Options()
            .enabled(
                platform::Attribute<bool>([Menu] { return CanBeginCampaign(Menu->EditCampaignSetup()); }))
            .tag("TavroSetupBegin"));
    auto Back =
        MakeMenuButton(Look, {KeyCaption("Back", ETavroKeyScope::CampaignSetup, ETavroKeyAction::GoBackPage),
                              [Menu] { Menu->GoBack(); }, UiMargin::all(8), 16, "Regular", true});
    // The tooltip's summary is a getter, not a fixed string, because the rules can change on the
    // page this button opens while this page still exists.
    auto Advanced = MakeMenuButton(
        Look,
        {KeyBracketCaption("Advanced rules", ETavroKeyScope::CampaignSetup, ETavroKeyAction::ShowMatchRules),
         [Menu] { Menu->ShowPage(ETavroShellPage::MatchRules); }, UiMargin::all(8), 16, "Regular", true},
        platform::Widget::Options()
            .toolTip(MakeParchmentToolTip(platform::Attribute<std::string>(
                [Menu] { return GetRulesSummaryText(Menu->EditCampaignSetup()); })))
            .tag("TavroSetupAdvancedRules"));

    // Rows take their own height and the one spacer with fill(1) takes what is left, which pushes
    // BEGIN CAMPAIGN and the row under it to the bottom of the panel. The difficulty row runs 4,
    // 1, 2, 3, so that Chill stands first, left of Easy. The key range in the difficulty header is
    // plain text, unlike the captions that name a key action. BeginButton is copied into its slot
    // and not moved, or the member would be left empty.
    auto Column = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(
                      MakeTextBlock(std::string(kEditionName), MakeUiFont(30, "Bold"), TavroUiTheme::Ink))
                      .autoSize())
            .slot(StackBox::Slot(MakeTextBlock(std::string("A complete first-era campaign · 12 discoveries."),
                                               MakeUiFont(15, "Regular"), TavroUiTheme::MutedInk))
                      .autoSize()
                      .padding(UiMargin{0, 4, 0, 20}))
            .slot(StackBox::Slot(SectionHeader("Choose your civilization"))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 8}))
            .slot(StackBox::Slot(EvenRow({MakeCivilizationButton(1), MakeCivilizationButton(2)})).autoSize())
            .slot(StackBox::Slot(Status(GetSelectedCivilizationText)).autoSize())
            .slot(
                StackBox::Slot(SectionHeader("Difficulty  [0–3]")).autoSize().padding(UiMargin{0, 10, 0, 8}))
            .slot(StackBox::Slot(
                      EvenRow({MakeDifficultyButton(4, "Chill"), MakeDifficultyButton(1, "Easy"),
                               MakeDifficultyButton(2, "Standard"), MakeDifficultyButton(3, "Hard")}))
                      .autoSize())
            .slot(StackBox::Slot(Status(GetDifficultyText)).autoSize())
            .slot(StackBox::Slot(SectionHeader("World")).autoSize().padding(UiMargin{0, 10, 0, 8}))
            .slot(StackBox::Slot(
                      EvenRow({MakeWorldButton(1, "New world"), MakeWorldButton(2, "Eastern Mediterranean")}))
                      .autoSize())
            .slot(StackBox::Slot(Status(GetWorldText)).autoSize())
            .slot(StackBox::Slot(Status(GetRivalsText)).autoSize())
            .slot(
                StackBox::Slot(platform::makeWidget<platform::Spacer>(platform::Spacer::Arguments())).fill(1))
            .slot(StackBox::Slot(BeginButton).autoSize())
            .slot(StackBox::Slot(EvenRow({std::move(Back), std::move(Advanced)}))
                      .autoSize()
                      .padding(UiMargin{0, 8, 0, 0})));

    // This getter captures the page itself, unlike the buttons' handlers, so the border must not
    // outlive the page. The brush is fetched through Look at each read.
    auto Panel = platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(std::move(Column))
            .background(platform::Attribute<platform::Brush>([this] { return *Look.PanelBrush; }))
            .padding(UiMargin::all(24)));
    // The padding of 24 on each side leaves the column 500 by 612 inside the fixed panel.
    return MakeFixedBox(std::move(Panel), kWidth, kHeight);
}

} // namespace tavro::saga
