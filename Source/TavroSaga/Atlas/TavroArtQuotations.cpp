#include "TavroSaga/Atlas/TavroArtQuotations.h"

#include "Platform/Base/Utf8Text.h"

namespace tavro::saga {
namespace {

// One string per credit, so rows that quote the same book share it.
constexpr const char* kHymnToHestia = "Homeric Hymn to Hestia";
constexpr const char* kLucretiusBookV = "Lucretius, On the Nature of Things, Book V";
constexpr const char* kAgamemnon = "Aeschylus, Agamemnon";
constexpr const char* kOnHunting = "Xenophon, On Hunting";
constexpr const char* kWorksAndDays = "Hesiod, Works and Days";
constexpr const char* kOdysseyBookII = "Homer, Odyssey, Book II";
constexpr const char* kOdysseyBookIV = "Homer, Odyssey, Book IV";
constexpr const char* kOdysseyBookV = "Homer, Odyssey, Book V";
constexpr const char* kOdysseyBookXXI = "Homer, Odyssey, Book XXI";
constexpr const char* kIliadBookXVIII = "Homer, Iliad, Book XVIII";
constexpr const char* kIliadBookXXIII = "Homer, Iliad, Book XXIII";
constexpr const char* kDeuteronomy = "Deuteronomy, chapter 19";
constexpr const char* kAntigone = "Sophocles, Antigone";
constexpr const char* kHerodotusBookI = "Herodotus, Histories, Book I";
constexpr const char* kHerodotusBookII = "Herodotus, Histories, Book II";
constexpr const char* kHerodotusBookIV = "Herodotus, Histories, Book IV";
constexpr const char* kHerodotusBookV = "Herodotus, Histories, Book V";
constexpr const char* kHerodotusBookVIII = "Herodotus, Histories, Book VIII";
constexpr const char* kThucydidesBookI = "Thucydides, History of the Peloponnesian War, Book I";
constexpr const char* kPhaedrus = "Plato, Phaedrus";
constexpr const char* kPlinyBookXXXI = "Pliny the Elder, Natural History, Book XXXI";
constexpr const char* kGeorgicsBookI = "Virgil, Georgics, Book I";
constexpr const char* kLifeOfMarcellus = "Plutarch, Life of Marcellus";
constexpr const char* kHistoryOfAnimalsBookIX = "Aristotle, History of Animals, Book IX";
constexpr const char* kStraboBookXVI = "Strabo, Geography, Book XVI";
constexpr const char* kOnTheLawsBookII = "Cicero, On the Laws, Book II";
constexpr const char* kAnabasisBookIV = "Xenophon, Anabasis, Book IV";

} // namespace

const std::vector<FTavroArtQuotation>& BuildArtQuotationTable() {
    static const std::vector<FTavroArtQuotation> Table{
        {"the-hearth",
         "Hestia, in the high houses of gods and of mortals alike you were given a seat that lasts for ever "
         "and the first share of honour. No feast begins without you.",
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
         "When the Pleiades rise, begin the harvest; when they set, begin the ploughing.", kWorksAndDays},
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
         "Do not shift your neighbour's boundary stone, which those before you set in the land you are "
         "given.",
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
         "A decree made by a mortal cannot overrule the unwritten and unfailing laws of the gods. They are "
         "not of today or yesterday; they live for ever.",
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
         "The Corinthians are said to have been the first to build ships much as we build them now, and the "
         "first galleys of Greece were laid down at Corinth.",
         kThucydidesBookI},
        {"envoy-roads",
         "Whatever the weather, snow or rain or heat, and even in the dark, each courier rides his stage at "
         "full speed and hands the message to the next.",
         kHerodotusBookVIII},
        {"glyph-tallies",
         "This invention will bring forgetting to those who learn it, for they will trust marks outside "
         "themselves instead of remembering from within.",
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
         "Let your fields rest every other year after the harvest, and let the idle ground gather strength.",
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
    return Table;
}

const FTavroArtQuotation* FindArtQuotation(std::string_view ArtId) {
    for (const FTavroArtQuotation& Row : BuildArtQuotationTable()) {
        if (platform::equalsIgnoringAsciiCase(Row.ArtId, ArtId)) {
            return &Row;
        }
    }
    return nullptr;
}

std::string GetQuotationText(const FTavroArtQuotation& Row) {
    return Row.Quotation != nullptr ? std::string(Row.Quotation) : std::string();
}

std::optional<FTavroResearchQuotation> LookUpResearchQuotation(std::string_view ArtId) {
    const FTavroArtQuotation* Row = FindArtQuotation(ArtId);
    if (Row == nullptr) {
        return std::nullopt;
    }
    return FTavroResearchQuotation{GetQuotationText(*Row), Row->Source};
}

} // namespace tavro::saga
