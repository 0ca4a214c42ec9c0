#include "TavroSaga/Menus/TavroPendingCampaignAction.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

// Writes down every call, in order.
class FRecordingHost : public ITavroCampaignActionHost {
public:
    bool bOwner = true;
    bool bCampaignStarts = true;
    std::vector<std::string> Calls;

    bool HasOwnerController() const override { return bOwner; }
    std::uint8_t GetBackPage() const override { return 9; }
    void SetPage(std::uint8_t Page) override { Calls.push_back("page " + std::to_string(Page)); }
    void CloseMenuForCampaign() override { Calls.push_back("close menu"); }
    void QuitGame(bool bUnattended) override { Calls.push_back(bUnattended ? "quit unattended" : "quit"); }
    void StartReplayVerification(const std::string& SaveId) override { Calls.push_back("load " + SaveId); }
    bool StartDefaultCampaign(std::uint8_t Civilization, std::uint8_t Difficulty, std::uint8_t WorldKind,
                              const tavro::MatchRules&) override {
        Calls.push_back("start " + std::to_string(Civilization) + " " + std::to_string(Difficulty) + " " +
                        std::to_string(WorldKind));
        return bCampaignStarts;
    }
    void LeaveWithoutSaving() override { Calls.push_back("leave without saving"); }
    bool SaveToSlot(const std::string& Name, const std::string& SaveId, bool bOverwrite) override {
        Calls.push_back("save " + Name + " into " + SaveId + (bOverwrite ? " over" : ""));
        return false;
    }
};

FTavroCampaignSetup ReadySetup(ETavroPendingCampaignAction Action) {
    FTavroCampaignSetup Setup;
    Setup.PendingAction = Action;
    Setup.Civilization = 2;
    Setup.Difficulty = 3;
    Setup.WorldKind = 2;
    Setup.Rules = kDefaultCampaignRules;
    Setup.bCivilizationChosen = 1;
    Setup.bWorldValid = 1;
    return Setup;
}

struct FCase {
    const char* Name;
    ETavroPendingCampaignAction Action;
    void (*Change)(FTavroCampaignSetup&, FRecordingHost&);
    std::vector<std::string> Calls;
    std::uint8_t bConfirmedAfter;
};

void NoChange(FTavroCampaignSetup&, FRecordingHost&) {}

TEST(PendingCampaignAction, EachActionDoesItsOwnWork) {
    using A = ETavroPendingCampaignAction;
    const std::vector<FCase> Cases{
        {"load", A::LoadSavedGame, NoChange, {"load autosave", "page 8"}, 0},
        {"begin", A::BeginCampaign, NoChange, {"start 2 3 2", "close menu"}, 0},
        {"begin fails",
         A::BeginCampaign,
         [](FTavroCampaignSetup&, FRecordingHost& H) { H.bCampaignStarts = false; },
         {"start 2 3 2"},
         0},
        {"begin unchosen",
         A::BeginCampaign,
         [](FTavroCampaignSetup& S, FRecordingHost&) { S.bCivilizationChosen = 0; },
         {},
         1},
        {"begin bad world",
         A::BeginCampaign,
         [](FTavroCampaignSetup& S, FRecordingHost&) { S.WorldKind = 3; },
         {},
         1},
        {"begin invalid world",
         A::BeginCampaign,
         [](FTavroCampaignSetup& S, FRecordingHost&) { S.bWorldValid = 0; },
         {},
         1},
        {"begin bad rules",
         A::BeginCampaign,
         [](FTavroCampaignSetup& S, FRecordingHost&) { S.Rules.turnLimit = 0; },
         {},
         1},
        {"quit", A::Quit, NoChange, {"leave without saving", "quit"}, 0},
        {"overwrite", A::OverwriteSave, NoChange, {"save My campaign into autosave over", "page 5"}, 0},
        {"none", A::None, NoChange, {"page 5"}, 0},
        {"no controller",
         A::Quit,
         [](FTavroCampaignSetup&, FRecordingHost& H) { H.bOwner = false; },
         {"page 9"},
         0},
    };
    for (const FCase& Case : Cases) {
        FTavroCampaignSetup Setup = ReadySetup(Case.Action);
        FRecordingHost Host;
        Case.Change(Setup, Host);
        EXPECT_TRUE(ResolvePendingCampaignAction(Setup, "autosave", "My campaign", Host, false)) << Case.Name;
        EXPECT_EQ(Host.Calls, Case.Calls) << Case.Name;
        EXPECT_EQ(Setup.PendingAction, A::None) << Case.Name;
        EXPECT_EQ(Setup.bConfirmed, Case.bConfirmedAfter) << Case.Name;
    }
}

TEST(PendingCampaignAction, QuittingPassesOnAnUnattendedRun) {
    FTavroCampaignSetup Setup = ReadySetup(ETavroPendingCampaignAction::Quit);
    FRecordingHost Host;
    ResolvePendingCampaignAction(Setup, "", "", Host, true);
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"leave without saving", "quit unattended"}));
}

} // namespace
} // namespace tavro::saga::test
