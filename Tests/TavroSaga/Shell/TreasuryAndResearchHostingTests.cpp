// The screens the shell hosts over its owner's holder and Atlas: the treasury ledger and the tech tree's
// historical context.
#include "Atlas/EvidenceRecords.h"
#include "Support/InterfaceTestSupport.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Realm/TavroTreasuryLedgerScreen.h"
#include "TavroSaga/Research/TavroTechTreeScreen.h"
#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroLedgerGenerationWatch.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

using platform::Visibility;

// Hosts a shell with its menu hidden over a default campaign. Tests change the campaign through
// the controller's session and then read what the hosted screens show.
class ShellHostingTest : public ::testing::Test {
protected:
    // The campaign is made before the shell is hosted over it. Fatal assertions cannot be used in
    // a constructor, so a failure here is reported and the test still goes on.
    ShellHostingTest() {
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
        EXPECT_TRUE(testing::CreateDefaultCampaign(Holder()));
        Shell = testing::MakeHostedShell(Controller, false);
    }
    ~ShellHostingTest() override { SetInterfaceTextureLoader({}); }

    // The session belongs to the controller, and the pointer is followed without a check, so the
    // controller must have one.
    FTavroCampaignSession& Holder() { return *Controller.GetCampaignSession(); }

    testing::UserFolderFixture Folders;
    ATavroPlayerController Controller;
    std::shared_ptr<STavroGameShell> Shell;
};

TEST_F(ShellHostingTest, TheTreasuryBoxShowsTheHoldersLedgerWhileTheTreasuryIsOpen) {
    // A ledger needs a city with some turns behind it: the first settlers found one where they
    // stand, and three ended turns book its commerce.
    ASSERT_TRUE(Holder().Submit(tavro::FoundSettlementPayload{Holder().GetFirstSettlerPartyHex()}));
    for (int Turn = 0; Turn < 3; ++Turn) {
        Holder().Submit(tavro::EndTurnPayload{});
    }
    const std::size_t Lines = Holder().GetLedgerLines().size();
    ASSERT_GT(Lines, 0u) << "the city's commerce is booked";

    const auto& Slots = Shell->GetRootOverlay()->slots();
    // The treasury box is looked up by its place in the root overlay, so a layer added or moved
    // ahead of it shifts the index. The size check keeps the lookup in range.
    ASSERT_GT(Slots.size(), 21u);
    const auto* Box = dynamic_cast<const platform::Box*>(Slots[21].content_.get());
    ASSERT_NE(Box, nullptr);
    ASSERT_NE(Shell->GetTreasuryLedger(), nullptr);
    EXPECT_EQ(Box->content(), Shell->GetTreasuryLedger());
    EXPECT_EQ(Shell->GetTreasuryScreenVisibility(), Visibility::Collapsed);

    // The toggle is seen on both sides: the controller records the treasury as open and the shell
    // shows the screen.
    Shell->ToggleTreasury();
    ASSERT_TRUE(Controller.IsTreasuryOpen());
    EXPECT_EQ(Shell->GetTreasuryScreenVisibility(), Visibility::Visible);
    testing::PaintFixture Fixture(Shell, {1280, 720});
    Fixture.host.tick(0.016f);
    EXPECT_EQ(Shell->GetTreasuryLedger()->GetRowCount(), static_cast<std::int32_t>(Lines));

    Holder().Submit(tavro::EndTurnPayload{});
    // The ledger must really have grown, or the row check after the tick would also pass with
    // stale rows.
    ASSERT_GT(Holder().GetLedgerLines().size(), Lines);
    Fixture.host.tick(0.016f);
    EXPECT_EQ(Shell->GetTreasuryLedger()->GetRowCount(),
              static_cast<std::int32_t>(Holder().GetLedgerLines().size()))
        << "a new turn's lines show at once";

    Shell->OnCloseButtonClicked();
    EXPECT_FALSE(Controller.IsTreasuryOpen());
    EXPECT_EQ(Shell->GetTreasuryScreenVisibility(), Visibility::Collapsed);
}

TEST(LedgerGenerationWatch, ItMovesWhenTheHolderOrItsGenerationDoes) {
    // Both hold 0 on purpose: only their addresses are used, so equal contents must not make two
    // holders look the same.
    const int First = 0;
    const int Second = 0;
    FTavroLedgerGenerationWatch Watch;
    const struct {
        const void* Holder;
        std::uint64_t Generation;
        bool bMoves;
    } Steps[] = {
        {&First, 1, true}, {&First, 1, false}, {&First, 2, true},   {&Second, 2, true},
        {&First, 2, true}, {nullptr, 0, true}, {nullptr, 0, false},
    };
    // Gives the loop a starting value to compare with, from a pair that differs from the first
    // step in holder and generation.
    std::uint64_t Last = Watch.Observe(nullptr, 7);
    for (const auto& Step : Steps) {
        const std::uint64_t Now = Watch.Observe(Step.Holder, Step.Generation);
        EXPECT_EQ(Now != Last, Step.bMoves) << Step.Holder << " " << Step.Generation;
        Last = Now;
    }
}

TEST_F(ShellHostingTest, ANodesContextShowsTheAtlasEntrysSummary) {
    FTavroAtlasEntry Bows = test::EvidenceEntry("research.bowyery", "Bowyery");
    Bows.Summary = "Bows are older than farming.";
    FTavroAtlasEntry Loom = test::EvidenceEntry("research.weaving", "Weaving");
    Loom.Summary = "Loom weights survive.";
    // The draft state is what puts UNAPPROVED in this entry's heading below; the summary is shown
    // all the same.
    Loom.Review.State = "draft";
    // Loaded after the screen was built: the lookup reads the index of the moment.
    *Controller.GetAtlas() = test::EvidenceIndex({Bows, Loom});

    const std::shared_ptr<STavroTechTreeScreen>& Screen = Shell->GetTechTreeScreen();
    ASSERT_NE(Screen, nullptr);
    // Arts are picked by short name while the entries carry a prefix, so bowyery finds
    // research.bowyery. No entry is loaded for irrigation, which brings up the unavailable text.
    const struct {
        const char* Art;
        std::string Context;
    } Cases[] = {
        {"bowyery", "HISTORICAL CONTEXT\n\nBows are older than farming."},
        {"weaving", "HISTORICAL CONTEXT · UNAPPROVED\n\nLoom weights survive."},
        {"irrigation",
         "HISTORICAL CONTEXT UNAVAILABLE\n\nNo sourced historical record is loaded for this "
         "discovery. Its current effects and planned applications remain separate from history."},
    };
    for (const auto& Case : Cases) {
        Screen->SelectArt(Case.Art);
        EXPECT_EQ(Screen->GetContextText(), Case.Context) << Case.Art;
    }
}

} // namespace
} // namespace tavro::saga
