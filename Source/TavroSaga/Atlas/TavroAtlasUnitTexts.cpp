/*
 * Turns byte codes from the unit rules into the words a player reads. The three label functions
 * look their byte up in fixed tables through FromOneBased. The two Format functions first find the
 * kind's row in the rules, answer empty when there is none, and otherwise fill a template with the
 * help of the private functions above them. Nothing is cached, so each call reads the rules tables
 * again.
 */
#include "TavroSaga/Atlas/TavroAtlasUnitTexts.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Rules/RoleGuidance.h"
#include "Rules/SettlementProjects.h"
#include "Rules/UnitKinds.h"

#include <array>

namespace tavro::saga {
namespace {

// Position is the meaning: byte 1 reads the first label and byte 12 the last. Inserting or
// reordering labels renames eras, and leaving one out still compiles but ends the table with an
// empty label.
constexpr std::array<std::string_view, 12> EraLabels{
    "Hearth & Stone",  "Age of Bronze",   "Age of Iron",      "Classical Age",
    "Age of Faith",    "High Medieval",   "Sail & Discovery", "Enlightenment",
    "Age of Industry", "Steel & Current", "Atomic Age",       "Information Age",
};

// Indexed by the class byte less one, so the order here must follow the class numbers.
constexpr std::array<std::string_view, 17> ClassLabels{
    "INF · line infantry",
    "GRD · heavy infantry",
    "SKM · missile/skirmish infantry",
    "CAV · mounted mobility",
    "SIE · siege/artillery",
    "VEH · light vehicle",
    "TNK · armored breakthrough",
    "AT · anti-armor",
    "AA · air defense",
    "SEA · surface escort/raider",
    "CAP · capital surface combatant",
    "SUB · submerged hunter",
    "CV · aircraft carrier",
    "AIR · fighter/interceptor",
    "STR · strike/bomber wing",
    "SPEC · specialist/reconnaissance",
    "STRAT · strategic launcher",
};

// Byte tables answer their fallback outside their rows, never a read past the end.
template <std::size_t Size>
std::string_view FromOneBased(const std::array<std::string_view, Size>& Table, std::uint8_t Value,
                              std::string_view Otherwise) {
    // The lower bound matters as much as the upper, since 0 would index before the first row. With
    // twelve eras, 1 reads Table[0], 12 reads Table[11], and 0 and 13 both give Otherwise.
    return Value >= 1 && Value <= Size ? Table[Value - 1] : Otherwise;
}

// The first row for the kind wins. The pointer refers into the rules table itself, and null means
// no training row exists.
const tavro::UnitProjectRow* FindTrainingRow(std::uint8_t UnitKind) {
    for (const tavro::UnitProjectRow& Row : tavro::UnitProjectTable) {
        if (Row.unitKind == UnitKind) {
            return &Row;
        }
    }
    return nullptr;
}

// Number 0 stands for no requirement; a number whose content is not found gets a visible phrase
// instead of a null dereference.
std::string_view RequiredArtName(std::uint8_t ArtNumber) {
    if (ArtNumber == 0) {
        return "No research required";
    }
    const FTavroArtContent* Art = FindArtContent(FindResearchArtByNumber(ArtNumber));
    return Art != nullptr ? Art->DisplayName : std::string_view("Research requirement unavailable");
}

std::string EngageableLayers(std::uint8_t UnitKind) {
    if (tavro::findUnitKindRow(UnitKind) == nullptr) {
        return {};
    }
    const std::uint8_t Channel = tavro::unitKindAttackChannel(UnitKind);
    // Channel 1 reaches ground alone, 3 surface alone, and 2, 4 and 5 both; any other channel
    // leaves the text empty.
    const bool bGround = Channel == 1 || Channel == 2 || Channel == 4 || Channel == 5;
    const bool bSurface = Channel == 2 || Channel == 3 || Channel == 4 || Channel == 5;
    std::string Layers;
    if (bGround) {
        Layers += tavro::targetLayerName(1);
    }
    if (bSurface) {
        // The comma goes in only after a ground name, so channel 3 starts with the surface name.
        Layers += Layers.empty() ? "" : ", ";
        Layers += tavro::targetLayerName(2);
    }
    return Layers;
}

} // namespace

std::string_view AtlasDomainName(std::uint8_t Domain) {
    constexpr std::array<std::string_view, 4> Names{"Ground", "Naval", "Air", "Strategic"};
    return FromOneBased(Names, Domain, "Orbital");
}

std::string_view EraLabel(std::uint8_t Era) {
    return FromOneBased(EraLabels, Era, "The Horizon");
}

std::string_view UnitClassLabel(std::uint8_t UnitClass) {
    return FromOneBased(ClassLabels, UnitClass, "ORB · orbital mission asset");
}

std::string FormatUnitTrainingLine(std::uint8_t UnitKind) {
    const tavro::UnitProjectRow* Row = FindTrainingRow(UnitKind);
    if (Row == nullptr) {
        return {};
    }
    // Domain 2 is the one AtlasDomainName calls Naval; every other domain gets the city tile
    // wording.
    const std::string_view Placement = Row->domain == 2 ? "coastal city with a free adjacent coastal berth"
                                                        : "deploys on the training city's tile";
    return FormatLine("%s · %u production · %s", {RequiredArtName(Row->requiredArt), Row->cost, Placement});
}

std::string FormatUnitRoleText(std::uint8_t UnitKind) {
    const tavro::RoleGuidance* Guidance = tavro::findRoleGuidance(UnitKind);
    if (Guidance == nullptr) {
        return {};
    }
    const std::uint8_t Capacity = tavro::unitKindAmmunition(UnitKind);
    const std::string Ammunition =
        Capacity > 0
            ? FormatLine("Ammunition capacity: %u · shared by attacks and retaliations. Rest refills it on "
                         "the next turn.",
                         {static_cast<std::uint32_t>(Capacity)})
            : std::string("Ammunition: not required");
    // The sentence ruling out other targets is fixed for all kinds, which holds because
    // EngageableLayers can name layers 1 and 2 only. The closing blank line lets more text follow
    // directly.
    return FormatLine("HOW TO USE\n%s\n\nCOUNTERS & LIMITS\n%s\n\nCan engage: %s. No airborne, submerged or "
                      "orbital targets.\nAttacks per turn: %u · Retaliations per turn: %u\n%s\n\n",
                      {Guidance->guidance, Guidance->counter, EngageableLayers(UnitKind),
                       static_cast<std::uint32_t>(tavro::unitKindActionBudget(UnitKind)),
                       static_cast<std::uint32_t>(tavro::unitKindReactionBudget(UnitKind)), Ammunition});
}

} // namespace tavro::saga
