/*
 * Exercises a fixed queue of ten project numbers: appending, removing by position and moving an
 * entry. The queue keeps its entries packed at the front, with zeros in the unused places and a
 * count beside them. Refused operations must leave it as it was.
 */
#include "Rules/ProductionQueue.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace tavro::test {
namespace {

ProductionQueue queueOf(std::initializer_list<std::uint8_t> projects) {
    ProductionQueue queue;
    for (const std::uint8_t project : projects) {
        // A refused append is reported but the queue is still returned, since the fatal ASSERT
        // macros cannot be used in a function that returns a value.
        EXPECT_TRUE(queue.append(project)) << int{project};
    }
    return queue;
}

std::vector<std::uint8_t> entriesOf(const ProductionQueue& queue) {
    // Copies all ten places, not just the first count of them, so comparisons also see the
    // trailing zeros.
    return {queue.entries.begin(), queue.entries.end()};
}

TEST(ProductionQueue, TakesEveryProjectKindAndNothingElse) {
    for (int value = 0; value <= 255; ++value) {
        ProductionQueue queue;
        const bool project = value >= 1 && value <= 15;
        EXPECT_EQ(queue.append(static_cast<std::uint8_t>(value)), project) << value;
        EXPECT_EQ(queue.count, project ? 1u : 0u);
        EXPECT_EQ(queue.entries[0], project ? value : 0);
    }
}

TEST(ProductionQueue, HoldsTenEntriesAndRefusesAnEleventh) {
    ProductionQueue queue = queueOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 15});
    EXPECT_EQ(queue.count, 10u);
    const ProductionQueue full = queue;
    EXPECT_FALSE(queue.append(1));
    EXPECT_EQ(queue, full);
}

struct Removal {
    std::uint64_t position;
    bool removed;
    std::array<std::uint8_t, 10> after;
};

TEST(ProductionQueue, RemovingShiftsTheRestDownAndClearsTheLastPlace) {
    // Places left out of an array initialiser are zero, so {2, 3, 0} describes all ten. The huge
    // position checks that a 64-bit value is not cut down to a valid index.
    const Removal cases[] = {
        {0, true, {2, 3, 0}},  {1, true, {1, 3, 0}},      {2, true, {1, 2, 0}},
        {3, false, {1, 2, 3}}, {~0ull, false, {1, 2, 3}},
    };
    for (const Removal& c : cases) {
        ProductionQueue queue = queueOf({1, 2, 3});
        EXPECT_EQ(queue.removeAt(c.position), c.removed) << c.position;
        EXPECT_EQ(queue.entries, c.after) << c.position;
        EXPECT_EQ(queue.count, c.removed ? 2u : 3u);
    }
    ProductionQueue single = queueOf({4});
    EXPECT_TRUE(single.removeAt(0));
    // Equality with a fresh queue shows that the vacated place is cleared as well as the count
    // lowered.
    EXPECT_EQ(single, ProductionQueue{});
}

struct Move {
    std::uint64_t from;
    std::uint64_t to;
    bool moved;
    std::vector<std::uint8_t> after;
};

TEST(ProductionQueue, MovingReinsertsTheEntryAndShiftsThoseBetween) {
    // The target is the index after the entry has been taken out: moving 0 to 3 turns {1, 2, 3, 4}
    // into {2, 3, 4}, then puts 1 at index 3. Moving to the same place succeeds, but both
    // positions must be below the count.
    const Move cases[] = {
        {0, 3, true, {2, 3, 4, 1, 0, 0, 0, 0, 0, 0}},  {3, 0, true, {4, 1, 2, 3, 0, 0, 0, 0, 0, 0}},
        {1, 2, true, {1, 3, 2, 4, 0, 0, 0, 0, 0, 0}},  {2, 2, true, {1, 2, 3, 4, 0, 0, 0, 0, 0, 0}},
        {4, 0, false, {1, 2, 3, 4, 0, 0, 0, 0, 0, 0}}, {0, 4, false, {1, 2, 3, 4, 0, 0, 0, 0, 0, 0}},
    };
    for (const Move& c : cases) {
        ProductionQueue queue = queueOf({1, 2, 3, 4});
        EXPECT_EQ(queue.move(c.from, c.to), c.moved) << c.from << " to " << c.to;
        EXPECT_EQ(entriesOf(queue), c.after) << c.from << " to " << c.to;
        EXPECT_EQ(queue.count, 4u);
    }
}

} // namespace
} // namespace tavro::test
