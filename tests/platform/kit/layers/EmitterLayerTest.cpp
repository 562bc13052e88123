#include "platform/kit/layers/EmitterLayer.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kit;

namespace {

struct EmitterTest : ::testing::Test {
    foundation::TestClock clock;
    void SetUp() override { clock.advance(1000); }

    // The confetti: a line above a 400 × 300 view, one cell per colour.
    std::shared_ptr<EmitterLayer> confetti(std::uint32_t seed = 0)
    {
        auto emitter = EmitterLayer::make();
        emitter->setEmitterPosition({200, 320});
        emitter->setEmitterShape(EmitterLayer::Shape::line);
        emitter->setEmitterSize({400, 1});
        emitter->setBeginTime(foundation::currentMediaTime());
        emitter->setSeed(seed);
        std::vector<std::shared_ptr<EmitterCell>> cells;
        for (Color color : {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}}) {
            auto cell = EmitterCell::make();
            cell->birthRate = 25;
            cell->lifetime = 7;
            cell->color = color;
            cell->velocity = 300;
            cell->velocityRange = 40;
            cell->yAcceleration = -1000;
            cell->emissionLongitude = std::numbers::pi;
            cell->emissionRange = std::numbers::pi / 4;
            cell->spin = 1.75;
            cell->spinRange = 2;
            cell->scaleRange = 1.5;
            cell->scaleSpeed = -0.05;
            cells.push_back(cell);
        }
        emitter->setEmitterCells(cells);
        return emitter;
    }

    // The burst's schedule of birth-rate multipliers.
    void runBurst(EmitterLayer& emitter, double until)
    {
        const std::pair<double, double> steps[] = {{0.3, 5}, {1.0, 3}, {1.9, 0.2}, {2.3, 0}};
        double elapsed = 0;
        for (auto [at, factor] : steps) {
            if (at > until)
                break;
            clock.advance(static_cast<int>(std::lround((at - elapsed) * 1000)));
            elapsed = at;
            emitter.setBirthRate(factor == 0 ? 0 : emitter.birthRate() * factor);
        }
        clock.advance(static_cast<int>(std::lround((until - elapsed) * 1000)));
    }
};

} // namespace

TEST_F(EmitterTest, BirthsFollowTheMultiplierAsItChangedOverTime)
{
    auto emitter = confetti();
    double t0 = emitter->beginTime();
    runBurst(*emitter, 2.3);
    // 25 a second at ×1 for 0.3 s, ×5 for 0.7 s, ×15 for 0.9 s, ×3 for 0.4 s: 462.5 births a cell,
    // the k-th (from 0) when the count reaches k + ½, so 463 particles.
    EXPECT_EQ(emitter->particles(t0 + 2.3).size(), 2u * 463);
    EXPECT_EQ(emitter->particles(t0 + 0.3).size(), 2u * 8) << "the past is read from the recorded changes";
    // No births after 2.3 s; those born after 1.95 s (counts 436.25 to 462.5) still fly at 8.95 s.
    EXPECT_EQ(emitter->particles(t0 + 8.95).size(), 2u * 27);
    EXPECT_TRUE(emitter->particles(t0 + 9.31).empty()) << "seven seconds after the last birth";
    EXPECT_TRUE(emitter->particles(t0 - 1).empty()) << "nothing before the begin time";
}

TEST_F(EmitterTest, SameSeedAndScheduleGiveTheSameParticles)
{
    auto a = confetti(7), b = confetti(7), c = confetti(8);
    double t0 = a->beginTime();
    // a is read at every frame, b never until the end: reading does not change the simulation.
    for (int i = 0; i < 40; ++i) {
        clock.advance(16);
        (void)a->particles();
    }
    auto pa = a->particles(t0 + 1.2), pb = b->particles(t0 + 1.2), pc = c->particles(t0 + 1.2);
    ASSERT_EQ(pa.size(), pb.size());
    ASSERT_EQ(pa.size(), pc.size());
    bool seedMatters = false;
    for (std::size_t i = 0; i < pa.size(); ++i) {
        EXPECT_EQ(pa[i].position, pb[i].position);
        EXPECT_EQ(pa[i].scale, pb[i].scale);
        EXPECT_EQ(pa[i].rotation, pb[i].rotation);
        seedMatters = seedMatters || pa[i].position != pc[i].position;
    }
    EXPECT_TRUE(seedMatters);
    for (const auto& p : pa) {
        EXPECT_GE(p.scale, 0);
        EXPECT_LE(p.age, p.lifetime);
        EXPECT_EQ(p.color, p.cellIndex == 0 ? (Color{1, 0, 0, 1}) : (Color{0, 0, 1, 1}));
    }
}

TEST_F(EmitterTest, ParticlesMoveInClosedFormFromTheirBirth)
{
    auto emitter = EmitterLayer::make();
    emitter->setEmitterPosition({50, 0});
    auto cell = EmitterCell::make();
    cell->birthRate = 1;
    cell->lifetime = 10;
    cell->velocity = 100;
    cell->emissionLongitude = std::numbers::pi; // towards +y
    cell->yAcceleration = -100;
    cell->spin = 2;
    cell->scale = 1;
    cell->scaleSpeed = -0.1;
    cell->alphaSpeed = -0.2;
    emitter->setEmitterCells({cell});
    double t0 = foundation::currentMediaTime();
    auto particles = emitter->particles(t0 + 1.4); // the first is born at 0.5 s, the second at 1.5 s
    ASSERT_EQ(particles.size(), 1u);
    const auto& p = particles.front();
    double age = 0.9;
    EXPECT_NEAR(p.age, age, 1e-9);
    EXPECT_NEAR(p.position.x, 50, 1e-9);
    EXPECT_NEAR(p.position.y, 100 * age - 50 * age * age, 1e-9);
    EXPECT_NEAR(p.rotation, 2 * age, 1e-9);
    EXPECT_NEAR(p.scale, 1 - 0.1 * age, 1e-9);
    EXPECT_NEAR(p.color.alphaComponent(), 1 - 0.2 * age, 1e-9);

    emitter->setEmitterShape(EmitterLayer::Shape::line);
    emitter->setEmitterSize({100, 1});
    cell->birthRate = 50;
    for (const auto& q : emitter->particles(t0 + 2)) {
        EXPECT_GE(q.position.x, 0);
        EXPECT_LE(q.position.x, 100);
    }
}

TEST_F(EmitterTest, ReportsFramesOnlyWhileParticlesLive)
{
    auto root = Layer::make();
    int frames = 0;
    root->setChangeHandler([&](Layer&) { ++frames; });
    auto emitter = confetti();
    root->addSublayer(emitter);
    runBurst(*emitter, 2.3);
    EXPECT_GT(frames, 100);
    clock.advance(7100);
    int after = frames;
    clock.advance(1000);
    EXPECT_EQ(frames, after);
    EXPECT_FALSE(AnimationTicker::shared().isTicking());
}
