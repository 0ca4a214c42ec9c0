/*
 * Checks which colour a notice gets from the polity stored in it: the rival's colour if that
 * polity is the rival, otherwise the player's. An index without a notice gives a neutral colour.
 */
#include "HolderFixture.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

using platform::UiColour;

TEST(NoticeColors, ANoticeTakesTheColourOfThePeopleItConcerns) {
    const UiColour NoNotice{0.16f, 0.1f, 0.055f, 1};
    const UiColour Greece{0.08f, 0.42f, 0.82f, 1};
    const UiColour Persia{0.72f, 0.07f, 0.08f, 1};

    FTavroCampaignSession Holder;
    EXPECT_EQ(Holder.GetNoticeCivilizationColor(0), NoNotice) << "no campaign";
    ASSERT_TRUE(test::CreateStartupCampaign(Holder));
    const tavro::EntityId Player = Holder.GetPlayerCivilization().Polity;
    const tavro::EntityId Rival = Holder.GetRivalCivilization().Polity;
    // The expected Persian colour depends on the rival being civilization 2, so this is settled
    // before the colours are compared.
    ASSERT_EQ(Holder.GetRivalCivilization().Civilization, 2);
    test::EditRecord(Holder, [&](FTavroCampaignState& Record) {
        Record.Notices = {{-1, "A", "", Rival}, {-2, "B", "", 0}, {-3, "C", "", Player}, {-4, "D", "", 99}};
    });
    // Polities 0 and 99 belong to neither side and fall to the player's colour; -1 and 4 lie just
    // outside the four notices.
    const std::pair<std::int32_t, UiColour> Cases[] = {
        {0, Persia}, {1, Greece}, {2, Greece}, {3, Greece}, {-1, NoNotice}, {4, NoNotice},
    };
    for (const auto& [Index, Colour] : Cases) {
        EXPECT_EQ(Holder.GetNoticeCivilizationColor(Index), Colour) << Index;
    }

    // With no rival, a notice about polity 0 is still the player's, never a rival of id 0's.
    test::EditRecord(Holder, [](FTavroCampaignState& Record) {
        Record.Rival = {};
        Record.Notices = {{-1, "A", "", 0}};
    });
    EXPECT_EQ(Holder.GetNoticeCivilizationColor(0), Greece);
}

} // namespace
} // namespace tavro::saga
