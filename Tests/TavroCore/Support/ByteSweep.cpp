/*
 * Feeds a reader damaged copies of a valid encoding and reports a test failure when a cut copy is
 * accepted or anything but a SerializationError escapes. Each sweep reads the undamaged bytes
 * first, then passes variants to a Sweep object that runs the read, counts the outcome and
 * remembers failure. The passes check that flag before each variant, so a first reported failure
 * also keeps a later pass from starting.
 */
#include "Support/ByteSweep.h"

#include "Foundation/Pcg32Stream.h"
#include "Foundation/SerializationError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <vector>

namespace tavro::test {
namespace {

// The lowest and highest bits, two between them and every bit at once; then the two extremes.
constexpr std::array<std::uint8_t, 5> kFlips{0x01, 0x02, 0x10, 0x80, 0xFF};
constexpr std::array<std::uint8_t, 2> kSettings{0x00, 0xFF};

std::string hexByte(std::uint8_t value) {
    // The high four bits pick the first digit and the low four the second: 0xA5 gives 10 and 5,
    // hence "0xa5".
    constexpr char kDigits[] = "0123456789abcdef";
    return std::string("0x") + kDigits[value >> 4] + kDigits[value & 0xF];
}

// Escaped covers any exception that is not a SerializationError.
enum class Outcome { Accepted, Refused, Escaped };

// What came of reading one variant, and what escaped the read when it was not a SerializationError.
struct ReadResult {
    Outcome outcome;
    std::string escaped;
};

// Runs the read over variants and stops at the first one that fails, so that one fault reports once.
class Sweep {
public:
    // Remembers whether the test had already failed, because GoogleTest's flag stays set for the
    // rest of the test and an old failure must not be blamed on this read.
    explicit Sweep(const ByteRead& read) : read_(read), failedBefore_(::testing::Test::HasFailure()) {}

    bool failed() const { return failed_; }
    const SweepCounts& counts() const { return counts_; }

    // The valid encoding itself is not counted as a variant.
    void expectAccepted(const Bytes& valid) {
        const ReadResult result = run(valid);
        if (result.outcome == Outcome::Refused) {
            fail("the valid encoding was refused");
        } else if (result.outcome == Outcome::Escaped) {
            fail("the valid encoding " + result.escaped);
        }
    }

    // The description is a callable, so its text is put together only when a variant fails and not
    // for each of the many that behave.
    template <typename Describe> void expectRefused(const Bytes& variant, const Describe& describe) {
        const ReadResult result = count(run(variant));
        if (result.outcome == Outcome::Accepted) {
            fail(describe() + " was accepted");
        } else if (result.outcome == Outcome::Escaped) {
            fail(describe() + " " + result.escaped);
        }
    }

    template <typename Describe>
    void expectAcceptedOrRefused(const Bytes& variant, const Describe& describe) {
        const ReadResult result = count(run(variant));
        if (result.outcome == Outcome::Escaped) {
            fail(describe() + " " + result.escaped);
        }
    }

private:
    ReadResult run(const Bytes& variant) {
        try {
            // SerializationError has to be caught ahead of std::exception, or a proper refusal
            // could be taken for an escape.
            read_(variant);
        } catch (const SerializationError&) {
            return {Outcome::Refused, {}};
        } catch (const std::exception& e) {
            return {Outcome::Escaped,
                    std::string("threw something other than a SerializationError: ") + e.what()};
        } catch (...) {
            return {Outcome::Escaped, "threw something other than a SerializationError"};
        }
        // Reached only when the read returned normally. If the test had failed before the sweep,
        // new failures cannot be told from old ones, so they do not stop it.
        if (!failedBefore_ && ::testing::Test::HasFailure()) {
            failed_ = true; // the read's own checks failed and said why
        }
        return {Outcome::Accepted, {}};
    }

    ReadResult count(ReadResult result) {
        // An escaped variant counts as a variant but not as refused.
        ++counts_.variants;
        counts_.refused += result.outcome == Outcome::Refused ? 1 : 0;
        return result;
    }

    void fail(const std::string& message) {
        ADD_FAILURE() << message;
        failed_ = true;
    }

    // Held by reference, so the callable must outlive the Sweep; both last for one sweep call.
    const ByteRead& read_;
    const bool failedBefore_;
    bool failed_ = false;
    SweepCounts counts_;
};

// The distinct values the byte is changed to, the original left out.
std::vector<std::uint8_t> changedValues(std::uint8_t original) {
    std::vector<std::uint8_t> values;
    // Drops the original value and repeats. For 0x00 the flips give 01, 02, 10, 80 and FF, and the
    // settings add nothing, leaving five values; 0x41 yields all seven.
    const auto add = [&](std::uint8_t value) {
        if (value != original && std::find(values.begin(), values.end(), value) == values.end()) {
            values.push_back(value);
        }
    };
    for (const std::uint8_t flip : kFlips) {
        add(static_cast<std::uint8_t>(original ^ flip));
    }
    for (const std::uint8_t setting : kSettings) {
        add(setting);
    }
    return values;
}

void truncate(Sweep& sweep, const Bytes& valid) {
    // Starts with the empty prefix and stops one byte short of the whole, so an encoding of n
    // bytes gives n variants.
    for (std::size_t length = 0; length < valid.size() && !sweep.failed(); ++length) {
        const Bytes prefix(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length));
        sweep.expectRefused(prefix,
                            [&] { return "the encoding cut to " + std::to_string(length) + " bytes"; });
    }
}

void change(Sweep& sweep, const Bytes& valid, const ByteChanges& changes) {
    Bytes variant = valid;
    for (std::size_t at = 0; at < valid.size() && !sweep.failed(); ++at) {
        if (changes.at && !changes.at(at)) {
            continue;
        }
        const std::uint8_t original = valid[at];
        for (const std::uint8_t value : changedValues(original)) {
            if (sweep.failed()) {
                return;
            }
            variant[at] = value;
            sweep.expectAcceptedOrRefused(variant, [&] {
                return "byte " + std::to_string(at) + " changed from " + hexByte(original) + " to " +
                       hexByte(value);
            });
        }
        // Puts the byte back so that the next position is tested with only one byte changed.
        variant[at] = original;
    }
    // The fixed seed makes each run repeat the same changes, so a reported round can be
    // reproduced.
    Pcg32Stream random(2024, streamTag("CORRUPTS"));
    for (std::size_t round = 0; round < changes.randomChanges && !valid.empty() && !sweep.failed(); ++round) {
        // Starting from the valid bytes again keeps the changes from piling up.
        variant = valid;
        const auto at = random.nextBounded(static_cast<std::uint32_t>(variant.size()));
        // The mask runs from 1 to 255 and is never 0, so the byte always changes.
        variant[at] = static_cast<std::uint8_t>(variant[at] ^ (1 + random.nextBounded(255)));
        sweep.expectAcceptedOrRefused(variant, [&] {
            return "random change " + std::to_string(round) + " (byte " + std::to_string(at) + " to " +
                   hexByte(variant[at]) + ")";
        });
    }
}

} // namespace

SweepCounts sweepTruncations(const Bytes& valid, const ByteRead& read) {
    Sweep sweep(read);
    sweep.expectAccepted(valid);
    truncate(sweep, valid);
    return sweep.counts();
}

SweepCounts sweepByteChanges(const Bytes& valid, const ByteRead& read, const ByteChanges& changes) {
    Sweep sweep(read);
    sweep.expectAccepted(valid);
    change(sweep, valid, changes);
    return sweep.counts();
}

SweepCounts sweepTruncationsAndByteChanges(const Bytes& valid, const ByteRead& read,
                                           const ByteChanges& changes) {
    // One Sweep serves both passes, so the valid encoding is read once and the counts add up.
    Sweep sweep(read);
    sweep.expectAccepted(valid);
    truncate(sweep, valid);
    change(sweep, valid, changes);
    return sweep.counts();
}

} // namespace tavro::test
