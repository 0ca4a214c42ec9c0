/*
 * Checks the text that describes one hex of the map, and the compact form of large counts. Most
 * tests build a presentation snapshot by hand, put a tile and its occupants on a hex and compare
 * the description in full or in part. The description depends on the snapshot, the hex, the
 * player's and the rival's civilization, and the process-wide culture, which is why a guard sets
 * that culture where units are checked. The later tests go through a campaign session and expect
 * the same text as a direct call with the session's own data.
 */
#include "HolderFixture.h"

#include "TavroSaga/Session/TavroTileDescriptions.h"

#include "Platform/Base/CultureName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

namespace v9 = tavro::presentation_v9;

constexpr tavro::EntityId kPlayerPolity = 1;
constexpr tavro::EntityId kRivalPolity = 5;
// The second value is the civilization, and the expected texts name it: 1 reads as Greece in
// Aegean blue and 2 as Persia in royal crimson.
const FTavroCivilizationIdentity kPlayer{kPlayerPolity, 1};
const FTavroCivilizationIdentity kRival{kRivalPolity, 2};

tavro::Fixed Share(double Value) {
    return tavro::Fixed::fromRaw(static_cast<std::int64_t>(Value * 4294967296.0));
}

// A tile in plain view with middling climate, which the tests then change one field at a time. Its
// elevation of 0.5 reads as 2,250 m while the highest land reads as 9,000 m, so the height shown
// does not grow in a straight line with the stored value.
v9::PresentationTile Land(tavro::HexCoord Hex) {
    v9::PresentationTile Tile;
    Tile.hex = Hex;
    Tile.visibility = 2;
    Tile.terrainClass = 17;
    Tile.elevation = Share(0.5);
    Tile.temperature = Share(0.5);
    Tile.rainfall = Share(0.5);
    Tile.food = 2;
    Tile.gold = 1;
    Tile.science = 0;
    return Tile;
}

// Restores the culture after a test chose one.
struct CultureGuard {
    // The culture belongs to the whole process, so the guard must live as long as the text is
    // being built. The destructor clears the chosen name instead of bringing back an earlier one,
    // so two guards must not be nested.
    explicit CultureGuard(std::string Name) { platform::setCultureNameForTesting(std::move(Name)); }
    ~CultureGuard() { platform::setCultureNameForTesting(std::nullopt); }
};

// Text without a line break comes back whole, because substr takes the npos from find as "to the
// end".
std::string FirstLine(const std::string& Text) {
    return Text.substr(0, Text.find('\n'));
}

TEST(TileDescriptions, AFullHexReadsWordForWord) {
    // A German culture keeps metres, and the expected "2,250" and "0.500" show that digit grouping
    // and the decimal point do not follow the culture.
    const CultureGuard Culture("de-DE");
    v9::PresentationSnapshot Snapshot;
    v9::PresentationTile Tile = Land({3, -2});
    Tile.freshwaterClass = 1;
    Tile.riverSize = 2;
    Tile.drainage = 3;
    Tile.resource = 1;
    Tile.farm = 1;
    Snapshot.tiles.push_back(Tile);
    // The settlement, the group, the explorer and both units share the tile's hex, so the text
    // must list them together, in that order.
    v9::PresentationSettlement Town;
    Town.id = 8;
    Town.location = Tile.hex;
    Town.population = 1200;
    Town.focus = 2;
    Town.expansionProgress = 1;
    Town.owner = kRivalPolity;
    Snapshot.settlements.push_back(Town);
    v9::PresentationPopulationGroup Group;
    Group.id = 4;
    Group.location = Tile.hex;
    Group.size = 300;
    Snapshot.populationGroups.push_back(Group);
    v9::PresentationExplorer Party;
    Party.id = 6;
    Party.location = Tile.hex;
    Party.movement = 1;
    Party.maximumMovement = 2;
    Snapshot.explorers.push_back(Party);
    v9::PresentationUnit Spear;
    Spear.id = 12;
    Spear.kind = 5;
    Spear.owned = 1;
    Spear.location = Tile.hex;
    Spear.health = 87;
    Spear.movement = 2;
    // The archer starts as a copy of the spearline and so shares its hex, health and movement. Its
    // lower id of 11 still comes second in the text: units follow the order of the snapshot, not
    // their ids.
    v9::PresentationUnit Archer = Spear;
    Archer.id = 11;
    Archer.kind = 2;
    Archer.owned = 0;
    Snapshot.units = {Spear, Archer};

    EXPECT_EQ(DescribePresentedTile(Snapshot, Tile.hex, kPlayer, kRival),
              "(3, -2) · Biome: Grassland · Flatlands · elevation 2,250 m\n"
              "Visibility: Visible\n"
              "Climate\n"
              "Temperature: 0.500 · Temperate\n"
              "Rainfall: 0.500 · Seasonal\n"
              "Freshwater: River · Medium flow · direction 3\n"
              "Food 2 · Gold 1 · Science 0 · Resource: Rivergrain · Farm: Present\n"
              "Settlement 8 · Persia · royal crimson · population 1200 · focus Expansion · expansion 1/3\n"
              "Population 4 · size 300 · unsettled — can found\n"
              "Explorer 6 · movement 1/2\n"
              "Spearline 12 · Owned · health 87 · movement 2 · range 1-1 · can capture cities\n"
              "Archer 11 · Hostile · health 87 · movement 2 · range 1-3 · cannot capture cities");
}

// Each row looks for one piece of the description, so a row fails only for the part it names. A
// tile may serve several rows, as with the one whose freshwater class and resource are both
// unknown.
TEST(TileDescriptions, EachPartOfTheTextByItsCases) {
    struct Case {
        const char* Name;
        v9::PresentationTile Tile;
        std::string Culture;
        std::string Expected; // a line of the text
    };
    v9::PresentationTile Deep = Land({0, 1});
    Deep.terrainClass = 16;
    // A negative raw value lies below sea level. The text shows 0 for it, in metres and in feet,
    // and never a negative height.
    Deep.elevation = tavro::Fixed::fromRaw(-1932735284);
    v9::PresentationTile Peak = Land({0, 1});
    Peak.elevation = tavro::Fixed::fromRaw(tavro::Fixed::kOneRaw);
    v9::PresentationTile Remembered = Land({0, 1});
    Remembered.visibility = 1;
    v9::PresentationTile Frozen = Land({0, 1});
    Frozen.temperature = tavro::Fixed::fromRaw(0);
    v9::PresentationTile Scorched = Land({0, 1});
    Scorched.temperature = tavro::Fixed::fromRaw(tavro::Fixed::kOneRaw);
    v9::PresentationTile Terminal = Land({0, 1});
    // A river size without a name is shown by its number, and a drainage of 6 reads as the end of
    // the river where 3 above reads as a direction.
    Terminal.freshwaterClass = 1;
    Terminal.riverSize = 9;
    Terminal.drainage = 6;
    v9::PresentationTile Strange = Land({0, 1});
    Strange.freshwaterClass = 7;
    Strange.resource = 9;
    // Feet are used for the United States alone: "EN-us.x" still counts, whatever its letter case
    // and ending, while "en-GB" stays with metres. The highest land is 9,000 m, and 9000 / 0.3048
    // is 29527.56, which rounds to 29,528 ft.
    const std::vector<Case> Cases = {
        {"deep water", Deep, "", "(0, 1) · Biome: Ocean · Deep water · elevation 0 m"},
        {"deep water in feet", Deep, "en-US", "(0, 1) · Biome: Ocean · Deep water · elevation 0 ft"},
        {"the highest land", Peak, "", "elevation 9,000 m"},
        {"the highest land in feet", Peak, "EN-us.x", "elevation 29,528 ft"},
        {"British English keeps metres", Peak, "en-GB", "elevation 9,000 m"},
        {"explored out of view", Remembered, "", "Visibility: Explored"},
        {"remembered climate", Remembered, "", "Remembered climate (static world layer)"},
        {"in view", Land({0, 1}), "", "Visibility: Visible"},
        {"half way is temperate", Land({0, 1}), "", "Temperature: 0.500 · Temperate"},
        {"zero is coldest", Frozen, "", "Temperature: 0.000 · Coldest"},
        {"one is hottest", Scorched, "", "Temperature: 1.000 · Hottest"},
        {"a river ending here", Terminal, "",
         "Freshwater: River · Unknown flow band 9 flow · terminal or beyond the known boundary"},
        {"no river, no flow part", Land({0, 1}), "", "Freshwater: None"},
        {"unknown values", Strange, "", "Freshwater: Unknown freshwater class 7"},
        {"unknown resource", Strange, "",
         "Food 2 · Gold 1 · Science 0 · Resource: Unknown resource · Farm: None"},
    };
    for (const Case& Each : Cases) {
        // Built inside the loop so that a row's culture is cleared before the next row sets its
        // own.
        const CultureGuard Culture(Each.Culture);
        v9::PresentationSnapshot Snapshot;
        Snapshot.tiles.push_back(Each.Tile);
        const std::string Text = DescribePresentedTile(Snapshot, Each.Tile.hex, kPlayer, kRival);
        EXPECT_NE(Text.find(Each.Expected), std::string::npos) << Each.Name << ":\n" << Text;
    }
}

TEST(TileDescriptions, WhoStandsOnTheHex) {
    v9::PresentationSnapshot Snapshot;
    Snapshot.tiles.push_back(Land({2, 2}));
    v9::PresentationSettlement Town;
    Town.id = 3;
    Town.location = {2, 2};
    Town.owner = 77; // neither civilization of the pair
    Snapshot.settlements.push_back(Town);
    v9::PresentationPopulationGroup Founders;
    Founders.id = 9;
    Founders.location = {2, 2};
    // An association of 1 makes the group "settled". The group in the full text above left this
    // field at its default and read "unsettled — can found".
    Founders.associationKind = 1;
    Snapshot.populationGroups.push_back(Founders);
    v9::PresentationUnit Stranger;
    Stranger.id = 40;
    Stranger.kind = 0; // a kind missing from the table
    Stranger.location = {2, 2};
    // This unit stands one hex away and must stay out of the text. It is last in the snapshot, so
    // listing it would break the check on how the text ends.
    v9::PresentationUnit Elsewhere = Stranger;
    Elsewhere.id = 41;
    Elsewhere.location = {2, 3};
    Snapshot.units = {Stranger, Elsewhere};
    const std::string Text = DescribePresentedTile(Snapshot, {2, 2}, kPlayer, kRival);
    // The owner 77 matches neither identity, and the town is then shown with the player's
    // civilization, Greece.
    EXPECT_NE(
        Text.find("\nSettlement 3 · Greece · Aegean blue · population 0 · focus Unassigned · expansion 0/3"),
        std::string::npos)
        << Text;
    EXPECT_NE(Text.find("\nPopulation 9 · size 0 · settled"), std::string::npos) << Text;
    EXPECT_TRUE(Text.ends_with(
        "\nUnknown Unit 40 · Hostile · health 0 · movement 0 · range 0-0 · cannot capture cities"))
        << Text;

    // The same town follows the player's identity again: with civilization 0 it becomes unassigned
    // and neutral bronze.
    const FTavroCivilizationIdentity Unassigned{kPlayerPolity, 0};
    EXPECT_NE(DescribePresentedTile(Snapshot, {2, 2}, Unassigned, kRival)
                  .find("Settlement 3 · Unassigned civilization · neutral bronze"),
              std::string::npos);
}

TEST(TileDescriptions, HexesWithoutATileOrNotExplored) {
    v9::PresentationSnapshot Snapshot;
    v9::PresentationTile Unknown = Land({1, 1});
    // An unseen tile gives away nothing but its hex, although terrain, climate and yields are all
    // filled in.
    Unknown.visibility = 0;
    Snapshot.tiles.push_back(Unknown);
    EXPECT_EQ(DescribePresentedTile(Snapshot, {1, 1}, kPlayer, kRival),
              "(1, 1)\nVisibility: Unseen · Unexplored");
    EXPECT_EQ(DescribePresentedTile(Snapshot, {-30, 4}, kPlayer, kRival), "(-30, 4) · outside the world");

    // A session without a campaign answers both questions, with a sentence for the description and
    // an empty string for the yields.
    FTavroCampaignSession Holder;
    EXPECT_EQ(Holder.DescribeTile({0, 0}), "No campaign.");
    EXPECT_EQ(Holder.DescribeTileYields({0, 0}), "");
}

TEST(TileDescriptions, TheHolderDescribesItsOwnSnapshot) {
    FTavroCampaignSession Holder;
    // An assertion and not an expectation, because the lines below read the first explorer, which
    // needs a campaign to exist.
    ASSERT_TRUE(test::CreateStartupCampaign(Holder));
    const v9::PresentationSnapshot& Snapshot = Holder.GetPresentation();
    const auto Party = Holder.GetPresentation().explorers.front();
    const std::string Text = Holder.DescribeTile(Party.location);
    EXPECT_EQ(Text, DescribePresentedTile(Snapshot, Party.location, Holder.GetPlayerCivilization(),
                                          Holder.GetRivalCivilization()));
    EXPECT_NE(Text.find("Explorer " + std::to_string(Party.id)), std::string::npos) << Text;
    EXPECT_TRUE(Holder.DescribeTileYields(Party.location).starts_with("Food ")) << FirstLine(Text);

    const auto Unexplored =
        std::find_if(Snapshot.tiles.begin(), Snapshot.tiles.end(),
                     [](const v9::PresentationTile& Tile) { return Tile.visibility == 0; });
    // The search result is dereferenced on the next line, so the test must stop here if no tile is
    // unexplored.
    ASSERT_NE(Unexplored, Snapshot.tiles.end());
    EXPECT_EQ(Holder.DescribeTileYields(Unexplored->hex), "");
    EXPECT_EQ(Holder.DescribeTileYields({100, 100}), "");
}

// Counts are rounded, with one decimal below ten units and none from there on, and a zero decimal
// is dropped. So 1234 is 1.2K and 9999 becomes 10K. Rounding can also lift a count to the next
// unit: 999499 is still 999K, but 999500 would be 1000K and reads 1M. The last row is the largest
// 32-bit count.
TEST(TileDescriptions, CompactNumbers) {
    const std::pair<std::uint32_t, const char*> Cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1234, "1.2K"},
        {9999, "10K"},
        {12345, "12K"},
        {999499, "999K"},
        {999500, "1M"},
        {1234567, "1.2M"},
        {12345678, "12M"},
        {999499999, "999M"},
        {999500000, "1B"},
        {429496730, "429M"},
        {4294967295, "4.3B"},
    };
    for (const auto& [Count, Text] : Cases) {
        EXPECT_EQ(FormatCompactNumber(Count), Text) << Count;
    }
}

} // namespace
} // namespace tavro::saga
