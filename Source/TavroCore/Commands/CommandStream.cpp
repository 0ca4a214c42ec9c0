/*
 * Turns a list of commands into a versioned byte stream and back. Decoding reads a version and a
 * count, then has CommandReader take issuer, tag and payload for each command, filling in defaults
 * for fields that an older version lacks. Encoding makes two passes: the first checks every
 * command against an older target and adds up the size, the second writes header, issuers, tags
 * and payloads through PayloadWriter. Reader and writer must agree field by field on order, width
 * and the version at which a field appears. Failures found here are thrown as SerializationError.
 */
#include "Commands/CommandStream.h"

#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Foundation/SerializationError.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementProjects.h"

#include <string>
#include <string_view>

namespace tavro {

namespace {

// Issuer and tag: the smallest command.
constexpr std::uint64_t kSmallestCommandSize = 12;
// One tile on the wire: three 8-byte raw values and the 1-byte terrain class, 3 * 8 + 1 = 25. It
// must change together with the tile loops in readAuthoredWorld and the LoadAuthoredWorldPayload
// writer.
constexpr std::uint64_t kAuthoredTileSize = 25;
// The tile count of a map of radius 512.
constexpr std::uint64_t kLargestAuthoredTileCount = 787969;

// Both ends are inclusive and there are no gaps. The later version checks rely on this having
// passed, for example the test for exactly 9 in differsFromPre21Setup.
bool isSupportedVersion(std::uint32_t version) {
    return version >= kOldestCommandStreamVersion && version <= kCurrentCommandStreamVersion;
}

// Builds the text once, on the first call, and hands out a reference to the static string, which
// stays valid for later calls. The result has the form "9, 10, 11, and 12" for a range of 9 to 12.
const std::string& supportedVersionList() {
    static const std::string list = [] {
        std::string text;
        for (std::uint32_t v = kOldestCommandStreamVersion; v <= kCurrentCommandStreamVersion; ++v) {
            // The last version is tested first so that it gets the "and"; the first version falls
            // through both branches and gets no separator.
            if (v == kCurrentCommandStreamVersion) {
                text += ", and ";
            } else if (v != kOldestCommandStreamVersion) {
                text += ", ";
            }
            text += std::to_string(v);
        }
        return text;
    }();
    return list;
}

// Being noreturn lets callers end a switch branch with it, as the default of readPayload does,
// without returning a value.
[[noreturn]] void fail(std::string message) {
    throw SerializationError(message);
}

// The index is the zero-based position of the command in the list being encoded, so the third
// command is reported as index 2.
[[noreturn]] void failAt(std::string_view message, std::size_t index) {
    throw SerializationError(std::string(message) + " at command index " + std::to_string(index));
}

// ---------------------------------------------------------------------------------------------------------
// Decoding

class CommandReader {
public:
    // Keeps a reference to the reader, so the reader must outlive this object. The version is the
    // one from the stream header and decides which tags and fields are accepted.
    CommandReader(CanonicalReader& reader, std::uint32_t version) : r_(reader), version_(version) {}

    // Issuer and tag are read in statements of their own because the payload can only be read once
    // the tag is known. The index serves only the message for an unknown tag.
    Command readCommand(std::uint64_t index) {
        const EntityId issuer = r_.readU64("command issuer");
        const std::uint32_t tag = r_.readU32("command tag");
        return Command(issuer, readPayload(tag, index));
    }

private:
    // The q coordinate comes first on the wire, then r, four bytes each, as
    // PayloadWriter::writeHex puts them down.
    HexCoord readHex(std::string_view qLabel, std::string_view rLabel) {
        const std::int32_t q = r_.readI32(qLabel);
        const std::int32_t r = r_.readI32(rLabel);
        return {q, r};
    }

    // Called before the payload is read, so a command that is too new is reported as such and not
    // as a failure in its bytes. The named version itself passes: a version 17 stream may hold tag
    // 17, a version 16 stream may not.
    void requireVersion(std::uint32_t first, std::string_view message) const {
        if (version_ < first) {
            fail(std::string(message));
        }
    }

    // Picks the payload layout by raw tag. Tags 1 to 11 have no version check because the oldest
    // stream already carries them. The tag numbers, first versions and sentences repeat the rows
    // of kCommandKinds, so a change to a row has to be made here as well.
    CommandPayload readPayload(std::uint32_t tag, std::uint64_t index) {
        switch (tag) {
        case 1:
            return FoundSettlementPayload{
                readHex("found settlement q coordinate", "found settlement r coordinate")};
        case 2:
            return EndTurnPayload{};
        case 3:
            return readGenerateWorld();
        case 4:
            return readSetupMatch();
        case 5: {
            MoveExplorerPayload p;
            p.explorer = r_.readU64("move explorer entity id");
            p.destination =
                readHex("move explorer destination q coordinate", "move explorer destination r coordinate");
            return p;
        }
        case 6: {
            SetFocusPayload p;
            p.settlement = r_.readU64("settlement focus entity id");
            p.focus = r_.readU8("settlement focus value");
            return p;
        }
        case 7:
            return readSetProject();
        case 8: {
            MoveUnitPayload p;
            p.unit = r_.readU64("move unit entity id");
            p.destination =
                readHex("move unit destination q coordinate", "move unit destination r coordinate");
            return p;
        }
        case 9: {
            AttackPayload p;
            p.unit = r_.readU64("attack unit entity id");
            p.target = readHex("attack target q coordinate", "attack target r coordinate");
            return p;
        }
        case 10:
            return RestPayload{r_.readU64("rest unit entity id")};
        case 11:
            return FortifyPayload{r_.readU64("fortify unit entity id")};
        // No bytes follow this tag, but the version check still applies, since the kind starts at
        // version 11.
        case 12:
            requireVersion(11, "continue match requires command stream version 11");
            return ContinueMatchPayload{};
        case 13:
            requireVersion(12, "authored world requires command stream version 12");
            return readAuthoredWorld();
        case 14:
            requireVersion(15, "declare war requires command stream version 15");
            return DeclareWarPayload{r_.readU64("declare war target polity")};
        case 15:
            requireVersion(16, "choose research requires command stream version 16");
            return readChooseResearch();
        case 16:
            requireVersion(17, "send envoy requires command stream version 17");
            return SendEnvoyPayload{r_.readU64("send envoy target polity")};
        case 17:
            requireVersion(17, "open trade requires command stream version 17");
            return OpenTradePayload{r_.readU64("open trade target polity")};
        case 18:
            requireVersion(18, "offer peace requires command stream version 18");
            return OfferPeacePayload{r_.readU64("offer peace target polity")};
        case 19:
            requireVersion(18, "accept peace requires command stream version 18");
            return AcceptPeacePayload{r_.readU64("accept peace offering polity")};
        case 20:
            requireVersion(19, "project procurement requires command stream version 19");
            return ProcureProjectPayload{r_.readU64("procure settlement project entity id")};
        // Tags 21 to 23 share one layout, one field label and one refusal; only the payload type
        // tells the three answers apart.
        case 21:
            requireVersion(31, "diplomacy response requires command stream version 31");
            return AcceptAccordPayload{r_.readU64("diplomacy offering polity")};
        case 22:
            requireVersion(31, "diplomacy response requires command stream version 31");
            return DeclineAccordPayload{r_.readU64("diplomacy offering polity")};
        case 23:
            requireVersion(31, "diplomacy response requires command stream version 31");
            return DeclinePeacePayload{r_.readU64("diplomacy offering polity")};
        case 24: {
            requireVersion(35, "coordinated attack requires command stream version 35");
            CoordinatedAttack p;
            p.target = readHex("assault target q", "assault target r");
            // No count is stored for either group: the sizes of the two containers in the payload
            // fix how many ids are read. Resizing one would shift every byte after it, and
            // payloadSize, which counts 48 bytes, would have to follow.
            for (EntityId& id : p.frontline) {
                id = r_.readU64("assault formation");
            }
            for (EntityId& id : p.support) {
                id = r_.readU64("support formation");
            }
            return p;
        }
        case 25: {
            requireVersion(37, "retreat plan requires command stream version 37");
            PlanRetreatPayload p;
            p.unit = r_.readU64("retreat unit");
            p.destination = readHex("retreat q", "retreat r");
            p.threshold = r_.readU32("retreat threshold");
            return p;
        }
        case 26:
            requireVersion(37, "retreat cancellation requires command stream version 37");
            return CancelRetreatPayload{r_.readU64("retreat unit")};
        case 27: {
            requireVersion(38, "caravan routes require command stream38");
            AssignSupplyRoutePayload p;
            p.caravan = r_.readU64("route caravan");
            p.sourceSettlement = r_.readU64("route source");
            p.destination = readHex("route destination q", "route destination r");
            return p;
        }
        case 28:
            requireVersion(38, "caravan orders require command stream38");
            return ClearSupplyRoutePayload{r_.readU64("route caravan")};
        default:
            // The length of an unknown payload is not stored, so the reader cannot skip to the
            // next command and has to give up on the stream.
            fail("unknown command tag " + std::to_string(tag) + " at command index " + std::to_string(index));
        }
    }

    GenerateWorldPayload readGenerateWorld() {
        GenerateWorldPayload p;
        p.radius = r_.readI32("generate world map radius");
        p.seed = r_.readU64("generate world seed");
        // Streams below 23 have no revision byte and mean revision 1. checkExpressible refuses any
        // other revision for those targets, so the default gives back what was written.
        p.generationRevision = version_ >= 23 ? r_.readU8("world generation revision") : 1;
        return p;
    }

    // The layout grows with the version: 4 bytes at version 9, 5 at 10, 6 at 11, 14 at 21 and 15
    // from 23 on. A field the version lacks gets a fixed default here or keeps the one from the
    // payload type. These defaults have to match what differsFromPre21Setup treats as expressible,
    // or a setup would change on its way through an old stream.
    SetupMatchPayload readSetupMatch() {
        SetupMatchPayload p;
        p.populationGroupCount = r_.readU32("requested population group count");
        p.civilization = version_ >= 10 ? static_cast<CivilizationKind>(r_.readU8("player civilization"))
                                        : CivilizationKind::Greece;
        p.difficulty = version_ >= 11 ? r_.readU8("match difficulty") : 2;
        if (version_ >= 21) {
            p.rules.victorySet = r_.readU8("victory set");
            p.rules.turnLimit = r_.readU32("match turn limit");
            p.rules.eraPacing = r_.readU8("era pacing");
            p.rules.startingEra = r_.readU8("starting era");
            p.rules.finalEra = r_.readU8("final era");
            // The revision byte comes after the other rules, so versions 21 and 22 share the
            // layout of 23 up to this point.
            p.rules.gameplayRevision =
                version_ >= 23 ? r_.readU8("gameplay revision") : kFirstGameplayRevision;
        }
        // Versions 11 to 21 do have a difficulty byte, but the value 4 is only valid from 22 on,
        // so the value needs a check of its own.
        if (version_ < 22 && p.difficulty == 4) {
            fail("Chill requires command stream version 22");
        }
        // The revision can call for features that came later than the revision byte itself. The
        // gate is looked up by both revision and stream version, and its own sentence becomes the
        // error.
        if (const RuleFeatureGate* gate = firstStreamFeatureGateFailing(p.rules.gameplayRevision, version_)) {
            fail(std::string(gate->streamMessage));
        }
        return p;
    }

    SetProjectPayload readSetProject() {
        SetProjectPayload p;
        p.settlement = r_.readU64("settlement project entity id");
        p.project = r_.readU8("settlement project value");
        // Zero passes without a lookup. Any other value must be a known project and also be
        // allowed at this stream's version, so a project that is valid today can still be refused
        // in an older stream.
        if (p.project != 0 &&
            (!findSettlementProject(p.project) || !isProjectAllowedAtStreamVersion(p.project, version_))) {
            fail("settlement project " + std::to_string(p.project) +
                 " is invalid for command stream version " + std::to_string(version_));
        }
        return p;
    }

    ChooseResearchPayload readChooseResearch() {
        const std::uint8_t art = r_.readU8("research art");
        // Selectability is tested before the eras, so an unknown art is reported as not selectable
        // whatever the version.
        if (!isSelectableArt(art)) {
            fail("research art " + std::to_string(art) + " is not selectable");
        }
        // The tag itself is accepted from version 16, but later eras ask for more. A version 18
        // stream may hold an Era Two art and is refused for an Era Three one.
        if (isEraTwoArt(art)) {
            requireVersion(17, "Era Two research requires command stream version 17");
        }
        if (isEraThreeArt(art)) {
            requireVersion(20, "Era Three research requires command stream version 20");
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
        // Both limits are tested before anything is reserved, so a false count cannot ask for a
        // huge allocation. Dividing the remaining bytes avoids the overflow that multiplying the
        // count by 25 could cause. With 60 bytes left, 60 / 25 = 2, so a count of 3 is refused.
        if (tileCount > kLargestAuthoredTileCount || tileCount > r_.remaining() / kAuthoredTileSize) {
            fail("canonical command stream is truncated or oversized for authored world tile count " +
                 std::to_string(tileCount));
        }
        w.tiles.reserve(static_cast<std::size_t>(tileCount));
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

    CanonicalReader& r_;
    std::uint32_t version_;
};

// ---------------------------------------------------------------------------------------------------------
// Encoding

std::string_view unitProjectRefusal(std::uint32_t minimumVersion) {
    // The default answers for every minimum version not listed, so a unit project that arrives
    // with a new version needs its own case to get its own sentence.
    switch (minimumVersion) {
    case 13:
        return "archer project requires command stream version 13";
    case 14:
        return "naval project requires command stream version 14";
    case 27:
        return "combined-arms projects require command stream version 27";
    case 28:
        return "skirmisher projects require command stream version 28";
    default:
        return "catapult project requires command stream version 29";
    }
}

// True when the setup holds a value that the target would drop or does not accept. Difficulty 4
// differs at target 21, because that value needs 22; difficulty 3 differs at 10, which has no
// difficulty byte, but not at 11. Only version 9 lacks the civilization, hence the exact
// comparison.
bool differsFromPre21Setup(const SetupMatchPayload& p, std::uint32_t v) {
    return (v < 21 && p.rules != kDefaultMatchRules) || (v < 22 && p.difficulty == 4) ||
           (v < 11 && p.difficulty != 2) || (v == 9 && p.civilization != CivilizationKind::Greece);
}

// The ordered refusals that a target version below the current one applies to one command.
void checkExpressible(const Command& command, std::size_t i, std::uint32_t v) {
    switch (command.kind()) {
    case CommandKind::LoadAuthoredWorld:
        if (v < 12) {
            failAt("authored world requires command stream version 12", i);
        }
        return;
    case CommandKind::SetProject: {
        const std::uint8_t project = command.as<SetProjectPayload>().project;
        // The lookup yields null for projects that are not units, and these skip the version test.
        // A row's minimum is the first version allowed: a minimum of 27 is refused at target 26
        // and passes at 27.
        if (const UnitProjectRow* row = findUnitProjectRow(project);
            row && row->minimumCommandStreamVersion > v) {
            failAt(unitProjectRefusal(row->minimumCommandStreamVersion), i);
        }
        if (project == 8 && v < 20) {
            failAt("market project requires command stream version 20", i);
        }
        return;
    }
    case CommandKind::ChooseResearch: {
        const std::uint8_t art = command.as<ChooseResearchPayload>().art;
        // The kind is tested before the art, so at target 15 an Era Three art is reported as a
        // missing command and not as a missing era.
        if (v < 16) {
            failAt("choose research requires command stream version 16", i);
        }
        if (isEraTwoArt(art) && v < 17) {
            failAt("Era Two research requires command stream version 17", i);
        }
        if (isEraThreeArt(art) && v < 20) {
            failAt("Era Three research requires command stream version 20", i);
        }
        return;
    }
    case CommandKind::SendEnvoy:
    case CommandKind::OpenTrade:
        if (v < 17) {
            failAt("envoy and trade require command stream version 17", i);
        }
        return;
    case CommandKind::OfferPeace:
    case CommandKind::AcceptPeace:
        if (v < 18) {
            failAt("peace negotiation requires command stream version 18", i);
        }
        return;
    case CommandKind::ProcureProject:
        if (v < 19) {
            failAt("project procurement requires command stream version 19", i);
        }
        return;
    case CommandKind::DeclareWar:
        if (v < 15) {
            failAt("declare war requires command stream version 15", i);
        }
        return;
    case CommandKind::ContinueMatch:
        if (v < 11) {
            failAt("continue match requires command stream version 11", i);
        }
        return;
    case CommandKind::SetupMatch: {
        const SetupMatchPayload& p = command.as<SetupMatchPayload>();
        if (differsFromPre21Setup(p, v)) {
            failAt("selected setup requires a newer command stream", i);
        }
        const GameplayRevision revision = p.rules.gameplayRevision;
        // Targets 21 and 22 write the rules without the revision byte, and the reader then fills
        // in kFirstGameplayRevision, so any other revision would be lost.
        if (v < 23 && revision != kFirstGameplayRevision) {
            failAt("living-world gameplay requires command stream version 23", i);
        }
        if (const RuleFeatureGate* gate = firstStreamFeatureGateFailing(revision, v)) {
            // Only the terrain movement gate names the command index; the other gates give their
            // sentence alone.
            if (gate->feature == RuleFeature::TerrainMovement) {
                failAt(gate->streamMessage, i);
            }
            fail(std::string(gate->streamMessage));
        }
        return;
    }
    case CommandKind::GenerateWorld:
        if (v < 23 && command.as<GenerateWorldPayload>().generationRevision != 1) {
            failAt("living world generation requires command stream version 23", i);
        }
        return;
    case CommandKind::AcceptAccord:
    case CommandKind::DeclineAccord:
    case CommandKind::DeclinePeace:
        if (v < 31) {
            fail("explained diplomacy requires command stream version 31");
        }
        return;
    // Reached by kinds that every version carries and by those whose refusal waits for
    // PayloadWriter: coordinated attacks, retreat orders and supply routes.
    default:
        return;
    }
}

// Number of bytes PayloadWriter will produce for this command at version v, without issuer and
// tag. It is used to reserve the buffer, so a change to a payload's layout belongs here too.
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
        return v >= 23 ? 13 : 12;
    case CommandKind::SetupMatch:
        // The same steps as in the writer: version 9 gives 4, version 11 gives 4 + 1 + 1 = 6, and
        // version 23 gives 4 + 1 + 1 + 8 + 1 = 15. The 8 is the 4-byte turn limit and four single
        // bytes.
        return 4 + (v >= 10 ? 1 : 0) + (v >= 11 ? 1 : 0) + (v >= 21 ? 8 : 0) + (v >= 23 ? 1 : 0);
    case CommandKind::SetFocus:
    case CommandKind::SetProject:
        return 9;
    case CommandKind::MoveExplorer:
    case CommandKind::MoveUnit:
    case CommandKind::Attack:
        return 16;
    case CommandKind::LoadAuthoredWorld:
        // The fixed part is 1 + 4 + 4 + 8 for kind, radius, asset version and checksum, 16 for the
        // two starts and 8 for the tile count, 41 in all. A world of two tiles takes 41 + 2 * 25 =
        // 91 bytes.
        return 41 + kAuthoredTileSize * command.as<LoadAuthoredWorldPayload>().world.tiles.size();
    case CommandKind::CoordinatedAttack:
        return 48;
    case CommandKind::PlanRetreat:
        return 20;
    case CommandKind::AssignSupplyRoute:
        return 24;
    // The remaining kinds carry a single 8-byte id. A new kind with any other layout needs its own
    // case.
    default:
        return 8;
    }
}

// Visitor with one overload for each payload type; std::visit needs a match for every alternative,
// so a new payload type does not compile until it is handled here. Each overload writes the fields
// in the order in which CommandReader reads them. It appends to the writer it was given, which
// must outlive it.
class PayloadWriter {
public:
    PayloadWriter(CanonicalWriter& writer, std::uint32_t version) : w_(writer), v_(version) {}

    void operator()(const FoundSettlementPayload& p) { writeHex(p.location); }
    void operator()(const EndTurnPayload&) {}
    void operator()(const GenerateWorldPayload& p) {
        w_.writeI32(p.radius);
        w_.writeU64(p.seed);
        // Leaving the byte out loses nothing, because checkExpressible has already refused
        // revisions other than 1 for these targets.
        if (v_ >= 23) {
            w_.writeU8(p.generationRevision);
        }
    }
    void operator()(const SetupMatchPayload& p) {
        w_.writeU32(p.populationGroupCount);
        if (v_ >= 10) {
            w_.writeU8(static_cast<std::uint8_t>(p.civilization));
        }
        if (v_ >= 11) {
            w_.writeU8(p.difficulty);
        }
        if (v_ >= 21) {
            w_.writeU8(p.rules.victorySet);
            w_.writeU32(p.rules.turnLimit);
            w_.writeU8(p.rules.eraPacing);
            w_.writeU8(p.rules.startingEra);
            w_.writeU8(p.rules.finalEra);
            if (v_ >= 23) {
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
        // Project 15 is refused here and not in checkExpressible, so the message has no index, and
        // a refusal from that earlier pass over any command is reported first.
        if (p.project == 15 && v_ < 38) {
            fail("civilian training requires command stream38");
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
        // The count is written as 8 bytes ahead of the tiles, because the reader needs it both for
        // its size check and to know when to stop.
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
        // This kind passes checkExpressible through its default, so this is where an older target
        // is refused. The test stands before the first write of the payload.
        if (v_ < 35) {
            fail("coordinated attack requires command stream version 35");
        }
        writeHex(p.target);
        for (const EntityId id : p.frontline) {
            w_.writeU64(id);
        }
        for (const EntityId id : p.support) {
            w_.writeU64(id);
        }
    }
    void operator()(const PlanRetreatPayload& p) {
        if (v_ < 37) {
            fail("retreat plan requires command stream version 37");
        }
        writeIdAndHex(p.unit, p.destination);
        w_.writeU32(p.threshold);
    }
    void operator()(const CancelRetreatPayload& p) {
        if (v_ < 37) {
            fail("retreat cancellation requires command stream version 37");
        }
        w_.writeU64(p.unit);
    }
    void operator()(const AssignSupplyRoutePayload& p) {
        if (v_ < 38) {
            fail("caravan routes require command stream38");
        }
        w_.writeU64(p.caravan);
        w_.writeU64(p.sourceSettlement);
        writeHex(p.destination);
    }
    void operator()(const ClearSupplyRoutePayload& p) {
        if (v_ < 38) {
            fail("caravan orders require command stream38");
        }
        w_.writeU64(p.caravan);
    }

private:
    void writeHex(HexCoord h) {
        w_.writeI32(h.q);
        w_.writeI32(h.r);
    }
    void writeIdAndHex(EntityId id, HexCoord h) {
        w_.writeU64(id);
        writeHex(h);
    }

    CanonicalWriter& w_;
    std::uint32_t v_;
};

} // namespace

// Decodes a whole stream or throws; the caller never gets a partial list. The optional count is an
// upper limit, so fewer commands are accepted, and without it only the size of the input bounds
// the count.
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
    // Every command takes at least 12 bytes, so with 30 bytes left at most 30 / 12 = 2 commands
    // can follow and a count of 3 is refused. Passing this test does not prove that the payloads
    // fit.
    if (count > reader.remaining() / kSmallestCommandSize) {
        fail("canonical command stream is truncated for command count " + std::to_string(count));
    }
    // Comes after the size test, so a count that breaks both limits is reported as truncated.
    if (largestCommandCount && count > *largestCommandCount) {
        fail("command count " + std::to_string(count) + " exceeds the expected count " +
             std::to_string(*largestCommandCount));
    }
    // Only safe to size from the count once both tests above have bounded it.
    out.commands.reserve(static_cast<std::size_t>(count));
    CommandReader commandReader(reader, out.version);
    for (std::uint64_t i = 0; i < count; ++i) {
        out.commands.push_back(commandReader.readCommand(i));
    }
    // The loop stops by count and not by position, so the end of the input needs a check of its
    // own.
    reader.expectEnd();
    return out;
}

// Same checks and failures as decodeCommandStream; only the version is dropped, for callers that
// need just the commands.
std::vector<Command> decodeCommandList(std::span<const std::uint8_t> bytes,
                                       std::optional<std::uint64_t> largestCommandCount) {
    return decodeCommandStream(bytes, largestCommandCount).commands;
}

// All commands pass the version check before the first byte is written. A refusal raised later by
// PayloadWriter also leaves nothing behind, because the buffer is local and is dropped with the
// exception.
std::vector<std::uint8_t> encodeCommandStream(std::span<const Command> commands,
                                              std::uint32_t targetVersion) {
    if (!isSupportedVersion(targetVersion)) {
        fail("unsupported command stream target version " + std::to_string(targetVersion) +
             "; supported versions are " + supportedVersionList());
    }
    // The stream header: 4 bytes of version and 8 of command count. It equals kSmallestCommandSize
    // only by value. An empty list gives these 12 bytes, and two EndTurn commands give 12 + 2 * 12
    // = 36.
    std::uint64_t size = 12;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // The current version can carry every kind and value that checkExpressible tests for, so
        // the check is skipped there.
        if (targetVersion < kCurrentCommandStreamVersion) {
            checkExpressible(commands[i], i, targetVersion);
        }
        size += kSmallestCommandSize + payloadSize(commands[i], targetVersion);
    }
    CanonicalWriter writer;
    writer.reserve(static_cast<std::size_t>(size));
    writer.writeU32(targetVersion);
    writer.writeU64(commands.size());
    // Shares the writer with the loop below, so each payload lands right behind the issuer and tag
    // written just before it.
    PayloadWriter payloadWriter(writer, targetVersion);
    for (const Command& command : commands) {
        writer.writeU64(command.issuer());
        writer.writeU32(commandTagOf(command.kind()));
        std::visit(payloadWriter, command.payload());
    }
    return writer.take();
}

} // namespace tavro
