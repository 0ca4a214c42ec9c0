#include "TavroSaga/Session/TavroCampaignSession.h"

#include "Rules/Arts.h"
#include "Rules/RuleFeatures.h"
#include "Session/HeldStateReading.h"
#include "State/TreasuryRecords.h"

#include "TavroSaga/Session/TavroCityNames.h"
#include "TavroSaga/Session/TavroEventChronicle.h"
#include "TavroSaga/Session/TavroEventPages.h"
#include "TavroSaga/Session/TavroFeedLimits.h"
#include "TavroSaga/Session/TavroLedgerLines.h"
#include "TavroSaga/Session/TavroReplayStatus.h"
#include "TavroSaga/Session/TavroSupplyNotices.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <variant>

namespace tavro::saga {
namespace {

namespace v9 = tavro::presentation_v9;

constexpr const char* kPresentationFailure = "The session could not refresh presentation state.";

// Arts of the campaign's eras: every art under rules without final-era limits or up to Era Three, those
// through Era Two, else those of Era One.
std::uint64_t KnownArtMaskFor(const tavro::MatchRules& Rules) {
    if (!tavro::hasFinalEraLimits(Rules.gameplayRevision) || Rules.finalEra == 3) {
        return FTavroCampaignState::kEveryArtMask;
    }
    return tavro::artsThrough(tavro::lastArtOfEra(Rules.finalEra == 2 ? 2 : 1));
}

// The settlement whose history an event belongs to; 0 for events of no settlement.
tavro::EntityId SettlementOfEvent(const v9::PresentationEvent& Event) {
    return std::visit(
        [](const auto& Each) -> tavro::EntityId {
            using Kind = std::decay_t<decltype(Each)>;
            if constexpr (std::is_same_v<Kind, v9::PresentationSettlementFounded> ||
                          std::is_same_v<Kind, v9::PresentationFocusChanged> ||
                          std::is_same_v<Kind, v9::PresentationFoodResolved> ||
                          std::is_same_v<Kind, v9::PresentationProjectBegun> ||
                          std::is_same_v<Kind, v9::PresentationProjectCompleted> ||
                          std::is_same_v<Kind, v9::PresentationHappinessChanged> ||
                          std::is_same_v<Kind, v9::PresentationSettlementCaptured>) {
                return Each.settlement;
            } else if constexpr (std::is_same_v<Kind, v9::PresentationPopulationPlaced>) {
                return Each.sourceSettlement;
            } else if constexpr (std::is_same_v<Kind, v9::PresentationAttackResolved>) {
                return Each.targetSettlement;
            } else {
                return 0;
            }
        },
        Event);
}

void AppendHistory(std::unordered_map<tavro::EntityId, std::vector<std::string>>& Histories,
                   tavro::EntityId Settlement, const std::string& Line) {
    if (Settlement == 0) {
        return;
    }
    std::vector<std::string>& History = Histories[Settlement];
    History.push_back(Line);
    KeepNewest(History, kMostCityHistoryLines);
}

// What a change of focus gives, and what the switch cost.
void AppendFocusEffects(std::string& Line, const v9::PresentationFocusChanged& Change,
                        const std::vector<tavro::SettlementFocusOptions>& FocusOptions,
                        const std::vector<tavro::TreasuryLedgerEntry>& Ledger) {
    const auto Settlement = std::find_if(FocusOptions.begin(), FocusOptions.end(), [&](const auto& Each) {
        return Each.settlement == Change.settlement;
    });
    if (Settlement != FocusOptions.end()) {
        const auto Option = std::find_if(Settlement->options.begin(), Settlement->options.end(),
                                         [&](const auto& Each) { return Each.focus == Change.newFocus; });
        if (Option != Settlement->options.end()) {
            if (Option->foodPerTurn != 0) {
                Line += FormatLine("\nEffect: +%u food per turn.", {Option->foodPerTurn});
            }
            if (Option->productionPerTurn != 0) {
                Line += FormatLine("\nEffect: +%u production per turn.", {Option->productionPerTurn});
            }
            if (Option->researchPerTurn != 0) {
                Line += FormatLine("\nEffect: +%u research per turn.", {Option->researchPerTurn});
            }
        }
    }
    for (const tavro::TreasuryLedgerEntry& Entry : Ledger) {
        if (Entry.kind == static_cast<std::uint8_t>(tavro::TreasuryLedgerKind::CityPriority) &&
            Entry.eventSequence == Change.sequence) {
            Line += FormatLine("\nReassignment: %llu gold spent; treasury %llu.",
                               {Entry.amount, Entry.balanceAfter});
        }
    }
}

} // namespace

std::optional<FTavroCampaignNotice>
FTavroCampaignSession::MakeUnitDestroyedNotice(const v9::PresentationAttackResolved& Attack) {
    const bool bAttackerFell = Attack.attackerDestroyed != 0;
    const bool bDefenderFell = Attack.targetDestroyed != 0 && Attack.targetUnit != 0;
    const std::int32_t Q = Attack.targetHex.q;
    const std::int32_t R = Attack.targetHex.r;
    FTavroCampaignNotice Notice{static_cast<std::int64_t>(Attack.sequence), "UNIT DESTROYED", {}, 0};
    if (bAttackerFell && bDefenderFell) {
        Notice.Title = "UNITS DESTROYED";
        Notice.Body = FormatLine("Units %llu and %llu were destroyed in the battle for (%d, %d).",
                                 {Attack.attackerUnit, Attack.targetUnit, Q, R});
    } else if (bAttackerFell) {
        Notice.Body = FormatLine("Unit %llu was destroyed attacking (%d, %d).", {Attack.attackerUnit, Q, R});
    } else if (bDefenderFell) {
        Notice.Body = FormatLine("Unit %llu was destroyed defending (%d, %d).", {Attack.targetUnit, Q, R});
    } else {
        return std::nullopt;
    }
    return Notice;
}

FTavroCampaignNotice
FTavroCampaignSession::MakeSettlementTakenNotice(const v9::PresentationSettlementCaptured& Capture) {
    return {static_cast<std::int64_t>(Capture.sequence), "SETTLEMENT TAKEN",
            FormatLine("Settlement %llu changed hands at (%d, %d).",
                       {Capture.settlement, Capture.location.q, Capture.location.r}),
            Capture.newOwner};
}

bool FTavroCampaignSession::RefreshFromCore(FTavroCampaignState& Record, bool bVerifyReplay) {
    const auto Fail = [&Record](const char* Sentence) {
        Record.StatusText = Sentence;
        return false;
    };
    const tavro::CampaignSession& Session = Record.Session;
    constexpr std::uint8_t Done = tavro::kSessionDone;
    // Every query below reads the one held state: its bytes are compared with its decode once.
    const tavro::HeldStateReading Reading(Session);

    v9::PresentationSnapshot Snapshot;
    std::uint64_t StateHash = 0;
    tavro::MatchSummary Match;
    std::vector<tavro::UnitDetails> UnitDetails;
    std::vector<tavro::SettlementFocusOptions> FocusOptions;
    tavro::ResearchStatus Research;
    tavro::TreasurySummary Treasury;
    std::vector<tavro::TreasuryLedgerEntry> LedgerEntries;
    if (Session.copyPresentationSnapshot(Snapshot) != Done || Session.stateHash(StateHash) != Done ||
        Session.matchSummary(Match) != Done || Session.unitDetails(UnitDetails) != Done ||
        Session.settlementDetails(FocusOptions) != Done) {
        return Fail(kPresentationFailure);
    }
    const tavro::EntityId Player = Snapshot.playerPolity;
    const tavro::EntityId Rival = Record.Rival.Polity;
    if (Session.researchStatus(Player, Research) != Done ||
        Session.treasurySummary(Player, Treasury) != Done ||
        ReadNewestLedgerEntries(Session, Player, tavro::kMostLedgerPage, kMostLedgerLines, LedgerEntries) !=
            Done) {
        return Fail(kPresentationFailure);
    }
    tavro::RelationSummary RivalRelation;
    if (Rival != 0 && Session.relationSummary(Player, Rival, RivalRelation) != Done) {
        return Fail(kPresentationFailure);
    }
    std::vector<tavro::RestForecast> RestForecasts;
    if (Session.restForecasts(RestForecasts) != Done) {
        return Fail("The session could not refresh supply information.");
    }
    std::vector<tavro::SettlementOccupation> Occupations;
    if (Session.occupationInfo(Occupations) != Done) {
        return Fail("The session could not refresh occupation information.");
    }
    std::vector<tavro::SettlementArtEffects> ArtEffects;
    std::vector<tavro::RetainedSettlementRecord> Retained;
    if (Session.settlementArtEffects(ArtEffects) != Done ||
        Session.retainedSettlementRecords(Retained) != Done) {
        return Fail("The session could not refresh city research benefits.");
    }
    std::vector<tavro::SupplyCaravan> SupplyCaravans;
    tavro::CaravanOverview Caravans;
    if (Session.playerSupplyCaravans(SupplyCaravans) != Done || Session.caravanOverview(Caravans) != Done) {
        return Fail("The session could not refresh supply caravans.");
    }
    tavro::WarfareFeedback Warfare;
    if (Session.warfareFeedback(Warfare) != Done) {
        return Fail("The session could not refresh warfare feedback.");
    }
    tavro::DiplomaticEvidence Evidence;
    if (Rival != 0 && Session.havePolitiesMet(Player, Rival) &&
        Session.diplomaticEvidence(Rival, Evidence) != Done) {
        return Fail("The session could not refresh diplomatic evidence.");
    }
    tavro::SessionReplayCheck ReplayCheck;
    if (bVerifyReplay && Session.verifyReplay(ReplayCheck) != Done) {
        return Fail(kReplayUnverifiableText);
    }

    // Events since the last refresh become chronicle lines, histories and notices.
    std::vector<v9::PresentationEvent> Pending = Record.PendingEvents;
    bool bExpired = Record.EventsExpired != 0;
    std::int64_t NoticeCounter = Record.NextNoticeId;
    std::vector<std::string> NewLines;
    std::vector<FTavroCampaignNotice> NewNotices;
    auto Histories = Record.CityHistories;
    // Resting depends on supply under the supply and occupation rules.
    const bool bRestUnderSupply = tavro::hasSupplyAndOccupation(Match.rules.gameplayRevision);
    const auto VisitEvent = [&](const v9::PresentationEvent& Event, bool bPageGap) {
        std::string Line;
        FormatChronicleEntry(Line, Event, bRestUnderSupply);
        if (const auto* Change = std::get_if<v9::PresentationFocusChanged>(&Event)) {
            AppendFocusEffects(Line, *Change, FocusOptions, LedgerEntries);
        }
        AppendHistory(Histories, SettlementOfEvent(Event), Line);
        NewLines.push_back(std::move(Line));
        if (const auto* Attack = std::get_if<v9::PresentationAttackResolved>(&Event)) {
            if (std::optional<FTavroCampaignNotice> Notice = MakeUnitDestroyedNotice(*Attack)) {
                NewNotices.push_back(std::move(*Notice));
            }
        } else if (const auto* Capture = std::get_if<v9::PresentationSettlementCaptured>(&Event)) {
            NewNotices.push_back(MakeSettlementTakenNotice(*Capture));
        }
        bExpired = bExpired || bPageGap;
        if (bExpired || Pending.size() >= kMostPendingEvents) {
            bExpired = true;
            Pending.clear();
        } else {
            Pending.push_back(Event);
        }
    };
    FTavroEventPages Pages;
    if (ReadEventPages(Session, Record.NextEventSequence, VisitEvent, Pages) != Done) {
        return Fail("The bounded event feed could not be read.");
    }
    bExpired = bExpired || Pages.bGap;

    // Supply losses, once per new command after the first feedback.
    if (Record.WarfareValid != 0 && Warfare.commandNumber != Record.Warfare.commandNumber) {
        const auto AddSupplyNotice = [&](FTavroSupplyNotice& Notice) {
            NewNotices.push_back({NoticeCounter--, std::move(Notice.Title), std::move(Notice.Body), Player});
        };
        if (Snapshot.turn > Record.Warfare.turn) {
            std::unordered_set<tavro::EntityId> Owned;
            for (const auto& Settlement : Snapshot.settlements) {
                if (Settlement.owner == Player) {
                    Owned.insert(Settlement.id);
                }
            }
            for (FTavroSupplyNotice& Notice : BuildSupplyLossNotices(Record.Caravans, Caravans, Owned)) {
                NewLines.push_back(Notice.Body);
                AddSupplyNotice(Notice);
            }
        }
        const std::size_t Details = std::min<std::size_t>(
            {static_cast<std::size_t>(Warfare.detailCount), kMostSupplyDetailLines, Warfare.details.size()});
        for (std::size_t I = 0; I < Details; ++I) {
            const tavro::WarfareDetail& Detail = Warfare.details[I];
            std::string Line = FormatSupplyEventLine(Detail, Warfare.turn);
            if (Line.empty()) {
                continue;
            }
            if (Detail.kind == static_cast<std::uint8_t>(tavro::WarfareDetailKind::OccupationBegan) ||
                Detail.kind == static_cast<std::uint8_t>(tavro::WarfareDetailKind::RecoveryCompleted)) {
                AppendHistory(Histories, Detail.subject, Line);
            }
            NewLines.push_back(std::move(Line));
        }
        for (FTavroSupplyNotice& Notice : BuildSupplyLossFeed(Warfare)) {
            AddSupplyNotice(Notice);
        }
    }

    // Store.
    Record.Presentation = std::move(Snapshot);
    Record.PendingEvents = bExpired ? std::vector<v9::PresentationEvent>{} : std::move(Pending);
    Record.EventsExpired = bExpired ? 1 : 0;
    Record.StateHash = StateHash;
    Record.KnownArtMask = KnownArtMaskFor(Match.rules);
    Record.Match = std::move(Match);
    Record.UnitDetails = std::move(UnitDetails);
    Record.RestForecasts = std::move(RestForecasts);
    Record.SettlementOccupations = std::move(Occupations);
    Record.SettlementArtEffects = std::move(ArtEffects);
    Record.CityNames.clear();
    for (const tavro::RetainedSettlementRecord& Each : Retained) {
        const std::uint8_t Civilization =
            Each.polity == Player ? Record.Player.Civilization : Record.Rival.Civilization;
        Record.CityNames[Each.settlement] = MakeCityName(Civilization, Each.ordinal);
    }
    Record.SupplyCaravans = std::move(SupplyCaravans);
    Record.Caravans = std::move(Caravans);
    Record.Warfare = Warfare;
    Record.WarfareValid = 1;
    Record.NextNoticeId = NoticeCounter;
    Record.FocusOptions = std::move(FocusOptions);
    Record.AtWar = Rival != 0 && Session.areAtWar(Player, Rival) ? 1 : 0;
    Record.Research = Research;
    Record.Treasury = Treasury;
    Record.Ledger.clear();
    Record.Ledger.reserve(LedgerEntries.size());
    for (const tavro::TreasuryLedgerEntry& Entry : LedgerEntries) {
        Record.Ledger.push_back(MakeLedgerLine(Entry));
    }
    Record.DiplomaticEvidence = std::move(Evidence);
    Record.RivalRelation = RivalRelation;

    if (bVerifyReplay) {
        Record.ReplayCheck = ReplayCheck;
        Record.ReplayStatusText = FormatReplayStatus(ReplayCheck);
    } else {
        Record.ReplayStatusText = "Replay: NOT VERIFIED since the latest command";
    }
    Record.NextEventSequence = Pages.NextStart;

    if (bExpired) {
        Record.EventFeed.push_back("Earlier presentation events expired from the bounded window.");
    }
    Record.EventFeed.insert(Record.EventFeed.end(), std::make_move_iterator(NewLines.begin()),
                            std::make_move_iterator(NewLines.end()));
    Record.CityHistories = std::move(Histories);
    Record.Notices.insert(Record.Notices.end(), std::make_move_iterator(NewNotices.begin()),
                          std::make_move_iterator(NewNotices.end()));
    KeepNewest(Record.EventFeed, kMostFeedLines);
    KeepNewest(Record.Notices, kMostNotices);
    return true;
}

std::string FTavroCampaignSession::FormatEventLog() const {
    if (!State || State->EventFeed.empty()) {
        return "No events yet.";
    }
    std::string Log = State->EventFeed.front();
    for (std::size_t I = 1; I < State->EventFeed.size(); ++I) {
        Log += "\n\n";
        Log += State->EventFeed[I];
    }
    return Log;
}

void FTavroCampaignSession::ClearNotices() {
    if (State) {
        State->Notices.clear();
    }
}

bool FTavroCampaignSession::AddGameNotice(std::string Title, std::string Body) {
    if (!State) {
        return false;
    }
    State->Notices.push_back({State->NextNoticeId--, std::move(Title), std::move(Body), 0});
    return true;
}

bool FTavroCampaignSession::DismissNotice(std::int64_t Id) {
    if (Id == 0 || !State) {
        return false;
    }
    auto& Notices = State->Notices;
    const auto Found =
        std::find_if(Notices.begin(), Notices.end(), [&](const auto& Each) { return Each.Id == Id; });
    if (Found == Notices.end()) {
        return false;
    }
    Notices.erase(Found);
    return true;
}

} // namespace tavro::saga
