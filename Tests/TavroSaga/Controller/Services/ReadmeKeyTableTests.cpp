/*
 * Holds the key column of the README's table against the rows of TavroKeyBindings, in both
 * directions. A cell passes through ReadmeKeyCells and NamesInCell to single names, which
 * PointerOrCameraLine or ChordNamed turn into chords; a name that neither takes fails the test.
 * The first test pins the parsing on fixed strings, so that a failure in the second points at the
 * README or the bindings rather than at the helpers. Keys are compared as chords, not as text,
 * with Cmd folded onto Ctrl beforehand.
 */
#include "TavroSaga/Controller/Services/TavroKeyTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {
namespace {

using platform::Key;
using platform::KeyChord;
using platform::Modifiers;

// One key the README's table names, as its first column writes it.
struct FReadmeKey {
    std::string Name;
    std::vector<KeyChord> Chords;
};

std::string Trimmed(std::string_view Text) {
    const auto First = Text.find_first_not_of(" \t");
    // A blank text returns early, since substr with npos as its start would throw.
    if (First == std::string_view::npos) {
        return {};
    }
    return std::string(Text.substr(First, Text.find_last_not_of(" \t") - First + 1));
}

// The first cells of the rows under "## Keys", its header and rule left out.
std::vector<std::string> ReadmeKeyCells(const std::string& Path) {
    // A path that cannot be opened yields no lines and so no cells, which the caller's first
    // assertion reports.
    std::ifstream In(Path);
    std::vector<std::string> Cells;
    bool bInKeys = false;
    // Counts table lines over the whole section and is not reset, so the section is taken to hold
    // one table.
    int TableLine = 0;
    for (std::string Line; std::getline(In, Line);) {
        if (Line.starts_with("## ")) {
            // The heading must match exactly. Any other "## " heading ends the section, while a
            // deeper "### " one does not match the prefix and leaves it open.
            bInKeys = Line == "## Keys";
            continue;
        }
        // The order of the operands matters: the counter moves only for table lines inside the
        // section, because || stops at the first true one.
        if (!bInKeys || !Line.starts_with("|") || ++TableLine <= 2) {
            continue;
        }
        // The search starts past the opening bar. For "| F2 | Save |" End is 5, so the four
        // characters " F2 " are taken and trimmed to "F2".
        const auto End = Line.find('|', 1);
        Cells.push_back(Trimmed(std::string_view(Line).substr(1, End - 1)));
    }
    return Cells;
}

// The table's lines for the pointer and the camera, which name no single key.
std::optional<std::vector<KeyChord>> PointerOrCameraLine(std::string_view Name) {
    if (Name == "Left click") {
        return std::vector<KeyChord>{{Key::MouseLeft, {}}};
    }
    if (Name == "Right drag") {
        return std::vector<KeyChord>{{Key::MouseRight, {}}};
    }
    if (Name == "arrows") {
        // One name stands for four chords, and each of them needs a row of its own.
        return std::vector<KeyChord>{{Key::Up, {}}, {Key::Down, {}}, {Key::Left, {}}, {Key::Right, {}}};
    }
    return std::nullopt;
}

// "Ctrl+S", "Shift+X", "F2", "Escape", "1", "." and "]" as the game's chords; none for a name it does not
// know.
std::optional<KeyChord> ChordNamed(std::string_view Name) {
    Modifiers Held;
    // Prefixes are taken once each and in this order: "Ctrl+Shift+X" gives both modifiers, while
    // "Shift+Ctrl+X" leaves "Ctrl+X" to be looked up as a key name.
    for (const auto& [Prefix, Modifier] : {std::pair{std::string_view("Ctrl+"), Modifiers::ctrl()},
                                           std::pair{std::string_view("Shift+"), Modifiers::shift()}}) {
        if (Name.starts_with(Prefix)) {
            Held = Held | Modifier;
            Name.remove_prefix(Prefix.size());
        }
    }
    static constexpr std::pair<std::string_view, Key> Signs[] = {
        {".", Key::Period}, {",", Key::Comma}, {"[", Key::LeftBracket}, {"]", Key::RightBracket}};
    for (const auto& [Sign, SignKey] : Signs) {
        if (Name == Sign) {
            return KeyChord{SignKey, Held};
        }
    }
    // The platform names a digit key "Digit4", so "4" is lengthened before the lookup. The result
    // is dereferenced unchecked, which relies on all ten digit names being known.
    if (Name.size() == 1 && Name[0] >= '0' && Name[0] <= '9') {
        return KeyChord{*platform::keyFromName("Digit" + std::string(Name)), Held};
    }
    if (const std::optional<Key> Named = platform::keyFromName(Name)) {
        return KeyChord{*Named, Held};
    }
    return std::nullopt;
}

// A first column's keys: "M or Enter, X", "F2, F3, F4, F5", "1 to 4", "`.` and `,`", "Ctrl+S or F6".
std::vector<std::string> NamesInCell(std::string Cell) {
    std::vector<std::string> Names;
    // Quoted signs first, since a comma may be one of them.
    for (auto Open = Cell.find('`'); Open != std::string::npos; Open = Cell.find('`')) {
        // Erasing the quoted sign is what moves the loop on. "`.` and `,`" gives "." and "," and
        // leaves " and ", which the steps below reduce to an empty part and drop.
        const auto Close = Cell.find('`', Open + 1);
        Names.push_back(Cell.substr(Open + 1, Close - Open - 1));
        Cell.erase(Open, Close - Open + 1);
    }
    // Both joiners become commas, so that one split serves. Their spaces are part of the match, so
    // a name that merely contains the letters "or" stays whole.
    for (const std::string_view Joiner : {" or ", " and "}) {
        for (auto At = Cell.find(Joiner); At != std::string::npos; At = Cell.find(Joiner)) {
            Cell.replace(At, Joiner.size(), ",");
        }
    }
    std::stringstream Parts(Cell);
    for (std::string Part; std::getline(Parts, Part, ',');) {
        Part = Trimmed(Part);
        // A length of 6 admits only one character on either side, as in "1 to 4", which the loop
        // counts out to "1", "2", "3", "4". Longer text around " to " is kept as one name.
        if (const auto To = Part.find(" to "); To != std::string::npos && Part.size() == 6) {
            for (char Digit = Part.front(); Digit <= Part.back(); ++Digit) {
                Names.emplace_back(1, Digit);
            }
        } else if (!Part.empty()) {
            Names.push_back(Part);
        }
    }
    return Names;
}

// Rows of other scopes, such as Treasury, neither satisfy a name in the README nor have to appear
// there.
bool IsReadmeScope(ETavroKeyScope Scope) {
    return Scope == ETavroKeyScope::Map || Scope == ETavroKeyScope::Campaign;
}

// The Cmd chords stand beside their Ctrl twins for another keyboard; the README names the Ctrl one.
KeyChord AsNamed(KeyChord Chord) {
    // Matches Cmd alone; a chord that holds a further modifier is compared as it stands.
    if (Chord.modifiers == Modifiers::cmd()) {
        Chord.modifiers = Modifiers::ctrl();
    }
    return Chord;
}

TEST(ReadmeKeyTable, TheReadmeParsesItsKeyColumns) {
    EXPECT_EQ(NamesInCell("M or Enter, X"), (std::vector<std::string>{"M", "Enter", "X"}));
    EXPECT_EQ(NamesInCell("1 to 4"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(NamesInCell("`.` and `,`"), (std::vector<std::string>{".", ","}));
    EXPECT_EQ(NamesInCell("Ctrl+S or F6"), (std::vector<std::string>{"Ctrl+S", "F6"}));
    EXPECT_EQ(ChordNamed("Shift+X"), (KeyChord{Key::X, Modifiers::shift()}));
    EXPECT_EQ(ChordNamed("4"), (KeyChord{Key::Digit4, {}}));
    // Words that are no key must give nothing, since the next test reports them on the strength of
    // that.
    EXPECT_EQ(ChordNamed("the wheel"), std::nullopt);
}

// The README's "## Keys" table and the game's map and campaign rows name the same keys.
TEST(ReadmeKeyTable, TheReadmeNamesEveryMapAndCampaignKeyAndNoOther) {
    const std::vector<std::string> Cells = ReadmeKeyCells(TAVRO_REPOSITORY_README);
    // Stops here, because an unread README would otherwise show up as one missing key after
    // another.
    ASSERT_FALSE(Cells.empty()) << "no key table under '## Keys' in " << TAVRO_REPOSITORY_README;
    std::vector<FReadmeKey> Named;
    for (const std::string& Cell : Cells) {
        for (const std::string& Name : NamesInCell(Cell)) {
            // There is no comma or joiner in it, so the whole text arrives as one name.
            if (Name == "W A S D") {
                // The camera's own keys, not rows of the table.
                const platform::KeyMap Camera = TavroCameraKeyMap();
                for (const Key Letter : {Key::W, Key::A, Key::S, Key::D}) {
                    // W and S are looked for on the forward axis, A and D on the right axis. Only
                    // the key is compared, not the direction it moves in.
                    const auto Keys = Camera.axisKeys(Letter == Key::W || Letter == Key::S ? kMoveForwardAxis
                                                                                           : kMoveRightAxis);
                    EXPECT_TRUE(std::ranges::any_of(Keys, [&](const platform::AxisKey& Axis) {
                        return Axis.key == Letter;
                    })) << "the README's W A S D names a key the camera does not pan with";
                }
                continue;
            }
            if (std::optional<std::vector<KeyChord>> Line = PointerOrCameraLine(Name)) {
                Named.push_back({Name, *Line});
            } else if (const std::optional<KeyChord> Chord = ChordNamed(Name)) {
                Named.push_back({Name, {*Chord}});
            } else {
                ADD_FAILURE() << "the README's key table names '" << Name << "' (in '" << Cell
                              << "'), which is no key the game knows";
            }
        }
    }
    const auto Rows = TavroKeyBindings();
    // From the README to the game: "arrows" fails once for each direction that has no row.
    for (const FReadmeKey& Key : Named) {
        for (const KeyChord& Chord : Key.Chords) {
            EXPECT_TRUE(std::ranges::any_of(Rows,
                                            [&](const FTavroKeyBinding& Row) {
                                                return IsReadmeScope(Row.Scope) &&
                                                       AsNamed(Row.Chord) == Chord;
                                            }))
                << "the README names '" << Key.Name
                << "', but the map and campaign scopes have no row for it";
        }
    }
    // From the game to the README: a Cmd row is met by the name of its Ctrl twin, since AsNamed
    // makes the two chords equal.
    for (const FTavroKeyBinding& Row : Rows) {
        if (!IsReadmeScope(Row.Scope)) {
            continue;
        }
        EXPECT_TRUE(std::ranges::any_of(Named,
                                        [&](const FReadmeKey& Key) {
                                            return std::ranges::find(Key.Chords, AsNamed(Row.Chord)) !=
                                                   Key.Chords.end();
                                        }))
            << "the game's " << (Row.Scope == ETavroKeyScope::Map ? "map" : "campaign") << " row '"
            << Row.Hint << "' is missing from the README's key table";
    }
}

} // namespace
} // namespace tavro::saga
