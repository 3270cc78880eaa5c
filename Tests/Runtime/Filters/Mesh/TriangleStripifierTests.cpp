/*
 * Tests turning triangle lists into strips and strips back into lists. Small inputs are compared
 * index by index, while a larger grid makes the round trip through both directions and is compared
 * as a set of triangles. Winding has to survive either way, although a triangle may start at
 * another corner.
 */
#include "Runtime/Filters/Mesh/TriangleStripifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace
{
// The result flag is optional because some callers care about the strip alone; the output array is
// returned even after a failure so that tests can see it is empty.
std::vector<uint32_t> Stripify(const std::vector<uint32_t>& indices, bool* ok = nullptr)
{
    dynamic_array<uint32_t> out;
    const bool result = StripifyIndices(indices.data(), uint32_t(indices.size()), out);
    if (ok != nullptr)
        *ok = result;
    return std::vector<uint32_t>(out.begin(), out.end());
}

std::vector<uint32_t> Expand(const std::vector<uint32_t>& strip)
{
    // Counting comes first because StripToTriangles writes through a bare pointer and cannot
    // enlarge its output.
    std::vector<uint32_t> triangles(3 * CountStripTriangles(strip.data(), uint32_t(strip.size())));
    StripToTriangles(strip.data(), uint32_t(strip.size()), triangles.data());
    return triangles;
}

// A triangle as its rotation that starts with its smallest index: winding kept, start ignored.
std::array<uint32_t, 3> Canonical(const uint32_t* t)
{
    // For (2, 0, 1) the smallest index is at position 1, so the result is (0, 1, 2). Rotating
    // keeps the winding, whereas sorting would make a flipped triangle look equal.
    int first = t[0] <= t[1] && t[0] <= t[2] ? 0 : t[1] <= t[2] ? 1 : 2;
    return {t[first], t[(first + 1) % 3], t[(first + 2) % 3]};
}
} // namespace

TEST(TriangleStripifier, StripsOfTheSmallCasesAreExact)
{
    struct Case
    {
        std::vector<uint32_t> triangles, strip;
    };
    // In the third case the two triangles share no vertex, so repeated indices join them. The
    // threefold 5 places (5, 3, 4) at position 6, an even one, where its winding is read
    // unchanged.
    const Case cases[] = {
        {{0, 1, 2}, {2, 0, 1}},
        {{0, 1, 2, 2, 1, 3}, {3, 2, 1, 0}},
        {{0, 1, 2, 3, 4, 5}, {2, 0, 1, 1, 5, 5, 5, 3, 4}},
    };
    for (const Case& c : cases)
    {
        bool ok = false;
        EXPECT_EQ(Stripify(c.triangles, &ok), c.strip);
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(Expand({3, 2, 1, 0}), (std::vector<uint32_t>{3, 2, 1, 1, 2, 0}));
    EXPECT_EQ(Expand({2, 0, 1, 1, 5, 5, 5, 3, 4}), (std::vector<uint32_t>{2, 0, 1, 5, 3, 4}));
}

TEST(TriangleStripifier, RefusesNoIndicesAndEdgesSharedByThreeTriangles)
{
    bool ok = true;
    EXPECT_TRUE(Stripify({}, &ok).empty());
    EXPECT_FALSE(ok);
    // All three triangles use the edge between 0 and 1, and a strip can cross an edge between two
    // triangles at most.
    EXPECT_TRUE(Stripify({0, 1, 2, 1, 0, 3, 0, 1, 4}, &ok).empty());
    EXPECT_FALSE(ok);
    // Fewer than three indices make no triangle and no strip.
    EXPECT_TRUE(Stripify({0, 1}, &ok).empty());
    EXPECT_FALSE(ok);
}

TEST(TriangleStripifier, StripToTrianglesDropsDegeneratesAndRestoresOddWinding)
{
    const uint16_t degenerate[] = {0, 1, 1, 2};
    EXPECT_EQ(CountStripTriangles(degenerate, 4), 0u);
    const uint16_t strip[] = {0, 1, 2, 3};
    EXPECT_EQ(CountStripTriangles(strip, 4), 2u);
    uint16_t out16[6] = {};
    EXPECT_EQ(StripToTriangles(strip, 4, out16), 2u);
    // The triangle at position 1 reads (1, 2, 3) in the strip; swapping its first two indices
    // gives (2, 1, 3) and restores the winding.
    EXPECT_EQ(std::vector<uint16_t>(out16, out16 + 6), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    // The 7 is there to show that appending keeps the earlier contents.
    dynamic_array<int> appended;
    appended.push_back(7);
    AppendStripAsTriangles(strip, 4, appended);
    EXPECT_EQ(std::vector<int>(appended.begin(), appended.end()), (std::vector<int>{7, 0, 1, 2, 2, 1, 3}));
}

TEST(TriangleStripifier, AGridStripsIntoTheSameTrianglesWithTheirWinding)
{
    // A 6 x 5 grid of quads, two triangles each, wound consistently.
    std::vector<uint32_t> triangles;
    // Six quads in a row need seven vertices, so w is the step from one row to the next. The first
    // quad has a = 0, b = 1, c = 7, d = 8 and gives (0, 1, 7) and (7, 1, 8).
    const uint32_t w = 7;
    for (uint32_t y = 0; y < 5; ++y)
        for (uint32_t x = 0; x < 6; ++x)
        {
            const uint32_t a = y * w + x, b = a + 1, c = a + w, d = c + 1;
            triangles.insert(triangles.end(), {a, b, c, c, b, d});
        }
    bool ok = false;
    const std::vector<uint32_t> strip = Stripify(triangles, &ok);
    ASSERT_TRUE(ok);
    const std::vector<uint32_t> expanded = Expand(strip);
    // Strips may reorder triangles, so order is ignored, but a multiset still notices one that is
    // lost or emitted twice.
    std::multiset<std::array<uint32_t, 3>> expected, got;
    for (size_t i = 0; i < triangles.size(); i += 3)
        expected.insert(Canonical(&triangles[i]));
    for (size_t i = 0; i < expanded.size(); i += 3)
        got.insert(Canonical(&expanded[i]));
    EXPECT_EQ(got, expected);
}
