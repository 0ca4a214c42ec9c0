/*
 * Composes the text of the Atlas's unit, support and research pages, and the lines that compare
 * units. A unit page grows by appending: a status heading, the rules block when IsPlayable holds,
 * then the proposal that closes the page. Two tests on the unit record steer this: IsPlayable
 * brings in live figures looked up by unit kind, while HasImplementedMechanic decides how much of
 * the plan is still listed as proposed. The comparison lines reuse the page's range and reach
 * helpers, so both places word a unit alike. The functions keep no state of their own between
 * calls.
 */
#include "TavroSaga/Atlas/TavroAtlasDossiers.h"

#include "TavroSaga/Atlas/TavroAtlasCatalog.h"
#include "TavroSaga/Atlas/TavroAtlasUnitTexts.h"
#include "TavroSaga/Research/TavroArtEffectTexts.h"
#include "TavroSaga/Research/TavroDefaultCampaignRules.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Rules/UnitKinds.h"

#include <array>

namespace tavro::saga {
namespace {

// Holds one "%s", which ComposeSupportDossier cuts out by hand to insert the cancel-key sentence;
// a second one would show up literally on the page. The costs, capacities and distances are typed
// into the text, not read from the rules tables, so a change to those rules needs an edit here
// too.
constexpr std::string_view SupplyCaravanDossier =
    "SUPPLY CARAVAN · NONCOMBAT SUPPORT · RULES20\nWeaving unlock · 16 production\n\nAssign an owned source "
    "city "
    "and a discovered passable Land camp. Select the caravan, open SET SUPPLY ROUTE, choose the source, then "
    "click "
    "the camp.%s STOP ROUTE preserves paid cargo and delivered reserves.\n\nOne gold "
    "buys up "
    "to four provisions at the source. Cargo capacity24; camp capacity48. Four movement points per upkeep; "
    "hills, "
    "rough ground and rivers cost more. Mountains and water are impassable. Deliver, return and repeat; "
    "loading "
    "follows arrival home on the next upkeep.\n\nCities and harbors supply first. An otherwise isolated "
    "ground "
    "formation uses one camp provision per upkeep: up to four known route tiles is Supplied; five or six is "
    "Strained. Finite reserves are allocated by formation ID. Ships never draw from camps. Only delivered "
    "reserves "
    "count; a delivery arrives before healing and attrition that upkeep.\n\nVisible foreign occupation "
    "blocks "
    "roads. Successful wartime ground occupation intercepts caravans/camps; escorts prevent that entry "
    "normally. "
    "Ranged and naval attacks cannot capture them. A lost camp stops its routes but surviving cargo is "
    "retained. "
    "After losing its source, a loaded outbound caravan may deliver and then stops at camp. Reassign an "
    "owned "
    "source to resume.\n\nNo fighting, founding, scouting or manual marching. This is the one approved "
    "support "
    "type, not an eleventh combat unit. Older saved campaigns retain their recorded rules.";

// Both fields must agree: a unit with rulesStatus 1 but present 0 is treated as planned. This
// gates the rules block of the page and the choice between the CURRENT and PLANNED comparison
// line.
bool IsPlayable(const tavro::UnitDefinition& Unit) {
    return Unit.rulesStatus == 1 && Unit.present != 0;
}

// Tests for the exact revision, so a unit whose text carries any other revision, older or newer,
// falls back to the full proposal and loses its "Implemented mechanic" paragraph.
bool HasImplementedMechanic(const tavro::UnitDefinition& Unit) {
    return Unit.rulesTextRevision == tavro::kRulesTextsRevision;
}

// A kind whose two bounds are equal gets a single number: 1 and 1 give "1", while 1 and 2 give
// "1–2". The bytes are widened to 32-bit integers first to suit the %d placeholders.
std::string RangeText(std::uint8_t UnitKind) {
    const auto Minimum = static_cast<std::int32_t>(tavro::unitKindMinRange(UnitKind));
    const auto Maximum = static_cast<std::int32_t>(tavro::unitKindMaxRange(UnitKind));
    return Minimum == Maximum ? FormatLine("%d", {Minimum}) : FormatLine("%d–%d", {Minimum, Maximum});
}

std::string_view StatusHeading(const tavro::UnitDefinition& Unit) {
    // Tested before IsPlayable, so a unit outside the default rules gets this heading whatever its
    // status fields say.
    if (IsUnitOutsideDefaultRules(Unit)) {
        return "FULL GAME UNIT — NOT AVAILABLE IN THIS BUILD";
    }
    return IsPlayable(Unit) ? "CURRENT PLAYABLE ARCHETYPE" : "PLANNED UNIT — NOT PLAYABLE";
}

// Takes its figures from the unit kind, not from the movement and range fields of the record,
// which FormatMovementReach prints for the plan. Arguments fill the placeholders in order, so a
// new line in a template needs its value at the same position in the list.
std::string CurrentRules(const tavro::UnitDefinition& Unit) {
    const std::uint8_t Kind = Unit.unitKind;
    std::string Text = FormatLine(
        "CURRENT RULES\nMovement: %u\nStrength: %u\nAttack range: %s\nDomain: %s\nCan occupy a defeated "
        "settlement: %s\n\n",
        {tavro::unitKindMovement(Kind), tavro::unitKindStrength(Kind), RangeText(Kind),
         tavro::unitKindMovementDomain(Kind) == 2 ? "Naval" : "Ground",
         tavro::unitKindCapturesCities(Kind) ? "Yes" : "No"});
    // The rating appears just for kinds with the siege trait; other kinds go straight from the
    // occupation line to the training section.
    if (tavro::unitKindHasTrait(Kind, tavro::UnitTrait::SiegeEngine)) {
        Text += FormatLine("City bombardment rating: %u; does not capture.\n\n",
                           {tavro::unitKindCityBombardmentRating(Kind)});
    }
    Text += FormatLine(
        "AVAILABLE IN NEW CAMPAIGNS · CURRENT RULES\nReference for new campaigns; older saves retain "
        "their recorded rules.\nTraining: %s\nTarget layer: %s\nAttack channel: %s\nProtection: "
        "Tier %u\nPenetration: %s\n\n",
        {FormatUnitTrainingLine(Kind), tavro::targetLayerName(tavro::unitKindTargetLayer(Kind)),
         tavro::attackChannelName(tavro::unitKindAttackChannel(Kind)),
         static_cast<std::uint32_t>(tavro::unitKindProtection(Kind)),
         PenetrationClassName(tavro::unitKindPenetration(Kind))});
    Text += FormatUnitRoleText(Kind);
    // The record's proposedRulesText is printed as the current limits here. Proposal makes the
    // same test and then leaves out the planned movement, unlock and signature, so an implemented
    // unit's page does not list them as still to come.
    if (HasImplementedMechanic(Unit)) {
        Text += FormatLine("Implemented mechanic: %s\nCurrent limits: %s\n\n",
                           {Unit.currentRulesText, Unit.proposedRulesText});
    }
    return Text;
}

// Has two forms. With an implemented mechanic it lists just the profile, the counterplay to expand
// and the successor; otherwise it adds planned movement and reach, unlock and signature. Both end
// with the unit's quotation.
std::string Proposal(const tavro::UnitDefinition& Unit) {
    // The successor line is filled from the record's counter field; an empty one reads "None
    // proposed" so that the label is not left without a value.
    const std::string_view Successor =
        Unit.counter.empty() ? std::string_view("None proposed") : Unit.counter;
    const std::string_view Profile = UnitClassLabel(Unit.unitClass);
    if (HasImplementedMechanic(Unit)) {
        return FormatLine(
            "PROPOSED CATALOGUE REMAINDER — NOT IMPLEMENTED\nProfile: %s\nProposed counterplay to "
            "expand: %s\nRole successor: %s\n\nFIRST COMMISSIONING REFLECTION\n“%s”\nTavro Saga — "
            "original reflection\n",
            {Profile, Unit.weakness, Successor, Unit.quotation});
    }
    return FormatLine(
        "PROPOSED EVOLUTION — NOT IMPLEMENTED\nProfile: %s\nPlanned movement / reach: %s\nProposed "
        "unlock / resource: %s\nProposed signature: %s\nProposed counterplay: %s\nRole successor: "
        "%s\n\nFIRST COMMISSIONING REFLECTION\n“%s”\nTavro Saga — original reflection\n",
        {Profile, FormatMovementReach(Unit), Unit.prerequisite, Unit.trait, Unit.weakness, Successor,
         Unit.quotation});
}

} // namespace

// The byte is the index into the names, so their order is part of the meaning: 0 gives "Primitive
// weapon" and 2 "Hull weapon". From 3 up the bounds check returns an empty view instead of reading
// past the array.
std::string_view PenetrationClassName(std::uint8_t PenetrationClass) {
    constexpr std::array<std::string_view, 3> Names{"Primitive weapon", "Early metal weapon", "Hull weapon"};
    return PenetrationClass < Names.size() ? Names[PenetrationClass] : std::string_view();
}

// Returns views of string literals, which stay valid for the whole run. Values without a case of
// their own, 0 and 3 among them, share the default sentence.
std::string_view SourceStatusSentence(std::uint8_t SourceStatus) {
    switch (SourceStatus) {
    case 1:
        return "Research brief — a short outline of this formation's history; its full sourced article is "
               "planned.";
    case 2:
        return "Speculative design brief — this Horizon concept is fiction informed by precursors, not a "
               "historical "
               "prediction.";
    case 4:
        return "Sourced dossier — the evidence for this formation's history is assembled; its full article "
               "is "
               "planned.";
    default:
        return "No commissioning quote or historical article is authored for this support formation.";
    }
}

// Mode 1 on either side prints the stored number; the other modes print a word and ignore that
// number. Movement 4 and range 1, both in mode 1, give "4 / 1". The last branch of each chain
// catches every remaining value, 0 included, as "orbit" or "observation". ComposeComparisonLines
// searches for the " / " written here, so the separator must change in both places.
std::string FormatMovementReach(const tavro::UnitDefinition& Unit) {
    const auto Decimal = [](std::uint16_t Value) {
        return FormatLine("%u", {static_cast<std::uint32_t>(Value)});
    };
    const std::string Movement = Unit.movementMode == 1   ? Decimal(Unit.movement)
                                 : Unit.movementMode == 2 ? std::string("sortie")
                                 : Unit.movementMode == 3 ? std::string("rail")
                                 : Unit.movementMode == 4 ? std::string("fixed")
                                                          : std::string("orbit");
    const std::string Reach = Unit.engagementMode == 1   ? Decimal(Unit.range)
                              : Unit.engagementMode == 2 ? std::string("self-defense")
                              : Unit.engagementMode == 3 ? std::string("strategic")
                              : Unit.engagementMode == 4 ? std::string("network")
                                                         : std::string("observation");
    return FormatLine("%s / %s", {Movement, Reach});
}

std::string ComposeUnitDossier(const tavro::UnitDefinition& Unit) {
    std::string Text = FormatLine(
        "%s\n%s · %s\n\n", {StatusHeading(Unit), EraLabel(Unit.catalogEra), AtlasDomainName(Unit.domain)});
    // Just the rules block is conditional; a planned unit's page goes from the heading straight to
    // its proposal.
    if (IsPlayable(Unit)) {
        Text += CurrentRules(Unit);
    }
    Text += Proposal(Unit);
    return Text;
}

std::string ComposeSupportDossier(const tavro::SupportFormationDefinition& Support,
                                  std::string_view CancelKey) {
    if (Support.code == SupplyCaravanCode) {
        // The marker must stay in the text: without it find returns npos, npos + 2 wraps round to
        // 1, and the dossier would be printed almost twice. With it, the two substr calls take
        // what lies before and after its two characters.
        const std::size_t At = SupplyCaravanDossier.find("%s");
        // The sentence brings its own leading space because the marker directly follows a full
        // stop. "Escape" gives "the camp. Escape cancels planning. STOP ROUTE", and an empty key
        // leaves the single space already in the text.
        const std::string Cancel =
            CancelKey.empty() ? std::string() : " " + std::string(CancelKey) + " cancels planning.";
        return std::string(SupplyCaravanDossier.substr(0, At)) + Cancel +
               std::string(SupplyCaravanDossier.substr(At + 2));
    }
    return FormatLine(
        "PLANNED SUPPORT FORMATION — NOT PLAYABLE\n%s\n\nDomain: %s\nProposed gate: %s\nProposed "
        "contribution: %s\nLimit / counter: %s\n\nABOUT THIS UNIT\n%s This ledger row is a future "
        "design dependency, not finished content.",
        {Support.code, AtlasDomainName(Support.domain), Support.prerequisite, Support.trait, Support.weakness,
         SourceStatusSentence(Support.marker)});
}

std::string ComposeResearchPageText(const FTavroArtContent& Art, tavro::GameplayRevision Revision) {
    // Both conditions are needed: an era up to kLastLiveArtEra and an id that maps to a nonzero
    // index. An art failing either has its effects listed under "PLANNED APPLICATIONS".
    const bool bCurrent = Art.Era <= kLastLiveArtEra && ArtIdToIndex(Art.Id) != 0;
    const std::string_view Heading = Art.Era > 1 ? std::string_view("NOT AVAILABLE IN THIS BUILD")
                                     : bCurrent  ? std::string_view("CURRENT RESEARCH PROJECT")
                                                 : std::string_view("PLANNED RESEARCH — NOT IMPLEMENTED");
    const std::string_view Requires =
        Art.Prerequisite.empty() ? std::string_view("Opening art; no named prerequisite") : Art.Prerequisite;
    return FormatLine(
        "%s\nEra %d · %s\nCost: %d standard research points\nRequires: %s\n\n%s\n%s\n\nEras 1–3 "
        "contain live research, subject to the campaign's era ceiling. Effects above follow this "
        "campaign's recorded rules. Foundation arts still count as completed research even without a "
        "direct modifier. Planned-era rewards are proposals, not available mechanics.",
        {Heading, Art.Era, ArtCategoryName(Art.Category), Art.ScienceCost, Requires,
         bCurrent ? "CURRENT EFFECTS" : "PLANNED APPLICATIONS", DescribeArtEffect(Art.Id, Revision)});
}

// Codes are handled one by one in list order, so a repeated code gives a repeated line and an
// empty list gives an empty string.
std::string ComposeComparisonLines(const std::vector<std::string>& UnitCodes) {
    std::string Lines;
    for (const std::string& Code : UnitCodes) {
        std::string Narrow = Code;
        for (char& Letter : Narrow) {
            if (static_cast<unsigned char>(Letter) > 127) {
                Letter = '?';
            }
        }
        const tavro::UnitDefinition* Unit = tavro::findUnitDefinition(Narrow);
        if (Unit == nullptr) {
            continue;
        }
        std::string Line;
        if (IsPlayable(*Unit)) {
            Line = FormatLine("%s — CURRENT · Move %u · Range %s · Strength %u",
                              {Unit->name, tavro::unitKindMovement(Unit->unitKind), RangeText(Unit->unitKind),
                               tavro::unitKindStrength(Unit->unitKind)});
        } else {
            std::string Reach = FormatMovementReach(*Unit);
            const auto Slash = Reach.find(" / ");
            // Turns "4 / 1" into "4 · Range 1" by replacing the three characters of the separator.
            // The movement words hold no " / " themselves, so the first match is the right one;
            // the npos check matters because replace throws on a position past the end.
            if (Slash != std::string::npos) {
                Reach.replace(Slash, 3, " · Range ");
            }
            Line = FormatLine("%s — PLANNED · Move %s · %s",
                              {Unit->name, Reach, UnitClassLabel(Unit->unitClass)});
        }
        // The break goes before each line except the first, so skipped codes leave no blank lines
        // and the text has no trailing newline.
        Lines += Lines.empty() ? "" : "\n";
        Lines += Line;
    }
    return Lines;
}

} // namespace tavro::saga
