/*
 * Turns the bytes of a command stream back into commands, refusing anything the stream's own
 * version does not allow. The header gives a version and a command count; both are checked before
 * space is reserved, and then a CommandReader takes the commands one after another from the same
 * CanonicalReader. The version decides which payload fields are present and which values are
 * legal, so it has to be known before the first command is read. Field order here mirrors the
 * writer's PayloadWriter, and a change on one side needs the same change on the other.
 */
#include "Commands/CommandKinds.h"
#include "Commands/CommandStream.h"
#include "Commands/CommandStreamFormat.h"
#include "Foundation/CanonicalReader.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementProjects.h"
#include "State/StateEnums.h"

#include <string>
#include <string_view>

namespace tavro {

using namespace command_stream;

namespace {

// The setup payload holds its difficulty as a raw byte, so the enum value is converted once for
// comparison.
constexpr std::uint8_t kChillDifficultyValue = static_cast<std::uint8_t>(MatchDifficulty::Chill);

// Decodes one command per call, in stream order. It keeps no position of its own: the borrowed
// reader advances, so a payload that read too few or too many bytes would shift every command
// after it.
class CommandReader {
public:
    CommandReader(CanonicalReader& reader, std::uint32_t version) : r_(reader), version_(version) {}

    Command readCommand(std::uint64_t index) {
        // Issuer and tag go into locals first because the arguments of a parenthesised constructor
        // call may be evaluated in any order, and the payload must be read after both.
        const EntityId issuer = r_.readU64("command issuer");
        const std::uint32_t tag = r_.readU32("command tag");
        return Command(issuer, readPayload(tag, index));
    }

private:
    // Takes 8 bytes, q before r, as the writer's writeHex lays them down. The labels name the
    // coordinate being read.
    HexCoord readHex(std::string_view qLabel, std::string_view rLabel) {
        const std::int32_t q = r_.readI32(qLabel);
        const std::int32_t r = r_.readI32(rLabel);
        return {q, r};
    }

    // Throws the gate's sentence when the stream is older than the gate: kChillDifficulty refuses
    // version 21 and lets 22 through. Field gates are not passed here, since an absent field is no
    // error; those are tested with isOpenAt and the field is skipped.
    void require(const StreamVersionGate& gate) const {
        if (!gate.isOpenAt(version_)) {
            fail(gate.refusal);
        }
    }

    // The tag is looked up in the command kind table, and the row found supplies both the version
    // gate and the kind that selects the payload layout. The index serves the error text alone.
    CommandPayload readPayload(std::uint32_t tag, std::uint64_t index) {
        const CommandKindRow* row = commandKindRowOfTag(tag);
        if (row == nullptr) {
            fail("unknown command tag " + std::to_string(tag) + " at command index " + std::to_string(index));
        }
        // A kind the stream's version predates is refused on its tag, before its payload is read.
        require({row->firstStreamVersion, row->readRefusal});
        // The switch has no default. A kind that has a table row but no case here falls out of it
        // and reaches the failure at the end of the method.
        switch (row->kind) {
        case CommandKind::FoundSettlement:
            return FoundSettlementPayload{
                readHex("found settlement q coordinate", "found settlement r coordinate")};
        case CommandKind::EndTurn:
            return EndTurnPayload{};
        case CommandKind::GenerateWorld:
            return readGenerateWorld();
        case CommandKind::SetupMatch:
            return readSetupMatch();
        case CommandKind::MoveExplorer: {
            MoveExplorerPayload p;
            p.explorer = r_.readU64("move explorer entity id");
            p.destination =
                readHex("move explorer destination q coordinate", "move explorer destination r coordinate");
            return p;
        }
        case CommandKind::SetFocus: {
            SetFocusPayload p;
            p.settlement = r_.readU64("settlement focus entity id");
            p.focus = r_.readU8("settlement focus value");
            return p;
        }
        case CommandKind::SetProject:
            return readSetProject();
        case CommandKind::MoveUnit: {
            MoveUnitPayload p;
            p.unit = r_.readU64("move unit entity id");
            p.destination =
                readHex("move unit destination q coordinate", "move unit destination r coordinate");
            return p;
        }
        case CommandKind::Attack: {
            AttackPayload p;
            p.unit = r_.readU64("attack unit entity id");
            p.target = readHex("attack target q coordinate", "attack target r coordinate");
            return p;
        }
        case CommandKind::Rest:
            return RestPayload{r_.readU64("rest unit entity id")};
        case CommandKind::Fortify:
            return FortifyPayload{r_.readU64("fortify unit entity id")};
        case CommandKind::ContinueMatch:
            return ContinueMatchPayload{};
        case CommandKind::LoadAuthoredWorld:
            return readAuthoredWorld();
        case CommandKind::DeclareWar:
            return DeclareWarPayload{r_.readU64("declare war target polity")};
        case CommandKind::ChooseResearch:
            return readChooseResearch();
        case CommandKind::SendEnvoy:
            return SendEnvoyPayload{r_.readU64("send envoy target polity")};
        case CommandKind::OpenTrade:
            return OpenTradePayload{r_.readU64("open trade target polity")};
        case CommandKind::OfferPeace:
            return OfferPeacePayload{r_.readU64("offer peace target polity")};
        case CommandKind::AcceptPeace:
            return AcceptPeacePayload{r_.readU64("accept peace offering polity")};
        case CommandKind::ProcureProject:
            return ProcureProjectPayload{r_.readU64("procure settlement project entity id")};
        case CommandKind::AcceptAccord:
            return AcceptAccordPayload{r_.readU64("diplomacy offering polity")};
        case CommandKind::DeclineAccord:
            return DeclineAccordPayload{r_.readU64("diplomacy offering polity")};
        case CommandKind::DeclinePeace:
            return DeclinePeacePayload{r_.readU64("diplomacy offering polity")};
        case CommandKind::CoordinatedAttack: {
            CoordinatedAttack p;
            p.target = readHex("assault target q", "assault target r");
            // The stream carries no count for either group. Both loops fill the slots a fresh
            // payload already has, frontline first, and the writer's payloadSize counts the whole
            // payload as a fixed 48 bytes.
            for (EntityId& id : p.frontline) {
                id = r_.readU64("assault formation");
            }
            for (EntityId& id : p.support) {
                id = r_.readU64("support formation");
            }
            return p;
        }
        case CommandKind::PlanRetreat: {
            PlanRetreatPayload p;
            p.unit = r_.readU64("retreat unit");
            p.destination = readHex("retreat q", "retreat r");
            p.threshold = r_.readU32("retreat threshold");
            return p;
        }
        case CommandKind::CancelRetreat:
            return CancelRetreatPayload{r_.readU64("retreat unit")};
        case CommandKind::AssignSupplyRoute: {
            AssignSupplyRoutePayload p;
            p.caravan = r_.readU64("route caravan");
            p.sourceSettlement = r_.readU64("route source");
            p.destination = readHex("route destination q", "route destination r");
            return p;
        }
        case CommandKind::ClearSupplyRoute:
            return ClearSupplyRoutePayload{r_.readU64("route caravan")};
        }
        fail("unknown command tag " + std::to_string(tag) + " at command index " + std::to_string(index));
    }

    GenerateWorldPayload readGenerateWorld() {
        GenerateWorldPayload p;
        p.radius = r_.readI32("generate world map radius");
        p.seed = r_.readU64("generate world seed");
        // Streams before version 23 have no revision byte, so revision 1 is filled in. The writer
        // refuses any other revision for those targets, which keeps the two sides in agreement.
        p.generationRevision =
            kGenerationRevisionField.isOpenAt(version_) ? r_.readU8("world generation revision") : 1;
        return p;
    }

    // Fields were appended as versions grew, so each gate decides whether its bytes exist at all.
    // A version 15 stream holds the group count, civilization and difficulty, 6 bytes in all,
    // while the rules keep the values a new payload starts with. Reading a field whose gate is
    // closed would consume bytes of the next command.
    SetupMatchPayload readSetupMatch() {
        SetupMatchPayload p;
        p.populationGroupCount = r_.readU32("requested population group count");
        if (kPlayerCivilizationField.isOpenAt(version_)) {
            p.civilization = static_cast<CivilizationKind>(r_.readU8("player civilization"));
        }
        if (kMatchDifficultyField.isOpenAt(version_)) {
            p.difficulty = r_.readU8("match difficulty");
        }
        if (kMatchRulesField.isOpenAt(version_)) {
            p.rules.victorySet = r_.readU8("victory set");
            p.rules.turnLimit = r_.readU32("match turn limit");
            p.rules.eraPacing = r_.readU8("era pacing");
            p.rules.startingEra = r_.readU8("starting era");
            p.rules.finalEra = r_.readU8("final era");
            // Nested in the rules block because the revision byte follows the five rule fields.
            // Versions 21 and 22 carry the rules without it.
            if (kGameplayRevisionField.isOpenAt(version_)) {
                p.rules.gameplayRevision = r_.readU8("gameplay revision");
            }
        }
        // The difficulty byte exists from version 11 but may hold Chill only from 22, so the value
        // needs a check besides the field's own gate.
        if (p.difficulty == kChillDifficultyValue) {
            require(kChillDifficulty);
        }
        // This also runs when the stream had no revision byte, in which case it tests the revision
        // the payload started with. A returned gate is the failing one and brings its own message.
        if (const RuleFeatureGate* gate = firstStreamFeatureGateFailing(p.rules.gameplayRevision, version_)) {
            fail(gate->streamMessage);
        }
        return p;
    }

    SetProjectPayload readSetProject() {
        SetProjectPayload p;
        p.settlement = r_.readU64("settlement project entity id");
        p.project = r_.readU8("settlement project value");
        // Project 0 skips both checks and is accepted at every version. Any other value must be in
        // the project table and be allowed at this stream's version; the table lookup comes first,
        // so an unknown number is refused whatever the version.
        if (p.project != 0 &&
            (!findSettlementProject(p.project) || !isProjectAllowedAtStreamVersion(p.project, version_))) {
            fail("settlement project " + std::to_string(p.project) +
                 " is invalid for command stream version " + std::to_string(version_));
        }
        return p;
    }

    ChooseResearchPayload readChooseResearch() {
        const std::uint8_t art = r_.readU8("research art");
        // Selectability is tested before the era gates, so an art that cannot be chosen gets this
        // message at every version. A selectable Era Two art then passes from version 17 and is
        // refused at 16.
        if (!isSelectableArt(art)) {
            fail("research art " + std::to_string(art) + " is not selectable");
        }
        if (isEraTwoArt(art)) {
            require(kEraTwoResearch);
        }
        if (isEraThreeArt(art)) {
            require(kEraThreeResearch);
        }
        return ChooseResearchPayload{art};
    }

    LoadAuthoredWorldPayload readAuthoredWorld() {
        LoadAuthoredWorldPayload p;
        AuthoredWorld& w = p.world;
        w.mapKind = r_.readU8("authored world map kind");
        w.radius = r_.readI32("authored world map radius");
        w.assetVersion = r_.readU32("authored world asset version");
        w.checksum = r_.readU64("authored world asset checksum");
        w.greeceStart = readHex("authored Greece start q coordinate", "authored Greece start r coordinate");
        w.persiaStart = readHex("authored Persia start q coordinate", "authored Persia start r coordinate");
        const std::uint64_t tileCount = r_.readU64("authored world tile count");
        // The tile count comes from the stream, so it is bounded before the reserve below.
        // Dividing the remaining bytes by the tile size avoids the overflow that multiplying a
        // huge count could cause: with 110 bytes left, 110 / 25 gives 4, and a count of 5 is
        // refused.
        if (tileCount > kLargestAuthoredTileCount || tileCount > r_.remaining() / kAuthoredTileSize) {
            fail("canonical command stream is truncated or oversized for authored world tile count " +
                 std::to_string(tileCount));
        }
        w.tiles.reserve(static_cast<std::size_t>(tileCount));
        // Each pass reads 8 + 1 + 8 + 8 = 25 bytes, which must stay equal to kAuthoredTileSize or
        // the bound above no longer fits the data.
        for (std::uint64_t i = 0; i < tileCount; ++i) {
            AuthoredTile tile;
            tile.elevationRawBits = r_.readU64("authored world elevation raw bits");
            tile.terrainClass = r_.readU8("authored world terrain class");
            tile.temperatureRawBits = r_.readU64("authored world temperature raw bits");
            tile.rainfallRawBits = r_.readU64("authored world rainfall raw bits");
            w.tiles.push_back(tile);
        }
        return p;
    }

    // Borrowed, so it must outlive this object. decodeCommandStream uses the same reader for the
    // header before and the end check after.
    CanonicalReader& r_;
    std::uint32_t version_;
};

} // namespace

DecodedCommandStream decodeCommandStream(std::span<const std::uint8_t> bytes,
                                         std::optional<std::uint64_t> largestCommandCount) {
    CanonicalReader reader(bytes);
    DecodedCommandStream out;
    out.version = reader.readU32("command stream version");
    if (!isSupportedVersion(out.version)) {
        fail("unsupported command stream version " + std::to_string(out.version) +
             "; supported versions are " + supportedVersionList());
    }
    const std::uint64_t count = reader.readU64("command count");
    // Each command takes at least 12 bytes for issuer and tag, so 30 remaining bytes can hold 2
    // commands at most and a count of 3 is refused. Passing proves only that the count is
    // possible; a command with a payload needs more.
    if (count > reader.remaining() / kSmallestCommandSize) {
        fail("canonical command stream is truncated for command count " + std::to_string(count));
    }
    // The caller's number is an upper limit, not an exact match: a smaller count passes here, and
    // a caller that needs equality must compare the result itself.
    if (largestCommandCount && count > *largestCommandCount) {
        fail("command count " + std::to_string(count) + " exceeds the expected count " +
             std::to_string(*largestCommandCount));
    }
    // The cast loses nothing, since the count has just been bounded by the size of a span in
    // memory.
    out.commands.reserve(static_cast<std::size_t>(count));
    CommandReader commandReader(reader, out.version);
    for (std::uint64_t i = 0; i < count; ++i) {
        out.commands.push_back(commandReader.readCommand(i));
    }
    // Comes after the last command because only then should the whole input have been consumed;
    // bytes left over mean the count and the content disagree.
    reader.expectEnd();
    return out;
}

// Reads the first 12 bytes and reports what they claim. Neither the version nor the count is
// compared with anything here; decodeCommandStream makes those checks.
std::uint64_t commandStreamCount(std::span<const std::uint8_t> bytes) {
    CanonicalReader reader(bytes);
    reader.readU32("command stream version");
    return reader.readU64("command count");
}

std::vector<Command> decodeCommandList(std::span<const std::uint8_t> bytes,
                                       std::optional<std::uint64_t> largestCommandCount) {
    // The member is taken from a temporary, so the vector is moved out rather than copied, and the
    // version is dropped.
    return decodeCommandStream(bytes, largestCommandCount).commands;
}

} // namespace tavro
