/*
 * Checks what a player is told when a rival's town is too close for a founding. A search places
 * the settler party so that the founding hex is in sight and the town is hidden or visible, as
 * asked. The verdict for the order is then compared with the rules' own rejection. A hidden town
 * changes only the sentence, not the code, and refusals for other reasons keep their text.
 */
#include "SessionFixtures.h"

#include "Session/CampaignSessionState.h"
#include "Session/OrderVerdict.h"
#include "State/SimulationState.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavro {
namespace {

using test::kSessionPlayer;

// The two pieces have 63 and 42 bytes, together the length of 105 checked below. A change of
// wording must change that number too.
constexpr std::string_view kFogSentence = "another settlement outside current sight blocks founding here; "
                                          "settlements must be at least 3 hexes apart";

// A founding hex next to the rival's town and a place for the player's settler party from which that hex
// is in sight and the town is not (or is, when asked).
struct FoggedFounding {
    // The party in this state already stands where the search put it, so the site is of use only
    // together with this state.
    SimulationState state;
    HexCoord site;
};

// Tries positions until one gives the wanted sight and the wanted refusal, and returns nothing
// when none does. Callers assert on the result, so a map without such a position fails the test
// instead of skipping its checks.
std::optional<FoggedFounding> foundingNearTheRival(bool townInSight) {
    CampaignSession session = test::startedSession(14);
    SimulationState state = SimulationState::readCanonical(session.state()->stateBytes());
    const Settlement* town = nullptr;
    for (const Settlement& settlement : state.settlements()) {
        if (settlement.ownerPolity != kSessionPlayer) {
            town = &settlement;
        }
    }
    if (town == nullptr || state.explorers().empty()) {
        return std::nullopt;
    }
    const HexCoord townHex = town->location;
    Explorer& party = state.explorers().front();
    // The offsets span a square, which reaches further than two hexes at some corners: (2, 2) is
    // four away. The distance check drops those, and the town's own hex at distance 0.
    for (std::int32_t dq = -2; dq <= 2; ++dq) {
        for (std::int32_t dr = -2; dr <= 2; ++dr) {
            const HexCoord site{townHex.q + dq, townHex.r + dr};
            const std::uint32_t gap = hexDistance(site, townHex);
            if (gap == 0 || gap > 2 || !state.worldMap().contains(site)) {
                continue;
            }
            for (std::int32_t eq = -3; eq <= 3; ++eq) {
                for (std::int32_t er = -3; er <= 3; ++er) {
                    const HexCoord stand{site.q + eq, site.r + er};
                    if (!state.worldMap().contains(stand) || hexDistance(stand, site) > 3) {
                        continue;
                    }
                    // Sight depends on where the party stands, so it has to be moved before the
                    // two visibility questions. Each try overwrites the last, and the state
                    // returned keeps the position that worked.
                    party.location = stand;
                    if (state.isHexVisible(kSessionPlayer, site) &&
                        state.isHexVisible(kSessionPlayer, townHex) == townInSight) {
                        const std::optional<CommandRejection> rejection =
                            state.validateCommand(Command{kSessionPlayer, FoundSettlementPayload{site}});
                        // A hex may be refused for some other reason, so only reason 21, which the
                        // verdict shows as code 22, is accepted as the spacing rule.
                        if (rejection && rejection->reason == 21) {
                            // The state is moved out here, so the references into it must not be
                            // used afterwards; returning at once ensures that.
                            return FoggedFounding{std::move(state), site};
                        }
                    }
                }
            }
        }
    }
    return std::nullopt;
}

TEST(FoundingBehindFog, ASettlementOutOfSightIsNotNamedByTheRefusal) {
    std::optional<FoggedFounding> fogged = foundingNearTheRival(false);
    ASSERT_TRUE(fogged.has_value());
    const Command order{kSessionPlayer, FoundSettlementPayload{fogged->site}};
    const CommandVerdict verdict = orderVerdict(fogged->state, kSessionPlayer, order);
    EXPECT_EQ(verdict.rejected, 1);
    EXPECT_EQ(verdict.code, 22);
    EXPECT_EQ(verdict.text(), kFogSentence);
    EXPECT_EQ(verdict.length, 105);
    EXPECT_EQ(verdict.value, 0u);
}

TEST(FoundingBehindFog, ASettlementInSightKeepsTheRulesOwnSentence) {
    std::optional<FoggedFounding> seen = foundingNearTheRival(true);
    ASSERT_TRUE(seen.has_value());
    const Command order{kSessionPlayer, FoundSettlementPayload{seen->site}};
    const CommandVerdict verdict = orderVerdict(seen->state, kSessionPlayer, order);
    // The rules are asked on the same state, so the expected sentence need not be written out
    // here.
    const std::optional<CommandRejection> rules = seen->state.validateCommand(order);
    ASSERT_TRUE(rules.has_value());
    EXPECT_EQ(verdict.rejected, 1);
    EXPECT_EQ(verdict.code, 22);
    EXPECT_EQ(verdict.text(), rules->message);
    // Without this check the test would also pass if the rules themselves used the fog sentence.
    EXPECT_NE(verdict.text(), kFogSentence);
}

TEST(FoundingBehindFog, OtherRefusalsOfAFoundingKeepTheirSentence) {
    // The hidden town is still near in this state, so the test shows that its presence alone does
    // not replace the sentence.
    std::optional<FoggedFounding> fogged = foundingNearTheRival(false);
    ASSERT_TRUE(fogged.has_value());
    // Off the map: refused before the spacing, so the fog has nothing to hide.
    const Command offMap{kSessionPlayer, FoundSettlementPayload{HexCoord{1000, 1000}}};
    const std::optional<CommandRejection> rules = fogged->state.validateCommand(offMap);
    ASSERT_TRUE(rules.has_value());
    const CommandVerdict verdict = orderVerdict(fogged->state, kSessionPlayer, offMap);
    EXPECT_EQ(verdict.code, rules->reason + 1);
    EXPECT_EQ(verdict.text(), rules->message);
}

} // namespace
} // namespace tavro
