/*
 * Drives the council screen through keys, clicks and refreshes, and checks what it calls, consumes
 * and draws. Council wires the delegates to one log, so a test can compare both which actions ran
 * and their order. Key tests feed a FTavroDiplomacyRefresh to the widget and press keys; paint
 * tests wrap the same widget in a PaintFixture, read back the text shapes and click at their
 * positions. Shapes describe a single paint, so the tests paint again after a change before they
 * look for new captions. Refresh values without explained diplomacy exercise the simple mode, and
 * those from ExplainedRefresh depend on the action verdicts.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroDiplomacyScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using platform::Key;
using Slot = tavro::DiplomaticActionSlot;

// The screen with every delegate writing its name into one log.
struct Council {
    Council() {
        // Each delegate holds this Council's address, so a Council must not be copied or moved
        // once built: the calls would still go to the first object's log. The names are string
        // literals, so keeping only their pointers is enough.
        auto Log = [this](const char* Name) { return [this, Name] { Calls.push_back(Name); }; };
        Screen = platform::makeWidget<STavroDiplomacyScreen>(STavroDiplomacyScreen::FArguments()
                                                                 .OnDeclareWar(Log("war"))
                                                                 .OnOfferPeace(Log("offer peace"))
                                                                 .OnAcceptPeace(Log("accept peace"))
                                                                 .OnAcceptAccord(Log("accept accord"))
                                                                 .OnDeclineAccord(Log("decline accord"))
                                                                 .OnDeclinePeace(Log("decline peace"))
                                                                 .OnClose(Log("close"))
                                                                 .OnOpenTrade(Log("trade"))
                                                                 .OnSendEnvoy(Log("envoy")));
    }
    // Returns whether the screen consumed the key, which is separate from whether a delegate ran:
    // a key can be consumed and log nothing.
    bool Press(Key Pressed) { return Screen->HandleKey(platform::KeyEvent{.key = Pressed, .modifiers = {}}); }
    std::shared_ptr<STavroDiplomacyScreen> Screen;
    std::vector<std::string> Calls;
};

// Leaves the action verdicts at their defaults, which the screen treats as rejected. A test must
// call Allow for each action it wants available.
FTavroDiplomacyRefresh ExplainedRefresh() {
    FTavroDiplomacyRefresh Values;
    Values.Evidence.explainedDiplomacy = 1;
    Values.Evidence.assessment.assessed = true;
    return Values;
}

void Allow(FTavroDiplomacyRefresh& Values, Slot Which) {
    // A fresh CommandVerdict counts as permission, unlike the verdict a new refresh starts with in
    // this slot. Replacing the whole value also drops any earlier message.
    Values.Evidence.actionVerdicts[static_cast<std::size_t>(Which)] = tavro::CommandVerdict{};
}

// One scripted key sequence. Keys and Consumed are read with the same index, so they must have
// equal lengths; Calls is the whole log expected after the last key and may be shorter.
struct KeyCase {
    const char* Name;
    FTavroDiplomacyRefresh Values;
    std::vector<Key> Keys;
    std::vector<bool> Consumed;
    std::vector<std::string> Calls;
};

std::vector<KeyCase> KeyCases() {
    std::vector<KeyCase> Cases;
    FTavroDiplomacyRefresh Notice;
    Notice.bRivalDeclaredWar = true;
    Notice.bAtWar = true;
    Notice.bSaltRoadsMastered = true;
    // The notice is in simple mode, where A and N would otherwise go unconsumed, yet here they are
    // swallowed. Q shows that the notice does not take every key.
    Cases.push_back({"the war notice swallows its letters",
                     Notice,
                     {Key::W, Key::T, Key::E, Key::A, Key::N, Key::Q},
                     {true, true, true, true, true, false},
                     {}});
    Cases.push_back({"the war notice closes on Enter", Notice, {Key::Enter}, {true}, {"close"}});
    Cases.push_back({"the war notice closes on Escape", Notice, {Key::Escape}, {true}, {"close"}});
    // The first Escape only drops the prompt. The second returns false and logs no close, so
    // closing on Escape is left to whoever receives the unconsumed key.
    Cases.push_back({"Escape closes the confirmation, then is left to the controller",
                     {},
                     {Key::W, Key::Escape, Key::Escape},
                     {true, true, false},
                     {}});
    Cases.push_back({"Enter closes like the bottom button", {}, {Key::Enter}, {true}, {"close"}});
    Cases.push_back({"W then Enter declares war", {}, {Key::W, Key::Enter}, {true, true}, {"war"}});

    FTavroDiplomacyRefresh Accord;
    Accord.bAccordInForce = true;
    // The "close" is the evidence that no prompt opened: W is consumed without effect, so Enter
    // takes its ordinary meaning. With a prompt open, the log would read "war".
    Cases.push_back(
        {"no confirmation during an accord", Accord, {Key::W, Key::Enter}, {true, true}, {"close"}});

    FTavroDiplomacyRefresh Rejected = ExplainedRefresh();
    Cases.push_back({"no confirmation against a rejected verdict",
                     Rejected,
                     {Key::W, Key::Enter},
                     {true, true},
                     {"close"}});
    FTavroDiplomacyRefresh Allowed = ExplainedRefresh();
    Allow(Allowed, Slot::DeclareWar);
    Cases.push_back({"explained declaration", Allowed, {Key::W, Key::Enter}, {true, true}, {"war"}});

    FTavroDiplomacyRefresh Both = ExplainedRefresh();
    Both.Evidence.assessment.envoyOfferDirection = 1;
    Both.Evidence.assessment.peaceOfferDirection = 1;
    Allow(Both, Slot::AcceptAccord);
    Allow(Both, Slot::AcceptPeace);
    // DeclineAccord is deliberately not allowed, so N has to pass over the pending accord and
    // decline the peace, while A still takes the accord.
    Allow(Both, Slot::DeclinePeace);
    Cases.push_back({"A accepts the accord first",
                     Both,
                     {Key::A, Key::N},
                     {true, true},
                     {"accept accord", "decline peace"}});
    FTavroDiplomacyRefresh PeaceOnly = Both;
    // Only this verdict changes in the copy. The accord offer is still pending, so it is the
    // refusal, not a missing offer, that sends A to the peace.
    PeaceOnly.Evidence.actionVerdicts[static_cast<std::size_t>(Slot::AcceptAccord)].rejected = 1;
    Cases.push_back(
        {"A accepts peace when the accord is rejected", PeaceOnly, {Key::A}, {true}, {"accept peace"}});
    Cases.push_back({"A with nothing to answer is still consumed",
                     ExplainedRefresh(),
                     {Key::A, Key::N},
                     {true, true},
                     {}});
    // Same keys as the case before, but with no explained diplomacy the screen does not consume
    // them at all.
    Cases.push_back({"simple mode leaves A and N", {}, {Key::A, Key::N}, {false, false}, {}});

    FTavroDiplomacyRefresh OwnOffer;
    OwnOffer.bAtWar = true;
    OwnOffer.bPeaceOfferPending = true;
    OwnOffer.bPeaceOfferIsOurs = true;
    // W is still consumed, so it goes no further even though an offer already sent leaves nothing
    // to do.
    Cases.push_back({"the player's own offer: W does nothing", OwnOffer, {Key::W}, {true}, {}});
    FTavroDiplomacyRefresh RivalOffer = OwnOffer;
    RivalOffer.bPeaceOfferIsOurs = false;
    Cases.push_back({"the rival's offer: W accepts", RivalOffer, {Key::W}, {true}, {"accept peace"}});
    FTavroDiplomacyRefresh NoOffer;
    NoOffer.bAtWar = true;
    Cases.push_back({"at war without an offer: W offers", NoOffer, {Key::W}, {true}, {"offer peace"}});

    FTavroDiplomacyRefresh Roads;
    // Each action waits for its own road: T needs the Salt Roads and E the Envoy Roads. The locked
    // case below presses the same keys with neither and expects an empty log.
    Roads.bSaltRoadsMastered = true;
    Roads.bEnvoyRoadsMastered = true;
    Cases.push_back(
        {"trade and envoy with their roads", Roads, {Key::T, Key::E}, {true, true}, {"trade", "envoy"}});
    Cases.push_back({"trade and envoy locked", {}, {Key::T, Key::E}, {true, true}, {}});
    return Cases;
}

TEST(DiplomacyScreen, KeysFollowTheirModeAndPrompts) {
    for (const KeyCase& Each : KeyCases()) {
        // A new screen for each case keeps the prompt, the state and the log of one sequence out
        // of the next.
        Council Screen;
        Screen.Screen->Refresh(Each.Values);
        for (std::size_t Index = 0; Index < Each.Keys.size(); ++Index) {
            EXPECT_EQ(Screen.Press(Each.Keys[Index]), Each.Consumed[Index]) << Each.Name << " key " << Index;
        }
        EXPECT_EQ(Screen.Calls, Each.Calls) << Each.Name;
    }
}

TEST(DiplomacyScreen, RefreshResetsTheRemarkTheConfirmationAndCopiesTheFlags) {
    Council Screen;
    // A prompt has to be open before the refresh, or the later check that it is closed would prove
    // nothing. It also shows that a screen never refreshed accepts W as a declaration.
    ASSERT_TRUE(Screen.Press(Key::W));
    ASSERT_TRUE(Screen.Screen->GetState().bConfirmingWar);
    FTavroDiplomacyRefresh Values;
    Values.bFirstContact = true;
    Values.TreasuryGold = 44;
    Screen.Screen->Refresh(Values);
    const FTavroDiplomacyState& State = Screen.Screen->GetState();
    EXPECT_FALSE(State.bConfirmingWar);
    EXPECT_EQ(State.RemarkIndex, 0);
    EXPECT_TRUE(State.bFirstContact);
    EXPECT_FALSE(State.bRivalDeclaredWar);
    EXPECT_EQ(State.TreasuryGold, 44u);
    // Confirming in simple mode takes the war at once and ends the greeting.
    Screen.Press(Key::W);
    Screen.Press(Key::Enter);
    EXPECT_TRUE(Screen.Screen->GetState().bAtWar);
    EXPECT_FALSE(Screen.Screen->GetState().bFirstContact);
}

// The texts drawn, in order.
std::vector<platform::TextShape> Texts(testing::PaintFixture& Fixture) {
    return testing::shapesOf<platform::TextShape>(Fixture.paint());
}

// Matches a substring and returns the first shape in drawing order, or null. The pointer refers
// into Shapes, so it is valid only until that vector is reassigned or destroyed.
const platform::TextShape* FindText(const std::vector<platform::TextShape>& Shapes, std::string_view Text) {
    for (const platform::TextShape& Shape : Shapes) {
        if (Shape.text.find(Text) != std::string::npos) {
            return &Shape;
        }
    }
    return nullptr;
}

void Click(testing::PaintFixture& Fixture, const platform::TextShape& Shape) {
    // Four units in from the text's origin lands on the caption rather than on its corner. Move,
    // press and release share the point, so that they make one click on one target.
    const auto At = testing::PointerAt(Shape.origin.x + 4, Shape.origin.y + 4, Key::MouseLeft);
    Fixture.host.pointerMoved(At);
    Fixture.host.pointerPressed(At);
    Fixture.host.pointerReleased(At);
}

TEST(DiplomacyScreen, PaintsTheCouncilInBothModes) {
    Council Screen;
    testing::PaintFixture Fixture(Screen.Screen, {1280, 800});
    auto Shapes = Texts(Fixture);
    ASSERT_TRUE(FindText(Shapes, "COUNCIL OF EMISSARIES"));
    EXPECT_TRUE(FindText(Shapes, "DARIUS"));
    EXPECT_TRUE(FindText(Shapes, "KING OF KINGS"));
    EXPECT_TRUE(FindText(Shapes, "SEND ENVOY  [E]"));
    EXPECT_TRUE(FindText(Shapes, "DECLARE WAR  [W]"));
    EXPECT_FALSE(FindText(Shapes, "RECENT DECISIONS"));
    EXPECT_FALSE(FindText(Shapes, "ACCEPT ACCORD"));
    const platform::TextShape* Badge = FindText(Shapes, "AT PEACE");
    // An assertion that stops the test, since the pointer is dereferenced on the next line.
    ASSERT_TRUE(Badge);
    EXPECT_EQ(Badge->colour, TavroUiTheme::Ink);

    // A rival other than the Persian shows the Greek leader.
    FTavroDiplomacyRefresh Greek = ExplainedRefresh();
    // 3 is used as a civilization that is not the Persian one; together with the portrait path
    // below it must give the same leader.
    Greek.RivalCivilization = 3;
    Greek.bAtWar = true;
    Greek.Evidence.assessment.envoyOfferDirection = 1;
    Allow(Greek, Slot::AcceptAccord);
    Screen.Screen->Refresh(Greek);
    Shapes = Texts(Fixture);
    EXPECT_TRUE(FindText(Shapes, "PERICLES"));
    EXPECT_TRUE(FindText(Shapes, "CURRENT ASSESSMENT"));
    EXPECT_TRUE(FindText(Shapes, "No recorded decisions yet."));
    // Decision lines begin with "Turn " and a number, so its absence confirms that an empty
    // history draws its placeholder and no line.
    EXPECT_FALSE(FindText(Shapes, "Turn "));
    EXPECT_TRUE(FindText(Shapes, "ACCEPT ACCORD  [A]"));
    EXPECT_TRUE(FindText(Shapes, "PROPOSE ACCORD  [E]"));
    // Badge is looked up again because reassigning Shapes ended the life of the shape it pointed
    // to.
    Badge = FindText(Shapes, "AT WAR");
    ASSERT_TRUE(Badge);
    EXPECT_EQ(Badge->colour, TavroUiTheme::Blush);
    EXPECT_TRUE(Screen.Screen->HasPortrait());
    EXPECT_EQ(Screen.Screen->GetPortraitSize(), (platform::UiVec2{1086, 1448}));
    EXPECT_EQ(STavroDiplomacyScreen::LeaderPortraitPath(3),
              "/Game/TavroSaga/Textures/T_TavroLeaderPericles.T_TavroLeaderPericles");
}

TEST(DiplomacyScreen, ClicksRunTheirDelegatesOnlyWhenAvailable) {
    Council Screen;
    FTavroDiplomacyRefresh Values;
    Values.bSaltRoadsMastered = true;
    Values.bAccordInForce = true;
    Screen.Screen->Refresh(Values);
    testing::PaintFixture Fixture(Screen.Screen, {1280, 800});
    auto Shapes = Texts(Fixture);
    Click(Fixture, *FindText(Shapes, "TRADE  [T]"));
    // Searching without the key hint finds the button whether or not its caption names a key at
    // the moment.
    Click(Fixture, *FindText(Shapes, "DECLARE WAR"));   // an accord binds: disabled
    Click(Fixture, *FindText(Shapes, "SUE FOR PEACE")); // at peace: disabled
    EXPECT_EQ(Screen.Calls, std::vector<std::string>{"trade"});
    EXPECT_FALSE(Screen.Screen->GetState().bConfirmingWar);

    // Without the accord the declaration opens the prompt, which the confirm button sends.
    Values.bAccordInForce = false;
    Screen.Screen->Refresh(Values);
    // The temporary vector lives until the end of this statement, so the shape stays valid while
    // Click uses it.
    Click(Fixture, *FindText(Texts(Fixture), "DECLARE WAR"));
    ASSERT_TRUE(Screen.Screen->GetState().bConfirmingWar);
    Shapes = Texts(Fixture);
    // The prompt takes the place of the closing button, which is back once the war has been
    // confirmed.
    EXPECT_FALSE(FindText(Shapes, "RETURN TO MAP"));
    ASSERT_TRUE(FindText(Shapes, "CONFIRM WAR"));
    Click(Fixture, *FindText(Shapes, "CONFIRM WAR"));
    EXPECT_EQ(Screen.Calls, (std::vector<std::string>{"trade", "war"}));
    Click(Fixture, *FindText(Texts(Fixture), "RETURN TO MAP"));
    EXPECT_EQ(Screen.Calls.back(), "close");
}

} // namespace
} // namespace tavro::saga

namespace tavro::saga {
namespace {

// W has one meaning at a time: the one caption that names it is the button it presses then.
TEST(DiplomacyScreen, OnlyTheButtonWPressesNamesW) {
    struct Case {
        const char* Name;
        FTavroDiplomacyRefresh Values;
        const char* Named;
    };
    std::vector<Case> Cases;
    Cases.push_back({"at peace", {}, "DECLARE WAR  [W]"});
    FTavroDiplomacyRefresh StaleOffer;
    // Peace with an offer flag still set: the caption must follow bAtWar first, or the peace
    // button would claim W while the key declares war.
    StaleOffer.bPeaceOfferPending = true;
    Cases.push_back({"at peace with an offer still recorded", StaleOffer, "DECLARE WAR  [W]"});
    // Cases holds copies, so changing StaleOffer here leaves the row already added as it was. War
    // and Explained are reused in the same way.
    StaleOffer.bPeaceOfferIsOurs = true;
    Cases.push_back({"at peace with our offer still recorded", StaleOffer, "DECLARE WAR  [W]"});
    FTavroDiplomacyRefresh War;
    War.bAtWar = true;
    Cases.push_back({"at war", War, "SUE FOR PEACE  [W]"});
    War.bPeaceOfferPending = true;
    Cases.push_back({"at war with the rival's offer", War, "ACCEPT PEACE  [W]"});
    FTavroDiplomacyRefresh Explained = ExplainedRefresh();
    Allow(Explained, Slot::DeclareWar);
    Cases.push_back({"explained at peace", Explained, "DECLARE WAR  [W]"});
    Explained.bAtWar = true;
    // At war the two verdicts swap: the declaration is refused and the peace offer allowed, so the
    // hint has to move to the other button.
    Explained.Evidence.actionVerdicts[static_cast<std::size_t>(Slot::DeclareWar)].rejected = 1;
    Allow(Explained, Slot::OfferPeace);
    Cases.push_back({"explained at war", Explained, "SUE FOR PEACE  [W]"});
    for (const Case& Each : Cases) {
        Council Screen;
        Screen.Screen->Refresh(Each.Values);
        testing::PaintFixture Fixture(Screen.Screen, {1280, 800});
        std::vector<std::string> Naming;
        for (const platform::TextShape& Shape : Texts(Fixture)) {
            if (Shape.text.find("[W]") != std::string::npos) {
                Naming.push_back(Shape.text);
            }
        }
        // Comparing the whole list fails both when no caption names W and when two of them do.
        EXPECT_EQ(Naming, std::vector<std::string>{Each.Named}) << Each.Name;
    }
}

// Every caption of the council that names a key takes it from the council's rows.
TEST(DiplomacyScreen, PromptAndCloseCaptionsNameTheCouncilKeys) {
    Council Screen;
    testing::PaintFixture Fixture(Screen.Screen, {1280, 800});
    // The expected captions are built from the key table, so they follow a changed binding; the
    // literal checks at the end are what pin the wording itself.
    const std::string Enter(KeyHintFor(ETavroKeyScope::Diplomacy, ETavroKeyAction::CouncilConfirm));
    const std::string Escape(KeyHintFor(ETavroKeyScope::Diplomacy, ETavroKeyAction::CouncilCancel));
    auto Shapes = Texts(Fixture);
    EXPECT_TRUE(FindText(Shapes, Escape + " returns to the map"));
    EXPECT_TRUE(FindText(Shapes, "RETURN TO MAP  \u00b7  " + Enter));
    ASSERT_TRUE(Screen.Press(Key::W));
    Shapes = Texts(Fixture);
    EXPECT_TRUE(FindText(Shapes, "CONFIRM WAR  \u00b7  " + Enter));
    EXPECT_TRUE(FindText(Shapes, "KEEP THE PEACE  \u00b7  " + Escape));
    FTavroDiplomacyRefresh Notice;
    Notice.bRivalDeclaredWar = true;
    Notice.bAtWar = true;
    Screen.Screen->Refresh(Notice);
    EXPECT_TRUE(FindText(Texts(Fixture), "ACKNOWLEDGE WAR  \u00b7  " + Enter));
    // The texts as the council has always read them.
    EXPECT_EQ(Enter, "Enter");
    EXPECT_EQ(Escape, "Esc");
}

} // namespace
} // namespace tavro::saga
