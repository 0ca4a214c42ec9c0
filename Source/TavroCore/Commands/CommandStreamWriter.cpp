/*
 * Encodes commands as a stream of a chosen version, in two passes over the same list. The first
 * pass asks whether an older target can express each command and adds up the encoded size; the
 * second writes issuer, tag and payload through one CanonicalWriter. Some refusals are raised in
 * the second pass, yet the caller never receives partial bytes, because the buffer is handed over
 * only at the end. Fields that the target lacks are left out, which is sound only because the
 * first pass has refused values that the reader would not fill back in.
 */
#include "Commands/CommandKinds.h"
#include "Commands/CommandStream.h"
#include "Commands/CommandStreamFormat.h"
#include "Foundation/CanonicalWriter.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementProjects.h"
#include "State/StateEnums.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace tavro {

using namespace command_stream;

namespace {

// The projects' first versions are the project table's; these are the writer's sentences for them.
constexpr std::string_view kMarketProjectRefusal = "market project requires command stream version 20";
constexpr std::string_view kCivilianTrainingRefusal = "civilian training requires command stream38";

// The writer's sentence for a unit project by the first version of its row; the last row stands for any
// other version.
constexpr std::array<StreamVersionGate, 5> kUnitProjectRefusals{{
    {13, "archer project requires command stream version 13"},
    {14, "naval project requires command stream version 14"},
    {27, "combined-arms projects require command stream version 27"},
    {28, "skirmisher projects require command stream version 28"},
    {29, "catapult project requires command stream version 29"},
}};
// Compilation stops when a row's number is changed without the version at the end of its sentence,
// or the other way round.
static_assert(std::all_of(kUnitProjectRefusals.begin(), kUnitProjectRefusals.end(), detail::namesItsVersion));

// Finds the sentence by exact match on the first version, so 27 gives the combined-arms text. A
// unit project introduced at a version not listed needs a row of its own to get a fitting
// sentence.
std::string_view unitProjectRefusal(std::uint32_t firstVersion) {
    for (const StreamVersionGate& gate : kUnitProjectRefusals) {
        if (gate.firstVersion == firstVersion) {
            return gate.refusal;
        }
    }
    return kUnitProjectRefusals.back().refusal;
}

// Payloads hold project and difficulty as raw bytes, so the enum values are converted here for
// comparison.
constexpr std::uint8_t kMarketProject = static_cast<std::uint8_t>(SettlementProject::Market);
constexpr std::uint8_t kCivilianTrainingProject = static_cast<std::uint8_t>(SettlementProject::SupplyCaravan);
constexpr std::uint8_t kChillDifficultyValue = static_cast<std::uint8_t>(MatchDifficulty::Chill);
constexpr std::uint8_t kStandardDifficultyValue = static_cast<std::uint8_t>(MatchDifficulty::Standard);

// A project the target version predates, by the project table's own first version.
bool projectPredates(std::uint8_t project, std::uint32_t v) {
    // A project without a first version in the table yields an empty optional and is never
    // reported as too new.
    const std::optional<std::uint32_t> first = firstStreamVersionForProject(project);
    return first && v < *first;
}

// Whether an older target would have to drop something of the setup: what it cannot write is read back
// as the older streams' fixed values.
bool differsFromOlderSetup(const SetupMatchPayload& p, std::uint32_t v) {
    // Each line pairs a closed gate with a value that would be lost. For target 15 the rules must
    // equal the defaults and Chill is refused, while difficulty and civilization have bytes of
    // their own. For target 9 the difficulty must also be Standard and the civilization Greece.
    return (!kMatchRulesField.isOpenAt(v) && p.rules != kDefaultMatchRules) ||
           (!kChillDifficulty.isOpenAt(v) && p.difficulty == kChillDifficultyValue) ||
           (!kMatchDifficultyField.isOpenAt(v) && p.difficulty != kStandardDifficultyValue) ||
           (!kPlayerCivilizationField.isOpenAt(v) && p.civilization != CivilizationKind::Greece);
}

// The ordered refusals that a target version below the current one applies to one command: first a kind
// the version predates, then what the payload holds.
void checkExpressible(const Command& command, std::size_t i, std::uint32_t v) {
    const CommandKindRow& row = commandKindRow(command.kind());
    if (v < row.firstStreamVersion) {
        // The row decides where its refusal is raised and whether it names the index. A row marked
        // WhileWritingPayload passes through here and is refused in the second pass of
        // encodeCommandStream.
        if (row.writeRefusalPlace == OlderTargetRefusal::CheckedAtIndex) {
            failAt(row.writeRefusal, i);
        }
        if (row.writeRefusalPlace == OlderTargetRefusal::Checked) {
            fail(row.writeRefusal);
        }
    }
    switch (command.kind()) {
    case CommandKind::SetProject: {
        const std::uint8_t project = command.as<SetProjectPayload>().project;
        // Unit projects are judged by their own table's minimum version. The market is tested
        // separately after it, and kCivilianTrainingProject is tested in PayloadWriter.
        if (const UnitProjectRow* unitRow = findUnitProjectRow(project);
            unitRow && unitRow->minimumCommandStreamVersion > v) {
            failAt(unitProjectRefusal(unitRow->minimumCommandStreamVersion), i);
        }
        if (project == kMarketProject && projectPredates(project, v)) {
            failAt(kMarketProjectRefusal, i);
        }
        return;
    }
    case CommandKind::ChooseResearch: {
        const std::uint8_t art = command.as<ChooseResearchPayload>().art;
        if (isEraTwoArt(art) && !kEraTwoResearch.isOpenAt(v)) {
            failAt(kEraTwoResearch.refusal, i);
        }
        if (isEraThreeArt(art) && !kEraThreeResearch.isOpenAt(v)) {
            failAt(kEraThreeResearch.refusal, i);
        }
        return;
    }
    case CommandKind::SetupMatch: {
        const SetupMatchPayload& p = command.as<SetupMatchPayload>();
        // Comes first, so a setup with several problems gets this general sentence before the more
        // specific ones below.
        if (differsFromOlderSetup(p, v)) {
            failAt("selected setup requires a newer command stream", i);
        }
        const GameplayRevision revision = p.rules.gameplayRevision;
        // Matters for targets 21 and 22, which write the match rules but have no byte for the
        // gameplay revision. Anything other than the first revision would vanish without a trace.
        if (!kGameplayRevisionField.isOpenAt(v) && revision != kFirstGameplayRevision) {
            failAt(kGameplayRevisionField.refusal, i);
        }
        if (const RuleFeatureGate* gate = firstStreamFeatureGateFailing(revision, v)) {
            // Of the feature gates, only TerrainMovement reports the command index; the others
            // throw their message alone.
            if (gate->feature == RuleFeature::TerrainMovement) {
                failAt(gate->streamMessage, i);
            }
            fail(gate->streamMessage);
        }
        return;
    }
    case CommandKind::GenerateWorld:
        // The reader fills in revision 1 where the byte is absent, so 1 is the one value that can
        // be left out.
        if (!kGenerationRevisionField.isOpenAt(v) &&
            command.as<GenerateWorldPayload>().generationRevision != 1) {
            failAt(kGenerationRevisionField.refusal, i);
        }
        return;
    default:
        return;
    }
}

// Must equal the number of bytes PayloadWriter emits for the same command and version, apart from
// the issuer and tag, which the caller adds. The sum is used to reserve the buffer, so a new field
// has to be counted here as well as written below.
std::uint64_t payloadSize(const Command& command, std::uint32_t v) {
    switch (command.kind()) {
    case CommandKind::EndTurn:
    case CommandKind::ContinueMatch:
        return 0;
    case CommandKind::ChooseResearch:
        return 1;
    case CommandKind::FoundSettlement:
        return 8;
    case CommandKind::GenerateWorld:
        // Radius 4 and seed 8 make 12, and the revision byte makes 13 from version 23.
        return 12 + (kGenerationRevisionField.isOpenAt(v) ? 1 : 0);
    case CommandKind::SetupMatch:
        // The rules take 1 + 4 + 1 + 1 + 1 = 8 bytes. A setup is therefore 4 bytes at version 9, 6
        // at version 15, 14 at version 21 and 15 from version 23.
        return 4 + (kPlayerCivilizationField.isOpenAt(v) ? 1 : 0) +
               (kMatchDifficultyField.isOpenAt(v) ? 1 : 0) + (kMatchRulesField.isOpenAt(v) ? 8 : 0) +
               (kGameplayRevisionField.isOpenAt(v) ? 1 : 0);
    case CommandKind::SetFocus:
    case CommandKind::SetProject:
        return 9;
    case CommandKind::MoveExplorer:
    case CommandKind::MoveUnit:
    case CommandKind::Attack:
        return 16;
    case CommandKind::LoadAuthoredWorld:
        // The fixed part is 1 + 4 + 4 + 8 for kind, radius, asset version and checksum, 16 for the
        // two starts and 8 for the tile count. A world of 10 tiles takes 41 + 250 = 291 bytes.
        return 41 + kAuthoredTileSize * command.as<LoadAuthoredWorldPayload>().world.tiles.size();
    case CommandKind::CoordinatedAttack:
        return 48;
    case CommandKind::PlanRetreat:
        return 20;
    case CommandKind::AssignSupplyRoute:
        return 24;
    default:
        // Covers the kinds whose payload is a single 8-byte id. A new kind of any other size needs
        // its own case, or it is counted as 8.
        return 8;
    }
}

// Visitor for the payload variant with one overload per payload type; std::visit does not compile
// if an alternative has no overload to take it. The order of writes in each overload is the stream
// format and must match CommandReader.
class PayloadWriter {
public:
    PayloadWriter(CanonicalWriter& writer, std::uint32_t version) : w_(writer), v_(version) {}

    void operator()(const FoundSettlementPayload& p) { writeHex(p.location); }
    void operator()(const EndTurnPayload&) {}
    void operator()(const GenerateWorldPayload& p) {
        w_.writeI32(p.radius);
        w_.writeU64(p.seed);
        if (kGenerationRevisionField.isOpenAt(v_)) {
            w_.writeU8(p.generationRevision);
        }
    }
    void operator()(const SetupMatchPayload& p) {
        w_.writeU32(p.populationGroupCount);
        // A closed gate drops the field silently. That is acceptable here because checkExpressible
        // has already refused a setup whose dropped values differ from the older streams' fixed
        // ones.
        if (kPlayerCivilizationField.isOpenAt(v_)) {
            w_.writeU8(static_cast<std::uint8_t>(p.civilization));
        }
        if (kMatchDifficultyField.isOpenAt(v_)) {
            w_.writeU8(p.difficulty);
        }
        if (kMatchRulesField.isOpenAt(v_)) {
            w_.writeU8(p.rules.victorySet);
            w_.writeU32(p.rules.turnLimit);
            w_.writeU8(p.rules.eraPacing);
            w_.writeU8(p.rules.startingEra);
            w_.writeU8(p.rules.finalEra);
            if (kGameplayRevisionField.isOpenAt(v_)) {
                w_.writeU8(p.rules.gameplayRevision);
            }
        }
    }
    void operator()(const MoveExplorerPayload& p) { writeIdAndHex(p.explorer, p.destination); }
    void operator()(const SetFocusPayload& p) {
        w_.writeU64(p.settlement);
        w_.writeU8(p.focus);
    }
    void operator()(const SetProjectPayload& p) {
        // Raised in the second pass, when the command's issuer and tag are already in the buffer.
        // The exception leaves encodeCommandStream and the unfinished buffer is discarded with it.
        if (p.project == kCivilianTrainingProject && projectPredates(p.project, v_)) {
            fail(kCivilianTrainingRefusal);
        }
        w_.writeU64(p.settlement);
        w_.writeU8(p.project);
    }
    void operator()(const MoveUnitPayload& p) { writeIdAndHex(p.unit, p.destination); }
    void operator()(const AttackPayload& p) { writeIdAndHex(p.unit, p.target); }
    void operator()(const RestPayload& p) { w_.writeU64(p.unit); }
    void operator()(const FortifyPayload& p) { w_.writeU64(p.unit); }
    void operator()(const ContinueMatchPayload&) {}
    void operator()(const LoadAuthoredWorldPayload& p) {
        const AuthoredWorld& world = p.world;
        w_.writeU8(world.mapKind);
        w_.writeI32(world.radius);
        w_.writeU32(world.assetVersion);
        w_.writeU64(world.checksum);
        writeHex(world.greeceStart);
        writeHex(world.persiaStart);
        // The count goes ahead of the tiles because the reader checks it against the remaining
        // bytes before reserving.
        w_.writeU64(world.tiles.size());
        for (const AuthoredTile& tile : world.tiles) {
            w_.writeU64(tile.elevationRawBits);
            w_.writeU8(tile.terrainClass);
            w_.writeU64(tile.temperatureRawBits);
            w_.writeU64(tile.rainfallRawBits);
        }
    }
    void operator()(const DeclareWarPayload& p) { w_.writeU64(p.target); }
    void operator()(const ChooseResearchPayload& p) { w_.writeU8(p.art); }
    void operator()(const SendEnvoyPayload& p) { w_.writeU64(p.target); }
    void operator()(const OpenTradePayload& p) { w_.writeU64(p.target); }
    void operator()(const OfferPeacePayload& p) { w_.writeU64(p.target); }
    void operator()(const AcceptPeacePayload& p) { w_.writeU64(p.offeringPolity); }
    void operator()(const ProcureProjectPayload& p) { w_.writeU64(p.settlement); }
    void operator()(const AcceptAccordPayload& p) { w_.writeU64(p.offeringPolity); }
    void operator()(const DeclineAccordPayload& p) { w_.writeU64(p.offeringPolity); }
    void operator()(const DeclinePeacePayload& p) { w_.writeU64(p.offeringPolity); }
    void operator()(const CoordinatedAttack& p) {
        writeHex(p.target);
        for (const EntityId id : p.frontline) {
            w_.writeU64(id);
        }
        for (const EntityId id : p.support) {
            w_.writeU64(id);
        }
    }
    void operator()(const PlanRetreatPayload& p) {
        writeIdAndHex(p.unit, p.destination);
        w_.writeU32(p.threshold);
    }
    void operator()(const CancelRetreatPayload& p) { w_.writeU64(p.unit); }
    void operator()(const AssignSupplyRoutePayload& p) {
        w_.writeU64(p.caravan);
        w_.writeU64(p.sourceSettlement);
        writeHex(p.destination);
    }
    void operator()(const ClearSupplyRoutePayload& p) { w_.writeU64(p.caravan); }

private:
    void writeHex(HexCoord h) {
        w_.writeI32(h.q);
        w_.writeI32(h.r);
    }
    void writeIdAndHex(EntityId id, HexCoord h) {
        w_.writeU64(id);
        writeHex(h);
    }

    // The same writer that encodeCommandStream uses for issuer and tag, which is why a payload
    // lands directly behind its tag.
    CanonicalWriter& w_;
    std::uint32_t v_;
};

} // namespace

std::vector<std::uint8_t> encodeCommandStream(std::span<const Command> commands,
                                              std::uint32_t targetVersion) {
    if (!isSupportedVersion(targetVersion)) {
        fail("unsupported command stream target version " + std::to_string(targetVersion) +
             "; supported versions are " + supportedVersionList());
    }
    // Starts with the 12 header bytes, then adds 12 per command plus its payload. An EndTurn and a
    // FoundSettlement give 12 + 12 + 20 = 44.
    std::uint64_t size = kHeaderSize;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // The current version is exempt, as there is nothing newer for it to lack.
        if (targetVersion < kCurrentCommandStreamVersion) {
            checkExpressible(commands[i], i, targetVersion);
        }
        size += kSmallestCommandSize + payloadSize(commands[i], targetVersion);
    }
    CanonicalWriter writer;
    writer.reserve(static_cast<std::size_t>(size));
    writer.writeU32(targetVersion);
    writer.writeU64(commands.size());
    PayloadWriter payloadWriter(writer, targetVersion);
    for (const Command& command : commands) {
        writer.writeU64(command.issuer());
        const CommandKindRow& row = commandKindRow(command.kind());
        // The first pass has finished for the whole list by now, so a refusal found there for a
        // later command is thrown before this one.
        if (row.writeRefusalPlace == OlderTargetRefusal::WhileWritingPayload &&
            targetVersion < row.firstStreamVersion) {
            fail(row.writeRefusal);
        }
        // The tag comes from the same row as the version check, and the reader finds its row again
        // by this number.
        writer.writeU32(row.tag);
        std::visit(payloadWriter, command.payload());
    }
    return writer.take();
}

} // namespace tavro
