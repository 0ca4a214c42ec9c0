/*
 * Holds the display words of the live arts as a constant table and hands it out as a read-only
 * span. Prerequisites are written as display names, with a comma between two of them, and an empty
 * text marks an art that needs none. Renaming an art therefore means changing the rows that name
 * it, and moving a prerequisite means checking effect texts such as "Research foundation for".
 * Each prerequisite's row stands above the rows that need it: Coinage needs Salt Roads, which
 * needs Trapping and Envoy Roads, and Envoy Roads leads back through Boundary Stones to Watch
 * Cairns.
 */
#include "TavroSaga/Research/TavroArtWords.h"

#include <array>

namespace tavro::saga {
namespace {

using enum ETavroArtCategory;

// clang-format off
constexpr std::array<FTavroLiveArtWords, kArtsBeyondTheHearth> kLiveArtWords{{
    {kFlintknappingArt, "Flintknapping", Craft, 0, "",
     "Train Slingers (new-campaign rules); four ammunition charges.",
     "Before metal, there was the patient conversation between hand and stone. A knapper reads the flint's "
     "grain the way a sailor reads water, and every settlement's first arsenal and first tools come off one "
     "worker's knee."},
    {kWatchCairnsArt, "Watch Cairns", Warfare, 0, "",
     "Research foundation for Boundary Stones and Falconry & Scouts. No separate direct reward in current rules.",
     "A heap of stones on a ridge means someone once stood there to look out. Light a fire on it at dusk and "
     "the next ridge answers, and a whole valley hears of raiders before their dust has settled."},
    {kTrappingArt, "Trapping", Sustenance, 0, "",
     "Train Javelin Hunters (new-campaign rules); throw, then reposition if movement remains.",
     "Snares of sinew and bent saplings feed a band without the dangers of the chase. The trapper's true "
     "skill is patience: knowing where an animal will walk tomorrow from the marks of where it walked today."},
    {kGrainCultivationArt, "Grain Cultivation", Sustenance, 1, "",
     "Research foundation for Star Reckoning, Irrigation and Fermentation. No direct farm-yield bonus yet.",
     "In the hill country of the Fertile Crescent, wild wheat and barley were gathered, sown again and "
     "gathered again until the plants came to need people as much as people needed them. A field holds a "
     "family in one place, and a settled family builds."},
    {kBowyeryArt, "Bowyery", Warfare, 1, "Flintknapping",
     "Train Archers; ranged attacks at 1-3 tiles.",
     "A bow stores the strength of an arm and gives it back all at once. Choosing the stave, seasoning it and "
     "shaving it until both limbs bend alike takes a season of care, and the reward is a strike from beyond "
     "any spear's reach."},
    {kDugoutCanoesArt, "Dugout Canoes", Seafaring, 1, "",
     "Research foundation for Oared Galleys. No separate direct reward; land parties cannot embark in current rules.",
     "Fire and adze hollow a single trunk into a hull. A pine dugout dug out of a Dutch bog at Pesse is "
     "around ten thousand years old, proof that people trusted the water long before anyone drew a map of it."},
    {kPottersKilnArt, "Potter's Kiln", Craft, 1, "",
     "Research foundation for Kiln Bricks. No separate direct reward; Storehouses can already be built independently.",
     "Sun-dried clay slumps in the rain; clay fired hot enough becomes something close to stone. A closed "
     "kiln holds that heat evenly, and its jars keep grain dry, oil sweet and seed safe until the next sowing."},
    {kBoundaryStonesArt, "Boundary Stones", GovernanceAndLetters, 1, "Watch Cairns",
     "Research foundation for Envoy Roads and Surveyors' Chains. No territory-radius bonus in current rules.",
     "\"This side ours, that side yours.\" The stones do not argue, do not forget, and do not move — which is "
     "precisely why people finally could."},
    {kWeavingArt, "Weaving", Sustenance, 1, "Trapping",
     "Counts as completed research. No Clothier building or gold modifier in current rules.",
     "Fibre spun into thread and passed over and under on a frame becomes cloth, and cloth becomes clothing, "
     "sacks, sails and wealth. Flax was woven in the Near East long before the first cities, and the clay "
     "loom weights have outlasted every loom."},
    {kHerbalLoreArt, "Herbal Lore", Mysteries, 1, "Trapping",
     "Research foundation for Burial Rites. Rest healing is unchanged by this art.",
     "Every village had someone who knew which leaf cooled a fever and which root kept a wound from souring. "
     "That knowledge travelled from mouth to ear and was tested over generations, long before a single remedy "
     "was written down."},
    {kStarReckoningArt, "Star Reckoning", GovernanceAndLetters, 2, "Grain Cultivation",
     "Research foundation for Glyph Tallies. Science income and map lenses are unchanged by this art.",
     "Farmers noticed that certain stars rise before dawn just as the floods arrive or the frosts end; in "
     "Egypt the return of Sirius heralded the Nile's rising. The sky became a calendar, and those who kept it "
     "gained an authority reaching far beyond the fields."},
    {kBurialRitesArt, "Burial Rites", Mysteries, 2, "Herbal Lore",
     "Research foundation for Oracle Houses. No Barrow, happiness or border-pressure bonus in current rules.",
     "Laying the dead to rest with tools, ochre or flowers declares that a person is more than a body. Graves "
     "and the rites around them tie the living to a place and to one another, and give a people a past to "
     "honour."},
    {kCopperWorkingArt, "Copper Working", Craft, 0, "Flintknapping",
     "Research foundation for Bronze Casting. Mine improvements are not implemented.",
     "Native copper could be hammered cold into awls and beads, but smelting it out of green and blue ores "
     "over charcoal opened a new age. Furnace slag from the Balkans shows smiths doing so around 5000 BCE."},
    {kBronzeCastingArt, "Bronze Casting", Craft, 1, "Copper Working",
     "Train Spearlines (new-campaign rules); fortifying braces them against melee attacks.",
     "A little tin stirred into molten copper makes a metal that pours more freely and sets harder. Tin was "
     "scarce, so bronze tied distant peoples together in trade, while the casters' moulds turned out axes, "
     "spearheads and cauldrons by the hundred."},
    {kIrrigationArt, "Irrigation", Sustenance, 1, "Grain Cultivation",
     "Research foundation for Crop Rotation. Irrigation-channel and floodplain bonuses are not implemented.",
     "Channels cut from river to field turned the floods of Mesopotamia and Egypt from a menace into a "
     "harvest. Digging and clearing them every year took many hands working together, and someone had to "
     "decide whose field drank first."},
    {kOaredGalleysArt, "Oared Galleys", Seafaring, 1, "Dugout Canoes",
     "Research foundation for Keeled Hulls. No separate direct reward; War Galleys can already train from coastal cities.",
     "Long hulls driven by banks of rowers could move against the wind and keep a schedule no sail allowed. "
     "Along the Aegean and Levantine coasts, oared ships carried cargo, raiders and messages from harbour to "
     "harbour."},
    {kEnvoyRoadsArt, "Envoy Roads", GovernanceAndLetters, 1, "Boundary Stones",
     "Send envoys to establish 10-turn non-aggression accords with met civilizations while at peace.",
     "A messenger who is safe on the road makes talk between rivals possible. The clay letters found at "
     "Amarna show Bronze Age kings exchanging greetings, gifts and grievances through envoys who travelled "
     "for months between their courts."},
    {kGlyphTalliesArt, "Glyph Tallies", GovernanceAndLetters, 1, "Star Reckoning",
     "With Salt Roads, enables spending treasury gold to complete an active city project.",
     "Small clay tokens once stood for sheep and jars of oil; pressed as marks into a tablet, they became the "
     "first accounts. The scribes of Uruk kept such tallies of grain and labour, and counting slowly grew "
     "into writing."},
    {kCompositeBowsArt, "Composite Bows", Warfare, 1, "Bowyery",
     "Train Composite Bowmen (new-campaign rules). Existing Archers are not automatically upgraded.",
     "Horn on the belly, sinew on the back, a wooden core between, all glued and bound: the composite bow "
     "packs the power of a long bow into a weapon short enough to draw from a chariot. Making one could take "
     "a year, most of it spent waiting for the glue to cure."},
    {kKilnBricksArt, "Kiln Bricks", Craft, 1, "Potter's Kiln",
     "Research foundation for Siegecraft. No wall or food modifier in current rules.",
     "Fired brick does not dissolve in the rain the way mud brick does. Laid in bitumen or lime, it let the "
     "cities of the Indus and Mesopotamia raise walls, drains and towers meant to outlive their builders."},
    {kFermentationArt, "Fermentation", Sustenance, 0, "Grain Cultivation",
     "Counts as completed research. No Brewhouse or separate direct reward in current rules.",
     "Grain left wet begins to bubble, and someone learned to welcome it. Bread and beer shared the same "
     "yeasts, and in Sumer beer was handed out as wages and poured for the gods, as much a food as a drink."},
    {kOracleHousesArt, "Oracle Houses", Mysteries, 1, "Burial Rites",
     "Research foundation for Temple Cults. No Oracle building or science modifier in current rules.",
     "Where a god was thought to speak, people came to ask. A shrine that answered questions of war, harvest "
     "and marriage drew gifts and pilgrims, and its keepers learned as much about the askers as about the "
     "divine."},
    {kChariotryArt, "Chariotry", Warfare, 2, "Bronze Casting",
     "Counts as completed research. Chariots are planned, not playable.",
     "Spoked wheels, a light frame and a pair of trained horses made the chariot the prestige weapon of the "
     "Late Bronze Age. At Kadesh, around 1274 BCE, Egypt and the Hittites sent thousands of them against "
     "each other."},
    {kSaltRoadsArt, "Salt Roads", Sustenance, 2, "Trapping, Envoy Roads",
     "Open caravan trade with a met civilization at peace. With Glyph Tallies, enables gold procurement of city projects.",
     "Salt preserves meat, cures hides and keeps people and herds alive, and few places have enough of it. "
     "The tracks that carried it inland became the first long roads of trade, and the towns along them grew "
     "rich on the traffic."},
    {kIronSmeltingArt, "Iron Smelting", Craft, 1, "Bronze Casting",
     "Train Swordbands (new-campaign rules). Existing Warbands are not automatically upgraded.",
     "Iron ore lies almost everywhere, but coaxing metal out of it takes a hotter, harder-worked furnace than "
     "copper ever needed. Once the bloomery's secrets spread from Anatolia, tools and weapons no longer "
     "waited on scarce tin."},
    {kSurveyorsChainsArt, "Surveyors' Chains", GovernanceAndLetters, 1, "Boundary Stones",
     "Counts as completed research. No territory-radius or border-pressure modifier in current rules.",
     "When the Nile flood washed away the field markers, Egyptian rope-stretchers measured the plots out "
     "again with knotted cords. Measuring land fairly is how a state taxes it, and how neighbours stop "
     "quarrelling over where one field ends."},
    {kCropRotationArt, "Crop Rotation", Sustenance, 1, "Irrigation",
     "Research foundation for Terrace Farming. No direct farm or pasture bonus in current rules.",
     "A field sown with the same crop year after year grows weary. Farmers learned to rest it, or to follow "
     "grain with beans, and over the years the land gave back more than it would have if pushed every "
     "season."},
    {kKeeledHullsArt, "Keeled Hulls", Seafaring, 1, "Oared Galleys",
     "Counts as completed research. Both current ship types train independently; Trade Cogs and sea trade are planned.",
     "A keel gives a ship a spine: it holds a course, rides heavier seas and carries more cargo. The wreck "
     "at Uluburun, off the Turkish coast, went down around 1300 BCE laden with copper, tin and goods from "
     "half a dozen lands."},
    {kSiegecraftArt, "Siegecraft", Warfare, 1, "Kiln Bricks",
     "Catapult: ranged siege at 1-3 tiles; strong against settlements",
     "A fortified city asks an army to become a workshop. Timber, tension and patient preparation turn the "
     "siege into a contest of engineering. In Tavro Saga, Siegecraft unlocks the Catapult: a vulnerable "
     "engine best protected by infantry. After moving, it must wait until the next turn to fire. It carries "
     "three shots, cannot retaliate and cannot capture a city; troops must complete the assault."},
    {kAlphabeticScriptArt, "Alphabetic Script", GovernanceAndLetters, 1, "Glyph Tallies",
     "One prerequisite for Mystery Schools. Libraries and expanded written treaties are planned.",
     "A few dozen signs, one for each sound, can write any word a person can say. Letters first shaped by "
     "Semitic-speaking workers passed to the Phoenicians and then to the Greeks, and reading stopped being "
     "the craft of a chosen few."},
    {kCoinageArt, "Coinage", GovernanceAndLetters, 1, "Salt Roads",
     "Build Markets and spend treasury gold to complete an active city project.",
     "In Lydia, some time in the seventh century BCE, lumps of electrum were stamped with a lion's head to "
     "vouch for their weight. A coin everyone trusts turns trade into habit, and lets a ruler pay soldiers "
     "without counting out sacks of grain."},
    {kTempleCultsArt, "Temple Cults", Mysteries, 1, "Oracle Houses",
     "One prerequisite for Mystery Schools. Temples and civic-influence bonuses are planned.",
     "A temple is a house for a god, and a god's household needs priests, land, storerooms and festivals. "
     "The great sanctuaries became treasuries and calendars for whole cities, their rites setting the rhythm "
     "of public life."},
    {kFalconryScoutsArt, "Falconry & Scouts", Warfare, 0, "Watch Cairns",
     "Counts as completed research. No sight bonus or forest-movement exemption in current rules.",
     "A trained hawk takes game that no hunter could reach, and the riders who follow it come to know every "
     "field and thicket of the land. Patient eyes on the hills and wings in the sky have always been an "
     "army's best warning."},
    {kTerraceFarmingArt, "Terrace Farming", Sustenance, 2, "Crop Rotation",
     "Counts as completed research. Does not change current farm eligibility or hill yields.",
     "Steps cut into a hillside hold soil and water where a bare slope would shed both. Terraces let farmers "
     "work the hills all around the Mediterranean and far beyond, each stone wall one generation's labour "
     "handed to the next."},
    {kMysterySchoolsArt, "Mystery Schools", Mysteries, 2, "Temple Cults, Alphabetic Script",
     "Counts as completed research. Academies and great-scholar points are planned.",
     "The initiates of Eleusis swore never to reveal what they had seen, and for centuries they kept their "
     "word. Teaching shared only with those who had been prepared made communities of learning bound by "
     "secrecy and common purpose."},
    {kIronArrowheadsArt, "Iron Arrowheads", Warfare, 0, "Iron Smelting, Composite Bows",
     "Counts as completed research. Does not increase Archer strength in current rules.",
     "Bronze points bent or snapped against shields and armour; iron ones, forged by the basketful and "
     "hardened in the fire, held. Cheaper metal meant more arrows, and more arrows changed how battles "
     "began."},
}};
// clang-format on

} // namespace

// The span's length is kArtsBeyondTheHearth, not the number of rows written out. A row too many
// does not compile, but a row too few does: the array is then filled up at its end with a default
// row, whose art is 0 and whose texts are empty. The constant and the rows must therefore change
// together.
std::span<const FTavroLiveArtWords> LiveArtWords() {
    // The array converts to a span without copying a row. It has static storage and its texts are
    // string literals, so the span and the views in its rows stay valid for the whole run of the
    // program.
    return kLiveArtWords;
}

} // namespace tavro::saga
