/*
 * Holds the quotation for each art and finds it by art id. One table is built on the first call
 * and never changed afterwards, so pointers to its rows stay good for as long as the program's
 * statics live. Lookups by id share a single linear search, and the research lookup turns the row
 * it finds into a value for the caller. Credits are named constants, and their wording must agree
 * with the line they stand under: a credit that starts with "after" marks a line that is not a
 * translator's exact words.
 */
#include "TavroSaga/Atlas/TavroArtQuotations.h"

#include "Platform/Base/Utf8Text.h"

namespace tavro::saga {
namespace {

// One string per credit, so rows that quote the same book share it.
constexpr const char* kHymnToHestia = "Homeric Hymn to Hestia, tr. Hugh G. Evelyn-White (1914)";
// Carried by flintknapping and copper-working, so an edit here changes both. The book number is
// part of the text; a line from another book of the poem needs its own constant.
constexpr const char* kLucretiusBookV = "after Lucretius, On the Nature of Things, Book V";
constexpr const char* kAgamemnon = "after Aeschylus, Agamemnon";
constexpr const char* kOnHunting = "after Xenophon, On Hunting";
// Names a translator with no "after" in front, so the grain-cultivation line has to stay word for
// word as translated. Rewording the line means changing the credit too.
constexpr const char* kWorksAndDays = "Hesiod, Works and Days, tr. Hugh G. Evelyn-White (1914)";
constexpr const char* kOdysseyBookII = "after Homer, Odyssey, Book II";
constexpr const char* kOdysseyBookIV = "after Homer, Odyssey, Book IV";
// Shared by dugout-canoes and star-reckoning, which use different passages of the one book and
// stand five rows apart in the table.
constexpr const char* kOdysseyBookV = "after Homer, Odyssey, Book V";
constexpr const char* kOdysseyBookXXI = "after Homer, Odyssey, Book XXI";
// Shared by potters-kiln and bronze-casting.
constexpr const char* kIliadBookXVIII = "after Homer, Iliad, Book XVIII";
// Shared by chariotry and iron-smelting.
constexpr const char* kIliadBookXXIII = "after Homer, Iliad, Book XXIII";
// An exact-words credit that names a version instead of a translator. Code that needs to tell the
// two kinds apart can therefore not search for "tr."; the leading "after" is the mark that holds
// for every credit here.
constexpr const char* kDeuteronomy = "Deuteronomy, chapter 19, King James Version (1611)";
constexpr const char* kAntigone = "Sophocles, Antigone, tr. R. C. Jebb (1891)";
// Four rows use this credit: composite-bows, kiln-bricks, oracle-houses and coinage.
constexpr const char* kHerodotusBookI = "after Herodotus, Histories, Book I";
// Four rows use this one as well: irrigation, fermentation, surveyors-chains and temple-cults.
constexpr const char* kHerodotusBookII = "after Herodotus, Histories, Book II";
// The five Herodotus constants differ only in the book number, so picking the wrong one still
// compiles and shows a wrong credit. This one belongs to keeled-hulls.
constexpr const char* kHerodotusBookIV = "after Herodotus, Histories, Book IV";
constexpr const char* kHerodotusBookV = "after Herodotus, Histories, Book V";
constexpr const char* kHerodotusBookVIII = "after Herodotus, Histories, Book VIII";
// The oared-galleys line is quoted exactly, including its "are said to have been", so it must not
// be tightened while this credit stands.
constexpr const char* kThucydidesBookI = "Thucydides, Peloponnesian War, Book I, tr. Richard Crawley (1874)";
constexpr const char* kPhaedrus = "Plato, Phaedrus, tr. Benjamin Jowett (1892)";
constexpr const char* kPlinyBookXXXI = "after Pliny the Elder, Natural History, Book XXXI";
constexpr const char* kGeorgicsBookI = "after Virgil, Georgics, Book I";
constexpr const char* kLifeOfMarcellus = "after Plutarch, Life of Marcellus";
constexpr const char* kHistoryOfAnimalsBookIX = "after Aristotle, History of Animals, Book IX";
constexpr const char* kStraboBookXVI = "after Strabo, Geography, Book XVI";
constexpr const char* kOnTheLawsBookII = "after Cicero, On the Laws, Book II";
constexpr const char* kAnabasisBookIV = "after Xenophon, Anabasis, Book IV";

} // namespace

const std::vector<FTavroArtQuotation>& BuildArtQuotationTable() {
    // The language runs this initialiser once, even when several threads arrive together. Each row
    // gives id, line and credit in that order, all pointing at string literals, so a row owns no
    // memory. Long lines are split into neighbouring literals that are joined with nothing between
    // them, so each piece except the last has to end in its own space. A comma between two pieces
    // would make a fourth value and fail to compile.
    static const std::vector<FTavroArtQuotation> Table{
        {"the-hearth",
         "Hestia, in the high dwellings of all, both deathless gods and men who walk on earth, you have "
         "gained an everlasting abode and highest honour: glorious is your portion and your right.",
         kHymnToHestia},
        {"flintknapping",
         "The oldest weapons were hands, nails and teeth, and after them stones and branches broken from "
         "the woods.",
         kLucretiusBookV},
        {"watch-cairns",
         "Fire carried the word from peak to peak, each beacon waking the next, until the last blaze on the "
         "mountain told us the city had fallen.",
         kAgamemnon},
        {"trapping", "Game and hounds were found by the gods themselves, who gave the hunt to men as a gift.",
         kOnHunting},
        {"grain-cultivation",
         "When the Pleiades, daughters of Atlas, are rising, begin your harvest, and your ploughing when "
         "they are going to set.",
         kWorksAndDays},
        {"bowyery",
         "As a singer who knows the lyre slips a new string over its peg without effort, so he strung the "
         "great bow, and it cost him nothing.",
         kOdysseyBookXXI},
        {"dugout-canoes",
         "He felled twenty trees in all, trimmed them with his bronze axe and squared them true to the "
         "line.",
         kOdysseyBookV},
        {"potters-kiln",
         "They ran as lightly as a wheel that a seated potter spins between his hands to see whether it "
         "will run.",
         kIliadBookXVIII},
        {"boundary-stones",
         "Thou shalt not remove thy neighbour's landmark, which they of old time have set in thine "
         "inheritance, which thou shalt inherit in the land that the LORD thy God giveth thee to possess it.",
         kDeuteronomy},
        {"weaving",
         "All day she worked at the great web on her loom, and at night by torchlight she undid what she "
         "had woven.",
         kOdysseyBookII},
        {"herbal-lore",
         "There the grain-giving earth bears more drugs than anywhere else, many that heal when they are "
         "mixed and many that harm.",
         kOdysseyBookIV},
        {"star-reckoning",
         "He kept the Bear on his left hand as he sailed, as the goddess had told him, and sleep never "
         "closed his eyes.",
         kOdysseyBookV},
        {"burial-rites",
         "Nor deemed I that thy decrees were of such force, that a mortal could override the unwritten and "
         "unfailing statutes of heaven. For their life is not of to-day or yesterday, but from all time, and "
         "no man knows when they were first put forth.",
         kAntigone},
        {"copper-working",
         "Bronze came into use before iron, for it was easier to work and there was more of it.",
         kLucretiusBookV},
        {"bronze-casting",
         "He set hard copper and tin in the fire, with precious gold and silver, and stood the great anvil "
         "on its block.",
         kIliadBookXVIII},
        {"irrigation",
         "The land the Egyptians farm is a gift of the river, soil that the Nile itself laid down.",
         kHerodotusBookII},
        {"oared-galleys",
         "The Corinthians are said to have been the first to approach the modern style of naval "
         "architecture, and Corinth is said to have been the first place in Hellas where galleys were built.",
         kThucydidesBookI},
        {"envoy-roads",
         "Whatever the weather, snow or rain or heat, and even in the dark, each courier rides his stage at "
         "full speed and hands the message to the next.",
         kHerodotusBookVIII},
        {"glyph-tallies",
         "This discovery of yours will create forgetfulness in the learners' souls, because they will not "
         "use "
         "their memories; they will trust to the external written characters and not remember of themselves.",
         kPhaedrus},
        {"composite-bows",
         "From their fifth year to their twentieth the Persians teach their sons three things only: to "
         "ride, to draw the bow and to speak the truth.",
         kHerodotusBookI},
        {"kiln-bricks",
         "As they dug the moat they shaped the earth they threw out into bricks, and baked the bricks in "
         "kilns.",
         kHerodotusBookI},
        {"fermentation", "They drink a wine made from barley, for no vines grow in their country.",
         kHerodotusBookII},
        {"oracle-houses",
         "The oracle answered that if the king marched against the Persians he would destroy a great "
         "empire.",
         kHerodotusBookI},
        {"chariotry",
         "By skill more than strength the woodman does best, by skill the helmsman holds his ship on "
         "course, and by skill one charioteer passes another.",
         kIliadBookXXIII},
        {"salt-roads", "Nothing is more useful than salt and sunshine.", kPlinyBookXXXI},
        {"iron-smelting",
         "Whoever wins this lump of iron will have enough for five years, and his shepherd and ploughman "
         "need never go to town to fetch it.",
         kIliadBookXXIII},
        {"surveyors-chains",
         "I believe geometry was first found in Egypt, where the land had to be measured again after the "
         "flood, and from there it came to Greece.",
         kHerodotusBookII},
        {"crop-rotation",
         "Let your reaped fields lie idle every other year, and leave the resting ground to harden.",
         kGeorgicsBookI},
        {"keeled-hulls",
         "They said that as they sailed round Libya they had the sun on their right hand. I do not believe "
         "it, though others may.",
         kHerodotusBookIV},
        {"siegecraft",
         "The men of Syracuse were only the body of the defence; the mind that moved every engine on the "
         "walls was that of Archimedes.",
         kLifeOfMarcellus},
        {"alphabetic-script",
         "The Phoenicians who came with Cadmus brought much learning into Greece, and letters above all, "
         "which the Greeks had not known before.",
         kHerodotusBookV},
        {"coinage",
         "The Lydians were the first people we know of to strike and use coins of gold and silver.",
         kHerodotusBookI},
        {"temple-cults",
         "The Egyptians were the first to hold solemn assemblies and processions for the gods, and the "
         "Greeks learned these from them.",
         kHerodotusBookII},
        {"falconry-scouts",
         "In one part of Thrace men hunt marsh birds with hawks. The hawks drive the birds down to the "
         "hunters, who share the catch with them.",
         kHistoryOfAnimalsBookIX},
        {"terrace-farming",
         "The garden rises in terraces, one above another, resting on vaulted arches that stand on square "
         "pillars.",
         kStraboBookXVI},
        {"mystery-schools",
         "From the mysteries we have learned how to live with joy, and how to die with a better hope.",
         kOnTheLawsBookII},
        {"iron-arrowheads",
         "Their arrows went through shield and breastplate alike. The Greeks gathered them up and threw "
         "them as javelins.",
         kAnabasisBookIV},
    };
    // Returned by reference so that a row has the same address on every call; FindArtQuotation
    // hands such addresses out.
    return Table;
}

const FTavroArtQuotation* FindArtQuotation(std::string_view ArtId) {
    // Goes through the rows in table order and stops at the first match, so a second row with the
    // same id would never be found. "The-Hearth" matches the first row at once, while an unknown
    // id is compared with all 37.
    for (const FTavroArtQuotation& Row : BuildArtQuotationTable()) {
        if (platform::equalsIgnoringAsciiCase(Row.ArtId, ArtId)) {
            // Points into the static table: the caller must not delete it and need not copy the
            // row to keep it.
            return &Row;
        }
    }
    return nullptr;
}

std::string GetQuotationText(const FTavroArtQuotation& Row) {
    // Building a std::string from a null pointer is undefined, hence the test. Every row of the
    // table has a line, so the empty result is for a row made elsewhere, where Quotation defaults
    // to null.
    return Row.Quotation != nullptr ? std::string(Row.Quotation) : std::string();
}

std::optional<FTavroResearchQuotation> LookUpResearchQuotation(std::string_view ArtId) {
    const FTavroArtQuotation* Row = FindArtQuotation(ArtId);
    // An unknown id gives no value at all, which a caller can tell apart from a row whose text is
    // empty.
    if (Row == nullptr) {
        return std::nullopt;
    }
    // The line is passed as a fresh string, but the credit is passed as the row holds it, with no
    // null test. That relies on every table row naming a credit, so a new row must name one too.
    return FTavroResearchQuotation{GetQuotationText(*Row), Row->Source};
}

} // namespace tavro::saga
