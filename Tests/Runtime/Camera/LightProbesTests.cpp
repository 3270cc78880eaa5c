// Light probes: the stored form and its checks, weights inside and outside the hull, the walk and
// the coefficient setter; lightmap settings: stored form, limits and the texture cache.
#include "CameraTestSupport.h"
#include "LightProbesTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Runtime/Camera/LightProbeGroup.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace RecordTransferTest;
using namespace LightProbesFixture;

// Checks the light probe and lightmap settings classes through objects that are built in memory
// and filled from hand-laid bytes. Most probe tests turn Fixture bytes into a LightProbes object
// with Loaded, then ask it for weights, cells or coefficients. Expected values follow by hand from
// the two-cell set: the inner tetrahedron is cell 0 and the outer cell is cell 1. Objects come
// from Make, which records them so that TearDown can destroy them. LogCapture has to exist before
// the call whose message it counts.
class LightProbesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroyObjectChecked(object);
        m_Objects.clear();
    }

    // Reset runs before the object is handed out, so a test that reads nothing sees the defaults.
    // The cast relies on T::kClassID naming T itself. The reference is valid until TearDown
    // destroys the object, so tests must not destroy it themselves.
    template<class T>
    T& Make()
    {
        T* object = static_cast<T*>(CreateObjectOfClass(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        object->Reset();
        m_Objects.push_back(object);
        return *object;
    }

    // Drops the byte count that Read returns, because corrupt input comes through here too;
    // ReadsAndWritesTheFixture checks that count itself.
    LightProbes& Loaded(const Bytes& bytes)
    {
        LightProbes& probes = Make<LightProbes>();
        Read(bytes, probes);
        return probes;
    }

    std::vector<Object*> m_Objects;
};

TEST_F(LightProbesTest, ReadsAndWritesTheFixture)
{
    const Bytes bytes = Fixture();
    LightProbes& probes = Make<LightProbes>();
    // Equality with the full size shows that the reader stops exactly at the end of the record,
    // with no bytes left over.
    ASSERT_EQ(Read(bytes, probes), bytes.size());
    EXPECT_STREQ(probes.GetName(), "LightProbes");
    EXPECT_EQ(probes.GetProbeCount(), 4);
    EXPECT_EQ(probes.GetTetrahedronCount(), 2);
    // Probe 2 holds 3 in all its coefficients, and 26 is the last of its 27, so a wrong stride
    // between probes would show here.
    EXPECT_EQ(probes.GetCoefficients()[2].sh[26], 3.0f);
    EXPECT_EQ(probes.GetTetrahedra()[1].indices[3], -2);
    EXPECT_EQ(Write(probes), bytes);
}

TEST_F(LightProbesTest, InconsistentDataLoadsEmptyWithAnError)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    // Each case spoils one Fixture argument and leaves the rest consistent, so one check answers
    // for one message. The bad values sit just outside the range: corners 4 and -1 with probes 0
    // to 3, neighbours 2 and -1 with cells 0 and 1.
    const Case cases[] = {
        {"the coefficient count differs from the probe count", Fixture(-2, 3)},
        {"the hull-ray count differs from the probe count", Fixture(-2, 4, 5)},
        {"a corner names no probe", Fixture(-2, 4, 4, 4)},
        {"a corner names no probe", Fixture(-2, 4, 4, -1)},
        {"a neighbour names no tetrahedron", Fixture(-2, 4, 4, 0, 2)},
        {"a neighbour names no tetrahedron", Fixture(-2, 4, 4, 0, -1)},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        LightProbes& probes = Loaded(c.bytes);
        EXPECT_EQ(log.Count(std::string("The light probes 'LightProbes' are corrupt (") + c.what + "): they load empty."), 1) << c.what;
        EXPECT_EQ(probes.GetProbeCount(), 0);
        EXPECT_EQ(probes.GetTetrahedronCount(), 0);
        // The outputs start with values the call must replace: sh is uninitialised and index is 5,
        // so the 0 and the -1 below can be trusted to come from the empty set's own path.
        float sh[27], weights[4], t = 0.0f;
        int index = 5;
        GetInterpolatedLightProbe(probes, Vector3f(0.1f, 0.1f, 0.1f), nullptr, sh, index, weights, t);
        EXPECT_EQ(index, -1);
        EXPECT_EQ(sh[0], 0.0f);
    }
}

TEST_F(LightProbesTest, WeightsInsideAndOutsideTheHullAndTheWalk)
{
    LightProbes& probes = Loaded(Fixture());
    struct Case
    {
        Vector3f p;
        int start;
        int found;
        float w[4];
    };
    const float third = 1.0f / 3.0f;
    // In the inner cell the weights are x, y, z and 1 - x - y - z, so (0.1, 0.2, 0.3) leaves 0.4.
    // Outside, the point is dropped onto the face x + y + z = 1 along its normal: (2, 0.5, 0.5)
    // exceeds the face by 2, loses 2/3 on each axis and gives 4/3, -1/6, -1/6. A start of -1 or 7
    // names neither of the two cells.
    const Case cases[] = {
        {Vector3f(0.1f, 0.2f, 0.3f), -1, 0, {0.1f, 0.2f, 0.3f, 0.4f}},
        {Vector3f(1.0f, 0.0f, 0.0f), 0, 0, {1.0f, 0.0f, 0.0f, 0.0f}},          // at a probe
        {Vector3f(0.5f, 0.5f, 0.0f), 0, 0, {0.5f, 0.5f, 0.0f, 0.0f}},          // on the shared face: the first reached
        {Vector3f(1.0f, 1.0f, 1.0f), 0, 1, {third, third, third, 0.0f}},       // above the face's centre
        {Vector3f(2.0f, 0.5f, 0.5f), 0, 1, {4 * third, -0.5f * third, -0.5f * third, 0.0f}},  // beyond the cell's side: the walk ends there
        {Vector3f(0.1f, 0.1f, 0.1f), 1, 0, {0.1f, 0.1f, 0.1f, 0.7f}},          // from the outer cell back in
        {Vector3f(0.1f, 0.1f, 0.1f), 7, 0, {0.1f, 0.1f, 0.1f, 0.7f}},          // a stale start begins at 0
    };
    for (const Case& c : cases)
    {
        float sh[27], weights[4], t = 0.0f;
        int index = c.start;
        GetInterpolatedLightProbe(probes, c.p, nullptr, sh, index, weights, t);
        EXPECT_EQ(index, c.found) << c.p.x << " " << c.p.y << " " << c.p.z;
        // Probe i is i + 1 throughout, so each interpolated coefficient is the sum of w[i] * (i +
        // 1), and looking at sh[13] is enough. The first case gives 0.1 + 0.4 + 0.9 + 1.6 = 3.
        float expected = 0.0f;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(weights[i], c.w[i], 1e-5f) << i << " at " << c.p.x << " " << c.p.y << " " << c.p.z;
            expected += c.w[i] * float(i + 1);
        }
        EXPECT_NEAR(sh[13], expected, 1e-4f);
    }

    // The side test behind the hull face, and the distance above it.
    float weights[4], t = 0.0f;
    // At the origin the quadratic alone would give t = -1 / sqrt(3), about -0.577. The exact -1 in
    // both results therefore shows that the side test answered first.
    probes.GetTetrahedronWeights(1, Vector3f(0.0f, 0.0f, 0.0f), weights, t);
    EXPECT_EQ(weights[3], -1.0f);
    EXPECT_FLOAT_EQ(t, -1.0f);
    probes.GetTetrahedronWeights(1, Vector3f(1.0f, 1.0f, 1.0f), weights, t);
    EXPECT_NEAR(t, 2.0f / std::sqrt(3.0f), 1e-5f);
}

TEST_F(LightProbesTest, CubicCellsGiveFiniteWeightsEverywhere)
{
    LightProbes& probes = Loaded(Fixture(-1));
    ASSERT_EQ(probes.GetTetrahedronCount(), 2);
    float weights[4], t = 0.0f;
    probes.GetTetrahedronWeights(1, Vector3f(1.0f, 1.0f, 1.0f), weights, t);
    EXPECT_NEAR(t, 3.0f, 1e-4f) << "the largest real root";
    for (int i = 0; i < 2000; ++i)
    {
        // The sum x + y + z is at least 1.37 here, so the points all lie above the hull face and
        // reach the cubic rather than the side test.
        const Vector3f p(0.01f * float(i % 50), 0.37f + 0.001f * float(i), 1.0f + 0.003f * float(i / 7));
        probes.GetTetrahedronWeights(1, p, weights, t);
        for (float w : weights)
            ASSERT_TRUE(std::isfinite(w)) << i;
    }
}

TEST_F(LightProbesTest, TheRendererCachesItsTetrahedronAndCoefficientsAreReplacedWhole)
{
    LightProbes& probes = Loaded(Fixture());
    LogCapture log;
    std::vector<float> coefficients(26, 9.0f);
    // 26 floats are short of one set of 27, so the integer division reports 0 sets.
    probes.SetCoefficients(coefficients.data(), 26);
    EXPECT_EQ(log.Count("Number of coefficient sets (0) has to be equal to current light probe count (4)."), 1);
    probes.SetCoefficients(nullptr, 108);
    EXPECT_EQ(log.Count("Number of coefficient sets (4) has to be equal to current light probe count (4)."), 1);
    // Neither refused call may touch the stored data: probe 0 still has its 1 from the fixture.
    EXPECT_EQ(probes.GetCoefficients()[0].sh[0], 1.0f);
    coefficients.assign(108, 0.0f);
    // Sets lie one after another, 27 floats each, so this is coefficient 5 of probe 3. The zeros
    // elsewhere must replace the old values as well.
    coefficients[27 * 3 + 5] = 2.0f;
    probes.SetCoefficients(coefficients.data(), 108);
    EXPECT_EQ(probes.GetCoefficients()[3].sh[5], 2.0f);
    EXPECT_EQ(probes.GetCoefficients()[0].sh[0], 0.0f);
}

// Manager part (none), probes reference, two lightmaps, mode, colour space, dual flag and padding.
Bytes LightmapSettingsFixture()
{
    // The dual flag is stored as 1 although the mode is 2, directional. The test needs that pair:
    // the flag has to survive the read yet take effect only once the mode becomes dual.
    return Layout()
        .I32(0).I32(0)
        .U32(2)
        .I32(0).I32(0).I32(0).I32(0)
        .I32(0).I32(0).I32(0).I32(0)
        .I32(2)
        .I32(1)
        .U8(1).Align()
        .bytes;
}

TEST_F(LightProbesTest, LightmapSettingsStoredFormDefaultsAndLimits)
{
    LightmapSettings& fresh = Make<LightmapSettings>();
    EXPECT_EQ(fresh.GetLightmapsMode(), kDualLightmapsMode);
    EXPECT_EQ(fresh.GetLightmapCount(), 0);
    EXPECT_EQ(fresh.GetLightProbes(), nullptr);

    LightmapSettings& settings = Make<LightmapSettings>();
    const Bytes bytes = LightmapSettingsFixture();
    ASSERT_EQ(Read(bytes, settings), bytes.size());
    EXPECT_EQ(settings.GetLightmapCount(), 2);
    EXPECT_EQ(settings.GetLightmapsMode(), kDirectionalLightmapsMode);
    EXPECT_EQ(settings.GetBakedColorSpace(), 1);
    EXPECT_FALSE(settings.IsDualLightmapsInForward()) << "dual in forward only in dual mode";
    EXPECT_EQ(Write(settings), bytes);
    settings.AwakeAfterLoad(kDidLoadFromDisk);
    // Two lightmaps with three cached IDs each make the six entries.
    EXPECT_EQ(settings.GetLightmapTextureIDs(), std::vector<TextureID>(6, TextureID(0))) << "missing textures cache 0";
    settings.SetLightmapsMode(kDualLightmapsMode);
    EXPECT_TRUE(settings.IsDualLightmapsInForward());

    struct Case { int present, added, kept; bool error; };
    // From 250 only 4 of 10 fit under 254; from 254 none of the 3 fit and the message says 0; 3 +
    // 2 stays below the limit and must log nothing.
    for (const Case& c : {Case{250, 10, 254, true}, Case{254, 3, 254, true}, Case{3, 2, 5, false}})
    {
        LogCapture log;
        settings.SetLightmaps(std::vector<LightmapData>(size_t(c.present)));
        settings.AppendLightmaps(std::vector<LightmapData>(size_t(c.added)));
        EXPECT_EQ(settings.GetLightmapCount(), c.kept);
        EXPECT_EQ(settings.GetLightmapTextureIDs().size(), size_t(c.kept) * 3);
        const std::string message = "Can't append " + std::to_string(c.added) + " lightmaps, since that would exceed the 254 lightmaps limit. "
                                    "Appending only " + std::to_string(c.kept - c.present) +
                                    " lightmaps. Objects that use lightmaps past that limit won't get proper lightmaps.";
        EXPECT_EQ(log.Count(message), c.error ? 1 : 0) << c.present;
    }

    LightProbeGroup& group = Make<LightProbeGroup>();
    EXPECT_TRUE(group.GetEnabled());
    // A default group is stored as an empty reference of two ints, then the enabled byte padded to
    // alignment.
    EXPECT_EQ(Write(group), Layout().I32(0).I32(0).U8(1).Align().bytes);
}
} // namespace
