/*
 * Lays out a state's fields byte by byte in a fixed order, with sections and fields chosen by the
 * state version and the later blocks by the gameplay revision. encodeRawState walks the raw state
 * through a ByteSink, which collects the bytes and the offsets of labelled fields; helpers write
 * the nested records, and extensionBlocks fills the end of the match block. The returned
 * EncodedState can then have labelled fields overwritten in place. Nothing checks that the values
 * make sense together: counts come from the vectors' sizes, and the rest is written as given.
 */
#include "Support/StateBytesBuilder.h"

#include <stdexcept>

namespace tavro::test {
namespace {

// Integers go in with the lowest byte first and without padding, whatever the host's byte order:
// 0x01020304 as a u32 becomes 04 03 02 01.
class ByteSink {
public:
    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    // The cast keeps the two's complement bits, so -1 is written as four FF bytes.
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    // Notes where the next write will begin, so it has to come directly before the field it names;
    // a label used twice keeps its first offset.
    void mark(const std::string& label) { offsets.emplace(label, bytes.size()); }
    void append(const std::vector<std::uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
    }

    std::vector<std::uint8_t> bytes;
    std::map<std::string, std::size_t> offsets;
};

void writeSettlement(ByteSink& out, const RawSettlement& s, std::uint32_t version) {
    out.u64(s.id);
    out.i32(s.q);
    out.i32(s.r);
    out.u32(s.population);
    out.u8(s.focus);
    out.u32(s.expansionProgress);
    out.u64(s.owner);
    out.i32(s.defense);
    out.u8(s.project);
    out.u32(s.projectProgress);
    out.u8(s.storehouse);
    out.u8(s.monument);
    out.u32(s.storedFood);
    // One byte holds the count, so the farms must number 255 or fewer for it to match the list.
    out.u8(static_cast<std::uint8_t>(s.farms.size()));
    for (const RawFarm& farm : s.farms) {
        out.i32(farm.q);
        out.i32(farm.r);
    }
    if (version >= 14) {
        out.u8(s.happiness);
    }
    if (version >= 25) {
        out.u8(s.market);
    }
}

// A relation grows with the version and keeps its older fields in front: 33 bytes up to version
// 21, 65 at version 22 and 113 from version 23.
void writeRelation(ByteSink& out, const RawRelation& r, std::uint32_t version) {
    out.u64(r.low);
    out.u64(r.high);
    out.u8(r.stance);
    out.u64(r.declaredTurn);
    out.u64(r.declaring);
    if (version >= 22) {
        out.u64(r.nonAggressionUntil);
        out.u64(r.envoy);
        out.u64(r.tradeOpenedTurn);
        out.u64(r.tradeOpener);
    }
    if (version >= 23) {
        out.u64(r.tradeClosedTurn);
        out.u64(r.tradeCloser);
        out.u64(r.peaceOfferedTurn);
        out.u64(r.peaceOfferer);
        out.u64(r.peaceAcceptedTurn);
        out.u64(r.peaceAccepter);
    }
}

void writeMatchBlock(ByteSink& out, const RawMatchBlock& m, std::uint32_t version) {
    // Versions below 29 have no revision byte, so whatever the raw block holds counts as revision
    // 1, and neither reserves nor built extension blocks follow.
    const std::uint8_t revision = version >= 29 ? m.gameplayRevision : 1;
    if (version >= 27) {
        out.u8(m.victorySet);
        out.u32(m.turnLimit);
        out.u8(m.eraPacing);
        out.u8(m.startingEra);
        out.u8(m.finalEra);
        if (version >= 29) {
            out.u8(m.gameplayRevision);
        }
        out.u8(m.winningCondition);
        out.u64(m.matchEndedTurn);
        out.u64(m.wealthStreaks.size());
        for (const auto& [polity, turns] : m.wealthStreaks) {
            out.u64(polity);
            out.u8(turns);
        }
        out.u64(m.finalStandings.size());
        for (const RawStanding& s : m.finalStandings) {
            out.u64(s.polity);
            out.u64(s.population);
            out.u32(s.arts);
            out.u64(s.treasury);
            out.u32(s.towns);
            out.u32(s.eraArts);
            out.u8(s.wealthTurns);
        }
    }
    if (revision >= 9 && revision <= 22) {
        out.u64(m.productionReserves.size());
        for (const auto& [settlement, amount] : m.productionReserves) {
            out.u64(settlement);
            out.u32(amount);
        }
    }
    // Given bytes replace the built blocks entirely, even when they are an empty list, which
    // writes nothing.
    out.append(m.extensionBytes ? *m.extensionBytes : extensionBlocks(revision, m.caravans));
}

void patch(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value, int width) {
    // Patching never lengthens the state: in 100 bytes, a 4-byte value at 96 fits, while an 8-byte
    // one would end at 104 and throws.
    if (at + static_cast<std::size_t>(width) > bytes.size()) {
        throw std::out_of_range("patch beyond the encoded state");
    }
    for (int i = 0; i < width; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

} // namespace

// Each threshold adds blocks to those of the lower ones, and outside revisions 10 to 22 the result
// is empty. Revision 19 without caravans gives 16 + 16 + 8 + 16 = 56 bytes; each caravan adds 35.
std::vector<std::uint8_t> extensionBlocks(std::uint8_t gameplayRevision,
                                          const std::vector<RawCaravan>& caravans) {
    ByteSink out;
    const auto within = [&](int lo) { return gameplayRevision >= lo && gameplayRevision <= 22; };
    if (within(10)) {
        out.u64(1); // next diplomatic decision sequence
        out.u64(0); // pair memory count
    }
    if (within(11)) {
        out.u64(0); // isolations
        out.u64(0); // occupations
    }
    if (within(15)) {
        out.u64(0); // retreat orders
    }
    if (within(19)) {
        out.u64(caravans.size());
        for (const RawCaravan& c : caravans) {
            out.u64(c.explorer);
            out.u64(c.owner);
            out.u64(c.source);
            out.i32(c.q);
            out.i32(c.r);
            // ByteSink has no 16-bit write, so the halves go in by hand, low byte first: a cargo
            // of 300 becomes 2C 01.
            out.u8(static_cast<std::uint8_t>(c.cargo));
            out.u8(static_cast<std::uint8_t>(c.cargo >> 8));
            out.u8(c.phase);
        }
        out.u64(0); // camps
    }
    return out.bytes;
}

EncodedState encodeRawState(const RawState& s) {
    ByteSink out;
    const std::uint32_t v = s.version;
    out.u32(v);
    out.mark("map radius");
    out.u32(s.radius);
    out.mark("turn counter");
    out.u64(s.turn);
    out.mark("next entity id");
    out.u64(s.nextEntityId);
    out.mark("next domain event sequence");
    out.u64(s.nextEventSequence);
    out.u64(s.rngState);
    out.mark("population seeding RNG stream");
    out.u64(s.rngStream);
    out.mark("world initialized marker");
    out.u8(s.worldInitialized);
    out.u8(s.populationsSeeded);

    out.mark("surface tile count");
    out.u64(s.surface.size());
    for (const RawSurfaceTile& tile : s.surface) {
        out.u64(tile.elevationRaw);
        out.u8(tile.terrainClass);
    }

    out.mark("settlement count");
    out.u64(s.settlements.size());
    for (const RawSettlement& settlement : s.settlements) {
        writeSettlement(out, settlement, v);
    }
    out.mark("population group count");
    out.u64(s.groups.size());
    for (const RawGroup& g : s.groups) {
        out.u64(g.id);
        out.i32(g.q);
        out.i32(g.r);
        out.u32(g.size);
        out.u8(g.culture);
        out.u8(g.occupation);
        out.u8(g.association);
        out.u64(g.settlement);
    }
    out.mark("polity count");
    out.u64(s.polities.size());
    for (const RawPolity& p : s.polities) {
        out.u64(p.id);
        out.u8(p.civilization);
    }
    out.mark("explorer count");
    out.u64(s.explorers.size());
    for (const RawExplorer& e : s.explorers) {
        out.u64(e.id);
        out.u64(e.owner);
        out.i32(e.q);
        out.i32(e.r);
        out.u32(e.movement);
        out.u64(e.band);
    }
    out.mark("unit count");
    out.u64(s.units.size());
    for (const RawUnit& u : s.units) {
        out.u64(u.id);
        out.u64(u.owner);
        out.i32(u.q);
        out.i32(u.r);
        out.u8(u.kind);
        out.u32(u.strength);
        out.i32(u.health);
        out.u32(u.movement);
        out.u8(u.posture);
        if (v >= 34) {
            out.u8(u.ammunition);
            out.u8(u.reactions);
            out.u8(u.attacks);
            out.u8(u.moved);
        }
    }
    out.mark("polity knowledge count");
    out.u64(s.knowledge.size());
    for (const RawKnowledge& k : s.knowledge) {
        out.u64(k.owner);
        // Each owner's word count is written without a label, so a test can patch only the outer
        // count by name.
        out.u64(k.words.size());
        for (const std::uint64_t word : k.words) {
            out.u64(word);
        }
    }

    out.mark("climate tile count");
    out.u64(s.climate.size());
    for (const RawClimateTile& c : s.climate) {
        out.u64(c.temperatureRaw);
        out.u64(c.rainfallRaw);
        out.u8(c.drainageDirection);
        out.u64(c.runoff);
        out.u8(c.freshwater);
    }

    out.mark("skirmish marker");
    out.u8(s.skirmish);
    out.u8(s.outcome);
    out.u64(s.player);
    out.u64(s.winner);
    // A label inside a version check exists only when that version writes the section, so patching
    // the match difficulty of a version 14 state throws.
    if (v >= 15) {
        out.mark("match difficulty");
        out.u8(s.difficulty);
        out.u8(s.continuation);
    }
    if (v >= 16) {
        out.mark("world map kind");
        out.u8(s.worldMapKind);
        out.u32(s.authoredVersion);
        out.u64(s.authoredChecksum);
        out.i32(s.greeceQ);
        out.i32(s.greeceR);
        out.i32(s.persiaQ);
        out.i32(s.persiaR);
    }
    if (v >= 19) {
        out.mark("diplomatic relation count");
        out.u64(s.relations.size());
        for (const RawRelation& r : s.relations) {
            writeRelation(out, r, v);
        }
    }
    if (v >= 20) {
        out.mark("polity contact count");
        out.u64(s.contacts.size());
        for (const RawContact& c : s.contacts) {
            out.u64(c.low);
            out.u64(c.high);
            out.u64(c.metTurn);
        }
    }
    if (v >= 21) {
        out.mark("research state count");
        out.u64(s.research.size());
        for (const RawResearch& r : s.research) {
            out.u64(r.polity);
            out.u8(r.art);
            out.u32(r.progress);
            // Versions below 25 keep only the low 32 bits, so a mask of 0x100000001 is written as
            // 1.
            if (v >= 25) {
                out.u64(r.mask);
            } else {
                out.u32(static_cast<std::uint32_t>(r.mask));
            }
        }
    }
    if (v >= 24) {
        out.mark("treasury account count");
        out.u64(s.accounts.size());
        for (const RawAccount& a : s.accounts) {
            out.u64(a.polity);
            out.u64(a.balance);
            out.u64(a.settledTrade);
            if (v >= 25) {
                out.u64(a.market);
            }
            if (v >= 29) {
                out.u64(a.localCommerce);
            }
        }
    }
    // Written whenever it is set, without a version check. In a version 13 state the sections
    // between are all absent, so the two bytes directly follow the winner.
    if (s.legacySuffix) {
        out.u8(s.legacySuffix->first);
        out.u8(s.legacySuffix->second);
    }
    if (v >= 26) {
        out.mark("treasury ledger line count");
        out.u64(s.ledger.size());
        for (const RawLedgerLine& l : s.ledger) {
            out.u64(l.sequence);
            out.u64(l.eventSequence);
            out.u64(l.polity);
            out.u64(l.turn);
            out.u8(l.kind);
            out.u64(l.amount);
            out.u64(l.balanceAfter);
            out.u64(l.settlement);
            out.u64(l.otherPolity);
            out.u8(l.project);
        }
    }
    // Marked for every version, though below 27 the block is empty unless raw extension bytes were
    // given.
    out.mark("match block");
    writeMatchBlock(out, s.match, v);
    out.append(s.trailing);
    return EncodedState{std::move(out.bytes), std::move(out.offsets)};
}

// The width must match the labelled field, which is not checked: the labelled counts take 8 bytes,
// the map radius 4 and the match difficulty 1. A wider patch would run into the fields behind it.
// An unknown label throws from at.
void EncodedState::patchU64(const std::string& label, std::uint64_t value) {
    patch(bytes, offsets.at(label), value, 8);
}
void EncodedState::patchU32(const std::string& label, std::uint32_t value) {
    patch(bytes, offsets.at(label), value, 4);
}
void EncodedState::patchU8(const std::string& label, std::uint8_t value) {
    patch(bytes, offsets.at(label), value, 1);
}

} // namespace tavro::test
