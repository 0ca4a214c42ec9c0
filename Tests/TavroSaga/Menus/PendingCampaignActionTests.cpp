/*
 * Checks how a campaign action that waits for the player's confirmation is carried out, and how
 * beginning a campaign raises that prompt. Both functions work on a pending action, a setup and a
 * host interface; here the host writes its calls into one list, so the order of side effects is
 * tested along with their presence. Beginning over unsaved progress stores the action and opens
 * the prompt page, and resolving it later does the work and clears the action. The setup carries a
 * confirmation flag between the two steps.
 */
#include "TavroSaga/Menus/TavroPendingCampaignAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

// Writes down every call, in order.
class FRecordingHost : public ITavroCampaignActionHost {
public:
    // Knobs that a test turns before the call; the host never changes them itself.
    bool bOwner = true;
    bool bCampaignStarts = true;
    bool bUnsavedProgress = false;
    std::vector<std::string> Calls;

    bool HasOwnerController() const override { return bOwner; }
    // A page number that none of the other paths uses, so "page 9" in the list can only come from
    // going back.
    std::uint8_t GetBackPage() const override { return 9; }
    void SetPage(std::uint8_t Page) override { Calls.push_back("page " + std::to_string(Page)); }
    void CloseMenuForCampaign() override { Calls.push_back("close menu"); }
    void QuitGame(bool bUnattended) override { Calls.push_back(bUnattended ? "quit unattended" : "quit"); }
    bool HasUnsavedProgress() const override { return bUnsavedProgress; }
    void StartReplayVerification(const std::string& SaveId) override { Calls.push_back("load " + SaveId); }
    // The rules are not written down, so the cases say nothing about which rules reach the start
    // call. The result comes from bCampaignStarts.
    bool StartDefaultCampaign(std::uint8_t Civilization, std::uint8_t Difficulty, std::uint8_t WorldKind,
                              const tavro::MatchRules&) override {
        Calls.push_back("start " + std::to_string(Civilization) + " " + std::to_string(Difficulty) + " " +
                        std::to_string(WorldKind));
        return bCampaignStarts;
    }
    void LeaveWithoutSaving() override { Calls.push_back("leave without saving"); }
    // Reports failure every time. The overwrite case still ends on page 5, which shows that the
    // return to that page does not depend on the save succeeding.
    bool SaveToSlot(const std::string& Name, const std::string& SaveId, bool bOverwrite) override {
        Calls.push_back("save " + Name + " into " + SaveId + (bOverwrite ? " over" : ""));
        return false;
    }
};

// A complete, valid setup. The three values differ from an unchosen setup and turn up again as
// "start 2 3 2".
FTavroCampaignSetup ReadySetup() {
    FTavroCampaignSetup Setup;
    Setup.Civilization = 2;
    Setup.Difficulty = 3;
    Setup.World = 2;
    return Setup;
}

using A = ETavroPendingCampaignAction;

// Change is a plain function pointer, so the lambdas in the table must capture nothing. It runs
// after setup and host are created and before the action is resolved.
struct FCase {
    const char* Name;
    A Action;
    void (*Change)(FTavroCampaignSetup&, FRecordingHost&);
    std::vector<std::string> Calls;
    bool bConfirmedAfter;
};

void NoChange(FTavroCampaignSetup&, FRecordingHost&) {}

TEST(PendingCampaignAction, EachActionDoesItsOwnWork) {
    // The begin cases fall in two groups. An incomplete or invalid setup makes no host call and
    // leaves the confirmation flag set. A valid one reaches the start call and ends with the flag
    // cleared, even when the start fails; only then is the menu left open. Without a controller,
    // no action is carried out and the host is just sent to its back page.
    const std::vector<FCase> Cases{
        {"load", A::LoadSavedGame, NoChange, {"load autosave", "page 8"}, false},
        {"begin", A::BeginCampaign, NoChange, {"start 2 3 2", "close menu"}, false},
        // The prompt was the answer: unsaved progress does not ask again.
        {"begin over unsaved progress",
         A::BeginCampaign,
         [](FTavroCampaignSetup&, FRecordingHost& H) { H.bUnsavedProgress = true; },
         {"start 2 3 2", "close menu"},
         false},
        {"begin fails",
         A::BeginCampaign,
         [](FTavroCampaignSetup&, FRecordingHost& H) { H.bCampaignStarts = false; },
         {"start 2 3 2"},
         false},
        {"begin unchosen",
         A::BeginCampaign,
         [](FTavroCampaignSetup& S, FRecordingHost&) { S.Civilization = 0; },
         {},
         true},
        {"begin bad world",
         A::BeginCampaign,
         [](FTavroCampaignSetup& S, FRecordingHost&) { S.World = 3; },
         {},
         true},
        {"begin bad rules",
         A::BeginCampaign,
         [](FTavroCampaignSetup& S, FRecordingHost&) { S.Rules.turnLimit = 0; },
         {},
         true},
        {"quit", A::Quit, NoChange, {"leave without saving", "quit"}, false},
        {"overwrite", A::OverwriteSave, NoChange, {"save My campaign into autosave over", "page 5"}, false},
        {"none", A::None, NoChange, {"page 5"}, false},
        {"no controller",
         A::Quit,
         [](FTavroCampaignSetup&, FRecordingHost& H) { H.bOwner = false; },
         {"page 9"},
         false},
    };
    for (const FCase& Case : Cases) {
        FTavroCampaignSetup Setup = ReadySetup();
        // A fresh copy, because resolving writes None back into it by reference.
        A Pending = Case.Action;
        FRecordingHost Host;
        Case.Change(Setup, Host);
        // True comes back in every case, including those where nothing was started, so the result
        // does not tell whether the action succeeded.
        EXPECT_TRUE(ResolvePendingCampaignAction(Pending, Setup, "autosave", "My campaign", Host, false))
            << Case.Name;
        EXPECT_EQ(Host.Calls, Case.Calls) << Case.Name;
        EXPECT_EQ(Pending, A::None) << Case.Name;
        EXPECT_EQ(Setup.bUnsavedChangesConfirmed, Case.bConfirmedAfter) << Case.Name;
    }
}

TEST(PendingCampaignAction, QuittingPassesOnAnUnattendedRun) {
    // The save name and identifier may be empty here, as quitting does not pass them to the host.
    FTavroCampaignSetup Setup = ReadySetup();
    A Pending = A::Quit;
    FRecordingHost Host;
    ResolvePendingCampaignAction(Pending, Setup, "", "", Host, true);
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"leave without saving", "quit unattended"}));
}

TEST(BeginCampaign, AsksOverUnsavedProgressAndTheAnswerBeginsWithoutAskingAgain) {
    FTavroCampaignSetup Setup = ReadySetup();
    A Pending = A::None;
    FRecordingHost Host;
    Host.bUnsavedProgress = true;
    // Nothing is started yet: the action is stored and only the prompt, page 7, is opened.
    BeginCampaignFromSetup(Pending, Setup, Host);
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"page 7"}));
    EXPECT_EQ(Pending, A::BeginCampaign);

    // Dropped so that the next comparison sees only what the answer caused. The host still reports
    // unsaved progress, so a second "page 7" would show up here.
    Host.Calls.clear();
    ResolvePendingCampaignAction(Pending, Setup, "", "", Host, false);
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"start 2 3 2", "close menu"}));
    EXPECT_EQ(Pending, A::None);
    EXPECT_FALSE(Setup.bUnsavedChangesConfirmed);
}

TEST(BeginCampaign, DoesNothingIncompleteOrWithoutAController) {
    FTavroCampaignSetup Fresh;
    A Pending = A::None;
    FRecordingHost Host;
    // Both refusals share one host: the first setup is incomplete, and the second is complete but
    // has no controller. Neither may leave a pending action behind.
    BeginCampaignFromSetup(Pending, Fresh, Host);
    FTavroCampaignSetup Ready = ReadySetup();
    Host.bOwner = false;
    BeginCampaignFromSetup(Pending, Ready, Host);
    EXPECT_TRUE(Host.Calls.empty());
    EXPECT_EQ(Pending, A::None);
}

TEST(BeginCampaign, AFailedStartKeepsEveryChoice) {
    FTavroCampaignSetup Setup = ReadySetup();
    // Moved off its default so that a failed start that reset the setup would be caught by the
    // comparison below.
    Setup.Rules.eraPacing = 4;
    const FTavroCampaignSetup Before = Setup;
    A Pending = A::None;
    FRecordingHost Host;
    Host.bCampaignStarts = false;
    BeginCampaignFromSetup(Pending, Setup, Host);
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"start 2 3 2"}));
    EXPECT_EQ(Setup, Before);
}

} // namespace
} // namespace tavro::saga::test
