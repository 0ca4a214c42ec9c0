#include "ControllerFakes.h"

#include "TavroSaga/Controller/Services/TavroUnitCatalogCode.h"
#include "TavroSaga/Controller/TavroSaveSidecar.h"
#include "TavroSaga/Research/TavroUnitCatalogRow.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tavro::saga::testing {
namespace {

// Unit kinds with distinct catalog codes, the lowest first.
std::vector<std::uint8_t> KindsWithCodes() {
    std::vector<std::uint8_t> Kinds;
    std::vector<std::uint16_t> Codes;
    for (std::uint16_t Kind = 1; Kind < 256 && Kinds.size() < 3; ++Kind) {
        const std::uint16_t Code = GetUnitCatalogCode(static_cast<std::uint8_t>(Kind));
        if (Code != 0 && FindUnitCatalogRow(Code) != nullptr &&
            std::find(Codes.begin(), Codes.end(), Code) == Codes.end()) {
            Kinds.push_back(static_cast<std::uint8_t>(Kind));
            Codes.push_back(Code);
        }
    }
    return Kinds;
}

tavro::presentation_v9::PresentationUnit OwnUnit(tavro::EntityId Id, std::uint8_t Kind) {
    tavro::presentation_v9::PresentationUnit Unit;
    Unit.id = Id;
    Unit.kind = Kind;
    Unit.owned = 1;
    return Unit;
}

class UnitIntroductionRecord : public ::testing::Test {
protected:
    void SetUp() override {
        Kinds = KindsWithCodes();
        ASSERT_EQ(Kinds.size(), 3U);
        Record.bPresent = 1;
    }
    std::uint16_t Code(std::size_t Index) const { return GetUnitCatalogCode(Kinds[Index]); }

    std::vector<std::uint8_t> Kinds;
    FTavroUnitIntroductions Record;
};

TEST_F(UnitIntroductionRecord, OneCardGathersANewKindOfOneTurn) {
    EXPECT_TRUE(Record.Queue(Code(0), 11, 3, 1));
    EXPECT_TRUE(Record.Queue(Code(0), 10, 3, 1));
    EXPECT_FALSE(Record.Queue(Code(0), 10, 3, 1));
    // The kind is known now: a unit of the next turn brings no card.
    EXPECT_FALSE(Record.Queue(Code(0), 12, 4, 1));
    ASSERT_EQ(Record.Pending.size(), 1U);
    EXPECT_EQ(Record.Pending[0].Ids, (std::vector<tavro::EntityId>{10, 11}));
    EXPECT_EQ(Record.Pending[0].IdCount, 2);
    EXPECT_TRUE(ValidateUnitIntroductions(Record));

    EXPECT_FALSE(Record.Queue(999, 13, 3, 1));
    EXPECT_FALSE(Record.Queue(Code(1), 0, 3, 1));
    EXPECT_FALSE(Record.Queue(Code(1), 13, 3, 6));
}

TEST_F(UnitIntroductionRecord, AChangedAndANewUnitShareACardOfKindFive) {
    tavro::presentation_v9::PresentationSnapshot Snapshot;
    Snapshot.units = {OwnUnit(20, Kinds[0]), OwnUnit(30, Kinds[2]), OwnUnit(21, Kinds[1])};
    Record.KnownUnitCodes = {{20, Code(1)}};
    Record.KnownCodes = {Code(1)};
    Record.Pending.clear();
    // Unit 20 changed into the first kind; 21 is new of a known kind; 30 is new of a new kind.
    Record.NoteNewUnits(Snapshot, 7, 1);
    Snapshot.units[2] = OwnUnit(22, Kinds[0]);
    Record.KnownUnitCodes.erase(22);
    Record.NoteNewUnits(Snapshot, 7, 1);
    ASSERT_EQ(Record.Pending.size(), 2U);
    EXPECT_EQ(Record.Pending[0].Code, std::min(Code(0), Code(2)));
    const auto& First = Record.Pending[0].Code == Code(0) ? Record.Pending[0] : Record.Pending[1];
    EXPECT_EQ(First.Ids, (std::vector<tavro::EntityId>{20, 22}));
    EXPECT_EQ(First.Kind, 5);
    EXPECT_TRUE(ValidateUnitIntroductions(Record));
}

TEST_F(UnitIntroductionRecord, AProcuredKindIsKnownByTheNextTurn) {
    tavro::presentation_v9::PresentationSnapshot Snapshot;
    Snapshot.units = {OwnUnit(40, Kinds[1])};
    Record.NoteNewUnits(Snapshot, 12, 2);
    Snapshot.units.push_back(OwnUnit(41, Kinds[1]));
    Record.NoteNewUnits(Snapshot, 13, 1);
    ASSERT_EQ(Record.Pending.size(), 1U);
    EXPECT_EQ(Record.Pending[0].Turn, 12U);
    EXPECT_EQ(Record.Pending[0].Kind, 2);
    EXPECT_EQ(Record.Pending[0].Ids, std::vector<tavro::EntityId>{40});
}

TEST_F(UnitIntroductionRecord, AnUnseededRecordTakesItsUnitsAsKnown) {
    FTavroUnitIntroductions Fresh;
    tavro::presentation_v9::PresentationSnapshot Snapshot;
    Snapshot.units = {OwnUnit(5, Kinds[0]), OwnUnit(6, Kinds[0])};
    Fresh.NoteNewUnits(Snapshot, 1, 1);
    EXPECT_EQ(Fresh.bPresent, 0);
    Fresh.RefreshCodes(Snapshot);
    EXPECT_EQ(Fresh.bPresent, 1);
    EXPECT_EQ(Fresh.KnownCodes, std::vector<std::uint16_t>{Code(0)});
    EXPECT_TRUE(Fresh.Pending.empty());
}

TEST_F(UnitIntroductionRecord, TheQueueStopsAt4096Ids) {
    Record.KnownCodes = {Code(0)};
    std::vector<tavro::EntityId> Ids;
    for (tavro::EntityId Id = 1; Id <= 4096; ++Id) {
        Ids.push_back(Id);
    }
    Record.Pending = {{Code(0), 2, 1, 4096, Ids}};
    EXPECT_FALSE(Record.Queue(Code(1), 5000, 2, 1));
}

class UnitIntroductionCard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Play.Controller, nullptr);
        ASSERT_TRUE(Controller().GetCampaignSession()->IsCampaignRunning());
    }
    ATavroPlayerController& Controller() { return *Play.Controller; }
    std::vector<std::string> Shown() const {
        std::vector<std::string> Lines;
        std::copy_if(Play.Log.begin(), Play.Log.end(), std::back_inserter(Lines),
                     [](const std::string& Line) { return Line.rfind("shell introduce", 0) == 0; });
        return Lines;
    }

    FControllerWorld Play;
};

TEST_F(UnitIntroductionCard, ACampaignStartsWithoutCards) {
    Controller().UnitIntroductions.Pending = {{1, 1, 1, 1, {5}}};
    ASSERT_TRUE(Controller().StartDefaultCampaign(1, 2, kAuthoredWorldKind, kDefaultCampaignRules));
    const FTavroUnitIntroductions& Record = Controller().UnitIntroductions;
    EXPECT_EQ(Record.bPresent, 1);
    EXPECT_TRUE(Record.Pending.empty());
    EXPECT_TRUE(ValidateUnitIntroductions(Record));
}

TEST_F(UnitIntroductionCard, TheFrontStaysQueuedUntilDismissedAndTheNextFollows) {
    FTavroUnitIntroductions& Record = Controller().UnitIntroductions;
    const std::vector<std::uint8_t> Kinds = KindsWithCodes();
    const std::uint16_t First = GetUnitCatalogCode(Kinds[0]);
    const std::uint16_t Second = GetUnitCatalogCode(Kinds[1]);
    Record.bPresent = 1;
    Record.KnownCodes = {std::min(First, Second), std::max(First, Second)};
    // Units the campaign does not hold: nothing can be selected for them.
    Record.Pending = {{std::min(First, Second), 1, 1, 1, {900001}},
                      {std::max(First, Second), 1, 1, 1, {900002}}};
    Play.Log.clear();
    Play.Frame();
    ASSERT_TRUE(Controller().bIntroductionCardOpen);
    EXPECT_EQ(Shown(), std::vector<std::string>{"shell introduce " + std::to_string(std::min(First, Second)) +
                                                " queued 1 first"});
    // A save taken now keeps the card's entry.
    EXPECT_EQ(Record.Pending.size(), 2U);
    FTavroSaveSidecar Read;
    ASSERT_TRUE(ReadSaveSidecar(Controller().BuildSavePayload(), Read));
    EXPECT_EQ(Read.Introductions.Pending.size(), 2U);

    const tavro::EntityId SelectedBefore = Controller().SelectedUnit;
    Controller().DismissUnitIntroduction(true);
    EXPECT_FALSE(Controller().bIntroductionCardOpen);
    EXPECT_EQ(Controller().SelectedUnit, SelectedBefore);
    EXPECT_FALSE(Controller().bAwaitSelectedUnit);
    EXPECT_EQ(std::count(Play.Log.begin(), Play.Log.end(), "autosave"), 1);
    ASSERT_EQ(Record.Pending.size(), 1U);

    Play.Frame();
    EXPECT_EQ(Shown().back(),
              "shell introduce " + std::to_string(std::max(First, Second)) + " queued 0 first");
    Controller().DismissUnitIntroduction(false);
    EXPECT_TRUE(Record.Pending.empty());
}

TEST_F(UnitIntroductionCard, TheAtlasButtonClosesTheCardAndKeepsItsEntry) {
    FTavroUnitIntroductions& Record = Controller().UnitIntroductions;
    Record.Pending = {{1, 1, 1, 1, {900001}}};
    Play.Frame();
    ASSERT_TRUE(Controller().bIntroductionCardOpen);
    Controller().OpenAtlasForIntroducedUnit();
    EXPECT_FALSE(Controller().bIntroductionCardOpen);
    EXPECT_EQ(Record.Pending.size(), 1U);
    EXPECT_EQ(std::count(Play.Log.begin(), Play.Log.end(), "autosave"), 0);
}

TEST_F(UnitIntroductionCard, ViewSelectsTheIntroducedUnit) {
    FTavroCampaignSession& Holder = *Controller().GetCampaignSession();
    ASSERT_TRUE(Holder.Submit(tavro::FoundSettlementPayload{Holder.GetFirstSettlerPartyHex()}));
    ASSERT_TRUE(Holder.Submit(tavro::SetProjectPayload{Holder.GetLastFoundedSettlementId(), 1}));
    // The holder replaces its record with every command, so the units are read afresh each time.
    const auto FindOwn = [&Holder]() -> std::optional<tavro::presentation_v9::PresentationUnit> {
        for (const auto& Unit : Holder.GetPresentation().units) {
            if (Unit.owned != 0) {
                return Unit;
            }
        }
        return std::nullopt;
    };
    for (int Turn = 0; Turn < 60 && !FindOwn(); ++Turn) {
        ASSERT_TRUE(Holder.Submit(tavro::EndTurnPayload{}));
    }
    Controller().RefreshPresentation(false);
    const std::optional<tavro::presentation_v9::PresentationUnit> Own = FindOwn();
    ASSERT_TRUE(Own.has_value());
    const std::uint16_t Code = GetUnitCatalogCode(Own->kind);
    FTavroUnitIntroductions& Record = Controller().UnitIntroductions;
    Record.Pending = {{Code, 1, 1, 1, {Own->id}}};
    EXPECT_EQ(Controller().FindIntroducedEntity(), Own->id);
    EXPECT_TRUE(Controller().CanShowIntroducedUnits(Record.Pending[0]));
    Play.Frame();
    ASSERT_TRUE(Controller().bIntroductionCardOpen);
    Controller().DismissUnitIntroduction(true);
    EXPECT_EQ(Controller().SelectedUnit, Own->id);
    EXPECT_TRUE(Controller().bAwaitSelectedUnit);
}

} // namespace
} // namespace tavro::saga::testing
