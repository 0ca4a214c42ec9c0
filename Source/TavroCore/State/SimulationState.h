#pragma once

#include "Commands/Command.h"
#include "Foundation/Pcg32Stream.h"
#include "Rules/CommandOutcome.h"
#include "Rules/CommandRejection.h"
#include "Rules/Diplomacy.h"
#include "Rules/MatchRules.h"
#include "State/AttackForecast.h"
#include "State/CoordinatedForecast.h"
#include "State/DiplomacyRecords.h"
#include "State/DiplomaticMemory.h"
#include "State/DomainEvent.h"
#include "State/EntityRecords.h"
#include "State/EventHistory.h"
#include "State/KeptTileYields.h"
#include "State/MatchOutcome.h"
#include "State/ResearchState.h"
#include "State/RetreatOrder.h"
#include "State/SettlementReports.h"
#include "State/StateEnums.h"
#include "State/SupplyRecords.h"
#include "State/TreasuryRecords.h"
#include "State/TurnRecords.h"
#include "World/HexCoord.h"
#include "World/KnownTileSet.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tavro {

class FarmClaims;
struct KeptSupplyRecords;
struct SupplyAsks;
class WithdrawalReach;
struct SupplyInputs;

class CanonicalReader;
class CanonicalWriter;
class RouteContext;
struct RouteResult;

inline constexpr std::int32_t kDefaultStateMapRadius = 8;
inline constexpr std::uint32_t kNewestStateVersion = 43;

// The members a stored state carries outside the rules and outcome block, handed to the state's
// member-wise constructor by the reader. Every member the block readers fill later is left out.
struct SimulationStateMembers {
    std::uint64_t turnCounter = 0;
    std::uint64_t nextEntityId = 1;
    std::uint64_t nextDomainEventSequence = 0;
    Pcg32Stream populationSeedingStream{0, kPopulationSeedingStream};
    std::vector<Settlement> settlements;
    std::vector<PopulationGroup> populationGroups;
    std::vector<Polity> polities;
    std::vector<Explorer> explorers;
    std::vector<Unit> units;
    std::vector<KnownTileSet> polityKnowledge;
    WorldMap worldMap{0};
    WorldClimate climate;
    bool worldInitialized = false;
    bool populationsSeeded = false;
    bool skirmish = false;
    std::uint8_t matchOutcome = kMatchRunning;
    EntityId playerPolity = 0;
    EntityId winnerPolity = 0;
    std::uint8_t matchDifficulty = static_cast<std::uint8_t>(MatchDifficulty::Standard);
    bool continuationActive = false;
    std::uint8_t worldMapKind = static_cast<std::uint8_t>(WorldMapKind::Generated);
    std::uint32_t authoredWorldVersion = 0;
    std::uint64_t authoredWorldChecksum = 0;
    HexCoord historicalGreeceStart;
    HexCoord historicalPersiaStart;
    std::vector<DiplomaticRelation> diplomaticRelations;
    std::vector<PolityContact> polityContacts;
    std::vector<ResearchState> researchStates;
    std::vector<TreasuryAccount> treasuryAccounts;
    std::vector<TreasuryLedgerLine> treasuryLedger;
};

// The whole campaign as one plain value. Its canonical bytes are its identity; the domain events, the
// turn phase log and the turn boundaries are histories for the session and take no part in them.
class SimulationState final {
public:
    explicit SimulationState(std::uint64_t seed);
    SimulationState(std::uint64_t seed, std::int32_t radius);
    explicit SimulationState(SimulationStateMembers members);

    SimulationState(const SimulationState&) = default;
    SimulationState(SimulationState&&) noexcept = default;
    SimulationState& operator=(const SimulationState&) = default;
    SimulationState& operator=(SimulationState&& other) noexcept;
    ~SimulationState() = default;

    // Members, in declaration order. The mutable forms are for the rules, the block readers and
    // fixtures that build a state by hand; every list must stay in its canonical order.
    std::uint64_t turnCounter() const { return turnCounter_; }
    std::uint64_t& turnCounter() { return turnCounter_; }
    std::uint64_t nextEntityId() const { return nextEntityId_; }
    std::uint64_t& nextEntityId() { return nextEntityId_; }
    std::uint64_t nextDomainEventSequence() const { return nextDomainEventSequence_; }
    std::uint64_t& nextDomainEventSequence() { return nextDomainEventSequence_; }
    const Pcg32Stream& populationSeedingStream() const { return populationSeedingStream_; }
    Pcg32Stream& populationSeedingStream() { return populationSeedingStream_; }
    const std::vector<Settlement>& settlements() const { return settlements_; }
    std::vector<Settlement>& settlements() { return settlements_; }
    const std::vector<PopulationGroup>& populationGroups() const { return populationGroups_; }
    std::vector<PopulationGroup>& populationGroups() { return populationGroups_; }
    const std::vector<Polity>& polities() const { return polities_; }
    std::vector<Polity>& polities() { return polities_; }
    const std::vector<Explorer>& explorers() const { return explorers_; }
    std::vector<Explorer>& explorers() { return explorers_; }
    const std::vector<RetreatOrder>& retreatOrders() const { return retreatOrders_; }
    std::vector<RetreatOrder>& retreatOrders() { return retreatOrders_; }
    const std::vector<SupplyCaravan>& supplyCaravans() const { return supplyCaravans_; }
    std::vector<SupplyCaravan>& supplyCaravans() { return supplyCaravans_; }
    const std::vector<SupplyCamp>& supplyCamps() const { return supplyCamps_; }
    std::vector<SupplyCamp>& supplyCamps() { return supplyCamps_; }
    const std::vector<Unit>& units() const { return units_; }
    std::vector<Unit>& units() { return units_; }
    const std::vector<KnownTileSet>& polityKnowledge() const { return polityKnowledge_; }
    std::vector<KnownTileSet>& polityKnowledge() { return polityKnowledge_; }
    const std::vector<DiplomaticRelation>& diplomaticRelations() const { return diplomaticRelations_; }
    std::vector<DiplomaticRelation>& diplomaticRelations() { return diplomaticRelations_; }
    const std::vector<DiplomaticMemory>& diplomaticMemory() const { return diplomaticMemory_; }
    std::vector<DiplomaticMemory>& diplomaticMemory() { return diplomaticMemory_; }
    std::uint64_t nextDiplomaticDecisionSequence() const { return nextDiplomaticDecisionSequence_; }
    std::uint64_t& nextDiplomaticDecisionSequence() { return nextDiplomaticDecisionSequence_; }
    const std::vector<IsolationRecord>& isolations() const { return isolations_; }
    std::vector<IsolationRecord>& isolations() { return isolations_; }
    const std::vector<OccupationRecord>& occupations() const { return occupations_; }
    std::vector<OccupationRecord>& occupations() { return occupations_; }
    const std::vector<PolityContact>& polityContacts() const { return polityContacts_; }
    std::vector<PolityContact>& polityContacts() { return polityContacts_; }
    const std::vector<ResearchState>& researchStates() const { return researchStates_; }
    std::vector<ResearchState>& researchStates() { return researchStates_; }
    const std::vector<TreasuryAccount>& treasuryAccounts() const { return treasuryAccounts_; }
    std::vector<TreasuryAccount>& treasuryAccounts() { return treasuryAccounts_; }
    const std::vector<TreasuryLedgerLine>& treasuryLedger() const { return treasuryLedger_; }
    std::vector<TreasuryLedgerLine>& treasuryLedger() { return treasuryLedger_; }
    const std::vector<DomainEvent>& domainEvents() const { return domainEvents_; }
    std::vector<DomainEvent>& domainEvents() { return domainEvents_; }
    const std::vector<TurnPhaseLogEntry>& turnPhaseLog() const { return turnPhaseLog_; }
    std::vector<TurnPhaseLogEntry>& turnPhaseLog() { return turnPhaseLog_; }
    const std::vector<TurnBoundary>& turnBoundaries() const { return turnBoundaries_; }
    std::vector<TurnBoundary>& turnBoundaries() { return turnBoundaries_; }
    const WorldMap& worldMap() const { return worldMap_; }
    WorldMap& worldMap() { return worldMap_; }
    const WorldClimate& climate() const { return climate_; }
    WorldClimate& climate() { return climate_; }
    bool worldInitialized() const { return worldInitialized_; }
    bool& worldInitialized() { return worldInitialized_; }
    bool populationsSeeded() const { return populationsSeeded_; }
    bool& populationsSeeded() { return populationsSeeded_; }
    bool skirmish() const { return skirmish_; }
    bool& skirmish() { return skirmish_; }
    std::uint8_t matchOutcome() const { return matchOutcome_; }
    std::uint8_t& matchOutcome() { return matchOutcome_; }
    EntityId playerPolity() const { return playerPolity_; }
    EntityId& playerPolity() { return playerPolity_; }
    EntityId winnerPolity() const { return winnerPolity_; }
    EntityId& winnerPolity() { return winnerPolity_; }
    std::uint8_t matchDifficulty() const { return matchDifficulty_; }
    std::uint8_t& matchDifficulty() { return matchDifficulty_; }
    bool continuationActive() const { return continuationActive_; }
    bool& continuationActive() { return continuationActive_; }
    const MatchRules& matchRules() const { return matchRules_; }
    MatchRules& matchRules() { return matchRules_; }
    const std::vector<WealthStreak>& wealthStreaks() const { return wealthStreaks_; }
    std::vector<WealthStreak>& wealthStreaks() { return wealthStreaks_; }
    std::uint8_t winningCondition() const { return winningCondition_; }
    std::uint8_t& winningCondition() { return winningCondition_; }
    std::uint64_t matchEndedTurn() const { return matchEndedTurn_; }
    std::uint64_t& matchEndedTurn() { return matchEndedTurn_; }
    const std::vector<FinalStanding>& finalStandings() const { return finalStandings_; }
    std::vector<FinalStanding>& finalStandings() { return finalStandings_; }
    std::uint8_t worldMapKind() const { return worldMapKind_; }
    std::uint8_t& worldMapKind() { return worldMapKind_; }
    std::uint32_t authoredWorldVersion() const { return authoredWorldVersion_; }
    std::uint32_t& authoredWorldVersion() { return authoredWorldVersion_; }
    std::uint64_t authoredWorldChecksum() const { return authoredWorldChecksum_; }
    std::uint64_t& authoredWorldChecksum() { return authoredWorldChecksum_; }
    HexCoord historicalGreeceStart() const { return historicalGreeceStart_; }
    HexCoord& historicalGreeceStart() { return historicalGreeceStart_; }
    HexCoord historicalPersiaStart() const { return historicalPersiaStart_; }
    HexCoord& historicalPersiaStart() { return historicalPersiaStart_; }

    GameplayRevision gameplayRevision() const { return matchRules_.gameplayRevision; }

    // Sequences: defined in State/SimulationState.cpp.
    // Each takes the current value and advances it; a counter at 2^64 - 1 throws std::overflow_error
    // instead of wrapping. Validators refuse such commands long before.
    EntityId allocateEntityId();
    // Stamps the event with the next domain event sequence and appends it; returns the sequence.
    std::uint64_t appendDomainEvent(DomainEvent event);
    // Stamps and appends events built ahead of a commit, in order; all or none.
    void appendDomainEvents(std::vector<DomainEvent> events);

    // Entity ids: defined in State/EntityIds.cpp.
    // Shared entity ids: nonzero, pairwise distinct across the five lists, each below the next id.
    static void validateEntityIds(const std::vector<Settlement>& settlements,
                                  const std::vector<PopulationGroup>& populationGroups,
                                  const std::vector<Polity>& polities, const std::vector<Explorer>& explorers,
                                  const std::vector<Unit>& units, std::uint64_t nextEntityId);

    // Polities: defined in State/SimulationState.cpp.
    // Whether the id names a polity of the state, the only issuers and parties the rules accept.
    bool isAuthoritativePolity(EntityId id) const;

    // Commands: defined in Play/CommandDispatch.cpp.
    // The frame checks the issuer and the match guard before the kind's own rules; applying records the
    // first contacts the command brought about.
    std::optional<CommandRejection> validateCommand(const Command& command) const;
    CommandOutcome applyCommand(const Command& command);
    // The frame's checks alone: what validateCommand asks before the kind's own rules.
    std::optional<CommandRejection> frameRejection(const Command& command) const;
    // The visit over the kind. A kind whose rules do not exist yet throws std::logic_error naming it.
    std::optional<CommandRejection> dispatchValidate(EntityId issuer, const CommandPayload& payload) const;
    CommandOutcome dispatchApply(EntityId issuer, const CommandPayload& payload);

    // World setup: defined in Play/Setup/, one file per command.
    // A campaign begins with one world command (generate or load the authored world), which creates the
    // player polity, then the match setup, which seeds the population groups and founds the rival.
    std::optional<CommandRejection> validateGenerateWorld(const GenerateWorldPayload& payload) const;
    CommandOutcome applyGenerateWorld(const GenerateWorldPayload& payload);
    std::optional<CommandRejection> validateLoadAuthoredWorld(const LoadAuthoredWorldPayload& payload) const;
    CommandOutcome applyLoadAuthoredWorld(const LoadAuthoredWorldPayload& payload);
    std::optional<CommandRejection> validateSetupMatch(const SetupMatchPayload& payload) const;
    CommandOutcome applySetupMatch(const SetupMatchPayload& payload);
    // The starting-era step at the end of every match setup: mastered arts, wealth streaks, sight and the
    // units of a later starting era.
    void beginMatch();
    // Founds the rival's town on the seeded group farthest from the player's settler party, when that
    // group lies far enough away.
    void foundRival(const SetupMatchPayload& payload);
    // Whether any settlement, population group, polity, explorer, unit or knowledge set exists.
    bool holdsAnyEntity() const;
    // Takes the new world and creates the player polity with its settler party on the start.
    void foundPlayerPolity(WorldMap map, WorldClimate climate, HexCoord start);

    // End of turn: defined in Play/TurnEnd/.
    // The preflight proves the whole turn fits every counter, treasury and the ledger before anything
    // changes.
    std::optional<CommandRejection> validateEndTurn() const;
    // The same, keeping the happiness previews its settlement dry run drew, in settlement order: the state
    // is as the end of turn judges happiness, so the turn reads them in place of drawing them again.
    std::optional<CommandRejection> validateEndTurn(std::vector<SettlementHappinessPreview>& happiness) const;
    CommandOutcome endTurn();

    // Contacts and relations: defined in Play/Diplomacy/PolityContacts.cpp, ContactDetection.cpp,
    // RelationQueries.cpp and DiplomaticRelations.cpp.
    // The queries take the two polities in either order and answer false or 0 for unknown polities.
    bool havePolitiesMet(EntityId a, EntityId b) const;
    std::uint64_t metTurn(EntityId a, EntityId b) const;
    void recordContact(EntityId a, EntityId b);
    void detectContacts();
    bool areAtWar(EntityId a, EntityId b) const;
    bool hasAccordInForce(EntityId a, EntityId b) const;
    std::uint64_t accordTurnsRemaining(EntityId a, EntityId b) const;
    bool hasPendingPeaceOffer(EntityId a, EntityId b) const;
    EntityId pendingPeaceOfferFrom(EntityId a, EntityId b) const;
    std::uint64_t peaceAcceptedTurn(EntityId a, EntityId b) const;
    bool hasOpenedTrade(EntityId a, EntityId b) const;
    bool hasTradeClosed(EntityId a, EntityId b) const;
    bool isTradeActive(EntityId a, EntityId b) const;
    bool hasActiveTrade(EntityId polity) const;
    std::uint64_t tradeTurns(EntityId a, EntityId b) const;
    // The pair's relation, created at peace with nothing agreed when the pair has none yet. The
    // reference is valid until the next relation is created.
    DiplomaticRelation& diplomaticRelationFor(EntityId a, EntityId b);
    // The pair's diplomatic memory, created at its sorted place when missing; defined in
    // Play/Diplomacy/DiplomaticMemoryRecords.cpp. The reference is valid until the next one is created.
    DiplomaticMemory& ensureDiplomaticMemory(EntityId a, EntityId b);
    // The pair's diplomatic memory, null when it has none; defined with ensureDiplomaticMemory.
    const DiplomaticMemory* findDiplomaticMemory(EntityId a, EntityId b) const;
    // Own's side of the pair's decisions: none unless two different polities have met, empty when the
    // pair has no memory yet; defined with ensureDiplomaticMemory.
    std::optional<DiplomaticHistory> diplomaticMemoryOf(EntityId own, EntityId other) const;
    // The evidence own weighs toward other; none unless both are polities that have met. Defined in
    // Play/Diplomacy/DiplomaticAssessment.cpp.
    std::optional<DiplomaticAssessment> assessDiplomacy(EntityId own, EntityId other) const;
    // Appends the decision to the decider's history; false when the history refuses it. Defined in
    // Play/Diplomacy/DiplomaticDecisionRecord.cpp.
    bool recordDiplomaticDecision(EntityId decider, EntityId other, std::uint8_t action,
                                  const DiplomaticAssessment& evidence, std::uint8_t reason, bool automatic);
    // The rival's decision toward the other polity under explained diplomacy, taken by the rule from its
    // assessment and carried out through the command of that decision; defined in
    // Play/Diplomacy/RivalDiplomaticTurn.cpp.
    void rivalDiplomaticTurn(EntityId rival, EntityId other);

    // War and peace: defined in Play/Diplomacy/DeclareWar.cpp, OfferPeace.cpp and AcceptPeace.cpp.
    // The player and the rival issue the same commands; each apply validates again first and returns the
    // rejection unchanged.
    std::optional<CommandRejection> validateDeclareWar(EntityId issuer, EntityId target) const;
    std::optional<CommandRejection> applyDeclareWar(EntityId issuer, EntityId target);
    std::optional<CommandRejection> validateOfferPeace(EntityId issuer, EntityId target) const;
    std::optional<CommandRejection> applyOfferPeace(EntityId issuer, EntityId target);
    std::optional<CommandRejection> validateAcceptPeace(EntityId issuer, EntityId offeringPolity) const;
    std::optional<CommandRejection> applyAcceptPeace(EntityId issuer, EntityId offeringPolity);

    // Envoys, accords and explicit responses: defined in Play/Diplomacy/SendEnvoy.cpp,
    // DiplomaticResponses.cpp, AcceptAccord.cpp, DeclineAccord.cpp and DeclinePeace.cpp.
    std::optional<CommandRejection> validateSendEnvoy(EntityId issuer, EntityId target) const;
    std::optional<CommandRejection> applySendEnvoy(EntityId issuer, EntityId target);
    std::optional<CommandRejection> validateDiplomaticResponse(EntityId issuer, EntityId counterpart,
                                                               DiplomaticResponseForm form) const;
    std::optional<CommandRejection> validateAccordResponse(EntityId issuer, EntityId proposer) const;
    std::optional<CommandRejection> validateDeclinePeace(EntityId issuer, EntityId offeringPolity) const;
    std::optional<CommandRejection> applyAcceptAccord(EntityId issuer, EntityId proposer);
    std::optional<CommandRejection> applyDeclineAccord(EntityId issuer, EntityId proposer);
    std::optional<CommandRejection> applyDeclinePeace(EntityId issuer, EntityId offeringPolity);

    // Caravan trade: defined in Play/Diplomacy/OpenTrade.cpp and TradeGold.cpp.
    std::optional<CommandRejection> validateOpenTrade(EntityId issuer, EntityId partner) const;
    std::optional<CommandRejection> applyOpenTrade(EntityId issuer, EntityId partner);
    // The trade gold the polity has earned over all its trade up to the turn.
    std::uint64_t aggregateTradeGold(EntityId polity, std::uint64_t upToTurn) const;

    // Envoy upkeep and recorded decisions: defined in Play/Diplomacy/DiplomacyUpkeep.cpp and
    // DecisionSequenceCapacity.cpp.
    void diplomacyUpkeep();
    std::optional<CommandRejection> checkDecisionSequenceCapacity(std::uint64_t decisions) const;

    // Settlements: defined in Play/Settlements/, one file per rule.
    // Founding turns an unsettled population group, carried by the founder's settler party, into a
    // settlement; the outcome carries the new settlement's id.
    std::optional<CommandRejection> validateFoundSettlement(EntityId issuer,
                                                            const FoundSettlementPayload& payload) const;
    CommandOutcome applyFoundSettlement(EntityId issuer, const FoundSettlementPayload& payload);
    // The defense a settlement's population can hold, lowered or raised for the rival of a skirmish by the
    // match difficulty; defined in Play/Settlements/SettlementDefenseLimit.cpp.
    std::int64_t maxDefenseOf(const Settlement& settlement) const;
    std::optional<SettlementFoodPreview> previewSettlementFood(EntityId settlement) const;
    // The same for a pass over many settlements, with the farm claims gathered once for all of them.
    std::optional<SettlementFoodPreview> previewSettlementFood(EntityId settlement,
                                                               const FarmClaims& claims) const;
    // The end-of-turn upkeep of explorers, units, caravans, supply and settlement food.
    void settlementFoodTurn();
    std::optional<SettlementHappinessPreview> previewSettlementHappiness(EntityId settlement) const;
    std::optional<SettlementHappinessPreview> previewSettlementHappiness(EntityId settlement,
                                                                         const FarmClaims& claims) const;
    // The same judged from the settlement's food preview under those claims, drawn by the caller.
    std::optional<SettlementHappinessPreview>
    previewSettlementHappiness(EntityId settlement, const SettlementFoodPreview& food) const;
    std::optional<OccupationRecord> occupationOf(EntityId settlement) const;
    bool isSettlementGarrisoned(EntityId settlement) const;
    void recoverOccupations();
    void expandSettlements();
    // Production of the record as it stands, which may be a copy the state does not hold.
    std::uint32_t settlementProduction(const Settlement& settlement) const;
    // The production the end of turn applies: the rival's towns in a skirmish work at the difficulty's pace.
    std::uint32_t pacedProduction(const Settlement& settlement, std::uint32_t production) const;
    // Whether the settlement's new land unit may take the one place beyond its hex's slot limit.
    bool deploysOverLimit(const Settlement& settlement) const;
    void productionTurn();

    // Projects and production, focus and procurement: defined in Play/Settlements/, one file per rule.
    std::optional<CommandRejection> validateSetProject(EntityId issuer,
                                                       const SetProjectPayload& payload) const;
    CommandOutcome applySetProject(EntityId issuer, const SetProjectPayload& payload);
    // Turns until the project is done at the settlement's production now; 0 once progress reaches cost.
    std::uint32_t projectTurnsRemaining(const Settlement& settlement) const;
    // Completes the settlement's project now; false, with nothing changed, when it cannot complete yet.
    bool completeSettlementProject(EntityId settlement, std::uint32_t productionApplied);
    // Stops a Farm project left without a free tile, keeping its progress in the reserve; false when the
    // settlement works on no such Farm.
    bool stopFarmWithoutTiles(EntityId settlement);
    // Stops, before the farm-stop rules, every Farm project that a farm laid or a settlement founded left
    // without a tile; the reader refuses such a project there.
    void stopFarmsLeftWithoutTiles();
    std::optional<CommandRejection> validateSetFocus(EntityId issuer, const SetFocusPayload& payload) const;
    CommandOutcome applySetFocus(EntityId issuer, const SetFocusPayload& payload);
    std::optional<CommandRejection> validateProcureProject(EntityId issuer,
                                                           const ProcureProjectPayload& payload) const;
    CommandOutcome applyProcureProject(EntityId issuer, const ProcureProjectPayload& payload);
    // The gold buying the rest of the settlement's project would cost the polity now; 0 when it cannot.
    std::uint64_t procurementCost(EntityId polity, EntityId settlement) const;

    // Tile yields: defined in Play/Yields/TileYield.cpp.
    // The yield of a hex under the campaign's rules, with the farm bonus of the working polity's research
    // (pass 0 to evaluate a tile for nobody); empty off the map.
    std::optional<TileYield> tileYield(HexCoord hex, bool farm, EntityId polity) const;
    // The same for a tile a settlement of the polity works, whose farm, when it is one, is that settlement's
    // own: the polity's other settlements need not be searched for it.
    std::optional<TileYield> ownTileYield(HexCoord hex, bool ownFarm, EntityId polity) const;
    // While kept, tile yields are worked out once and read again; an end of turn keeps them while it runs.
    void keepTileYields(bool keep) const;

    // Supply: defined in Play/Supply/, one file per rule.
    // A unit's supply from its polity's settlements alone.
    UnitSupplyRecord unitSupplyRecord(EntityId unit) const;
    // Every unit of the polity in unit order; while caravans supply, camp stock is shared out in that
    // order, so a unit's camp supply depends on the units before it.
    std::vector<UnitSupplyRecord> unitSupplyStatus(EntityId polity) const;
    UnitSupplyRecord supplyRecordOfUnit(EntityId unit) const;
    // The same record for one unit asked right after another unit's order: the polity's whole evaluation
    // runs only when the unit's own search leaves it to the camps. A caller's route context, made for this
    // world, lends its terrain facts to the searches.
    UnitSupplyRecord supplyRecordOfOneUnit(EntityId unit, RouteContext* terrain = nullptr) const;
    // The same, sharing with the asks before it the view they laid out while the polity's supply inputs
    // stay the same.
    UnitSupplyRecord supplyRecordOfOneUnit(EntityId unit, SupplyAsks& asks) const;
    bool isCampSupplyPassable(EntityId polity, HexCoord hex) const;
    // The health a unit would regain at the next upkeep, before the cap.
    std::uint32_t restHealing(EntityId polity, std::uint8_t status, std::uint8_t posture) const;
    void caravanTurn();
    void applySupplyEffects();
    // The rival pulls a needy unit back toward supply; true when it moved the unit. The asks, when given,
    // are shared with the phase's other supply asks, and the reach with its other withdrawals.
    bool withdrawToSupply(EntityId polity, EntityId unit, RouteContext* context, SupplyAsks* supply = nullptr,
                          WithdrawalReach* reach = nullptr);
    // Under the route rules a polity keeps at most 64 caravans.
    bool canTrainSupplyCaravan(EntityId polity) const;
    // A completed Supply Caravan project at the settlement.
    void spawnSupplyCaravan(EntityId settlement);
    // validateClearSupplyRoute is also the check assigning a route begins with.
    std::optional<CommandRejection> validateClearSupplyRoute(EntityId issuer,
                                                             const ClearSupplyRoutePayload& payload) const;
    CommandOutcome applyClearSupplyRoute(EntityId issuer, const ClearSupplyRoutePayload& payload);
    std::optional<CommandRejection> validateAssignSupplyRoute(EntityId issuer,
                                                              const AssignSupplyRoutePayload& payload) const;
    CommandOutcome applyAssignSupplyRoute(EntityId issuer, const AssignSupplyRoutePayload& payload);
    // The road a caravan of the owner may take: discovered land, around every foreign force or city the
    // owner sees, never over water.
    RouteResult caravanRoute(EntityId owner, EntityId caravan, HexCoord start, HexCoord target) const;
    // Caravans and camps of polities at war with the mover on the hex it entered or struck are lost.
    void interceptCaravans(EntityId moverPolity, HexCoord hex);
    // Run after a settlement changes hands.
    void dropStaleCaravanRoutes();
    // Camps with no stock that no routed caravan of their owner is bound for.
    void removeIdleCamps();
    SupplyCaravanStatus describeSupplyCaravan(EntityId caravan) const;
    // The rival sends a caravan, or trains one, toward its first cut-off land unit.
    void rivalCaravanLogistics(EntityId polity);

    // Treasury: defined in Play/Treasury/, one file per rule.
    // Trade, Market and local commerce gold of the turn, with its event and ledger lines.
    void creditTreasuries();
    // 0 for a polity without an account.
    std::uint64_t treasuryBalance(EntityId polity) const;
    // The trade gold up to the turn not yet credited to the account; throws std::logic_error when the
    // account claims more than the trade history holds.
    std::uint64_t unsettledTradeGold(const TreasuryAccount& account, std::uint64_t upToTurn) const;
    // Over the polity's unoccupied settlements with a Market.
    MarketCredit marketCredit(EntityId polity) const;
    std::uint64_t marketIncome(EntityId polity) const;
    std::uint64_t localCommerceIncome(EntityId polity) const;
    // One settlement's share of its owner's local commerce, whether or not it is occupied.
    std::uint64_t settlementLocalCommerce(const Settlement& settlement) const;
    std::uint64_t settlementLocalCommerce(const Settlement& settlement, const FarmClaims& claims) const;
    // Every gold movement is written through here: it numbers the line. Defined in TreasuryLedger.cpp.
    void appendTreasuryLedgerLine(TreasuryLedgerLine line);

    // Rest and fortify: defined in Play/Units/RestAndFortify.cpp.
    // Both take the unit's remaining movement and set its posture until it moves or attacks.
    std::optional<CommandRejection> validateRest(EntityId issuer, EntityId unit) const;
    CommandOutcome applyRest(EntityId issuer, EntityId unit);
    std::optional<CommandRejection> validateFortify(EntityId issuer, EntityId unit) const;
    CommandOutcome applyFortify(EntityId issuer, EntityId unit);
    // The new turn's movement, budgets and (before the supply rules) healing of explorers and units; the
    // first step of the food upkeep. Defined in Play/Units/NewTurnRefresh.cpp.
    void refreshMoversForNewTurn();
    // Lowers the polity's explorers to its Wayfaring movement limit after it lost a Wayfaring
    // settlement (a focus change or a capture); defined in Play/Units/ExplorerMovementLimit.cpp.
    void limitExplorerMovementToWayfaring(EntityId polity);

    // Attacks: defined in Play/Combat/AttackValidation.cpp, AttackForecast.cpp, AttackResolution.cpp and
    // SettlementCapture.cpp.
    // The forecast is empty exactly when the validation refuses; the resolution applies the forecast. The
    // support bonus (percent) and the flank are a coordinated assault's; a single attack uses 0 and false.
    std::optional<CommandRejection> validateAttack(EntityId issuer, const AttackPayload& payload) const;
    std::optional<AttackForecast> forecastAttack(EntityId issuer, const AttackPayload& payload) const;
    std::optional<AttackForecast> forecastAttackWithModifiers(EntityId issuer, const AttackPayload& payload,
                                                              std::uint8_t supportBonus, bool flanked) const;
    CommandOutcome applyAttack(EntityId issuer, const AttackPayload& payload, std::uint8_t supportBonus,
                               bool flanked);
    // The settlement changes hands with a quarter of its people lost and half its maximum defense.
    void captureSettlement(EntityId settlement, EntityId newOwner);

    // Coordinated attacks: defined in Play/Combat/CoordinatedAttack.cpp.
    // Validation, preview and application resolve the whole assault on a copy of the state; only the
    // application keeps the copy, so a refusal anywhere in the assault changes nothing.
    std::optional<CommandRejection> validateCoordinatedAttack(EntityId issuer,
                                                              const CoordinatedAttack& order) const;
    std::optional<CoordinatedForecast> previewCoordinatedAttack(EntityId issuer,
                                                                const CoordinatedAttack& order) const;
    std::optional<CommandRejection> applyCoordinatedAttack(EntityId issuer, const CoordinatedAttack& order);
    // Fills the forecast strike by strike; the resolved copy, with only the events the strikes appended, goes
    // to the result when one is asked for.
    // A copy of the whole state but its event history, which stays as it was.
    SimulationState copyWithoutEventHistory() const;
    std::optional<CommandRejection> resolveCoordinatedAttack(EntityId issuer, const CoordinatedAttack& order,
                                                             CoordinatedForecast& forecast,
                                                             std::optional<SimulationState>* result) const;
    // One place of the order: listed once, the issuer's, in its proper slot, and its own attack valid.
    std::optional<CommandRejection> validateCoordinatedParticipants(EntityId issuer, HexCoord target,
                                                                    std::span<const EntityId> earlier,
                                                                    EntityId formation,
                                                                    AssaultList list) const;

    // Tactical retreat: defined in Play/Combat/, one file per rule.
    // validateCancelRetreat is also the check both retreat commands begin with.
    std::optional<CommandRejection> validateCancelRetreat(EntityId issuer,
                                                          const CancelRetreatPayload& payload) const;
    std::optional<CommandRejection> applyCancelRetreat(EntityId issuer, const CancelRetreatPayload& payload);
    std::optional<CommandRejection> validatePlanRetreat(EntityId issuer,
                                                        const PlanRetreatPayload& payload) const;
    std::optional<CommandRejection> applyPlanRetreat(EntityId issuer, const PlanRetreatPayload& payload);
    RetreatPlanCheck checkRetreatPlan(EntityId issuer, EntityId unit, HexCoord destination,
                                      std::uint32_t threshold) const;
    // Run by the attack resolution for each damaged formation, after processRetreats.
    void checkRetreatTrigger(EntityId unit, std::int32_t healthBefore);
    // Drops the orders of formations destroyed or captured.
    // Movement: defined in Play/Movement/, one file per mover, and MoveValidation.cpp.
    // A move is validated against its plan: the route from the mover's tile over discovered tiles with
    // the mover's movement left. The previews may cross undiscovered tiles.
    RouteResult planExplorerMove(EntityId issuer, const MoveExplorerPayload& payload) const;
    RouteResult previewExplorerPath(EntityId issuer, EntityId explorer, HexCoord destination) const;
    std::optional<CommandRejection> validateMoveExplorer(EntityId issuer,
                                                         const MoveExplorerPayload& payload) const;
    CommandOutcome applyMoveExplorer(EntityId issuer, const MoveExplorerPayload& payload);
    RouteResult planUnitMove(EntityId issuer, const MoveUnitPayload& payload,
                             RouteContext* context = nullptr) const;
    RouteResult previewUnitPath(EntityId issuer, EntityId unit, HexCoord destination) const;
    RouteResult previewUnitPathWithContext(EntityId issuer, EntityId unit, HexCoord destination,
                                           RouteContext* context) const;
    std::optional<CommandRejection> validateMoveUnit(EntityId issuer, const MoveUnitPayload& payload) const;
    CommandOutcome applyMoveUnit(EntityId issuer, const MoveUnitPayload& payload);
    // The unit move's checks after its plan, so that the move plans its route once for both.
    std::optional<CommandRejection> unitMoveRefusal(EntityId issuer, const MoveUnitPayload& payload,
                                                    const RouteResult& plan) const;
    // The last step of both move validations: a failed plan's rejection, then the event capacity.
    static std::optional<CommandRejection> finishMoveValidation(const RouteResult& plan,
                                                                std::uint64_t nextDomainEventSequence,
                                                                std::string_view moverWord);
    // Domain event sequence values the unit move and attack validations keep free for interceptions;
    // defined in Play/Supply/EventReserve.cpp.
    std::uint64_t reservedEventCapacity() const;

    // Tactical retreat: defined in Play/Combat/RetreatOrders.cpp.
    void processRetreats();

    // Rival military turn: defined in Play/Rival/, one file per rule.
    // An assault on the hex drawn from all of the rival's formations, returned only when its preview
    // accepts it.
    std::optional<CoordinatedAttack> planRivalAssault(EntityId rival, HexCoord target) const;
    // True when it ordered the hurt unit to fall back away from the enemies that can reach it next turn.
    bool planRivalRetreat(EntityId rival, EntityId unit);
    // True when it moved the unit toward the nearest known tile on the edge of the unknown.
    // Its route searches work in the context when one is given.
    bool scoutRivalFrontier(EntityId rival, EntityId unit, RouteContext* routes = nullptr);

    // Research and art effects: defined in Play/Research/, one file per rule.
    bool hasMasteredArt(EntityId polity, std::uint32_t art) const;
    bool artEffectActive(EntityId polity, std::uint32_t art) const;
    std::uint32_t foodStorageBonus(EntityId polity) const;
    // Every polity's knowledge gains its settlement sight around each of its settlements; acts only
    // while art effects are in force.
    void refreshSettlementSight();
    // While art effects are in force a hex another settlement farms is not the settlement's to work.
    bool farmClaimFree(EntityId settlement, HexCoord hex) const;
    // Every settlement's farm claims at once, for passes that ask of many hexes.
    FarmClaims farmClaims() const;
    std::optional<CommandRejection> validateChooseResearch(EntityId issuer, std::uint8_t art) const;
    std::optional<CommandRejection> applyChooseResearch(EntityId issuer, std::uint8_t art);
    // The points the polity's current art gains at the end of the turn; 0 without a research state.
    std::uint32_t researchPerTurn(EntityId polity) const;
    void researchAdvanceTurn();

    // The rival's strategic turn: defined in Play/Rival/, one file per step.
    // 0 when the polity researches nothing or has no research state.
    std::uint8_t currentResearchArt(EntityId polity) const;
    // The polity is free to start the art now, within the campaign's final era.
    bool rivalCanResearch(EntityId polity, std::uint8_t art) const;
    // The focus of one of the rival's settlements, with its building order taken first or last as the
    // revision has it.
    void chooseRivalFocus(EntityId polity, EntityId settlement, std::uint32_t militaryCount);
    // A building for a settlement without a project, while the rival may expand.
    void chooseRivalBuilding(EntityId polity, EntityId settlement, bool expansionAllowed);
    // Every settler party of the polity founds a town where it stands, if it may.
    void foundRivalSettlements(EntityId polity);

    // Visibility and discovery: defined in Play/Visibility/Visibility.cpp.
    // Visibility is computed from positions; discovery is each polity's stored knowledge.
    bool isSupplyCaravan(EntityId explorer) const;
    std::int32_t explorerSightRadius(const Explorer& explorer) const;
    std::int32_t settlementSightRadius(EntityId polity) const;
    bool isHexVisible(EntityId polity, HexCoord hex) const;
    bool isHexDiscovered(EntityId polity, HexCoord hex) const;
    static void checkKnowledgeCoversVisibility(const WorldMap& map,
                                               const std::vector<KnownTileSet>& knowledge, EntityId owner,
                                               HexCoord centre, std::int32_t radius, std::string_view label);

    // Coverage of what explorers (below state version 43), owned settlements and units see, on lists
    // that are not yet a state.
    static void checkVisibleTilesDiscovered(const WorldMap& map, const std::vector<KnownTileSet>& knowledge,
                                            const std::vector<Settlement>& settlements,
                                            const std::vector<Explorer>& explorers,
                                            const std::vector<Unit>& units, std::uint32_t stateVersion);
    // The rule-dependent knowledge checks of a stored state with an initialized world.
    void checkExplorerSightDiscovered(const Explorer& explorer) const;
    void checkExplorerStandsOnHabitableTile(const Explorer& explorer) const;
    void checkResearchedSettlementSightDiscovered(const Settlement& settlement) const;

    // Match: defined in Play/Match/, one file per rule.
    // Refuses gameplay once the match has ended, until the player chose to keep going.
    std::optional<CommandRejection> checkMatchGuard() const;
    // Keep Going: the winning player of a skirmish continues it, once.
    std::optional<CommandRejection> validateContinueMatch(EntityId issuer) const;
    std::optional<CommandRejection> applyContinueMatch(EntityId issuer);

    // Every polity's standing as the state holds it now, in polity order.
    std::vector<FinalStanding> computeFinalStandings() const;
    // Decides a running skirmish whose victory condition is met: Conquest after a capture, the others at
    // the end of a turn.
    void evaluateVictory(bool endOfTurn);
    // Each streak grows while its treasury holds the Wealth balance and starts over when it does not.
    void advanceWealthStreaks();
    // Spending gold breaks every streak whose treasury fell below the Wealth balance.
    void resetLapsedWealthStreaks();

    // Canonical bytes: defined in Codec/.
    // writeCanonical and canonicalHash use the newest version.
    std::vector<std::uint8_t> writeCanonical() const;
    std::uint64_t canonicalHash() const;
    std::vector<std::uint8_t> writeRetainedCanonical(std::uint32_t targetVersion) const;
    // The same bytes into a caller's buffer, cleared with its capacity kept, for callers that keep them.
    void writeCanonical(std::vector<std::uint8_t>& buffer) const;
    void writeRetainedCanonical(std::uint32_t targetVersion, std::vector<std::uint8_t>& buffer) const;
    // Throws SerializationError on any fault: truncated, malformed or non-canonical bytes, or a broken rule.
    static SimulationState readCanonical(std::span<const std::uint8_t> bytes);
    void writeMatchCanonical(CanonicalWriter& writer) const;
    void readMatchCanonical(CanonicalReader& reader, std::uint32_t stateVersion);
    void writeOccupationBlock(CanonicalWriter& writer) const;
    void readOccupationBlock(CanonicalReader& reader);
    void writeRetreatBlock(CanonicalWriter& writer) const;
    void readRetreatBlock(CanonicalReader& reader);
    void writeCaravanBlock(CanonicalWriter& writer) const;
    void readCaravanBlock(CanonicalReader& reader);

private:
    // The polity's supply records, drawn again only when what they are drawn from has changed.
    std::shared_ptr<const KeptSupplyRecords> keptSupplyRecords(EntityId polity) const;
    std::shared_ptr<const KeptSupplyRecords> keptSupplyRecords(SupplyInputs inputs,
                                                               RouteContext* terrain = nullptr) const;
    UnitSupplyRecord keptRecordOfUnit(const std::shared_ptr<const KeptSupplyRecords>& kept,
                                      EntityId unitId) const;

    std::uint64_t turnCounter_ = 0;
    std::uint64_t nextEntityId_ = 1;
    std::uint64_t nextDomainEventSequence_ = 0;
    Pcg32Stream populationSeedingStream_;
    std::vector<Settlement> settlements_;
    std::vector<PopulationGroup> populationGroups_;
    std::vector<Polity> polities_;
    std::vector<Explorer> explorers_;
    std::vector<RetreatOrder> retreatOrders_;
    std::vector<SupplyCaravan> supplyCaravans_;
    std::vector<SupplyCamp> supplyCamps_;
    std::vector<Unit> units_;
    std::vector<KnownTileSet> polityKnowledge_;
    std::vector<DiplomaticRelation> diplomaticRelations_;
    std::vector<DiplomaticMemory> diplomaticMemory_;
    std::uint64_t nextDiplomaticDecisionSequence_ = 1;
    std::vector<IsolationRecord> isolations_;
    std::vector<OccupationRecord> occupations_;
    std::vector<PolityContact> polityContacts_;
    std::vector<ResearchState> researchStates_;
    std::vector<TreasuryAccount> treasuryAccounts_;
    std::vector<TreasuryLedgerLine> treasuryLedger_;
    // Mutable only so that a copy taken for a trial can leave the history behind and put it back.
    mutable EventHistory domainEvents_;
    std::vector<TurnPhaseLogEntry> turnPhaseLog_;
    std::vector<TurnBoundary> turnBoundaries_;
    WorldMap worldMap_;
    WorldClimate climate_;
    bool worldInitialized_ = false;
    bool populationsSeeded_ = false;
    bool skirmish_ = false;
    std::uint8_t matchOutcome_ = kMatchRunning;
    EntityId playerPolity_ = 0;
    EntityId winnerPolity_ = 0;
    std::uint8_t matchDifficulty_ = static_cast<std::uint8_t>(MatchDifficulty::Standard);
    bool continuationActive_ = false;
    MatchRules matchRules_ = kDefaultMatchRules;
    std::vector<WealthStreak> wealthStreaks_;
    std::uint8_t winningCondition_ = 0;
    std::uint64_t matchEndedTurn_ = 0;
    std::vector<FinalStanding> finalStandings_;
    std::uint8_t worldMapKind_ = static_cast<std::uint8_t>(WorldMapKind::Generated);
    std::uint32_t authoredWorldVersion_ = 0;
    std::uint64_t authoredWorldChecksum_ = 0;
    HexCoord historicalGreeceStart_;
    HexCoord historicalPersiaStart_;
    // Each polity's latest supply records with what they were drawn from: the rival's orders ask a unit's
    // record many times between the moves that change it. Shared by copies, never changed once kept.
    mutable std::vector<std::shared_ptr<const KeptSupplyRecords>> keptSupply_;
    // The tile yields of the end of turn under way, while it runs.
    mutable KeptTileYieldsSlot keptTileYields_;
};

} // namespace tavro
