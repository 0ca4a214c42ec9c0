/*
 * Pins down the order in which a world calls its actors, components, controller and frame hooks.
 * The journal classes append one line per callback to a Journal they share by reference, and each
 * test compares the whole list with the expected sequence, so a missing, extra or misplaced call
 * fails. The journal must outlive the world that writes to it, which is why each test declares it
 * first.
 */
#include "Platform/World/GameMode.h"
#include "Platform/World/Pawn.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::platform {
namespace {

using Journal = std::vector<std::string>;

class JournalComponent : public ActorComponent {
public:
    JournalComponent(std::string name, Journal& journal)
        : ActorComponent(std::move(name)), journal_(journal) {
        setTickEnabled(true);
    }

protected:
    void beginPlay() override { journal_.push_back(name() + " begins"); }
    void endPlay(PlayEndCause) override { journal_.push_back(name() + " ends"); }
    void tick(double) override { journal_.push_back(name() + " ticks"); }

private:
    Journal& journal_;
};

class JournalActor : public Actor {
public:
    // Passing false for ticks gives an actor that begins and ends play but is left out of the
    // frame.
    JournalActor(std::string name, Journal& journal, bool ticks = true)
        : name_(std::move(name)), journal_(journal) {
        setTickEnabled(ticks);
    }
    std::function<void()> onBeginPlay;

protected:
    void beginPlay() override {
        journal_.push_back(name_ + " begins");
        // Calling an empty std::function throws, and most actors here set no callback. The actor's
        // own line is written first, so lines from anything spawned in the callback follow it.
        if (onBeginPlay) {
            onBeginPlay();
        }
    }
    void endPlay(PlayEndCause) override { journal_.push_back(name_ + " ends"); }
    void tick(double) override { journal_.push_back(name_ + " ticks"); }

private:
    std::string name_;
    Journal& journal_;
};

class JournalController : public PlayerController {
public:
    explicit JournalController(Journal& journal) : journal_(journal) {}
    void playerTick(double deltaSeconds) override {
        // The base runs first, so the journal line marks the end of the controller's work for the
        // frame.
        PlayerController::playerTick(deltaSeconds);
        journal_.push_back("controller ticks");
    }

protected:
    void beginPlay() override {
        PlayerController::beginPlay();
        journal_.push_back("controller begins");
    }
    void endPlay(PlayEndCause) override { journal_.push_back("controller ends"); }

private:
    Journal& journal_;
};

TEST(World, BeginAndEndPlayRunInSpawnOrderWithComponentsFirstAtTheStart) {
    Journal journal;
    {
        World world;
        auto& first = world.spawnActor<JournalActor>(Transform::identity(), "first", journal);
        first.createComponent<JournalComponent>("first's part", journal);
        auto& second = world.spawnActor<JournalActor>(Transform::identity(), "second", journal);
        // An actor spawned during begin play begins at once, inside the one that spawned it.
        second.onBeginPlay = [&] { world.spawnActor<JournalActor>(Transform::identity(), "late", journal); };
        world.beginPlay();
        // A repeated call must add nothing: the expected journal holds each begin line once. The
        // same goes for the second endPlay below.
        world.beginPlay();
        journal.push_back("--");
        // Ending keeps spawn order between actors, but within one the actor goes before its
        // components, the reverse of the start.
        world.endPlay(PlayEndCause::Quitting);
        world.endPlay(PlayEndCause::Quitting);
        // The world is destroyed at the closing brace. This marker must stay the last line, so
        // destruction may not end play a second time.
        journal.push_back("--");
    }
    const Journal expected = {
        "first's part begins", "first begins",      "second begins", "late begins", "--",
        "first ends",          "first's part ends", "second ends",   "late ends",   "--"};
    EXPECT_EQ(journal, expected);
}

TEST(World, TheFrameRunsTheControllerThenActorsInSpawnOrderThenHooks) {
    Journal journal;
    World world;
    // Spawned before the controller on purpose: the controller still ticks first, so its place
    // doesn't come from spawn order.
    world.spawnActor<JournalActor>(Transform::identity(), "map", journal);
    world.spawnActor<JournalController>(Transform::identity(), journal);
    world.spawnActor<JournalActor>(Transform::identity(), "still", journal, false);
    auto& last = world.spawnActor<JournalActor>(Transform::identity(), "last", journal);
    last.createComponent<JournalComponent>("last's part", journal);
    world.addFrameHook([&](double) { journal.push_back("paint"); });
    // Removed by its id before any frame runs; the hooks added before and after it keep their
    // order.
    const World::FrameHookId removed = world.addFrameHook([&](double) { journal.push_back("removed"); });
    world.removeFrameHook(removed);
    world.addFrameHook([&](double) {
        journal.push_back("widgets");
        // Spawned during the frame: ticks from the next one.
        if (world.frameCount() == 1) {
            world.spawnActor<JournalActor>(Transform::identity(), "newcomer", journal);
        }
    });
    // A tick before play begins is not counted as a frame, which is why frameCount ends at 2 after
    // three calls.
    world.tick(0.5);
    world.beginPlay();
    // Drops the begin lines, leaving only what the two frames write.
    journal.clear();
    world.tick(1.0 / 60.0);
    world.tick(0.25);

    const Journal expected = {"controller ticks",
                              "map ticks",
                              "last ticks",
                              "last's part ticks",
                              "paint",
                              "widgets",
                              "newcomer begins",
                              "controller ticks",
                              "map ticks",
                              "last ticks",
                              "last's part ticks",
                              "newcomer ticks",
                              "paint",
                              "widgets"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(world.frameCount(), 2u);
    // The world reports the step of the latest tick, not a sum of steps.
    EXPECT_DOUBLE_EQ(world.deltaSeconds(), 0.25);
}

} // namespace
} // namespace tavro::platform
