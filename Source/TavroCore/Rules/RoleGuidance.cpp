/*
 * Holds the advice shown to players for the unit kinds: how to use each one, and what to beware
 * of. The rows form a constant table, which callers can walk as a whole through roleGuidanceTable
 * or query by unit kind byte through findRoleGuidance. Ranges and effects are written into the
 * sentences and not computed from the combat rules, so a change to those rules has to be carried
 * into the text by hand.
 */
#include "Rules/RoleGuidance.h"
#include "Rules/UnitKinds.h"

#include <array>

namespace tavro {

namespace {

// Lets the table name its kinds by enumerator while the stored field is the raw byte that lookups
// compare. The guidance is held as views that do not own their text; the string literals passed in
// the table last for the whole program, so the views stay valid.
constexpr RoleGuidance row(UnitKind kind, std::string_view guidance, std::string_view counter) {
    return RoleGuidance{static_cast<std::uint8_t>(kind), guidance, counter};
}

// clang-format off
constexpr std::array<RoleGuidance, UnitKindTable.size()> kRoleGuidance{{
    row(UnitKind::Warband,
        "Close with ground enemies and occupy a defeated city after ranged support weakens its defenses. Fortify while holding a position; Rest to recover faster.",
        "Archers can strike beyond your reach. Spearlines and Swordbands have better protection. Do not send an unsupported Warband into prepared defenders; inspect the combat forecast."),
    row(UnitKind::Archer,
        "Strike from up to three hexes away and soften defenders before the melee formations close. Keep a line of friendly units between the Archers and the enemy.",
        "Anything that reaches them in close combat hurts them. They cannot capture a city, and spent arrows return only with Rest."),
    row(UnitKind::WarGalley,
        "Guard the coast and close with enemy ships at sea. Escort Siege Ships so that their bombardment is not interrupted.",
        "A War Galley cannot strike the shore. Siege Ships outreach it, and losses at sea are slow to replace; inspect the combat forecast before boarding."),
    row(UnitKind::SiegeShip,
        "Bombard coastal cities from up to three hexes out to break their defenses before a landing. Stay behind War Galleys.",
        "It is weak in a close fight between ships and carries limited shot. It cannot capture a city; melee formations must finish the work."),
    row(UnitKind::Spearline,
        "Hold a hex and Fortify there: a braced Spearline denies the Swordband its breach. Keep it beside friends so that it is not flanked.",
        "Archers, Slingers and other missiles bypass the brace. A flanked Spearline loses its fortified bonus, and it moves slowly."),
    row(UnitKind::Swordband,
        "Attack formations that are not braced, where the breach adds strength. Take defended cities after the ranged units have done their work.",
        "A fortified Spearline turns the breach aside. Massed missile fire wears it down before it can close."),
    row(UnitKind::JavelinHunters,
        "Throw while two or more movement points remain, then step back with the point the throw preserves. Harass and withdraw rather than hold.",
        "They are fragile in close combat and carry few javelins. Caught without movement, they cannot escape."),
    row(UnitKind::Slingers,
        "Strike from two hexes away at little cost and wear defenders down before an assault. Rest to gather more shot.",
        "Shields and armor blunt the stones. Their shot runs out in a long fight, and they cannot capture a city."),
    row(UnitKind::CompositeBowmen,
        "Stand still and shoot: while they have not moved this turn they strike harder, retaliate harder and answer for a city. Place them before the enemy arrives.",
        "Moving costs them their prepared shot. Mounted and melee formations that reach them in close combat overwhelm them."),
    row(UnitKind::Catapult,
        "Move into place, deploy, and batter city defenses from up to three hexes away on the next turn. Keep it behind a screen of melee units.",
        "A Catapult that moved cannot fire this turn. It never retaliates and cannot capture a city; unguarded, it is easy prey."),
}};
// clang-format on

} // namespace

// The span refers to the constant table without copying it and stays valid for the whole program.
// Rows come in the order they are listed above, so go from a kind to its row with findRoleGuidance
// instead of using the byte as an index.
std::span<const RoleGuidance> roleGuidanceTable() {
    return kRoleGuidance;
}

// Searches the rows in order and compares the stored byte, so a value that is no unit kind needs
// no check beforehand: it matches no row and gives null. Callers must test for that before reading
// the text. A pointer that is found leads into the constant table, so it must not be freed and
// does not expire.
const RoleGuidance* findRoleGuidance(std::uint8_t unitKind) {
    for (const RoleGuidance& guidance : kRoleGuidance) {
        if (guidance.unitKind == unitKind) {
            return &guidance;
        }
    }
    return nullptr;
}

} // namespace tavro
