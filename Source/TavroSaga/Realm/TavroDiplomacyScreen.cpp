#include "TavroSaga/Realm/TavroDiplomacyScreen.h"

#include "TavroSaga/Interface/TavroCivilizationCrest.h"
#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroInterfaceTexturePaths.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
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

constexpr std::uint8_t kPersianRival = 2;
constexpr platform::UiVec2 kPersianPortraitSize{1024, 1536};
constexpr platform::UiVec2 kGreekPortraitSize{1086, 1448};

Visibility ShownWhen(bool bShown) {
    return bShown ? Visibility::Visible : Visibility::Collapsed;
}

std::shared_ptr<platform::Widget> Label(Attribute<std::string> Text, std::int32_t Size, std::string_view Face,
                                        Attribute<UiColour> Colour, bool bWrap = false) {
    Attribute<platform::WidgetColour> Painted =
        Colour.isBound() ? Attribute<platform::WidgetColour>::bound(
                               [Colour] { return platform::WidgetColour::specified(Colour.get()); })
                         : Attribute<platform::WidgetColour>(platform::WidgetColour::specified(Colour.get()));
    return makeWidget<platform::TextBlock>(platform::TextBlock::Arguments()
                                               .text(std::move(Text))
                                               .font(MakeUiFont(Size, Face))
                                               .colour(std::move(Painted))
                                               .autoWrap(bWrap));
}

// A button whose face is a plain panel of a (possibly bound) colour.
std::shared_ptr<platform::Widget> ColouredButton(const platform::ButtonStyle& Style,
                                                 Attribute<UiColour> Colour, UiMargin Padding,
                                                 std::shared_ptr<platform::Widget> Content,
                                                 std::function<void()> OnClicked, Attribute<bool> Enabled,
                                                 bool bCentred) {
    auto Face =
        makeWidget<platform::Border>(platform::Border::Arguments()
                                         .background(Attribute<platform::Brush>::bound(
                                             [Colour] { return platform::Brush::solid(Colour.get()); }))
                                         .padding(Padding)
                                         .horizontalAlignment(bCentred ? platform::HorizontalAlignment::Center
                                                                       : platform::HorizontalAlignment::Fill)
                                         .content(std::move(Content)));
    return makeWidget<platform::Button>(
        platform::Button::Arguments().style(Style).content(std::move(Face)).onClicked(std::move(OnClicked)),
        platform::Widget::Options().enabled(std::move(Enabled)));
}

} // namespace

STavroDiplomacyScreen::STavroDiplomacyScreen(FArguments Arguments) : Delegates(std::move(Arguments)) {
    State.PlayerCivilization = Delegates.PlayerCivilization_;
    State.RivalCivilization = Delegates.RivalCivilization_;
    LoadLeaderPortrait();
    ButtonStyle.normal = ButtonStyle.hovered = ButtonStyle.pressed = ButtonStyle.disabled =
        platform::Brush::solid(UiColour::white());
    ButtonStyle.hoveredSound = "ui_hover";
    ButtonStyle.pressedSound = "ui_click";
    setContent(BuildLayout());
}

std::string STavroDiplomacyScreen::LeaderPortraitPath(std::uint8_t RivalCivilization) {
    return LeaderPortraitTexturePath(RivalCivilization == kPersianRival ? kPersianRivalLeaderName
                                                                        : kGreekRivalLeaderName);
}

platform::UiVec2 STavroDiplomacyScreen::GetPortraitSize() const {
    return State.RivalCivilization == kPersianRival ? kPersianPortraitSize : kGreekPortraitSize;
}

void STavroDiplomacyScreen::LoadLeaderPortrait() {
    LeaderTexture = LoadInterfaceTexture(LeaderPortraitPath(State.RivalCivilization));
    PortraitBrush =
        LeaderTexture ? platform::Brush::picture(LeaderTexture, GetPortraitSize()) : platform::Brush::none();
}

void STavroDiplomacyScreen::Fire(ETavroDiplomacyRequest Request) {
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
    if (*Delegate) {
        (*Delegate)();
    }
}

void STavroDiplomacyScreen::CloseCouncil() {
    State.bConfirmingWar = false;
    State.bFirstContact = false;
    Fire(ETavroDiplomacyRequest::Close);
}

platform::Reply STavroDiplomacyScreen::ConfirmWar() {
    if (CanConfirmWar(State)) {
        State.bConfirmingWar = false;
        if (!IsExplainedDiplomacy(State)) {
            State.bAtWar = true;
        }
        State.bFirstContact = false;
        State.RemarkIndex = 0;
        Fire(ETavroDiplomacyRequest::DeclareWar);
    }
    return platform::Reply::handled();
}

bool STavroDiplomacyScreen::HandleKey(const platform::KeyEvent& Event) {
    using platform::Key;
    const Key Pressed = Event.key;
    if (State.bRivalDeclaredWar) {
        if (Pressed == Key::Enter || Pressed == Key::Escape) {
            State.bConfirmingWar = false;
            State.bFirstContact = false;
            State.bRivalDeclaredWar = false;
            Fire(ETavroDiplomacyRequest::Close);
            return true;
        }
        return Pressed == Key::W || Pressed == Key::T || Pressed == Key::E || Pressed == Key::A ||
               Pressed == Key::N;
    }
    const bool bExplained = IsExplainedDiplomacy(State);
    if (Pressed == Key::A || Pressed == Key::N) {
        if (!bExplained) {
            return false;
        }
        // The row's own test, without the clause that hides it behind the notice (already handled).
        if (IsResponseRowShown(State)) {
            Fire(Pressed == Key::A ? AcceptRequest(State) : DeclineRequest(State));
        }
        return true;
    }
    switch (Pressed) {
    case Key::W:
        if (!State.bAtWar) {
            if (CanDeclareWar(State)) {
                State.bConfirmingWar = true;
            }
        } else {
            Fire(WarTimePeaceKeyRequest(State));
        }
        return true;
    case Key::T:
        if (CanOpenTrade(State)) {
            Fire(ETavroDiplomacyRequest::OpenTrade);
        }
        return true;
    case Key::E:
        if (CanSendEnvoy(State)) {
            Fire(ETavroDiplomacyRequest::SendEnvoy);
        }
        return true;
    case Key::Enter:
        if (State.bConfirmingWar) {
            ConfirmWar();
        } else {
            CloseCouncil();
        }
        return true;
    case Key::Escape:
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

bool SameVerdict(const tavro::CommandVerdict& Left, const tavro::CommandVerdict& Right) {
    return Left.rejected == Right.rejected && Left.code == Right.code && Left.value == Right.value &&
           Left.length == Right.length && Left.message == Right.message;
}

bool SameEvidence(const tavro::DiplomaticEvidence& Left, const tavro::DiplomaticEvidence& Right) {
    if (Left.explainedDiplomacy != Right.explainedDiplomacy || !(Left.assessment == Right.assessment) ||
        Left.response != Right.response || Left.recentDecisions != Right.recentDecisions ||
        Left.recentDecisionCount != Right.recentDecisionCount) {
        return false;
    }
    for (std::size_t Index = 0; Index < Left.actionVerdicts.size(); ++Index) {
        if (!SameVerdict(Left.actionVerdicts[Index], Right.actionVerdicts[Index])) {
            return false;
        }
    }
    return true;
}

} // namespace

void STavroDiplomacyScreen::Refresh(const FTavroDiplomacyRefresh& Values) {
    const bool bCivilizationChanged = Values.PlayerCivilization != State.PlayerCivilization ||
                                      Values.RivalCivilization != State.RivalCivilization;
    State.PlayerCivilization = Values.PlayerCivilization;
    State.RivalCivilization = Values.RivalCivilization;
    if (bCivilizationChanged) {
        LoadLeaderPortrait();
    }
    State.bAtWar = Values.bAtWar;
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
    State.TreasuryGold = Values.TreasuryGold;
    State.RemarkIndex = 0;
    State.bConfirmingWar = false;
    State.bFirstContact = Values.bFirstContact;
    State.bRivalDeclaredWar = Values.bRivalDeclaredWar;
}

std::shared_ptr<platform::Widget> STavroDiplomacyScreen::BuildLayout() {
    const FTavroDiplomacyState* S = &State;
    auto Explained = [S] { return IsExplainedDiplomacy(*S); };
    auto Text = [S](std::string (*Compose)(const FTavroDiplomacyState&)) {
        return Attribute<std::string>::bound([S, Compose] { return Compose(*S); });
    };
    auto Visible = [](std::function<bool()> Test) {
        return Attribute<Visibility>::bound([Test = std::move(Test)] { return ShownWhen(Test()); });
    };
    auto WithVisibility = [](std::shared_ptr<platform::Widget> Widget, Attribute<Visibility> Shown) {
        Widget->setVisibility(std::move(Shown));
        return Widget;
    };
    const UiColour Ink = TavroUiTheme::Ink;
    const UiColour Muted = TavroUiTheme::InkMuted;
    const UiColour Parchment = TavroUiTheme::Parchment;

    // Header.
    auto Header = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
    Header->addSlot(platform::StackBox::Slot(Label(Attribute<std::string>::bound([S] {
                                                       return std::string(S->bRivalDeclaredWar
                                                                              ? "DECLARATION OF WAR"
                                                                              : "COUNCIL OF EMISSARIES");
                                                   }),
                                                   20, "Bold", TavroUiTheme::Bronze))
                        .fill());
    Header->addSlot(
        platform::StackBox::Slot(Label(std::string("Esc returns to the map"), 12, "Regular", Parchment))
            .autoSize()
            .verticalAlignment(platform::VerticalAlignment::Center));

    // Leader row.
    auto NameColumn = makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments());
    NameColumn->addSlot(
        platform::StackBox::Slot(Label(Text(&DiplomacyLeaderName), 23, "Bold", Ink)).autoSize());
    NameColumn->addSlot(
        platform::StackBox::Slot(Label(Text(&DiplomacyLeaderTitle), 11, "Regular", Muted)).autoSize());
    auto LeaderRow = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
    LeaderRow->addSlot(platform::StackBox::Slot(makeWidget<STavroCivilizationCrest>(
                                                    STavroCivilizationCrest::FArguments()
                                                        .Civilization(Attribute<std::uint8_t>::bound(
                                                            [S] { return S->RivalCivilization; }))
                                                        .Size(44)))
                           .autoSize()
                           .padding(UiMargin{0, 0, 12, 0}));
    LeaderRow->addSlot(platform::StackBox::Slot(NameColumn).fill());

    // Status badge.
    auto Badge = makeWidget<platform::Border>(
        platform::Border::Arguments()
            .background(Attribute<platform::Brush>::bound([S] {
                return platform::Brush::solid(S->bAtWar ? TavroUiTheme::WarRed : TavroUiTheme::Background);
            }))
            .padding(UiMargin::symmetric(10, 5))
            .content(Label(Text(&DiplomacyStatusText), 13, "Bold", Attribute<UiColour>::bound([S] {
                               return S->bAtWar ? TavroUiTheme::Blush : TavroUiTheme::Ink;
                           }))));

    // Council text.
    auto Council = makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments());
    auto AddCouncil = [&Council](std::shared_ptr<platform::Widget> Widget, UiMargin Padding) {
        Council->addSlot(platform::StackBox::Slot(std::move(Widget)).autoSize().padding(Padding));
    };
    auto ExplainedWithoutNotice = [S] { return IsExplainedDiplomacy(*S) && !S->bRivalDeclaredWar; };
    AddCouncil(WithVisibility(Label(Attribute<std::string>::bound([S] {
                                        return std::string(S->bRivalDeclaredWar ? "DECLARATION REASON"
                                                                                : "CURRENT ASSESSMENT");
                                    }),
                                    11, "Bold", Ink),
                              Visible(Explained)),
               UiMargin{0, 0, 0, 5});
    AddCouncil(Label(Text(&DiplomacyLeaderSpeech), 15, "Italic", Ink, true), {});
    AddCouncil(
        WithVisibility(
            Label(Attribute<std::string>::bound([S] {
                      return DiplomacyReasonText(static_cast<std::uint8_t>(S->Evidence.response >> 8),
                                                 S->Evidence.assessment);
                  }),
                  13, "Regular", Ink, true),
            Visible([S] { return IsExplainedDiplomacy(*S) && S->bFirstContact && !S->bRivalDeclaredWar; })),
        UiMargin{0, 8, 0, 0});
    AddCouncil(WithVisibility(Label(Attribute<std::string>::bound(
                                        [S] { return FormatFrontierAssessment(S->Evidence.assessment); }),
                                    11, "Regular", Muted, true),
                              Visible(ExplainedWithoutNotice)),
               UiMargin{0, 8, 0, 0});
    AddCouncil(WithVisibility(Label(std::string("RECENT DECISIONS"), 11, "Bold", Ink),
                              Visible(ExplainedWithoutNotice)),
               UiMargin{0, 14, 0, 0});
    AddCouncil(WithVisibility(Label(std::string("No recorded decisions yet."), 11, "Regular", Muted),
                              Visible([S, ExplainedWithoutNotice] {
                                  return ExplainedWithoutNotice() && S->Evidence.recentDecisionCount == 0;
                              })),
               {});
    for (std::size_t Index = 0; Index < tavro::DiplomaticEvidence::kRecentDecisionSlots; ++Index) {
        AddCouncil(
            WithVisibility(
                Label(Attribute<std::string>::bound([S, Index] { return DiplomacyDecisionLine(*S, Index); }),
                      11, "Regular", Ink, true),
                Visible([S, Index, ExplainedWithoutNotice] {
                    return ExplainedWithoutNotice() && Index < S->Evidence.recentDecisionCount;
                })),
            UiMargin{0, 6, 0, 0});
    }
    auto CouncilScroll = makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(Council));

    // Response row.
    auto ResponseRow = makeWidget<platform::HorizontalBox>(
        platform::HorizontalBox::Arguments(),
        platform::Widget::Options().visibility(Visible([S] { return IsResponseRowShown(*S); })));
    const UiMargin ButtonPadding = UiMargin::symmetric(12, 10);
    ResponseRow->addSlot(
        platform::StackBox::Slot(ColouredButton(
                                     ButtonStyle, TavroUiTheme::Navy, ButtonPadding,
                                     Label(Attribute<std::string>::bound([S] {
                                               return std::string(AccordProposalAuthor(*S) ==
                                                                          ETavroProposalAuthor::Rival
                                                                      ? "ACCEPT ACCORD  [A]"
                                                                      : "ACCEPT PEACE  [A]");
                                           }),
                                           13, "Bold", Parchment),
                                     [this] { Fire(AcceptRequest(State)); },
                                     Attribute<bool>::bound([S] { return CanAcceptProposal(*S); }), true))
            .fill()
            .padding(UiMargin{0, 8, 6, 8}));
    ResponseRow->addSlot(
        platform::StackBox::Slot(ColouredButton(
                                     ButtonStyle, TavroUiTheme::Navy, ButtonPadding,
                                     Label(std::string("DECLINE  [N]"), 13, "Bold", Parchment),
                                     [this] { Fire(DeclineRequest(State)); },
                                     Attribute<bool>::bound([S] { return CanDeclineProposal(*S); }), true))
            .fill()
            .padding(UiMargin{6, 8, 0, 8}));

    // Action rows.
    auto ActionRow = [this, S, Parchment](std::uint8_t Icon, std::string_view Caption,
                                          std::string (*Explanation)(const FTavroDiplomacyState&),
                                          bool (*Available)(const FTavroDiplomacyState&),
                                          std::function<void()> OnClicked) {
        auto Content = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
        Content->addSlot(platform::StackBox::Slot(
                             makeWidget<STavroInterfaceIcon>(
                                 STavroInterfaceIcon::FArguments().Kind(Icon).Size(32).Color(Parchment)))
                             .autoSize()
                             .padding(UiMargin{0, 0, 8, 0}));
        Content->addSlot(platform::StackBox::Slot(Label(Attribute<std::string>::bound([S, Icon, Caption] {
                                                            return DiplomacyActionLabel(*S, Icon, Caption);
                                                        }),
                                                        13, "Bold", Parchment))
                             .fill()
                             .verticalAlignment(platform::VerticalAlignment::Center));
        auto Button = ColouredButton(ButtonStyle, Attribute<UiColour>::bound([S, Available] {
                                         return Available(*S) ? TavroUiTheme::Navy : TavroUiTheme::Slate;
                                     }),
                                     UiMargin::symmetric(10, 8), Content, std::move(OnClicked),
                                     Attribute<bool>::bound([S, Available] { return Available(*S); }), false);
        Button->setToolTip(MakeParchmentToolTip(
            Attribute<std::string>::bound([S, Explanation] { return Explanation(*S); })));
        return Button;
    };
    auto TopActions = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
    TopActions->addSlot(platform::StackBox::Slot(ActionRow(kDiplomacyTradeIcon, kDiplomacyTradeCaption,
                                                           &DiplomacyTradeText, &CanOpenTrade,
                                                           [this] {
                                                               if (CanOpenTrade(State)) {
                                                                   Fire(ETavroDiplomacyRequest::OpenTrade);
                                                               }
                                                           }))
                            .fill()
                            .padding(UiMargin{0, 4, 4, 4}));
    TopActions->addSlot(platform::StackBox::Slot(ActionRow(kDiplomacyEnvoyIcon, kDiplomacyEnvoyCaption,
                                                           &DiplomacyAccordText, &CanSendEnvoy,
                                                           [this] {
                                                               if (CanSendEnvoy(State)) {
                                                                   Fire(ETavroDiplomacyRequest::SendEnvoy);
                                                               }
                                                           }))
                            .fill()
                            .padding(UiMargin{4, 4, 0, 4}));
    auto LowerActions = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
    LowerActions->addSlot(
        platform::StackBox::Slot(ActionRow(kDiplomacyPeaceIcon, kDiplomacyPeaceCaption, &DiplomacyPeaceText,
                                           &CanAnswerPeaceRow, [this] { Fire(PeaceRowRequest(State)); }))
            .fill()
            .padding(UiMargin{0, 4, 4, 4}));
    LowerActions->addSlot(platform::StackBox::Slot(
                              ColouredButton(
                                  ButtonStyle, Attribute<UiColour>::bound([S] {
                                      return CanDeclareWar(*S) ? TavroUiTheme::Crimson : TavroUiTheme::Slate;
                                  }),
                                  UiMargin::all(10),
                                  Label(Attribute<std::string>::bound([S] {
                                            return std::string(S->bAtWar ? "DECLARE WAR"
                                                                         : "DECLARE WAR  [W]");
                                        }),
                                        13, "Bold", Parchment),
                                  [this] {
                                      if (CanDeclareWar(State)) {
                                          State.bConfirmingWar = true;
                                      }
                                  },
                                  Attribute<bool>::bound([S] { return CanDeclareWar(*S); }), true))
                              .fill()
                              .padding(UiMargin{4, 4, 0, 4}));
    auto Actions = makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments(),
                                                     platform::Widget::Options().visibility(Visible([S] {
                                                         return !S->bRivalDeclaredWar && !S->bConfirmingWar;
                                                     })));
    Actions->addSlot(platform::StackBox::Slot(TopActions).autoSize());
    Actions->addSlot(platform::StackBox::Slot(LowerActions).autoSize());

    auto Notice = makeWidget<platform::VerticalBox>(
        platform::VerticalBox::Arguments(),
        platform::Widget::Options().visibility(Visible([S] { return S->bRivalDeclaredWar; })));
    Notice->addSlot(
        platform::StackBox::Slot(Label(std::string("PREPARE YOUR CITIES"), 20, "Bold",
                                       Attribute<UiColour>::bound([] { return TavroUiTheme::Danger; })))
            .autoSize());
    Notice->addSlot(
        platform::StackBox::Slot(
            Label(std::string("The rival will not attack during its declaration turn.\n\nReinforce your "
                              "cities, reposition your forces, or seek peace. End this turn only when "
                              "you are ready."),
                  14, "Regular", Ink, true))
            .autoSize()
            .padding(UiMargin{0, 6, 0, 0}));

    auto Confirmation = makeWidget<platform::VerticalBox>(
        platform::VerticalBox::Arguments(),
        platform::Widget::Options().visibility(Visible([S] { return S->bConfirmingWar; })));
    Confirmation->addSlot(
        platform::StackBox::Slot(
            Label(std::string("Declare war on this civilization?\nTrade will close and both "
                              "sides may attack."),
                  16, "Bold", Attribute<UiColour>::bound([] { return TavroUiTheme::Danger; }), true))
            .autoSize());
    auto PromptRow = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
    PromptRow->addSlot(
        platform::StackBox::Slot(ColouredButton(
                                     ButtonStyle, TavroUiTheme::Crimson, ButtonPadding,
                                     Label(std::string("CONFIRM WAR  \u00b7  Enter"), 14, "Bold", Parchment),
                                     [this] { ConfirmWar(); }, true, true))
            .fill()
            .padding(UiMargin{0, 10, 6, 0}));
    PromptRow->addSlot(
        platform::StackBox::Slot(ColouredButton(
                                     ButtonStyle, TavroUiTheme::Navy, ButtonPadding,
                                     Label(std::string("KEEP THE PEACE  \u00b7  Esc"), 14, "Bold", Parchment),
                                     [this] { State.bConfirmingWar = false; }, true, true))
            .fill()
            .padding(UiMargin{6, 10, 0, 0}));
    Confirmation->addSlot(platform::StackBox::Slot(PromptRow).autoSize());

    auto Layers = makeWidget<platform::Overlay>(platform::Overlay::Arguments()
                                                    .slot(platform::Overlay::Slot(Actions))
                                                    .slot(platform::Overlay::Slot(Notice))
                                                    .slot(platform::Overlay::Slot(Confirmation)));

    auto Bottom = ColouredButton(
        ButtonStyle, TavroUiTheme::Navy, ButtonPadding,
        Label(Attribute<std::string>::bound([S] {
                  return std::string(S->bRivalDeclaredWar ? "ACKNOWLEDGE WAR  \u00b7  Enter"
                                                          : "RETURN TO MAP  \u00b7  Enter");
              }),
              14, "Bold", Parchment),
        [this] { CloseCouncil(); }, true, true);
    Bottom->setVisibility(Visible([S] { return !S->bConfirmingWar; }));

    auto Left = makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments());
    Left->addSlot(platform::StackBox::Slot(LeaderRow).autoSize());
    Left->addSlot(platform::StackBox::Slot(Badge)
                      .autoSize()
                      .padding(UiMargin{0, 10, 0, 10})
                      .horizontalAlignment(platform::HorizontalAlignment::Left));
    Left->addSlot(platform::StackBox::Slot(CouncilScroll).fill());
    Left->addSlot(platform::StackBox::Slot(ResponseRow).autoSize());
    Left->addSlot(platform::StackBox::Slot(Layers).autoSize().padding(UiMargin{0, 8, 0, 0}));
    Left->addSlot(platform::StackBox::Slot(Bottom).autoSize().padding(UiMargin{0, 12, 0, 0}));
    auto LeftColumn = makeWidget<platform::Border>(
        platform::Border::Arguments()
            .background(Attribute<platform::Brush>::bound([] { return *GetParchmentScrollBrush(); }))
            .padding(UiMargin::all(24))
            .content(Left));

    auto Portrait = makeWidget<platform::Box>(
        platform::Box::Arguments()
            .width(Attribute<float>::bound([this] { return PortraitBrush.imageSize.x; }))
            .height(Attribute<float>::bound([this] { return PortraitBrush.imageSize.y; }))
            .content(makeWidget<platform::Image>(
                platform::Image::Arguments().brush(
                    Attribute<platform::Brush>::bound([this] { return PortraitBrush; })),
                platform::Widget::Options().visibility(Attribute<Visibility>::bound(
                    [this] { return ShownWhen(static_cast<bool>(LeaderTexture)); })))));
    auto PortraitColumn = makeWidget<platform::Border>(
        platform::Border::Arguments()
            .background(Attribute<platform::Brush>::bound([] { return *GetParchmentScrollBrush(); }))
            .content(makeWidget<platform::ScaleBox>(
                platform::ScaleBox::Arguments().rule(platform::ScaleRule::ScaleToFit).content(Portrait))));

    auto Main = makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments());
    Main->addSlot(platform::StackBox::Slot(LeftColumn).fill(0.58f).padding(UiMargin{0, 0, 9, 0}));
    Main->addSlot(platform::StackBox::Slot(PortraitColumn).fill(0.42f).padding(UiMargin{9, 0, 0, 0}));

    auto Root = makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments());
    Root->addSlot(platform::StackBox::Slot(Header).autoSize().padding(UiMargin{0, 0, 0, 12}));
    Root->addSlot(platform::StackBox::Slot(Main).fill());
    return makeWidget<platform::Border>(platform::Border::Arguments()
                                            .background(platform::Brush::solid(TavroUiTheme::Night))
                                            .padding(UiMargin::all(18))
                                            .content(Root));
}

} // namespace tavro::saga
