/*
 * Pins the exact output of the seeded generator and checks the properties its callers rely on.
 * Seed 1 is compared with fixed lists for raw, integer, unit and float draws, reseeding before
 * each list because every draw moves the state on. The rest checks repeatability, range bounds,
 * rough evenness and the shared generator. Integer ranges leave out their upper bound, while float
 * ranges may reach theirs.
 */
#include "platform/random/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace {

using platform::Random;

// The first draws of seed 1. A change here changes every seeded run and every recorded replay.
TEST(Random, SeedOneGivesThePinnedSequence) {
    Random random(1);
    const std::array<std::uint32_t, 6> raw = {0xf063dc4b, 0xb1241f91, 0xf842f2c2,
                                              0xa65b6d95, 0x4e014d81, 0xc31bf73f};
    for (std::uint32_t expected : raw) EXPECT_EQ(random.NextU32(), expected);

    random.Seed(1);
    // These are the raw draws modulo 100: 0xf063dc4b is 4033076299, which gives 99, and 0xb1241f91
    // is 2971934609, which gives 9.
    const std::array<int, 8> ints = {99, 9, 90, 85, 25, 87, 81, 34};
    for (int expected : ints) EXPECT_EQ(random.Range(0, 100), expected);

    random.Seed(1);
    // Each value is close to the raw draw divided by 2^32, so 0xf063dc4b gives about 0.93902. The
    // comparison is exact, so even a change in rounding fails.
    const std::array<float, 4> values = {0.939023793f, 0.691957474f, 0.969771564f, 0.649832606f};
    for (float expected : values) EXPECT_EQ(random.Value(), expected);

    random.Seed(1);
    // The unit value scaled to the range: 0.939024 * 9.75 - 2.5 is about 6.65548.
    const std::array<float, 4> floats = {6.65548182f, 4.24658537f, 6.95527267f, 3.83586788f};
    for (float expected : floats) EXPECT_EQ(random.Range(-2.5f, 7.25f), expected);
}

TEST(Random, SameSeedSameSequenceAndReseedingStartsOver) {
    Random a(12345);
    Random b(12345);
    Random other(12346);
    std::vector<std::uint32_t> first;
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t value = a.NextU32();
        first.push_back(value);
        EXPECT_EQ(value, b.NextU32());
        if (value != other.NextU32()) ++differences;
    }
    // Neighbouring seeds must give unrelated sequences. A chance match of two 32-bit draws is so
    // rare that 95 leaves ample room.
    EXPECT_GT(differences, 95);
    a.Seed(12345);
    for (std::uint32_t value : first) EXPECT_EQ(a.NextU32(), value);
}

TEST(Random, IntRangesStayInBoundsAndReachBothEnds) {
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {{0, 1},
                          {0, 2},
                          {-3, 2},
                          {-10, -5},
                          {7, 12},
                          {-1000000, 1000000},
                          {INT_MIN, INT_MAX},
                          {INT_MIN, INT_MIN + 3},
                          {INT_MAX - 3, INT_MAX}};
    Random random(7);
    for (const Case& c : cases) {
        // Widened to long long because INT_MAX - INT_MIN overflows int. Ranges of at most five
        // values must show both ends within 2000 draws; the wide ones are checked for bounds
        // alone.
        const bool small = static_cast<long long>(c.max) - c.min <= 5;
        bool sawMin = false;
        bool sawTop = false;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min) << c.min << ".." << c.max;
            ASSERT_LT(value, c.max) << c.min << ".." << c.max;
            sawMin = sawMin || value == c.min;
            sawTop = sawTop || value == c.max - 1;
        }
        if (small) {
            EXPECT_TRUE(sawMin && sawTop) << c.min << ".." << c.max;
        }
    }
}

// The first argument comes back whenever max is not above min. The last case would overflow if the
// width were computed in int.
TEST(Random, EmptyOrReversedIntRangeGivesTheMinimum) {
    Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 4), 5);
    EXPECT_EQ(random.Range(-2, -9), -2);
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, FloatRangesIncludeTheirBounds) {
    struct Case {
        float min;
        float max;
    };
    // A reversed float range still spans both bounds, unlike a reversed integer range. Floats near
    // 1.0e8 lie 8 apart, so rounding in the last case could carry a result past its bound.
    const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 7.25f}, {-8.0f, -7.5f},
                          {3.0f, 3.0f}, {5.0f, -5.0f},  {0.1f, 1.0e8f}};
    Random random(11);
    for (const Case& c : cases) {
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        for (int i = 0; i < 2000; ++i) {
            const float value = random.Range(c.min, c.max);
            ASSERT_GE(value, low) << c.min << ".." << c.max;
            ASSERT_LE(value, high) << c.min << ".." << c.max;
        }
    }
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

// 100,000 draws over 100 buckets: about 1,000 each with a spread near 31, so +-20% is far
// outside chance yet catches a biased or broken conversion.
TEST(Random, DrawsAreRoughlyUniform) {
    Random random(2024);
    std::array<int, 100> ints{};
    std::array<int, 10> values{};
    for (int i = 0; i < 100000; ++i) {
        ++ints[static_cast<std::size_t>(random.Range(0, 100))];
        // Value() may return exactly 1.0, and a factor of 10 would then give index 10, past the
        // end of the array. With 9.9999 the highest index is 9.
        const auto bucket = static_cast<std::size_t>(random.Value() * 9.9999f);
        ++values[bucket];
    }
    for (std::size_t b = 0; b < ints.size(); ++b) {
        EXPECT_GT(ints[b], 800) << "bucket " << b;
        EXPECT_LT(ints[b], 1200) << "bucket " << b;
    }
    for (std::size_t b = 0; b < values.size(); ++b) {
        // About 10,000 are expected per bucket with a spread near 95, so a margin of 600 is more
        // than six spreads.
        EXPECT_GT(values[b], 9400) << "value bucket " << b;
        EXPECT_LT(values[b], 10600) << "value bucket " << b;
    }
}

TEST(Random, GameRandomIsOneSharedGenerator) {
    EXPECT_EQ(&platform::GameRandom(), &platform::GameRandom());
    // Seeding through one call must affect a draw made through the next. This leaves the shared
    // generator in a seeded state for whatever runs later in the process.
    platform::GameRandom().Seed(1);
    EXPECT_EQ(platform::GameRandom().NextU32(), 0xf063dc4bU);
}

}  // namespace
