/*
 * Shows the council with a rival leader and turns key presses and clicks into diplomacy requests.
 * The widget tree is built once, in the constructor, and its changing parts are attributes bound
 * to the shared State. Refresh therefore only has to copy new values into State, and captions,
 * colours, visibility and enabled flags follow without a rebuild. Input is tested against the rule
 * functions on State and ends in Fire, which calls the matching delegate. Declaring war takes two
 * steps: bConfirmingWar opens a prompt, and ConfirmWar then sends the request.
 */
#include "TavroSaga/Realm/TavroDiplomacyScreen.h"

#include "TavroSaga/Interface/TavroCivilizationCrest.h"
#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroInterfaceTexturePaths.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroDiplomacyRules.h"
#include "TavroSaga/Realm/TavroDiplomacyTexts.h"
#include "TavroSaga/Text/TavroRivalLeaders.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/ScaleBox.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"

namespace tavro::saga {
namespace {

using platform::Attribute;
using platform::makeWidget;
using platform::UiColour;
using platform::UiMargin;
using platform::Visibility;

// Only this value selects the Persian portrait. Any other rival value falls through to the Greek
// one, in both LeaderPortraitPath and GetPortraitSize, so the two tests must stay in step or a
// picture would get the other one's proportions.
constexpr std::uint8_t kPersianRival = 2;
// The sizes become the brush's image size and so fix the portrait's proportions: 1024 by 1536 is
// 2:3, while the Greek 1086 by 1448 is 3:4. The scale box in BuildPortraitColumn then fits that
// shape to the column.
constexpr platform::UiVec2 kPersianPortraitSize{1024, 1536};
constexpr platform::UiVec2 kGreekPortraitSize{1086, 1448};

// A button whose face is a plain panel of a (possibly bound) colour.
std::shared_ptr<platform::Widget> ColouredButton(const platform::ButtonStyle& Style,
                                                 Attribute<UiColour> Colour, UiMargin Padding,
                                                 std::shared_ptr<platform::Widget> Content,
                                                 std::function<void()> OnClicked, Attribute<bool> Enabled,
                                                 bool bCentred) {
    // The colour attribute is copied into the brush's lambda and read again each time the brush is
    // evaluated. That lets a caller pass either a fixed colour or one that follows State, such as
    // navy turning to slate when an action becomes unavailable.
    auto Face =
        makeWidget<platform::Border>(platform::Border::Arguments()
                                         .background(Attribute<platform::Brush>::bound(
                                             [Colour] { return platform::Brush::solid(Colour.get()); }))
                                         .padding(Padding)
                                         .horizontalAlignment(bCentred ? platform::HorizontalAlignment::Center
                                                                       : platform::HorizontalAlignment::Fill)
                                         .content(std::move(Content)));
    // The enabled attribute goes to the button itself, not the face, so a disabled button looks
    // different only if the caller's colour attribute changes too.
    return makeWidget<platform::Button>(
        platform::Button::Arguments().style(Style).content(std::move(Face)).onClicked(std::move(OnClicked)),
        platform::Widget::Options().enabled(std::move(Enabled)));
}

} // namespace

// The order matters here. Arguments has been moved from, so the civilizations are read from
// Delegates; LoadLeaderPortrait needs State.RivalCivilization; and BuildLayout comes last because
// the builders hand ButtonStyle to every button they make.
STavroDiplomacyScreen::STavroDiplomacyScreen(FArguments Arguments) : Delegates(std::move(Arguments)) {
    State.PlayerCivilization = Delegates.PlayerCivilization_;
    State.RivalCivilization = Delegates.RivalCivilization_;
    LoadLeaderPortrait();
    // All four button states share one white brush, so hovering or pressing does not change the
    // button's own picture. The colour comes from the border that ColouredButton puts inside, and
    // the two sounds give the feedback.
    ButtonStyle.normal = ButtonStyle.hovered = ButtonStyle.pressed = ButtonStyle.disabled =
        platform::Brush::solid(UiColour::white());
    ButtonStyle.hoveredSound = "ui_hover";
    ButtonStyle.pressedSound = "ui_click";
    setContent(BuildLayout());
}

// Depends only on its argument, with 2 giving the Persian leader's texture and every other value
// the Greek leader's.
std::string STavroDiplomacyScreen::LeaderPortraitPath(std::uint8_t RivalCivilization) {
    return LeaderPortraitTexturePath(RivalCivilization == kPersianRival ? kPersianRivalLeaderName
                                                                        : kGreekRivalLeaderName);
}

platform::UiVec2 STavroDiplomacyScreen::GetPortraitSize() const {
    return State.RivalCivilization == kPersianRival ? kPersianPortraitSize : kGreekPortraitSize;
}

// Call this after State.RivalCivilization has been set, since both the texture path and the size
// come from it. If no texture is loaded the brush becomes an empty one, which also drops the
// previous rival's picture instead of leaving it on show.
void STavroDiplomacyScreen::LoadLeaderPortrait() {
    LeaderTexture = LoadInterfaceTexture(LeaderPortraitPath(State.RivalCivilization));
    PortraitBrush =
        LeaderTexture ? platform::Brush::picture(LeaderTexture, GetPortraitSize()) : platform::Brush::none();
}

// The single way out to the owner of the screen. The switch only picks which callback to use, and
// the call itself happens once at the end. None returns at once, so callers can pass on whatever a
// rule function answers without testing it first.
void STavroDiplomacyScreen::Fire(ETavroDiplomacyRequest Request) {
    // Every case that does not return has to point this at a callback, because it is dereferenced
    // after the switch. A new request value needs its own case here.
    const FDelegate* Delegate = nullptr;
    switch (Request) {
    case ETavroDiplomacyRequest::None:
        return;
    case ETavroDiplomacyRequest::DeclareWar:
        Delegate = &Delegates.OnDeclareWar_;
        break;
    case ETavroDiplomacyRequest::OfferPeace:
        Delegate = &Delegates.OnOfferPeace_;
        break;
    case ETavroDiplomacyRequest::AcceptPeace:
        Delegate = &Delegates.OnAcceptPeace_;
        break;
    case ETavroDiplomacyRequest::AcceptAccord:
        Delegate = &Delegates.OnAcceptAccord_;
        break;
    case ETavroDiplomacyRequest::DeclineAccord:
        Delegate = &Delegates.OnDeclineAccord_;
        break;
    case ETavroDiplomacyRequest::DeclinePeace:
        Delegate = &Delegates.OnDeclinePeace_;
        break;
    case ETavroDiplomacyRequest::Close:
        Delegate = &Delegates.OnClose_;
        break;
    case ETavroDiplomacyRequest::OpenTrade:
        Delegate = &Delegates.OnOpenTrade_;
        break;
    case ETavroDiplomacyRequest::SendEnvoy:
        Delegate = &Delegates.OnSendEnvoy_;
        break;
    }
    // A callback that was not supplied is empty, and calling an empty one would fail, so that
    // request is dropped silently.
    if (*Delegate) {
        (*Delegate)();
    }
}

// Both flags are cleared before the request goes out. If the callback calls Refresh on this
// screen, the values it brings are then the last ones written and are not wiped afterwards.
void STavroDiplomacyScreen::CloseCouncil() {
    State.bConfirmingWar = false;
    State.bFirstContact = false;
    Fire(ETavroDiplomacyRequest::Close);
}

// Shared by the confirm button and the confirm key. The rule is tested again here because the
// button is permanently enabled. When the test fails no state changes and no request is sent, yet
// the reply still counts as handled.
platform::Reply STavroDiplomacyScreen::ConfirmWar() {
    if (CanConfirmWar(State)) {
        State.bConfirmingWar = false;
        // Without explained diplomacy the screen switches itself to war at once, so the badge and
        // buttons change immediately. With it, bAtWar keeps its old value until Refresh brings the
        // new one.
        if (!IsExplainedDiplomacy(State)) {
            State.bAtWar = true;
        }
        State.bFirstContact = false;
        State.RemarkIndex = 0;
        // Sent after the state changes, so a Refresh made from inside the callback overrides the
        // local values and not the other way round.
        Fire(ETavroDiplomacyRequest::DeclareWar);
    }
    return platform::Reply::handled();
}

// Returns true when the key has been used up, and false when the caller may still treat it as its
// own. Actions go through the same rule functions as the buttons, so a change to one of those
// rules reaches both.
bool STavroDiplomacyScreen::HandleKey(const platform::KeyEvent& Event) {
    // The lookup takes the key together with its modifiers. A combination without a row in the
    // diplomacy scope is left to the caller, even while the declaration notice is up, because this
    // test comes first.
    const FTavroKeyBinding* Row = FindKeyBinding(ETavroKeyScope::Diplomacy, {Event.key, Event.modifiers});
    if (Row == nullptr) {
        return false;
    }
    using Action = ETavroKeyAction;
    // The rival's declaration holds every council key until Enter or Escape reads it.
    if (State.bRivalDeclaredWar) {
        // Confirm and cancel do the same thing here: they clear all three flags and close the
        // council. For example, the trade key pressed during the notice finds its row, skips this
        // block and returns true, so it is swallowed without opening trade.
        if (Row->Action == Action::CouncilConfirm || Row->Action == Action::CouncilCancel) {
            State.bConfirmingWar = false;
            State.bFirstContact = false;
            State.bRivalDeclaredWar = false;
            Fire(ETavroDiplomacyRequest::Close);
        }
        return true;
    }
    switch (Row->Action) {
    case Action::CouncilAccept:
    case Action::CouncilDecline:
        // Accept and decline exist as keys only under explained diplomacy. Otherwise false leaves
        // the key to the caller. Once the feature is on, the key is consumed even when no response
        // row is showing.
        if (!IsExplainedDiplomacy(State)) {
            return false;
        }
        // The row's own test, without the clause that hides it behind the notice (already handled).
        if (IsResponseRowShown(State)) {
            // The rule function decides from State which proposal is being answered, so one key
            // serves both accords and peace offers. An answer of None makes Fire do nothing.
            Fire(Row->Action == Action::CouncilAccept ? AcceptRequest(State) : DeclineRequest(State));
        }
        return true;
    case Action::CouncilWarOrPeace:
        // One key has two meanings, and the peace test has to come first. When it holds, the key
        // sends the peace request directly; otherwise, if war may be declared, it only opens the
        // prompt. No single press can therefore send DeclareWar.
        if (IsWarOrPeaceKeyOnPeaceRow(State)) {
            Fire(WarTimePeaceKeyRequest(State));
        } else if (CanDeclareWar(State)) {
            State.bConfirmingWar = true;
        }
        return true;
    // As with the envoy key below, the key is consumed even when the rule forbids the action, so
    // it does not pass on to some other use while the council is open.
    case Action::CouncilTrade:
        if (CanOpenTrade(State)) {
            Fire(ETavroDiplomacyRequest::OpenTrade);
        }
        return true;
    case Action::CouncilEnvoy:
        if (CanSendEnvoy(State)) {
            Fire(ETavroDiplomacyRequest::SendEnvoy);
        }
        return true;
    case Action::CouncilConfirm:
        // The meaning depends on the prompt. After the war key has opened it, confirm declares
        // war; with no prompt open, the same key closes the council. This matches the captions,
        // since the return button is hidden while the prompt is up.
        if (State.bConfirmingWar) {
            ConfirmWar();
        } else {
            CloseCouncil();
        }
        return true;
    case Action::CouncilCancel:
        // Cancel only steps back from the prompt here. With no prompt open it returns false, and
        // leaving the council by this key is up to the caller.
        if (State.bConfirmingWar) {
            State.bConfirmingWar = false;
            return true;
        }
        return false;
    default:
        return false;
    }
}

namespace {

// Compares field by field. A field added to the verdict must be added here too, or a change in
// that field alone would look equal and Refresh would keep the old evidence.
bool SameVerdict(const tavro::CommandVerdict& Left, const tavro::CommandVerdict& Right) {
    return Left.rejected == Right.rejected && Left.code == Right.code && Left.value == Right.value &&
           Left.length == Right.length && Left.message == Right.message;
}

// Tells Refresh whether the evidence has to be copied. The single fields are compared first, and
// the verdicts are walked only if those agree, stopping at the first difference.
bool SameEvidence(const tavro::DiplomaticEvidence& Left, const tavro::DiplomaticEvidence& Right) {
    if (Left.explainedDiplomacy != Right.explainedDiplomacy || !(Left.assessment == Right.assessment) ||
        Left.response != Right.response || Left.recentDecisions != Right.recentDecisions ||
        Left.recentDecisionCount != Right.recentDecisionCount) {
        return false;
    }
    // The bound comes from Left and also indexes Right, so both sides must hold the same number of
    // verdicts.
    for (std::size_t Index = 0; Index < Left.actionVerdicts.size(); ++Index) {
        if (!SameVerdict(Left.actionVerdicts[Index], Right.actionVerdicts[Index])) {
            return false;
        }
    }
    return true;
}

} // namespace

// Replaces the screen's view of the realm with the given values. It also resets what the player
// was doing, so it should be called when there is news to show and not merely to repaint.
void STavroDiplomacyScreen::Refresh(const FTavroDiplomacyRefresh& Values) {
    // Must be worked out before the two assignments below, which overwrite the old values it
    // compares against.
    const bool bCivilizationChanged = Values.PlayerCivilization != State.PlayerCivilization ||
                                      Values.RivalCivilization != State.RivalCivilization;
    State.PlayerCivilization = Values.PlayerCivilization;
    State.RivalCivilization = Values.RivalCivilization;
    // Loading a texture is kept for real changes. The load has to follow the assignments, because
    // it picks the portrait from State.RivalCivilization.
    if (bCivilizationChanged) {
        LoadLeaderPortrait();
    }
    State.bAtWar = Values.bAtWar;
    // The copy is skipped when the evidence is equal, which leaves State with the same contents
    // either way.
    if (!SameEvidence(State.Evidence, Values.Evidence)) {
        State.Evidence = Values.Evidence;
    }
    State.bSaltRoadsMastered = Values.bSaltRoadsMastered;
    State.bEnvoyRoadsMastered = Values.bEnvoyRoadsMastered;
    State.bAccordInForce = Values.bAccordInForce;
    State.AccordTurnsRemaining = Values.AccordTurnsRemaining;
    State.bPeaceOfferPending = Values.bPeaceOfferPending;
    State.bPeaceOfferIsOurs = Values.bPeaceOfferIsOurs;
    State.bTradeOpened = Values.bTradeOpened;
    State.bTradeActive = Values.bTradeActive;
    State.bTradeClosed = Values.bTradeClosed;
    State.TradeTurns = Values.TradeTurns;
    State.TradeGoldPerTurn = Values.TradeGoldPerTurn;
    State.TreasuryGold = Values.TreasuryGold;
    State.RemarkIndex = 0;
    // Every refresh closes an open war prompt, so a confirmation given afterwards cannot rest on
    // circumstances that have since changed. It also means the prompt and a declaration notice
    // raised two lines below do not appear together.
    State.bConfirmingWar = false;
    State.bFirstContact = Values.bFirstContact;
    State.bRivalDeclaredWar = Values.bRivalDeclaredWar;
}

namespace {

using FStateText = std::string (*)(const FTavroDiplomacyState&);

// Only the pointer is captured, and the text is composed anew from State on each read. State must
// therefore outlive the widget and stay at the same address.
Attribute<std::string> BoundText(const FTavroDiplomacyState* S, FStateText Compose) {
    return Attribute<std::string>::bound([S, Compose] { return Compose(*S); });
}

// Takes ownership of the test and runs it on each read of the attribute, so the test should be
// cheap and free of side effects. Its captures must live as long as the widget does.
Attribute<Visibility> VisibleWhile(std::function<bool()> Test) {
    return Attribute<Visibility>::bound([Test = std::move(Test)] { return ShownWhen(Test()); });
}

// Hands back the same widget so that setting its visibility can be nested inside a call that adds
// it to a box.
std::shared_ptr<platform::Widget> WithVisibility(std::shared_ptr<platform::Widget> Widget,
                                                 Attribute<Visibility> Shown) {
    Widget->setVisibility(std::move(Shown));
    return Widget;
}

const UiMargin kButtonPadding = UiMargin::symmetric(12, 10);

} // namespace

// The title is bound and changes when the rival declares war. The key hint beside it is put
// together once, while the layout is being built, and stays as it was.
std::shared_ptr<platform::Widget> STavroDiplomacyScreen::BuildHeader() const {
    const FTavroDiplomacyState* S = &State;
    auto Header = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
    Header->addSlot(platform::StackBox::Slot(
                        MakeTextBlock(Attribute<std::string>::bound([S] {
                                          return std::string(S->bRivalDeclaredWar ? "DECLARATION OF WAR"
                                                                                  : "COUNCIL OF EMISSARIES");
                                      }),
                                      MakeUiFont(20, "Bold"), TavroUiTheme::Bronze))
                        .fill());
    Header->addSlot(
        platform::StackBox::Slot(
            MakeTextBlock(std::string(KeyHintFor(ETavroKeyScope::Diplomacy, ETavroKeyAction::CouncilCancel)) +
                              " returns to the map",
                          MakeUiFont(12, "Regular"), TavroUiTheme::Parchment))
            .autoSize()
            .verticalAlignment(platform::VerticalAlignment::Center));
    return Header;
}

// Name, title and crest are all bound to State, so a Refresh with another rival changes the three
// together without touching the row.
std::shared_ptr<platform::Widget> STavroDiplomacyScreen::BuildLeaderRow() const {
    const FTavroDiplomacyState* S = &State;
    auto NameColumn = makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments());
    NameColumn->addSlot(platform::StackBox::Slot(MakeTextBlock(BoundText(S, &DiplomacyLeaderName),
                                                               MakeUiFont(23, "Bold"), TavroUiTheme::Ink))
                            .autoSize());
    NameColumn->addSlot(
        platform::StackBox::Slot(MakeTextBlock(BoundText(S, &DiplomacyLeaderTitle), MakeUiFont(11, "Regular"),
                                               TavroUiTheme::InkMuted))
            .autoSize());
    auto LeaderRow = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
    LeaderRow->addSlot(platform::StackBox::Slot(makeWidget<STavroCivilizationCrest>(
                                                    STavroCivilizationCrest::FArguments()
                                                        .Civilization(Attribute<std::uint8_t>::bound(
                                                            [S] { return S->RivalCivilization; }))
                                                        .Size(44)))
                           .autoSize()
                           .padding(UiMargin{0, 0, 12, 0}));
    LeaderRow->addSlot(platform::StackBox::Slot(NameColumn).fill());
    return LeaderRow;
}

// Background and text colour switch on the same flag, so that the pair stays readable: Blush on
// WarRed at war, Ink on Background otherwise. Change them together.
std::shared_ptr<platform::Widget> STavroDiplomacyScreen::BuildStatusBadge() const {
    const FTavroDiplomacyState* S = &State;
    return makeWidget<platform::Border>(
        platform::Border::Arguments()
            .background(Attribute<platform::Brush>::bound([S] {
                return platform::Brush::solid(S->bAtWar ? TavroUiTheme::WarRed : TavroUiTheme::Background);
            }))
            .padding(UiMargin::symmetric(10, 5))
            .content(MakeTextBlock(BoundText(S, &DiplomacyStatusText), MakeUiFont(13, "Bold"),
                                   [S] { return S->bAtWar ? TavroUiTheme::Blush : TavroUiTheme::Ink; })));
}

// Builds every possible line of the council up front and lets visibility choose among them. During
// a declaration notice just the heading and the leader's speech can show; without explained
// diplomacy only the speech remains.
std::shared_ptr<platform::Widget> STavroDiplomacyScreen::BuildCouncil() const {
    const FTavroDiplomacyState* S = &State;
    const UiColour Ink = TavroUiTheme::Ink;
    const UiColour Muted = TavroUiTheme::InkMuted;
    auto Council = makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments());
    // Holds Council by reference, so this helper may be used only inside this function and must
    // not be captured by a bound attribute.
    auto AddCouncil = [&Council](std::shared_ptr<platform::Widget> Widget, UiMargin Padding) {
        Council->addSlot(platform::StackBox::Slot(std::move(Widget)).autoSize().padding(Padding));
    };
    // Captures just the state pointer, so it can be copied into the longer-lived visibility tests
    // below without depending on this function's locals.
    auto ExplainedWithoutNotice = [S] { return IsExplainedDiplomacy(*S) && !S->bRivalDeclaredWar; };
    AddCouncil(WithVisibility(MakeTextBlock(Attribute<std::string>::bound([S] {
                                                return std::string(S->bRivalDeclaredWar
                                                                       ? "DECLARATION REASON"
                                                                       : "CURRENT ASSESSMENT");
                                            }),
                                            MakeUiFont(11, "Bold"), Ink),
                              VisibleWhile([S] { return IsExplainedDiplomacy(*S); })),
               UiMargin{0, 0, 0, 5});
    // The one entry with no visibility test, so the panel has text in every state.
    AddCouncil(
        MakeTextBlock(BoundText(S, &DiplomacyLeaderSpeech), MakeUiFont(15, "Italic"), Ink, {.bWrap = true}),
        {});
    // The reason code sits above the low byte of the response. Shifting by eight drops that byte,
    // and the cast keeps the next eight bits: a response of 0x0302 gives reason 3. The line is
    // shown only on first contact, and not during a notice.
    AddCouncil(WithVisibility(MakeTextBlock(Attribute<std::string>::bound([S] {
                                                return DiplomacyReasonText(
                                                    static_cast<std::uint8_t>(S->Evidence.response >> 8),
                                                    S->Evidence.assessment);
                                            }),
                                            MakeUiFont(13, "Regular"), Ink, {.bWrap = true}),
                              VisibleWhile([S] {
                                  return IsExplainedDiplomacy(*S) && S->bFirstContact &&
                                         !S->bRivalDeclaredWar;
                              })),
               UiMargin{0, 8, 0, 0});
    AddCouncil(WithVisibility(MakeTextBlock(Attribute<std::string>::bound([S] {
                                                return FormatFrontierAssessment(S->Evidence.assessment);
                                            }),
                                            MakeUiFont(11, "Regular"), Muted, {.bWrap = true}),
                              VisibleWhile(ExplainedWithoutNotice)),
               UiMargin{0, 8, 0, 0});
    AddCouncil(WithVisibility(MakeTextBlock(std::string("RECENT DECISIONS"), MakeUiFont(11, "Bold"), Ink),
                              VisibleWhile(ExplainedWithoutNotice)),
               UiMargin{0, 14, 0, 0});
    // Stands in for the list when it is empty. Its test for a count of zero is the opposite of the
    // row test below, so the message and the rows exclude each other.
    AddCouncil(WithVisibility(
                   MakeTextBlock(std::string("No recorded decisions yet."), MakeUiFont(11, "Regular"), Muted),
                   VisibleWhile([S, ExplainedWithoutNotice] {
                       return ExplainedWithoutNotice() && S->Evidence.recentDecisionCount == 0;
                   })),
               {});
    // One row is made per slot, and the count decides how many show. With a count of 2, rows 0 and
    // 1 are visible and any later ones are hidden. Index is captured by value because the lambdas
    // run long after the loop has ended.
    for (std::size_t Index = 0; Index < tavro::DiplomaticEvidence::kRecentDecisionSlots; ++Index) {
        AddCouncil(WithVisibility(MakeTextBlock(Attribute<std::string>::bound(
                                                    [S, Index] { return DiplomacyDecisionLine(*S, Index); }),
                                                MakeUiFont(11, "Regular"), Ink, {.bWrap = true}),
                                  VisibleWhile([S, Index, ExplainedWithoutNotice] {
                                      return ExplainedWithoutNotice() &&
                                             Index < S->Evidence.recentDecisionCount;
                                  })),
                   UiMargin{0, 6, 0, 0});
    }
    return makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(Council));
}

// The buttons ask AcceptRequest and DeclineRequest at the moment of the click, just as the keys
// do, so they answer the proposal that is in State then and not the one present when the row was
// built.
std::shared_ptr<platform::Widget> STavroDiplomacyScreen::BuildResponseRow() {
    const FTavroDiplomacyState* S = &State;
    const UiColour Parchment = TavroUiTheme::Parchment;
    auto ResponseRow = makeWidget<platform::HorizontalBox>(
        platform::HorizontalBox::Arguments(),
        platform::Widget::Options().visibility(VisibleWhile([S] { return IsResponseRowShown(*S); })));
    // The caption names an accord only when its author is the rival; in every other case it reads
    // as peace. The enabled flag has a separate rule, so the row can be visible with this button
    // disabled.
    ResponseRow->addSlot(platform::StackBox::Slot(
                             ColouredButton(
                                 ButtonStyle, TavroUiTheme::Navy, kButtonPadding,
                                 MakeTextBlock(Attribute<std::string>::bound([S] {
                                                   return CouncilCaption(AccordProposalAuthor(*S) ==
                                                                                 ETavroProposalAuthor::Rival
                                                                             ? "ACCEPT ACCORD"
                                                                             : "ACCEPT PEACE",
                                                                         ETavroKeyAction::CouncilAccept);
                                               }),
                                               MakeUiFont(13, "Bold"), Parchment),
                                 [this] { Fire(AcceptRequest(State)); },
                                 Attribute<bool>::bound([S] { return CanAcceptProposal(*S); }), true))
                             .fill()
                             .padding(UiMargin{0, 8, 6, 8}));
    ResponseRow->addSlot(
        platform::StackBox::Slot(ColouredButton(
                                     ButtonStyle, TavroUiTheme::Navy, kButtonPadding,
                                     MakeTextBlock(CouncilCaption("DECLINE", ETavroKeyAction::CouncilDecline),
                                                   MakeUiFont(13, "Bold"), Parchment),
                                     [this] { Fire(DeclineRequest(State)); },
                                     Attribute<bool>::bound([S] { return CanDeclineProposal(*S); }), true))
            .fill()
            .padding(UiMargin{6, 8, 0, 8}));
    return ResponseRow;
}

// Common frame for the trade, envoy and peace buttons. The rule and the explanation are plain
// function pointers, which lets the bound lambdas copy them freely and call them on the current
// State.
std::shared_ptr<platform::Widget> STavroDiplomacyScreen::BuildActionButton(
    std::uint8_t Icon, std::string_view Caption, std::string (*Explanation)(const FTavroDiplomacyState&),
    bool (*Available)(const FTavroDiplomacyState&), std::function<void()> OnClicked) const {
    const FTavroDiplomacyState* S = &State;
    const UiColour Parchment = TavroUiTheme::Parchment;
    auto Content = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
    Content->addSlot(
        platform::StackBox::Slot(makeWidget<STavroInterfaceIcon>(
                                     STavroInterfaceIcon::FArguments().Kind(Icon).Size(32).Color(Parchment)))
            .autoSize()
            .padding(UiMargin{0, 0, 8, 0}));
    // Caption is a string view, and the lambda copies the view, not the characters. Pass text that
    // lives at least as long as the button, such as a constant; a temporary string would leave the
    // label reading freed memory.
    Content->addSlot(platform::StackBox::Slot(MakeTextBlock(Attribute<std::string>::bound([S, Icon, Caption] {
                                                                return DiplomacyActionLabel(*S, Icon,
                                                                                            Caption);
                                                            }),
                                                            MakeUiFont(13, "Bold"), Parchment))
                         .fill()
                         .verticalAlignment(platform::VerticalAlignment::Center));
    // The same rule drives both colour and enabled flag, so a slate button is also one that cannot
    // be clicked.
    auto Button = ColouredButton(ButtonStyle, Attribute<UiColour>::bound([S, Available] {
                                     return Available(*S) ? TavroUiTheme::Navy : TavroUiTheme::Slate;
                                 }),
                                 UiMargin::symmetric(10, 8), Content, std::move(OnClicked),
                                 Attribute<bool>::bound([S, Available] { return Available(*S); }), false);
    // The explanation is composed from State on each read, so the tooltip keeps up with a Refresh.
    Button->setToolTip(
        MakeParchmentToolTip(Attribute<std::string>::bound([S, Explanation] { return Explanation(*S); })));
    return Button;
}

// Lays out two rows of two buttons. Facing paddings of 4 add up to a gap of 8 between neighbours,
// and the outer edges stay flush with the rest of the column.
std::shared_ptr<platform::Widget> STavroDiplomacyScreen::BuildActions() {
    const FTavroDiplomacyState* S = &State;
    auto TopActions = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
    // The handler tests the rule again although the button is bound to it, so the request depends
    // on State at the moment of the click and not on when the enabled flag was last read.
    TopActions->addSlot(
        platform::StackBox::Slot(BuildActionButton(kDiplomacyTradeIcon, kDiplomacyTradeCaption,
                                                   &DiplomacyTradeText, &CanOpenTrade,
                                                   [this] {
                                                       if (CanOpenTrade(State)) {
                                                           Fire(ETavroDiplomacyRequest::OpenTrade);
                                                       }
                                                   }))
            .fill()
            .padding(UiMargin{0, 4, 4, 4}));
    TopActions->addSlot(
        platform::StackBox::Slot(BuildActionButton(kDiplomacyEnvoyIcon, kDiplomacyEnvoyCaption,
                                                   &DiplomacyAccordText, &CanSendEnvoy,
                                                   [this] {
                                                       if (CanSendEnvoy(State)) {
                                                           Fire(ETavroDiplomacyRequest::SendEnvoy);
                                                       }
                                                   }))
            .fill()
            .padding(UiMargin{4, 4, 0, 4}));
    auto LowerActions = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
    // No separate test is needed in this handler: PeaceRowRequest chooses what the click means,
    // and Fire ignores an answer of None.
    LowerActions->addSlot(
        platform::StackBox::Slot(BuildActionButton(kDiplomacyPeaceIcon, kDiplomacyPeaceCaption,
                                                   &DiplomacyPeaceText, &CanAnswerPeaceRow,
                                                   [this] { Fire(PeaceRowRequest(State)); }))
            .fill()
            .padding(UiMargin{0, 4, 4, 4}));
    // Built directly with ColouredButton because it has its own colour and centred text, and no
    // icon. Clicking it only opens the prompt; the request itself is left to ConfirmWar.
    LowerActions->addSlot(platform::StackBox::Slot(
                              ColouredButton(
                                  ButtonStyle, Attribute<UiColour>::bound([S] {
                                      return CanDeclareWar(*S) ? TavroUiTheme::Crimson : TavroUiTheme::Slate;
                                  }),
                                  UiMargin::all(10),
                                  MakeTextBlock(Attribute<std::string>::bound([S] {
                                                    // At war W asks for peace, so this button names no key.
                                                    return IsWarOrPeaceKeyOnPeaceRow(*S)
                                                               ? std::string("DECLARE WAR")
                                                               : CouncilCaption(
                                                                     "DECLARE WAR",
                                                                     ETavroKeyAction::CouncilWarOrPeace);
                                                }),
                                                MakeUiFont(13, "Bold"), TavroUiTheme::Parchment),
                                  [this] {
                                      if (CanDeclareWar(State)) {
                                          State.bConfirmingWar = true;
                                      }
                                  },
                                  Attribute<bool>::bound([S] { return CanDeclareWar(*S); }), true))
                              .fill()
                              .padding(UiMargin{4, 4, 0, 4}));
    // Hidden during both the notice and the prompt, which take its place in the same overlay.
    auto Actions = makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments(),
                                                     platform::Widget::Options().visibility(VisibleWhile([S] {
                                                         return !S->bRivalDeclaredWar && !S->bConfirmingWar;
                                                     })));
    Actions->addSlot(platform::StackBox::Slot(TopActions).autoSize());
    Actions->addSlot(platform::StackBox::Slot(LowerActions).autoSize());
    return Actions;
}

// Visible exactly while bRivalDeclaredWar is set. The text is fixed, as the reason for the war is
// given by the council panel above it.
std::shared_ptr<platform::Widget> STavroDiplomacyScreen::BuildWarNotice() const {
    const FTavroDiplomacyState* S = &State;
    auto Notice = makeWidget<platform::VerticalBox>(
        platform::VerticalBox::Arguments(),
        platform::Widget::Options().visibility(VisibleWhile([S] { return S->bRivalDeclaredWar; })));
    Notice->addSlot(
        platform::StackBox::Slot(MakeTextBlock(std::string("PREPARE YOUR CITIES"), MakeUiFont(20, "Bold"),
                                               [] { return TavroUiTheme::Danger; }))
            .autoSize());
    Notice->addSlot(
        platform::StackBox::Slot(
            MakeTextBlock(
                std::string("The rival will not attack during its declaration turn.\n\nReinforce your "
                            "cities, reposition your forces, or seek peace. End this turn only when "
                            "you are ready."),
                MakeUiFont(14, "Regular"), TavroUiTheme::Ink, {.bWrap = true}))
            .autoSize()
            .padding(UiMargin{0, 6, 0, 0}));
    return Notice;
}

// Opened and closed purely through bConfirmingWar, so the mouse and the keys can be mixed: a
// prompt opened by key can be answered by click, and the other way round.
std::shared_ptr<platform::Widget> STavroDiplomacyScreen::BuildWarConfirmation() {
    const FTavroDiplomacyState* S = &State;
    const UiColour Parchment = TavroUiTheme::Parchment;
    auto Confirmation = makeWidget<platform::VerticalBox>(
        platform::VerticalBox::Arguments(),
        platform::Widget::Options().visibility(VisibleWhile([S] { return S->bConfirmingWar; })));
    Confirmation->addSlot(
        platform::StackBox::Slot(
            MakeTextBlock(std::string("Declare war on this civilization?\nTrade will close and both "
                                      "sides may attack."),
                          MakeUiFont(16, "Bold"), [] { return TavroUiTheme::Danger; }, {.bWrap = true}))
            .autoSize());
    auto PromptRow = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
    // Goes through ConfirmWar like the key does. It is enabled at all times, which is why
    // ConfirmWar has to test the rule itself.
    PromptRow->addSlot(
        platform::StackBox::Slot(ColouredButton(
                                     ButtonStyle, TavroUiTheme::Crimson, kButtonPadding,
                                     MakeTextBlock(KeyCaption("CONFIRM WAR", ETavroKeyScope::Diplomacy,
                                                              ETavroKeyAction::CouncilConfirm),
                                                   MakeUiFont(14, "Bold"), Parchment),
                                     [this] { ConfirmWar(); }, true, true))
            .fill()
            .padding(UiMargin{0, 10, 6, 0}));
    // Clears the flag and sends no request, which is also what the cancel key does while the
    // prompt is open. The action buttons then come back through their own visibility test.
    PromptRow->addSlot(
        platform::StackBox::Slot(ColouredButton(
                                     ButtonStyle, TavroUiTheme::Navy, kButtonPadding,
                                     MakeTextBlock(KeyCaption("KEEP THE PEACE", ETavroKeyScope::Diplomacy,
                                                              ETavroKeyAction::CouncilCancel),
                                                   MakeUiFont(14, "Bold"), Parchment),
                                     [this] { State.bConfirmingWar = false; }, true, true))
            .fill()
            .padding(UiMargin{6, 10, 0, 0}));
    Confirmation->addSlot(platform::StackBox::Slot(PromptRow).autoSize());
    return Confirmation;
}

// The caption changes with the notice, but the click closes the council in either case.
std::shared_ptr<platform::Widget> STavroDiplomacyScreen::BuildReturnButton() {
    const FTavroDiplomacyState* S = &State;
    auto Bottom = ColouredButton(
        ButtonStyle, TavroUiTheme::Navy, kButtonPadding,
        MakeTextBlock(Attribute<std::string>::bound([S] {
                          return KeyCaption(S->bRivalDeclaredWar ? "ACKNOWLEDGE WAR" : "RETURN TO MAP",
                                            ETavroKeyScope::Diplomacy, ETavroKeyAction::CouncilConfirm);
                      }),
                      MakeUiFont(14, "Bold"), TavroUiTheme::Parchment),
        [this] { CloseCouncil(); }, true, true);
    // Hidden while the prompt is open, because the confirm key then declares war. Showing both
    // buttons would put the same key on two different actions.
    Bottom->setVisibility(VisibleWhile([S] { return !S->bConfirmingWar; }));
    return Bottom;
}

// Size, picture and visibility are read from the members on each evaluation, so LoadLeaderPortrait
// only needs to replace the texture and brush. The box takes the picture's full size and the scale
// box shrinks or enlarges it as a whole: a 1024 by 1536 portrait in a space 512 wide and 768 high
// is drawn at half size.
std::shared_ptr<platform::Widget> STavroDiplomacyScreen::BuildPortraitColumn() const {
    auto Portrait = makeWidget<platform::Box>(
        platform::Box::Arguments()
            .width(Attribute<float>::bound([this] { return PortraitBrush.imageSize.x; }))
            .height(Attribute<float>::bound([this] { return PortraitBrush.imageSize.y; }))
            .content(makeWidget<platform::Image>(
                platform::Image::Arguments().brush(
                    Attribute<platform::Brush>::bound([this] { return PortraitBrush; })),
                platform::Widget::Options().visibility(Attribute<Visibility>::bound(
                    [this] { return ShownWhen(static_cast<bool>(LeaderTexture)); })))));
    // The parchment brush is fetched and dereferenced on each read, so GetParchmentScrollBrush
    // must give a valid pointer for as long as the screen is shown.
    return makeWidget<platform::Border>(
        platform::Border::Arguments()
            .background(Attribute<platform::Brush>::bound([] { return *GetParchmentScrollBrush(); }))
            .content(makeWidget<platform::ScaleBox>(
                platform::ScaleBox::Arguments().rule(platform::ScaleRule::ScaleToFit).content(Portrait))));
}

// Joins the parts into two columns under the header. It runs once, from the constructor; later
// changes arrive through the bound attributes.
std::shared_ptr<platform::Widget> STavroDiplomacyScreen::BuildLayout() {
    // The three layers share one place, and their visibility tests pick between them: the notice
    // needs bRivalDeclaredWar, the prompt needs bConfirmingWar, and the actions need both to be
    // false. A new layer needs a test that excludes the others, or it will be drawn over them.
    auto Layers = makeWidget<platform::Overlay>(platform::Overlay::Arguments()
                                                    .slot(platform::Overlay::Slot(BuildActions()))
                                                    .slot(platform::Overlay::Slot(BuildWarNotice()))
                                                    .slot(platform::Overlay::Slot(BuildWarConfirmation())));
    auto Left = makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments());
    Left->addSlot(platform::StackBox::Slot(BuildLeaderRow()).autoSize());
    Left->addSlot(platform::StackBox::Slot(BuildStatusBadge())
                      .autoSize()
                      .padding(UiMargin{0, 10, 0, 10})
                      .horizontalAlignment(platform::HorizontalAlignment::Left));
    // The only slot in this column that fills. It takes the height the automatically sized parts
    // leave over, and its scroll box copes when the text is longer than that.
    Left->addSlot(platform::StackBox::Slot(BuildCouncil()).fill());
    Left->addSlot(platform::StackBox::Slot(BuildResponseRow()).autoSize());
    Left->addSlot(platform::StackBox::Slot(Layers).autoSize().padding(UiMargin{0, 8, 0, 0}));
    Left->addSlot(platform::StackBox::Slot(BuildReturnButton()).autoSize().padding(UiMargin{0, 12, 0, 0}));
    auto LeftColumn = makeWidget<platform::Border>(
        platform::Border::Arguments()
            .background(Attribute<platform::Brush>::bound([] { return *GetParchmentScrollBrush(); }))
            .padding(UiMargin::all(24))
            .content(Left));

    auto Main = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
    // The columns share the width in the ratio 58 to 42. Their facing paddings of 9 make a gap of
    // 18, equal to the border around the whole screen.
    Main->addSlot(platform::StackBox::Slot(LeftColumn).fill(0.58f).padding(UiMargin{0, 0, 9, 0}));
    Main->addSlot(platform::StackBox::Slot(BuildPortraitColumn()).fill(0.42f).padding(UiMargin{9, 0, 0, 0}));

    auto Root = makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments());
    Root->addSlot(platform::StackBox::Slot(BuildHeader()).autoSize().padding(UiMargin{0, 0, 0, 12}));
    Root->addSlot(platform::StackBox::Slot(Main).fill());
    return makeWidget<platform::Border>(platform::Border::Arguments()
                                            .background(platform::Brush::solid(TavroUiTheme::Night))
                                            .padding(UiMargin::all(18))
                                            .content(Root));
}

} // namespace tavro::saga
