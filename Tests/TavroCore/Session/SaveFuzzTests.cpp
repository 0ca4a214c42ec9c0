/*
 * Feeds thousands of damaged images to the save probe and the loader and checks status codes,
 * memory use and the session left behind. The global allocation functions are replaced so that the
 * largest single request can be recorded while a flag is set. One function derives the damaged
 * images from a valid base, and the test runs each through the whole probe, the head probe and a
 * load into a fresh session. A failed load must leave that session unchanged; a successful one
 * must give the base's state.
 */
#include "Session/SaveFixtures.h"
#include "Support/SaveImages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The largest single allocation while a test watches, so that a hostile file is seen to cost no more
// memory than a few times its own size.
namespace {
std::atomic<bool> watching{false};
std::atomic<std::size_t> largestAllocation{0};

void* allocate(std::size_t size) {
    if (watching.load(std::memory_order_relaxed)) {
        std::size_t seen = largestAllocation.load(std::memory_order_relaxed);
        // A failed exchange reloads the recorded value into seen. If 300 is to replace 100 and
        // another thread has stored 200 meanwhile, the loop tries again; if it has stored 400, the
        // loop ends and the larger value stays.
        while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
        }
    }
    // malloc may return null for 0 bytes, which operator new would take for a failure.
    return std::malloc(size == 0 ? 1 : size);
}

// Kept out of line: inlined into a delete expression, the compiler takes the free for a mismatch with the
// new that made the block.
[[gnu::noinline]] void release(void* at) noexcept {
    std::free(at);
}
} // namespace

// All forms of new and delete below end in malloc and free, so they must be replaced together.
// Nothing in allocate may itself use new, or it would call itself.
void* operator new(std::size_t size) {
    if (void* at = allocate(size)) {
        return at;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* at) noexcept {
    release(at);
}
void operator delete[](void* at) noexcept {
    release(at);
}
void operator delete(void* at, std::size_t) noexcept {
    release(at);
}
void operator delete[](void* at, std::size_t) noexcept {
    release(at);
}
void operator delete(void* at, const std::nothrow_t&) noexcept {
    release(at);
}
void operator delete[](void* at, const std::nothrow_t&) noexcept {
    release(at);
}

namespace tavro::test {
namespace {

constexpr std::size_t kAllowedGrowth = 4;

struct Mutation {
    std::string name;
    std::vector<std::uint8_t> image;
};

std::vector<Mutation> mutationsOf(const std::vector<std::uint8_t>& image) {
    std::vector<Mutation> out;
    const std::size_t size = image.size();
    // The step keeps the number of cuts at 97 or fewer, whatever the size. An image of 1000 bytes
    // gives a step of 11 and lengths 0, 11 and so on to 990; the full length is never among them.
    for (std::size_t length = 0; length < size; length += 1 + size / 97) {
        out.push_back({"truncated to " + std::to_string(length), {image.begin(), image.begin() + length}});
    }
    for (std::size_t at = 0; at < size; at += 1 + size / 211) {
        std::vector<std::uint8_t> flipped = image;
        flipped[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
        // Stored once with the old checksum, which stops it early, and once sealed, which lets the
        // damage reach the later checks. A flip inside the checksum itself is undone by the
        // sealing, so that image equals the base and loads.
        out.push_back({"flipped at " + std::to_string(at), flipped});
        resealSave(flipped);
        out.push_back({"flipped and sealed at " + std::to_string(at), std::move(flipped)});
    }
    const SaveFrame frame = readSaveFrame(image);
    SaveFrame swapped = frame;
    std::swap(swapped.stateBlock, swapped.replayBlock);
    out.push_back({"state and replay swapped", writeSaveFrame(swapped)});
    swapped = frame;
    std::swap(swapped.replayBlock, swapped.payloadBlock);
    out.push_back({"replay and payload swapped", writeSaveFrame(swapped)});
    // Every eight-byte field of the frame's front and of the replay record's preamble made huge.
    const std::size_t replayAt = image.size() - 8 - 8 - frame.payloadBlock.size() - frame.replayBlock.size();
    std::vector<std::size_t> counts;
    // Moves on by single bytes, so fields at odd offsets are hit as well, from offset 24 up to the
    // first bytes of the state block.
    for (std::size_t at = 24; at + 8 <= replayAt - 8 - frame.stateBlock.size() + 8; ++at) {
        counts.push_back(at);
    }
    // Stops before the checksum, because sealing would overwrite a value placed there.
    for (std::size_t at = replayAt; at < replayAt + 40 && at + 8 <= image.size() - 8; ++at) {
        counts.push_back(at);
    }
    for (const std::size_t at : counts) {
        for (const std::uint64_t huge :
             {std::uint64_t{0xFFFFFFFF}, std::uint64_t{1} << 40, ~std::uint64_t{0}}) {
            std::vector<std::uint8_t> edited = image;
            storeLittleEndian(edited.data() + at, huge);
            resealSave(edited);
            out.push_back({"huge value at " + std::to_string(at), std::move(edited)});
        }
    }
    return out;
}

std::uint64_t loadedHash(std::span<const std::uint8_t> image) {
    CampaignSession handle;
    SaveMetadata metadata;
    std::vector<std::uint8_t> payload;
    EXPECT_EQ(handle.loadVerifiedSave(image, metadata, payload, nullptr, nullptr).code, 0);
    return hashOf(handle);
}

TEST(SaveFuzz, DamagedSavesGetStatusCodesAndCostLittleMemory) {
    const std::vector<Command> olderHistory{generateWorld(6),
                                            setupSkirmish(CivilizationKind::Greece, {3, 150, 1, 1, 1, 18}),
                                            endTurn(), endTurn()};
    const std::vector<std::uint8_t> bases[] = {captured(playedSession(2)),
                                               writeOlderSave(kSessionSeed, olderHistory, 42, 37, "Older")};
    for (const std::vector<std::uint8_t>& image : bases) {
        const std::uint64_t loaded = loadedHash(image);
        const bool current = readSaveFrame(image).stateVersion == kSavedStateVersion;
        for (const Mutation& mutation : mutationsOf(image)) {
            // The larger of the two sizes counts, since an image cut to 0 bytes would otherwise be
            // allowed no memory at all.
            const std::size_t bound = kAllowedGrowth * std::max(mutation.image.size(), image.size());
            SaveMetadata probed;
            // Reset before the flag is set, and the flag is cleared before the checks, so that the
            // test's own allocations stay out of the record.
            largestAllocation = 0;
            watching = true;
            const SessionStatus probe = probeSave(mutation.image, probed);
            watching = false;
            EXPECT_LE(largestAllocation.load(), bound) << mutation.name;
            // The listing's probe of the first bytes accepts whatever the whole probe accepts, alike.
            SaveMetadata headProbed;
            const std::size_t headBytes = std::min<std::size_t>(mutation.image.size(), kLargestSaveHeadBytes);
            const SessionStatus head =
                probeSaveHead(std::span(mutation.image).first(headBytes), mutation.image.size(), headProbed);
            EXPECT_TRUE(head.code == 0 || (head.code >= 3 && head.code <= 7)) << mutation.name;
            // Holds one way only: the head does not judge the checksum, so it may accept an image
            // that the whole probe refuses.
            if (probe.code == 0) {
                EXPECT_EQ(head.code, 0) << mutation.name << ": " << head.text();
                EXPECT_EQ(headProbed, probed) << mutation.name;
            }

            CampaignSession handle = startedSession(5);
            const std::uint64_t before = hashOf(handle);
            SaveMetadata metadata;
            std::vector<std::uint8_t> payload;
            largestAllocation = 0;
            watching = true;
            const SessionStatus load =
                handle.loadVerifiedSave(mutation.image, metadata, payload, nullptr, nullptr);
            watching = false;
            EXPECT_LE(largestAllocation.load(), bound) << mutation.name;
            EXPECT_TRUE(load.code == 0 || (load.code >= 3 && load.code <= 7)) << mutation.name;
            if (load.code == 0) {
                // Only bytes the history does not judge (texts, time, payload) may change and still load.
                EXPECT_EQ(probe.code, 0) << mutation.name;
                EXPECT_EQ(hashOf(handle), loaded) << mutation.name;
                // A new capture writes the current versions, so only a base that already has them
                // can come back byte for byte.
                if (current) {
                    EXPECT_EQ(captured(handle, SaveRequest{metadata.name, metadata.title,
                                                           metadata.creationTime, payload}),
                              mutation.image)
                        << mutation.name;
                }
            } else {
                EXPECT_EQ(hashOf(handle), before) << mutation.name;
            }
        }
    }
}

} // namespace
} // namespace tavro::test
