#include "Session/WarfareFeedbackBuild.h"

#include <gtest/gtest.h>

namespace tavro {
namespace {

constexpr EntityId kPlayer = 1;

TEST(WarfareFeedback, CountsThePlayersLossesAndOccupationsWithADetailEach) {
    const std::vector<DomainEvent> events = {
        IsolationAttritionEvent{.sequence = 1,
                                .ownerPolity = kPlayer,
                                .unit = 9,
                                .location = {2, -1},
                                .healthBefore = 50,
                                .healthAfter = 40},
        IsolationAttritionEvent{
            .sequence = 2, .ownerPolity = kPlayer, .unit = 10, .healthBefore = 40, .healthAfter = 40},
        IsolationAttritionEvent{
            .sequence = 3, .ownerPolity = 2, .unit = 11, .healthBefore = 50, .healthAfter = 1},
        OccupationEvent{.sequence = 4,
                        .settlement = 3,
                        .ownerPolity = kPlayer,
                        .location = {1, 1},
                        .phase = 0,
                        .recoveryTurns = 8},
        OccupationEvent{
            .sequence = 5, .settlement = 4, .ownerPolity = kPlayer, .phase = 1, .recoveryTurns = 0},
        OccupationEvent{.sequence = 6, .settlement = 5, .ownerPolity = 2, .phase = 0},
    };
    const WarfareFeedback feedback = buildWarfareFeedback(events, kPlayer, 12, 30);
    EXPECT_EQ(feedback.commandNumber, 12u);
    EXPECT_EQ(feedback.turn, 30u);
    EXPECT_EQ(feedback.isolationLosses, 1u);
    EXPECT_EQ(feedback.isolationHealthLost, 10u);
    EXPECT_EQ(feedback.occupationsBegun, 1u);
    EXPECT_EQ(feedback.recoveriesCompleted, 1u);
    ASSERT_EQ(feedback.detailCount, 3u);
    EXPECT_EQ(feedback.details[0], (WarfareDetail{0, 9, HexCoord{2, -1}.packed(), 10, 0}));
    EXPECT_EQ(feedback.details[1], (WarfareDetail{1, 3, HexCoord{1, 1}.packed(), 0, 8}));
    EXPECT_EQ(feedback.details[2].kind, 2);
    EXPECT_EQ(feedback.detailsOmitted, 0u);

    const WarfareFeedback nobody = buildWarfareFeedback(events, 0, 12, 30);
    EXPECT_EQ(nobody, (WarfareFeedback{.commandNumber = 12, .turn = 30}));
}

TEST(WarfareFeedback, TheThirtyThirdDetailIsCountedAsOmitted) {
    std::vector<DomainEvent> events;
    for (std::uint64_t i = 0; i < 33; ++i) {
        events.push_back(OccupationEvent{.sequence = i, .settlement = 100 + i, .ownerPolity = kPlayer});
    }
    const WarfareFeedback feedback = buildWarfareFeedback(events, kPlayer, 1, 1);
    EXPECT_EQ(feedback.occupationsBegun, 33u);
    EXPECT_EQ(feedback.detailCount, 32u);
    EXPECT_EQ(feedback.detailsOmitted, 1u);
    EXPECT_EQ(feedback.details[31].subject, 131u);
}

} // namespace
} // namespace tavro
