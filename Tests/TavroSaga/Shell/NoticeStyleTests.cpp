/*
 * Pins down how a notice's words choose its icon and whether its colour is fixed, first on plain
 * strings and then on notices stored in a campaign. The table test calls the two text functions
 * directly, with title and body joined by a newline. The strip test installs three notices in a
 * campaign session and reads them back by row index, where the colour also depends on the
 * civilization the notice concerns.
 */
#include "Support/ShellCampaignFixture.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroNoticeStyle.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

using Kind = ETavroInterfaceIconKind;

TEST(NoticeStyle, TheFirstMatchingWordsChooseTheIconAndOnlyFixedOpeningsKeepCream) {
    struct Case {
        const char* Text;
        Kind Icon;
        // True where the opening fixes the colour; icon and colour are separate answers, as "City
        // integrated" and "A new city rises" share an icon but only the first is fixed.
        bool bFixedColour;
    };
    const Case Cases[] = {
        {"SUPPLY LOSSES\nTwo units starve.", Kind::WarningTriangle, true},
        {"supply losses\nTwo units starve.", Kind::WarningTriangle, true},
        {"Supply Losses at war\nBody.", Kind::WarningTriangle, true},
        {"UNDER OCCUPATION\nA city is held.", Kind::BattlementedTower, true},
        {"City integrated\nPella joins the realm.", Kind::CitySkyline, true},
        {"CITIES INTEGRATED\nTwo cities join.", Kind::CitySkyline, true},
        {"A new city rises\nBody.", Kind::CitySkyline, false},
        {"Marching toward the coast\nBody.", Kind::WrittenPage, false},
        {"Peace offered\nThey will attack otherwise.", Kind::WrittenPage, false},
        {"Envoy arrived\nBody.", Kind::WrittenPage, false},
        {"Units moved\nBody.", Kind::ArrowRight, false},
        {"Settlement founded\nBody.", Kind::CitySkyline, false},
        {"Unit destroyed\nBody.", Kind::AttackArrow, false},
        {"Bronze mastered\nBody.", Kind::Anvil, false},
        {"Nothing more\nQuiet days.", Kind::DoubleChevronRight, false},
        {"", Kind::DoubleChevronRight, false},
        // A fixed opening counts only at the start of the title.
        {"Report\nsupply losses", Kind::DoubleChevronRight, false},
        // Only ASCII letters fold: an accented capital is not its small letter.
        {"ÉNVOY\nbody", Kind::DoubleChevronRight, false},
    };
    for (const Case& C : Cases) {
        // All cases share these two checks, so the text is printed to tell which one failed.
        EXPECT_EQ(NoticeIconKind(C.Text), C.Icon) << C.Text;
        EXPECT_EQ(HasFixedNoticeColour(C.Text), C.bFixedColour) << C.Text;
    }
}

// The strip's rows read the notices of the holder: their text, icon and colour.
TEST(NoticeStyle, TheStripColoursANoticeByItsOpeningOrByTheCivilizationItConcerns) {
    SetInterfaceTextureLoader([](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
    ATavroPlayerController Controller;
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    ASSERT_TRUE(testing::CreateDefaultCampaign(Holder));
    const tavro::EntityId Rival = Holder.GetRivalCivilization().Polity;
    // The rival's id is read before the state is taken out, and the rows are read only after it is
    // put back.
    auto State = Holder.TakeCampaignState();
    // The first two notices both concern the rival, so only the opening can make their colours
    // differ; the third carries 0 and is expected in the player's colour.
    State->Notices = {{1, "SUPPLY LOSSES", "Rations ran out.", Rival},
                      {2, "Envoy arrived", "From the rival.", Rival},
                      {3, "City founded", "Ours.", 0}};
    Holder.InstallCampaignState(std::move(State));

    EXPECT_EQ(NoticeRowText(&Holder, 0), "SUPPLY LOSSES\nRations ran out.");
    EXPECT_EQ(NoticeRowIconKind(&Holder, 0), static_cast<std::uint8_t>(Kind::WarningTriangle));
    EXPECT_EQ(NoticeRowColour(&Holder, 0), TavroUiTheme::Cream);
    EXPECT_EQ(NoticeRowIconKind(&Holder, 1), static_cast<std::uint8_t>(Kind::WrittenPage));
    EXPECT_EQ(NoticeRowColour(&Holder, 1), CivilizationColor(Holder.GetRivalCivilization().Civilization));
    EXPECT_EQ(NoticeRowColour(&Holder, 2), CivilizationColor(Holder.GetPlayerCivilization().Civilization));
    // Without this, the two colour checks above could pass even if both civilizations shared one
    // colour.
    EXPECT_NE(NoticeRowColour(&Holder, 1), NoticeRowColour(&Holder, 2));
    // Three notices fill rows 0 to 2, so row 3 is one past the end and gives empty text.
    EXPECT_EQ(NoticeRowText(&Holder, 3), "");
    SetInterfaceTextureLoader({});
}

} // namespace
} // namespace tavro::saga
