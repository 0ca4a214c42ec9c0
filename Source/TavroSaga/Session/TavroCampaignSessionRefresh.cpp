/*
 * Brings the campaign record up to date with the core and keeps the event feed, city histories and
 * notices. RefreshFromCore works in two stages: it first gathers the core's answers and the news
 * since the last refresh into local structures, then stores both. A failure in the first stage
 * changes nothing in the record but its status text, so the same events are read again next time.
 * The news is worked out before the answers are stored, because supply losses are found by
 * comparing the new answers with the old record. The remaining methods print the feed and add,
 * dismiss or clear notices.
 */
#include "TavroSaga/Session/TavroCampaignSession.h"

#include "Rules/Arts.h"
#include "Rules/RuleFeatures.h"
#include "State/TreasuryRecords.h"

#include "TavroSaga/Session/TavroCityNames.h"
#include "TavroSaga/Session/TavroEventChronicle.h"
#include "TavroSaga/Session/TavroEventPages.h"
#include "TavroSaga/Session/TavroFeedLimits.h"
#include "TavroSaga/Session/TavroLedgerLines.h"
#include "TavroSaga/Session/TavroReplayStatus.h"
#include "TavroSaga/Session/TavroSupplyNotices.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/GoldFigures.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <variant>

namespace tavro::saga {
namespace {

namespace v9 = tavro::presentation_v9;

// Shared by the questions in ReadCoreAnswers that have no sentence of their own.
constexpr const char* kPresentationFailure = "The session could not refresh presentation state.";

// Arts of the campaign's eras: every art under rules without final-era limits or up to Era Three, those
// through Era Two, else those of Era One.
std::uint64_t KnownArtMaskFor(const tavro::MatchRules& Rules) {
    if (!tavro::hasFinalEraLimits(Rules.gameplayRevision) || Rules.finalEra == 3) {
        return FTavroCampaignState::kEveryArtMask;
    }
    // A finalEra of 2 takes the arts through Era Two; any other value that gets here, 0 included,
    // is treated as Era One.
    return tavro::artsThrough(tavro::lastArtOfEra(Rules.finalEra == 2 ? 2 : 1));
}

// The settlement whose history an event belongs to; 0 for events of no settlement.
tavro::EntityId SettlementOfEvent(const v9::PresentationEvent& Event) {
    // The lambda spells out its return type because std::visit needs the same type from every
    // alternative, and the plain 0 below would otherwise be an int. An event kind that is not
    // listed falls into the last branch without a compile error, so a new kind that concerns a
    // settlement has to be added by hand.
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
                // A placement is credited to the settlement the population came from.
                return Each.sourceSettlement;
            } else if constexpr (std::is_same_v<Kind, v9::PresentationAttackResolved>) {
                // An attack goes into the history of the settlement attacked; when this is 0,
                // AppendHistory drops the line.
                return Each.targetSettlement;
            } else {
                return 0;
            }
        },
        Event);
}

void AppendHistory(std::unordered_map<tavro::EntityId, std::vector<std::string>>& Histories,
                   tavro::EntityId Settlement, const std::string& Line) {
    // Must come before the lookup below, since operator[] would create a history for settlement 0.
    if (Settlement == 0) {
        return;
    }
    std::vector<std::string>& History = Histories[Settlement];
    History.push_back(Line);
    // Trimming at every append keeps each settlement's list within the limit however many events
    // one refresh brings.
    KeepNewest(History, kMostCityHistoryLines);
}

// What a change of focus gives, and what the switch cost.
void AppendFocusEffects(std::string& Line, const v9::PresentationFocusChanged& Change,
                        const std::vector<tavro::SettlementFocusOptions>& FocusOptions,
                        const std::vector<tavro::TreasuryLedgerEntry>& Ledger) {
    // The options are those of the current refresh, not of the moment of the change, so two
    // changes read together are both described with today's figures. A settlement or focus that is
    // not found simply adds no effect lines.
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
    // The cost is tied to its event by sequence number, so two switches in one refresh each get
    // their own amount. The ledger holds just the newest entries; a charge that has dropped out of
    // that window adds no line.
    for (const tavro::TreasuryLedgerEntry& Entry : Ledger) {
        if (Entry.kind == static_cast<std::uint8_t>(tavro::TreasuryLedgerKind::CityPriority) &&
            Entry.eventSequence == Change.sequence) {
            Line += FormatLine("\nReassignment: %s gold spent; treasury %s.",
                               {FormatGold(Entry.amount), FormatGold(Entry.balanceAfter)});
        }
    }
}

// Everything one refresh asks the core, in the order it asks.
struct FCoreAnswers {
    // These fields start out empty and stay so when a question is skipped, as the rival's are when
    // there is no rival.
    v9::PresentationSnapshot Snapshot;
    tavro::MatchSummary Match;
    std::vector<tavro::UnitDetails> UnitDetails;
    std::vector<tavro::SettlementFocusOptions> FocusOptions;
    tavro::ResearchStatus Research;
    tavro::TreasurySummary Treasury;
    std::vector<tavro::TreasuryLedgerEntry> LedgerEntries;
    tavro::RelationSummary RivalRelation;
    std::vector<tavro::RestForecast> RestForecasts;
    std::vector<tavro::SettlementOccupation> Occupations;
    std::vector<tavro::SettlementArtEffects> ArtEffects;
    std::vector<tavro::RetainedSettlementRecord> Retained;
    std::vector<tavro::SupplyCaravan> SupplyCaravans;
    tavro::CaravanOverview Caravans;
    tavro::WarfareFeedback Warfare;
    tavro::DiplomaticEvidence Evidence;
    tavro::SessionReplayCheck ReplayCheck;
};

// Asks the core everything; answers the failure sentence of the first question it could not answer, or
// null.
const char* ReadCoreAnswers(const tavro::CampaignSession& Session, tavro::EntityId Rival, bool bVerifyReplay,
                            FCoreAnswers& Out) {
    // Questions joined by || stop at the first that fails, leaving Out partly filled. The caller
    // must then discard it, as RefreshFromCore does.
    constexpr std::uint8_t Done = tavro::kSessionDone;
    if (Session.takePresentationSnapshot(Out.Snapshot) != Done || Session.matchSummary(Out.Match) != Done ||
        Session.unitDetails(Out.UnitDetails) != Done || Session.settlementDetails(Out.FocusOptions) != Done) {
        return kPresentationFailure;
    }
    // The player's id comes from the snapshot, so the snapshot has to be taken before any question
    // that names the player.
    const tavro::EntityId Player = Out.Snapshot.playerPolity;
    if (Session.researchStatus(Player, Out.Research) != Done ||
        Session.treasurySummary(Player, Out.Treasury) != Done ||
        ReadNewestLedgerEntries(Session, Player, tavro::kMostLedgerPage, kMostLedgerLines,
                                Out.LedgerEntries) != Done) {
        return kPresentationFailure;
    }
    // Rival 0 means there is no rival; the relation then keeps its default value and the refresh
    // carries on.
    if (Rival != 0 && Session.relationSummary(Player, Rival, Out.RivalRelation) != Done) {
        return kPresentationFailure;
    }
    if (Session.restForecasts(Out.RestForecasts) != Done) {
        return "The session could not refresh supply information.";
    }
    if (Session.occupationInfo(Out.Occupations) != Done) {
        return "The session could not refresh occupation information.";
    }
    if (Session.settlementArtEffects(Out.ArtEffects) != Done ||
        Session.retainedSettlementRecords(Out.Retained) != Done) {
        return "The session could not refresh city research benefits.";
    }
    if (Session.playerSupplyCaravans(Out.SupplyCaravans) != Done ||
        Session.caravanOverview(Out.Caravans) != Done) {
        return "The session could not refresh supply caravans.";
    }
    if (Session.warfareFeedback(Out.Warfare) != Done) {
        return "The session could not refresh warfare feedback.";
    }
    // Evidence is requested once the two polities have met. Before that the empty default is
    // stored, and the missing answer does not count as a failure.
    if (Rival != 0 && Session.havePolitiesMet(Player, Rival) &&
        Session.diplomaticEvidence(Rival, Out.Evidence) != Done) {
        return "The session could not refresh diplomatic evidence.";
    }
    // Checked on request and after all other questions. If the check cannot be made, the whole
    // refresh fails and none of the answers above are stored.
    if (bVerifyReplay && Session.verifyReplay(Out.ReplayCheck) != Done) {
        return kReplayUnverifiableText;
    }
    return nullptr;
}

// What is new since the last refresh: chronicle lines, histories, notices and the events kept for the
// controller.
struct FRefreshNews {
    // Starts with the events already waiting in the record, so the new ones are added behind them.
    std::vector<v9::PresentationEvent> Pending;
    bool bExpired = false;
    // Runs downwards, while notices about events use the event's sequence number as their id. The
    // two kinds cannot collide as long as this stays below zero.
    std::int64_t NoticeCounter = 0;
    std::vector<std::string> NewLines;
    std::vector<FTavroCampaignNotice> NewNotices;
    std::unordered_map<tavro::EntityId, std::vector<std::string>> Histories;
    FTavroEventPages Pages;
};

FRefreshNews StartNews(const FTavroCampaignState& Record) {
    FRefreshNews News;
    // Copied, not moved: if reading the new events fails, the record must still hold its own
    // events and histories.
    News.Pending = Record.PendingEvents;
    News.bExpired = Record.EventsExpired != 0;
    News.NoticeCounter = Record.NextNoticeId;
    News.Histories = Record.CityHistories;
    return News;
}

// Events since the last refresh become chronicle lines, histories and notices.
bool ReadNewEvents(const tavro::CampaignSession& Session, std::uint64_t FirstSequence,
                   const FCoreAnswers& Answers, FRefreshNews& News) {
    // Resting depends on supply under the supply and occupation rules.
    const bool bRestUnderSupply = tavro::hasSupplyAndOccupation(Answers.Match.rules.gameplayRevision);
    // Runs once for each event that ReadEventPages delivers; bPageGap tells it that events are
    // missing.
    const auto VisitEvent = [&](const v9::PresentationEvent& Event, bool bPageGap) {
        std::string Line;
        FormatChronicleEntry(Line, Event, bRestUnderSupply);
        if (const auto* Change = std::get_if<v9::PresentationFocusChanged>(&Event)) {
            AppendFocusEffects(Line, *Change, Answers.FocusOptions, Answers.LedgerEntries);
        }
        // The history takes its copy first, because the next statement moves the line away.
        AppendHistory(News.Histories, SettlementOfEvent(Event), Line);
        News.NewLines.push_back(std::move(Line));
        if (const auto* Attack = std::get_if<v9::PresentationAttackResolved>(&Event)) {
            // An attack in which no unit fell yields no notice, though it still has its chronicle
            // line.
            if (std::optional<FTavroCampaignNotice> Notice =
                    FTavroCampaignSession::MakeUnitDestroyedNotice(*Attack)) {
                News.NewNotices.push_back(std::move(*Notice));
            }
        } else if (const auto* Capture = std::get_if<v9::PresentationSettlementCaptured>(&Event)) {
            News.NewNotices.push_back(FTavroCampaignSession::MakeSettlementTakenNotice(*Capture));
        }
        News.bExpired = News.bExpired || bPageGap;
        // Overflow throws away the whole list, not just the oldest event: with the list at
        // kMostPendingEvents, one more event empties it. Nothing in a refresh lowers bExpired
        // again, so later events are not queued either and the controller does not get a sequence
        // with a hole in it. Chronicle lines, histories and notices are still made.
        if (News.bExpired || News.Pending.size() >= kMostPendingEvents) {
            News.bExpired = true;
            News.Pending.clear();
        } else {
            News.Pending.push_back(Event);
        }
    };
    if (ReadEventPages(Session, FirstSequence, VisitEvent, News.Pages) != tavro::kSessionDone) {
        return false;
    }
    // Catches a gap reported for the pages as a whole, even when no event was delivered and the
    // visitor above did not run.
    News.bExpired = News.bExpired || News.Pages.bGap;
    return true;
}

// Supply losses, once per new command after the first feedback.
void AddSupplyNews(const FTavroCampaignState& Record, const FCoreAnswers& Answers, FRefreshNews& News) {
    const tavro::WarfareFeedback& Warfare = Answers.Warfare;
    // Without earlier feedback there is nothing to compare with, and an equal command number means
    // these losses were already reported. Refreshing twice after one command therefore adds them
    // once.
    if (Record.WarfareValid == 0 || Warfare.commandNumber == Record.Warfare.commandNumber) {
        return;
    }
    const tavro::EntityId Player = Answers.Snapshot.playerPolity;
    const auto AddSupplyNotice = [&](FTavroSupplyNotice& Notice) {
        // Taking the id and counting down in one step gives every supply notice its own number;
        // StoreNews saves the counter for the next refresh. Title and Body are moved out, so the
        // notice must not be read afterwards.
        News.NewNotices.push_back(
            {News.NoticeCounter--, std::move(Notice.Title), std::move(Notice.Body), Player});
    };
    // Caravans are compared when the turn has moved past that of the stored feedback; a further
    // command within the same turn skips this part.
    if (Answers.Snapshot.turn > Record.Warfare.turn) {
        std::unordered_set<tavro::EntityId> Owned;
        for (const auto& Settlement : Answers.Snapshot.settlements) {
            // Ownership is read from the new snapshot, so a settlement lost since the last refresh
            // is not in the set.
            if (Settlement.owner == Player) {
                Owned.insert(Settlement.id);
            }
        }
        for (FTavroSupplyNotice& Notice : BuildSupplyLossNotices(Record.Caravans, Answers.Caravans, Owned)) {
            // The body is copied into the chronicle before AddSupplyNotice moves it away.
            News.NewLines.push_back(Notice.Body);
            AddSupplyNotice(Notice);
        }
    }
    // The count reported by the core is capped by the details really present as well as by the
    // display limit: a detailCount of 12 over 8 stored details reads at most 8.
    const std::size_t Details = std::min<std::size_t>(
        {static_cast<std::size_t>(Warfare.detailCount), kMostSupplyDetailLines, Warfare.details.size()});
    for (std::size_t I = 0; I < Details; ++I) {
        const tavro::WarfareDetail& Detail = Warfare.details[I];
        std::string Line = FormatSupplyEventLine(Detail, Warfare.turn);
        // A detail the formatter has no words for is skipped, which keeps blank entries out of the
        // feed.
        if (Line.empty()) {
            continue;
        }
        // For these two kinds the subject serves as the settlement id of a history; other kinds go
        // to the chronicle alone.
        if (Detail.kind == static_cast<std::uint8_t>(tavro::WarfareDetailKind::OccupationBegan) ||
            Detail.kind == static_cast<std::uint8_t>(tavro::WarfareDetailKind::RecoveryCompleted)) {
            AppendHistory(News.Histories, Detail.subject, Line);
        }
        News.NewLines.push_back(std::move(Line));
    }
    // These losses become notices without a chronicle line, and they do not depend on the turn
    // having changed.
    for (FTavroSupplyNotice& Notice : BuildSupplyLossFeed(Warfare)) {
        AddSupplyNotice(Notice);
    }
}

// The core's answers into the record, replacing what the last refresh stored.
void StoreAnswers(FTavroCampaignState& Record, const tavro::CampaignSession& Session, FCoreAnswers&& Answers,
                  bool bVerifyReplay) {
    // Read before the snapshot is moved into the record below, since Answers.Snapshot must not be
    // relied on after that.
    const tavro::EntityId Player = Answers.Snapshot.playerPolity;
    const tavro::EntityId Rival = Record.Rival.Polity;
    Record.Presentation = std::move(Answers.Snapshot);
    // The mask needs the match rules, so it is worked out before Answers.Match is moved away on
    // the next line.
    Record.KnownArtMask = KnownArtMaskFor(Answers.Match.rules);
    Record.Match = std::move(Answers.Match);
    Record.UnitDetails = std::move(Answers.UnitDetails);
    Record.RestForecasts = std::move(Answers.RestForecasts);
    Record.SettlementOccupations = std::move(Answers.Occupations);
    Record.SettlementArtEffects = std::move(Answers.ArtEffects);
    // Names are rebuilt from the retained records each time, so a settlement that has left them
    // loses its name too.
    Record.CityNames.clear();
    for (const tavro::RetainedSettlementRecord& Each : Answers.Retained) {
        // A settlement of any polity other than the player's is named in the rival's style.
        const std::uint8_t Civilization =
            Each.polity == Player ? Record.Player.Civilization : Record.Rival.Civilization;
        Record.CityNames[Each.settlement] = MakeCityName(Civilization, Each.ordinal);
    }
    Record.SupplyCaravans = std::move(Answers.SupplyCaravans);
    Record.Caravans = std::move(Answers.Caravans);
    // From here on this feedback is the one the next refresh compares against; AddSupplyNews must
    // have finished with the old one.
    Record.Warfare = Answers.Warfare;
    Record.WarfareValid = 1;
    Record.FocusOptions = std::move(Answers.FocusOptions);
    // The session is not asked about war when there is no rival; the answer is then 0.
    Record.AtWar = Rival != 0 && Session.areAtWar(Player, Rival) ? 1 : 0;
    Record.Research = Answers.Research;
    Record.Treasury = Answers.Treasury;
    Record.Ledger.clear();
    Record.Ledger.reserve(Answers.LedgerEntries.size());
    for (const tavro::TreasuryLedgerEntry& Entry : Answers.LedgerEntries) {
        Record.Ledger.push_back(MakeLedgerLine(Entry));
    }
    Record.DiplomaticEvidence = std::move(Answers.Evidence);
    Record.RivalRelation = Answers.RivalRelation;
    if (bVerifyReplay) {
        Record.ReplayCheck = Answers.ReplayCheck;
        Record.ReplayStatusText = FormatReplayStatus(Answers.ReplayCheck);
    } else {
        // Record.ReplayCheck keeps the result of the last check that was made, so this text is
        // what tells the reader that it no longer covers the latest command.
        Record.ReplayStatusText = "Replay: NOT VERIFIED since the latest command";
    }
}

// The news into the record: the feed, the histories, the notices and the events kept for the controller.
void StoreNews(FTavroCampaignState& Record, FRefreshNews&& News) {
    Record.PendingEvents = News.bExpired ? std::vector<v9::PresentationEvent>{} : std::move(News.Pending);
    Record.EventsExpired = News.bExpired ? 1 : 0;
    Record.NextNoticeId = News.NoticeCounter;
    // Where the next refresh starts reading. It is saved only after everything was read, so a
    // failed refresh skips no events.
    Record.NextEventSequence = News.Pages.NextStart;
    if (News.bExpired) {
        // Goes in ahead of the new lines, because the gap lies before them.
        Record.EventFeed.push_back("Earlier presentation events expired from the bounded window.");
    }
    Record.EventFeed.insert(Record.EventFeed.end(), std::make_move_iterator(News.NewLines.begin()),
                            std::make_move_iterator(News.NewLines.end()));
    Record.CityHistories = std::move(News.Histories);
    Record.Notices.insert(Record.Notices.end(), std::make_move_iterator(News.NewNotices.begin()),
                          std::make_move_iterator(News.NewNotices.end()));
    // Trimmed after the new entries are in, so when there are too many the oldest make way. This
    // also trims notices that AddGameNotice added in between.
    KeepNewest(Record.EventFeed, kMostFeedLines);
    KeepNewest(Record.Notices, kMostNotices);
}

} // namespace

std::optional<FTavroCampaignNotice>
FTavroCampaignSession::MakeUnitDestroyedNotice(const v9::PresentationAttackResolved& Attack) {
    const bool bAttackerFell = Attack.attackerDestroyed != 0;
    // A destroyed target with unit id 0 names no unit, so it does not count as a fallen defender.
    const bool bDefenderFell = Attack.targetDestroyed != 0 && Attack.targetUnit != 0;
    const std::int32_t Q = Attack.targetHex.q;
    const std::int32_t R = Attack.targetHex.r;
    // The id is the event's sequence number. The title suits a single loss and is replaced below
    // when both sides fell: units 7 and 9 at (2, -1) read "Units 7 and 9 were destroyed in the
    // battle for (2, -1)."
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
    // Made for every capture, whichever side took the settlement; the new owner travels in the
    // last field, which is 0 in notices of destroyed units.
    return {static_cast<std::int64_t>(Capture.sequence), "SETTLEMENT TAKEN",
            FormatLine("Settlement %llu changed hands at (%d, %d).",
                       {Capture.settlement, Capture.location.q, Capture.location.r}),
            Capture.newOwner};
}

// Returns false with the reason in StatusText when the core cannot be read. On success StatusText
// is left as it was, so a caller wanting a fresh message must set it.
bool FTavroCampaignSession::RefreshFromCore(FTavroCampaignState& Record, bool bVerifyReplay) {
    const tavro::CampaignSession& Session = Record.Session;
    FCoreAnswers Answers;
    if (const char* Failure = ReadCoreAnswers(Session, Record.Rival.Polity, bVerifyReplay, Answers)) {
        Record.StatusText = Failure;
        return false;
    }
    FRefreshNews News = StartNews(Record);
    if (!ReadNewEvents(Session, Record.NextEventSequence, Answers, News)) {
        Record.StatusText = "The bounded event feed could not be read.";
        return false;
    }
    // Has to run before StoreAnswers, which overwrites the feedback and caravans it compares with.
    AddSupplyNews(Record, Answers, News);

    StoreAnswers(Record, Session, std::move(Answers), bVerifyReplay);
    StoreNews(Record, std::move(News));
    return true;
}

std::string FTavroCampaignSession::FormatEventLog() const {
    if (!State || State->EventFeed.empty()) {
        return "No events yet.";
    }
    // The first entry stands alone so that blank lines fall between entries and not at either end:
    // entries A and B give A, a blank line, then B.
    std::string Log = State->EventFeed.front();
    for (std::size_t I = 1; I < State->EventFeed.size(); ++I) {
        Log += "\n\n";
        Log += State->EventFeed[I];
    }
    return Log;
}

void FTavroCampaignSession::ClearNotices() {
    if (State) {
        // The feed and NextNoticeId stay as they are, so later notices do not reuse the ids of
        // cleared ones.
        State->Notices.clear();
    }
}

bool FTavroCampaignSession::AddGameNotice(std::string Title, std::string Body) {
    if (!State) {
        return false;
    }
    // Draws on the same falling counter as the supply notices, which keeps their ids apart. The
    // list is not trimmed here but at the next successful refresh.
    State->Notices.push_back({State->NextNoticeId--, std::move(Title), std::move(Body), 0});
    return true;
}

bool FTavroCampaignSession::DismissNotice(std::int64_t Id) {
    // Id 0 is refused outright and so cannot remove anything.
    if (Id == 0 || !State) {
        return false;
    }
    auto& Notices = State->Notices;
    const auto Found =
        std::find_if(Notices.begin(), Notices.end(), [&](const auto& Each) { return Each.Id == Id; });
    if (Found == Notices.end()) {
        return false;
    }
    // Removes the one match and keeps the others in order; dismissing the same id again finds
    // nothing and returns false.
    Notices.erase(Found);
    return true;
}

} // namespace tavro::saga
