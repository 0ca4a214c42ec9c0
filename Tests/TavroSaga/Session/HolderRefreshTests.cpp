/*
 * Drives a campaign session with real commands and checks what it keeps afterwards: pending
 * presentation events, the event feed, notices, city histories and the treasury ledger. Many tests
 * create the startup campaign, submit orders and read the record back; where a list must be full
 * first, EditRecord fills it directly and one more command tips it over. Taking the pending events
 * or the map reset request also clears it, so the order of those calls matters. Other tests give
 * hand-built events, ledger entries or ordinals to the functions that turn them into display text.
 */
#include "HolderFixture.h"

#include "TavroSaga/Session/TavroCityNames.h"
#include "TavroSaga/Session/TavroEventPages.h"
#include "TavroSaga/Session/TavroLedgerLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

namespace v9 = tavro::presentation_v9;

std::vector<std::string> Numbered(const char* Prefix, int Count) {
    std::vector<std::string> Lines;
    for (int I = 1; I <= Count; ++I) {
        Lines.push_back(Prefix + std::to_string(I));
    }
    return Lines;
}

// A page holds up to 64 events, so 200 events take 64 + 64 + 64 + 8, four reads. The second call
// starts at the end: it still costs one read, visits nothing, and reports 1 read rather than 5,
// because the count in Pages starts afresh with the call.
TEST(HolderRefresh, TwoHundredEventsTakeFourReads) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    FoundCapitalAndTrainWarbands(Holder);
    // One turn can add several events, so the total may pass 200. The turn bound ends the loop if
    // events come too slowly, and the assertion after it then fails.
    while (RecordOf(Holder).NextEventSequence < 200 && Holder.GetPresentation().turn < 150) {
        Holder.Submit(tavro::EndTurnPayload{});
    }
    const std::uint64_t End = RecordOf(Holder).NextEventSequence;
    ASSERT_GE(End, 200u);

    int Visited = 0;
    FTavroEventPages Pages;
    // Starting at End - 200 instead of 0 makes the number of visited events exactly 200, however
    // far the loop overshot.
    EXPECT_EQ(ReadEventPages(
                  RecordOf(Holder).Session, End - 200, [&](const auto&, bool) { ++Visited; }, Pages),
              tavro::kSessionDone);
    EXPECT_EQ(Pages.Reads, 4u) << "64, 64, 64 and 8";
    EXPECT_EQ(Visited, 200);
    EXPECT_EQ(Pages.NextStart, End);
    EXPECT_FALSE(Pages.bGap);

    EXPECT_EQ(ReadEventPages(
                  RecordOf(Holder).Session, End, [&](const auto&, bool) { ++Visited; }, Pages),
              tavro::kSessionDone);
    EXPECT_EQ(Pages.Reads, 1u);
    EXPECT_EQ(Visited, 200);
}

// Creating a campaign leaves two events waiting, the generated world first, and asks for no map
// reset. Taking the events hands them over once; a second take straight after finds nothing.
TEST(HolderRefresh, TheFirstRefreshTakesTheWorldAndSeedingEvents) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    EXPECT_EQ(Holder.ConsumeMapResetRequest(), 0);
    // This take also clears the queue for the founding below. Without it the creation events would
    // still be in front, and Founding.front() would be the world event.
    const std::vector<v9::PresentationEvent> Events = Holder.TakePendingPresentationEvents();
    ASSERT_EQ(Events.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<v9::PresentationWorldGenerated>(Events[0]));
    EXPECT_TRUE(Holder.TakePendingPresentationEvents().empty());
    ASSERT_TRUE(
        Holder.Submit(tavro::FoundSettlementPayload{Holder.GetPresentation().explorers.front().location}));
    const std::vector<v9::PresentationEvent> Founding = Holder.TakePendingPresentationEvents();
    ASSERT_FALSE(Founding.empty());
    EXPECT_TRUE(std::holds_alternative<v9::PresentationSettlementFounded>(Founding.front()));
}

// Creation raises two events, as the test above shows, so a window of one has already dropped the
// first by the time the session reads. The session then tells the player in the feed, leaves no
// partial set of events pending, and asks for one full map reset.
TEST(HolderRefresh, EventsLostFromASmallWindowAskForAMapReset) {
    FTavroCampaignSession Holder;
    // The window has to be narrowed before the campaign exists, since the events to be lost are
    // the ones creation raises.
    EditRecord(Holder, [](FTavroCampaignState& Record) { Record.EventWindow = 1; });
    ASSERT_TRUE(CreateStartupCampaign(Holder)) << Holder.GetStatusText();
    const auto& Feed = RecordOf(Holder).EventFeed;
    ASSERT_GE(Feed.size(), 2u);
    EXPECT_EQ(Feed.front(), "Earlier presentation events expired from the bounded window.");
    EXPECT_TRUE(RecordOf(Holder).PendingEvents.empty());
    // Reading the request clears it, so one gap leads to one reset: 1 on the first call and 0 on
    // the second.
    EXPECT_EQ(Holder.ConsumeMapResetRequest(), 1);
    EXPECT_EQ(Holder.ConsumeMapResetRequest(), 0);
}

TEST(HolderRefresh, TheEightyFirstFeedLinePushesOutTheOldest) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    FoundCapitalAndTrainWarbands(Holder);
    EditRecord(Holder, [](FTavroCampaignState& Record) { Record.EventFeed = Numbered("line ", 80); });
    const std::uint64_t Before = RecordOf(Holder).NextEventSequence;
    ASSERT_TRUE(Holder.Submit(tavro::SetFocusPayload{kCapital, 4}));
    ASSERT_EQ(RecordOf(Holder).NextEventSequence, Before + 1) << "one focus event";
    const auto& Feed = RecordOf(Holder).EventFeed;
    ASSERT_EQ(Feed.size(), 80u);
    EXPECT_EQ(Feed.front(), "line 2");
    EXPECT_EQ(Feed[78], "line 80");
}

// The list holds four notices. Ids 101 to 104 fill it, and the refused order adds a fifth, so 101
// goes and 102 becomes the first.
TEST(HolderRefresh, AFifthNoticePushesOutTheOldest) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    EditRecord(Holder, [](FTavroCampaignState& Record) {
        for (std::int64_t Id = 101; Id <= 104; ++Id) {
            Record.Notices.push_back({Id, "T", "B", 0});
        }
    });
    // Unit 999 does not exist, so the order is refused, and the refusal itself becomes a notice.
    // Its id is -1, which keeps it apart from the notices made from events, whose id is the
    // event's sequence.
    EXPECT_FALSE(Holder.Submit(tavro::MoveUnitPayload{999, {5, -9}}));
    ASSERT_EQ(Holder.GetNoticeCount(), 4);
    EXPECT_EQ(Holder.GetNoticeId(0), 102);
    EXPECT_EQ(Holder.GetNoticeId(3), -1);
}

// A city's history holds 48 lines. The focus change adds one to "h1" through "h48", so "h1" is
// dropped, and the new last line is the same text the feed received.
TEST(HolderRefresh, TheFortyNinthHistoryLineDropsTheOldest) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    FoundCapitalAndTrainWarbands(Holder);
    EditRecord(Holder,
               [](FTavroCampaignState& Record) { Record.CityHistories[kCapital] = Numbered("h", 48); });
    ASSERT_TRUE(Holder.Submit(tavro::SetFocusPayload{kCapital, 4}));
    const auto& History = RecordOf(Holder).CityHistories.at(kCapital);
    ASSERT_EQ(History.size(), 48u);
    EXPECT_EQ(History.front(), "h2");
    EXPECT_EQ(History.back(), RecordOf(Holder).EventFeed.back());
}

// A feed entry has several lines: what happened, then its reasons. The first focus change costs
// nothing and so has no reassignment line. The later one takes 5 gold from a treasury of 20, and
// both the feed and the ledger give the remaining 15.
TEST(HolderRefresh, AFocusChangeExplainsItsEffectAndItsCost) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    FoundCapitalAndTrainWarbands(Holder);
    ASSERT_TRUE(Holder.Submit(tavro::SetFocusPayload{kCapital, 4}));
    const std::string Craft = RecordOf(Holder).EventFeed.back();
    // Comparing from "\nEffect" to the end of the text, not just that line, also proves that no
    // cost line follows it.
    EXPECT_EQ(Craft.substr(Craft.find("\nEffect")), "\nEffect: +2 production per turn.") << Craft;

    EndTurnsUntil(Holder, 20);
    ASSERT_TRUE(Holder.Submit(tavro::SetFocusPayload{kCapital, 5}));
    const std::string Learning = RecordOf(Holder).EventFeed.back();
    EXPECT_EQ(Learning.substr(Learning.find("\nEffect")),
              "\nEffect: +2 research per turn.\nReassignment: 5 gold spent; treasury 15.")
        << Learning;
    const FTavroLedgerLine& Cost = RecordOf(Holder).Ledger.back();
    EXPECT_EQ(Cost.Kind, ETavroLedgerKind::CityPriority);
    EXPECT_EQ(Cost.Label, "Changed city priority (settlement 8)");
    EXPECT_EQ(Cost.Amount, 5u);
    EXPECT_EQ(Cost.BalanceAfter, 15u);
}

// Ordinals count from 0 and there are eight names for a people. From ordinal 8 on, the name is
// built from the ordinal plus one, so 8 gives "Greek City 9" and 40 gives "Persian City 41". A
// negative ordinal is taken as 0, and the unknown peoples 0 and 3 get Greek names.
TEST(HolderRefresh, CitiesAreNamedByTheirPeopleAndOrder) {
    const std::vector<std::tuple<std::uint8_t, std::int64_t, std::string>> Cases{
        {1, 0, "Athens"},     {1, 7, "Rhodes"},           {1, 8, "Greek City 9"},   {0, 1, "Corinth"},
        {2, 0, "Pasargadae"}, {2, 7, "Anshan"},           {2, 8, "Persian City 9"}, {2, -3, "Pasargadae"},
        {3, 2, "Sparta"},     {2, 40, "Persian City 41"},
    };
    for (const auto& [Civilization, Ordinal, Name] : Cases) {
        EXPECT_EQ(MakeCityName(Civilization, Ordinal), Name) << int(Civilization) << " " << Ordinal;
    }
}

TEST(HolderRefresh, APersianCapitalIsPasargadae) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder, 1, 2));
    ASSERT_TRUE(
        Holder.Submit(tavro::FoundSettlementPayload{Holder.GetPresentation().explorers.front().location}));
    // After a founding, LastCommandValue holds the id of the new settlement. An id without a
    // settlement gives the plain word "City" instead of an empty name.
    EXPECT_EQ(Holder.GetCityName(RecordOf(Holder).LastCommandValue), "Pasargadae");
    EXPECT_EQ(Holder.GetCityName(999), "City");
}

// Core kinds run from 1 to 9 and display kinds from 0 to 8, so a known kind is shown as one less.
// Kinds 0 and 10 lie outside the range and become display kind 0 with an empty label, so the label
// tells them apart from a real kind 1.
TEST(HolderRefresh, LedgerEntriesBecomeDisplayLines) {
    const std::vector<std::tuple<std::uint8_t, std::uint8_t, std::string>> Cases{
        {1, 0, "Caravan road with the rival"},
        {2, 1, "Market receipts"},
        {3, 2, "Captured Market receipts"},
        {4, 3, "Procured a city project (settlement 31)"},
        {5, 4, "Caravan road opened — pays after each completed turn"},
        {6, 5, "Market built in settlement 31"},
        {7, 6, "1 per city + worked-tile gold"},
        {8, 7, "Changed city priority (settlement 31)"},
        {9, 8, "Forward provisions loaded at settlement 31"},
        {0, 0, ""},
        {10, 0, ""},
    };
    for (const auto& [Kind, Display, Label] : Cases) {
        // The numbers 11 to 15 are distinct so that a swapped field shows up in the comparison; 31
        // is the settlement id that some labels quote.
        const tavro::TreasuryLedgerEntry Entry{11, 12, 13, Kind, 14, 15, 31, 0, 0};
        EXPECT_EQ(MakeLedgerLine(Entry),
                  (FTavroLedgerLine{11, 12, 13, static_cast<ETavroLedgerKind>(Display), 14, 15, Label}))
            << int(Kind);
    }
}

// Reading in pages and keeping only a tail must give the same entries as one large read cut at the
// end. With ten or more entries and pages of three, the reader has to go through at least four
// pages and discard older entries on the way.
TEST(HolderRefresh, TheLedgerKeepsItsNewestEntries) {
    FTavroCampaignSession Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    FoundCapitalAndTrainWarbands(Holder);
    EndTurnsUntil(Holder, 12);
    const tavro::EntityId Player = Holder.GetPresentation().playerPolity;
    std::vector<tavro::TreasuryLedgerEntry> Whole;
    // One read from the start with room for 4096 entries serves as the reference for the paged
    // reads.
    ASSERT_EQ(RecordOf(Holder).Session.treasuryLedgerEntries(Player, 0, 4096, Whole), tavro::kSessionDone);
    ASSERT_GE(Whole.size(), 10u);

    // Pages of three, keeping five: the last five entries, not the first.
    std::vector<tavro::TreasuryLedgerEntry> Newest;
    ASSERT_EQ(ReadNewestLedgerEntries(RecordOf(Holder).Session, Player, 3, 5, Newest), tavro::kSessionDone);
    EXPECT_EQ(Newest, std::vector<tavro::TreasuryLedgerEntry>(Whole.end() - 5, Whole.end()));

    std::vector<tavro::TreasuryLedgerEntry> All;
    // A keep limit above the number of entries discards nothing, so the pages joined together must
    // equal the single read, with no entry repeated or skipped where two pages meet.
    ASSERT_EQ(ReadNewestLedgerEntries(RecordOf(Holder).Session, Player, 3, 4096, All), tavro::kSessionDone);
    EXPECT_EQ(All, Whole);
    ASSERT_EQ(RecordOf(Holder).Ledger.size(), Whole.size());
    EXPECT_EQ(RecordOf(Holder).Ledger.back().Sequence, Whole.back().sequence);
}

// One event gives at most one notice, even if both units fall. Its id is the event's sequence, 77,
// and its wording depends on which side was destroyed; with no loss there is no notice.
TEST(HolderRefresh, FallenUnitsMakeANoticeNamedByTheEvent) {
    v9::PresentationAttackResolved Attack;
    Attack.sequence = 77;
    Attack.attackerUnit = 10;
    Attack.targetUnit = 9;
    Attack.targetHex = {3, -8};
    EXPECT_FALSE(FTavroCampaignSession::MakeUnitDestroyedNotice(Attack));

    Attack.attackerDestroyed = 1;
    Attack.targetDestroyed = 1;
    EXPECT_EQ(FTavroCampaignSession::MakeUnitDestroyedNotice(Attack),
              (FTavroCampaignNotice{77, "UNITS DESTROYED",
                                    "Units 10 and 9 were destroyed in the battle for (3, -8).", 0}));
    Attack.targetDestroyed = 0;
    EXPECT_EQ(FTavroCampaignSession::MakeUnitDestroyedNotice(Attack),
              (FTavroCampaignNotice{77, "UNIT DESTROYED", "Unit 10 was destroyed attacking (3, -8).", 0}));
    Attack.attackerDestroyed = 0;
    Attack.targetDestroyed = 1;
    EXPECT_EQ(FTavroCampaignSession::MakeUnitDestroyedNotice(Attack),
              (FTavroCampaignNotice{77, "UNIT DESTROYED", "Unit 9 was destroyed defending (3, -8).", 0}));
    // targetDestroyed is still 1 here. A target unit of 0 means a settlement was attacked, and
    // that alone must suppress the notice.
    Attack.targetUnit = 0;
    Attack.targetSettlement = 8;
    EXPECT_FALSE(FTavroCampaignSession::MakeUnitDestroyedNotice(Attack)) << "a fallen town is no unit";
}

// The last field of the notice is the polity it concerns, here the new owner 5, which later
// decides the notice's colour.
TEST(HolderRefresh, ACaptureMakesASettlementTakenNotice) {
    v9::PresentationSettlementCaptured Capture;
    Capture.sequence = 412;
    Capture.settlement = 8;
    Capture.newOwner = 5;
    Capture.location = {4, -9};
    EXPECT_EQ(FTavroCampaignSession::MakeSettlementTakenNotice(Capture),
              (FTavroCampaignNotice{412, "SETTLEMENT TAKEN", "Settlement 8 changed hands at (4, -9).", 5}));
}

TEST(HolderRefresh, TheEventLogJoinsTheFeedWithBlankLines) {
    FTavroCampaignSession Holder;
    EXPECT_EQ(Holder.FormatEventLog(), "No events yet.");
    EditRecord(Holder, [](FTavroCampaignState& Record) { Record.EventFeed = {"first", "second"}; });
    EXPECT_EQ(Holder.FormatEventLog(), "first\n\nsecond");
}

// Dismissing an id that is not in the list returns false and changes nothing. If two notices share
// an id, one call removes the first of them: after dismissing 5, "A" and "C" remain.
TEST(HolderRefresh, NoticesAreDismissedByIdOrClearedTogether) {
    FTavroCampaignSession Holder;
    EditRecord(Holder, [](FTavroCampaignState& Record) {
        Record.Notices = {{-1, "A", "", 0}, {5, "B", "", 0}, {5, "C", "", 0}};
    });
    EXPECT_FALSE(Holder.DismissNotice(0));
    EXPECT_FALSE(Holder.DismissNotice(6));
    EXPECT_EQ(Holder.GetNoticeCount(), 3);
    EXPECT_TRUE(Holder.DismissNotice(5));
    ASSERT_EQ(Holder.GetNoticeCount(), 2);
    EXPECT_EQ(RecordOf(Holder).Notices[1].Title, "C");
    Holder.ClearNotices();
    EXPECT_EQ(Holder.GetNoticeCount(), 0);
}

} // namespace
} // namespace tavro::saga::test
