/*
 * Checks the table of sound cues and the functions that choose names from it. Cue names come from
 * variant counts, unit kinds, attacks and projectile kinds, and the tests look many of the results
 * up in the catalog, so that a renamed or missing row shows here and not as silence. The last test
 * follows a name through PlayUiCue to the audio device. The tests depend on the exact rows, so
 * adding a cue means changing the counts here.
 */
#include "AudioTestWorld.h"

#include "TavroSaga/Audio/TavroSoundCueCatalog.h"
#include "TavroSaga/Audio/TavroUiCues.h"
#include "TavroSaga/Text/NameVariants.h"

#include "Platform/Audio/SoundClass.h"

namespace tavro::saga::testing {
namespace {

TEST(SoundCueCatalog, HoldsEveryCueByFolderThenName) {
    const auto Catalog = SoundCueCatalog();
    ASSERT_EQ(Catalog.size(), 98u);
    const std::vector<std::string_view> Folders{"Ambience", "Combat", "Events",
                                                "Units",    "Music",  "Interface"};
    // One count for each folder above, in the same order; together they make the 98 rows.
    const std::vector<std::size_t> Counts{9, 45, 11, 14, 2, 17};
    std::size_t At = 0;
    for (std::size_t Folder = 0; Folder < Folders.size(); ++Folder) {
        // At runs on through the whole catalog while i starts again in each folder, so names are
        // compared only within a folder. The strict comparison also rules out the same name twice.
        for (std::size_t i = 0; i < Counts[Folder]; ++i, ++At) {
            EXPECT_EQ(Catalog[At].Folder, Folders[Folder]) << Catalog[At].Name;
            if (i > 0) {
                EXPECT_LT(Catalog[At - 1].Name, Catalog[At].Name);
            }
        }
    }
    EXPECT_EQ(SoundCueAssetPath(*FindSoundCue("ui_click")),
              "/Game/Licensed/Audio/Interface/ui_click.ui_click");
}

TEST(SoundCueCatalog, FindsNamesWhateverTheirCase) {
    const FTavroSoundCueEntry* Open = FindSoundCue("UI_OPEN");
    ASSERT_NE(Open, nullptr);
    EXPECT_EQ(Open->Name, "ui_open");
    // The whole name must match; beginning with a known name is not enough.
    EXPECT_EQ(FindSoundCue("ui_opened"), nullptr);
    EXPECT_EQ(FindSoundCue(""), nullptr);
}

TEST(SoundCueCatalog, EveryVariantCountNamesItsCues) {
    EXPECT_EQ(CombatCueVariantCount("bolt_hit"), 1u);
    // With a single variant the base name is used as it stands, without a number.
    EXPECT_EQ(PickNameVariant("bolt_hit", CombatCueVariantCount("bolt_hit"), 12345), "bolt_hit");
    for (std::uint64_t Seed : {1ull, 2ull, 3ull, 77ull, 0xFFFFFFFFFFFFFFFFull}) {
        const std::string Picked = PickNameVariant("hit_flesh", CombatCueVariantCount("hit_flesh"), Seed);
        EXPECT_NE(FindSoundCue(Picked), nullptr) << Picked;
    }
    // Variants end in their number, so the count must be the last one present: a count of 3 needs
    // a cue ending in _3 and none ending in _4.
    for (std::string_view Base : {"arrow_hit", "attack_club", "attack_spear", "attack_sword", "block_shield",
                                  "boulder_hit", "bow_loose", "death_fall", "hit_flesh", "javelin_hit",
                                  "javelin_throw", "sling_release", "stone_hit"}) {
        const std::uint32_t Count = CombatCueVariantCount(Base);
        EXPECT_NE(FindSoundCue(std::string(Base) + "_" + std::to_string(Count)), nullptr) << Base;
        EXPECT_EQ(FindSoundCue(std::string(Base) + "_" + std::to_string(Count + 1)), nullptr) << Base;
    }
}

TEST(SoundCueCatalog, UnitAndProjectileTablesNameCatalogCues) {
    EXPECT_EQ(SelectCueForUnitKind(0), "select_civilian");
    EXPECT_EQ(MarchCueForUnitKind(0), "march_skirmisher");
    // Kind 12 lies past the last kind with a march cue. Selecting it falls back to
    // select_civilian, while marching and winding up give no cue.
    EXPECT_EQ(SelectCueForUnitKind(12), "select_civilian");
    EXPECT_EQ(MarchCueForUnitKind(12), std::nullopt);
    EXPECT_EQ(WindUpCueForUnitKind(12), std::nullopt);
    EXPECT_EQ(MarchCueForUnitKind(11), "roll_caravan");
    EXPECT_EQ(WindUpCueForUnitKind(3), "ram_charge");
    EXPECT_EQ(WindUpCueForUnitKind(4), std::nullopt);
    EXPECT_EQ(ImpactCueForAttack(4, false, 0), "block_shield");
    EXPECT_EQ(ImpactCueForAttack(3, false, 0), "ram_impact");
    // With the flag set, the same kind 3 no longer gives its ram_impact. The projectile number 9
    // below has no cue of its own and still gets arrow_hit.
    EXPECT_EQ(ImpactCueForAttack(3, true, 4), "bolt_hit");
    EXPECT_EQ(ImpactCueForAttack(2, true, 9), "arrow_hit");
    EXPECT_EQ(ReleaseCueForProjectileKind(5), "catapult_release");
    EXPECT_EQ(ReleaseCueForProjectileKind(0), std::nullopt);
    EXPECT_EQ(ReleaseCueForProjectileKind(6), std::nullopt);
    // The counter is an int because an 8-bit one would wrap to 0 before reaching 256 and the loop
    // would not end.
    for (int Kind = 0; Kind < 256; ++Kind) {
        const auto Unit = static_cast<std::uint8_t>(Kind);
        EXPECT_NE(FindSoundCue(SelectCueForUnitKind(Unit)), nullptr);
        // No march cue is a valid answer, but a name that is given must be in the catalog.
        if (const auto March = MarchCueForUnitKind(Unit)) {
            EXPECT_NE(FindSoundCue(*March), nullptr) << Kind;
        }
    }
}

using UiCues = AudioTestWorld;

TEST_F(UiCues, APlayedCueNeedsACatalogNameAndAWorld) {
    PlayUiCue(nullptr, "ui_open", 1.0f);
    PlayUiCue(Owner, "ui_opened", 1.0f);
    // An actor that was never placed in a world.
    platform::Actor Unplaced;
    PlayUiCue(&Unplaced, "ui_open", 1.0f);
    EXPECT_TRUE(Device->events().empty());
    PlayUiCue(Owner, "UI_OPEN", 1.0f);
    ASSERT_EQ(Device->events().size(), 1u);
    // The device sees the catalog's spelling, not the capitals that were asked for.
    EXPECT_EQ(Device->events()[0].sound, "ui_open");
    EXPECT_EQ(Device->events()[0].soundClass, "TavroAudio_Interface");
}

} // namespace
} // namespace tavro::saga::testing
