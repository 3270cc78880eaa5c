// Clip curves: the key stream's cubic values, seeks forward, again and back, keys at the sample
// time, a stream without an unreachable last frame; dense lookup with its clamps and
// extrapolation; the encoding choice, the checks and the curve memory's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "Runtime/Animation/Core/Clip.h"
#include "Runtime/Animation/Core/ClipOutput.h"
#include "Runtime/Animation/Core/CountingAllocator.h"
#include "Runtime/Animation/Core/ValueArray.h"

using namespace dadarir;

namespace ClipTest
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// One cubic of a curve, highest power first: c0 x^3 + c1 x^2 + c2 x + c3. A key of 0, 0, 2, 1 at
// time 0 reads 2 at time 0.5.
struct Key
{
    uint32_t curve;
    float c0, c1, c2, c3;
};

// Copies the bits and does not convert the number, as the stream keeps times and coefficients as
// raw words beside its integer counts and curve indices.
uint32_t Word(float value)
{
    uint32_t word;
    std::memcpy(&word, &value, 4);
    return word;
}

// A stream of frames {time, keys}.
StreamedClip Stream(uint32_t curves, const std::vector<std::pair<float, std::vector<Key>>>& frames)
{
    // A frame is its time, its key count, then five words per key: the curve and c0 to c3. With n
    // keys it takes 8 + 20n bytes, which gives the offsets tested below: 48 for two keys, 28 for
    // one.
    StreamedClip clip;
    clip.curveCount = curves;
    for (const auto& [time, keys] : frames)
    {
        clip.data.push_back(Word(time));
        clip.data.push_back(uint32_t(keys.size()));
        for (const Key& key : keys)
        {
            clip.data.push_back(key.curve);
            for (float c : {key.c0, key.c1, key.c2, key.c3})
                clip.data.push_back(Word(c));
        }
    }
    return clip;
}

// Samples go frame after frame, one value per curve within each. The sizes are not checked against
// each other, which lets the fault cases build clips that do not add up.
DenseClip Dense(int32_t frames, uint32_t curves, float rate, const std::vector<float>& samples)
{
    DenseClip clip;
    clip.m_FrameCount = frames;
    clip.m_CurveCount = curves;
    clip.m_SampleRate = rate;
    for (float s : samples)
        clip.m_SampleArray.push_back(s);
    return clip;
}

// Ties a stream's key cache to a scope, and checks at the end that the destroy gave back all that
// the create took. The allocator is a member, so it outlives the destroy call in the destructor
// body.
struct Cache
{
    CountingAllocator allocator;
    StreamedClipCache cache;
    explicit Cache(const StreamedClip& clip) { EXPECT_TRUE(CreateStreamedClipCache(clip, cache, allocator)); }
    ~Cache()
    {
        DestroyStreamedClipCache(cache, allocator);
        EXPECT_EQ(allocator.Live(), 0);
    }
};
} // namespace ClipTest

using namespace ClipTest;

TEST(StreamedClip, CubicKeysSeekForwardAgainAndBack)
{
    // Curve 0 is 2x + 1 until its key at 1 makes it a constant 5; curve 1 is x cubed throughout.
    // The empty frame at infinity closes the stream.
    StreamedClip clip = Stream(2, {{0, {{0, 0, 0, 2, 1}, {1, 1, 0, 0, 0}}}, {1, {{0, 0, 0, 0, 5}}}, {kInfinity, {}}});
    Cache fresh(clip);
    float values[2] = {-1, -1};
    // A key takes effect only once the sample time is past it, so at time 0 no frame is consumed.
    // The -1 put in beforehand shows that the 0 is really written.
    SampleStreamedClip(clip, fresh.cache, 0, values);
    EXPECT_EQ(values[0], 0.0f) << "the key at the sample time is not applied yet: the curve reads 0";
    EXPECT_EQ(fresh.cache.m_Offset, 0);

    Cache cache(clip);
    SampleStreamedClip(clip, cache.cache, 0.5f, values);
    EXPECT_FLOAT_EQ(values[0], 2 * 0.5f + 1);
    EXPECT_FLOAT_EQ(values[1], 0.125f) << "x cubed";
    // The offset counts bytes: the first frame has 2 + 2 * 5 = 12 words of 4 bytes.
    EXPECT_EQ(cache.cache.m_Offset, 48) << "at the second frame";
    EXPECT_FLOAT_EQ(SampleStreamedClipCurve(clip, cache.cache, 0, 1), 3) << "the key at 1 waits for a later time";
    EXPECT_FLOAT_EQ(SampleStreamedClipCurve(clip, cache.cache, 0, 1.5f), 5);
    EXPECT_EQ(cache.cache.m_Offset, 48 + 28) << "at the last frame, which no time reaches";

    // The same time reads the cache only; an earlier one replays the stream from its start.
    clip.data[6] = Word(100); // the first frame's c3 of curve 0
    EXPECT_FLOAT_EQ(SampleStreamedClipCurve(clip, cache.cache, 0, 1.5f), 5);
    // Going back to 0.5 rereads the first frame and so meets the changed constant: 1 + 100 = 101.
    // Without the replay the cache would still hold the later key's 5.
    EXPECT_FLOAT_EQ(SampleStreamedClipCurve(clip, cache.cache, 0, 0.5f), 2 * 0.5f + 100);

    // A stream without a closing frame: a seek beyond it stops at its end.
    StreamedClip open = Stream(1, {{0, {{0, 0, 0, 1, 0}}}});
    Cache past(open);
    EXPECT_FLOAT_EQ(SampleStreamedClipCurve(open, past.cache, 0, 50), 50);
    // One frame with one key is 7 words, so the offset stops at 28, the size of the data.
    EXPECT_EQ(past.cache.m_Offset, int32_t(open.data.size() * 4));
}

TEST(DenseClip, LookupLerpsClampsAndExtrapolates)
{
    // Two curves over three frames at 30 frames per second.
    const DenseClip clip = Dense(3, 2, 30, {10, 1, 20, 2, 40, 4});
    struct Case
    {
        float time, first, second;
    };
    // The frame number is time * 30, split toward zero. At -1/60 it is -0.5: frames 0 and 1 with a
    // fraction of -0.5, so 10 + 10 * -0.5 = 5, an extrapolation. At -0.05 it is -1.5: both frames
    // clamp to 0 and the value stays 10. At time 1, frame 30 clamps to the last one on both sides.
    const Case cases[] = {
        {0, 10, 1}, {1.0f / 60, 15, 1.5f}, {1.0f / 30, 20, 2}, {1, 40, 4}, {-1.0f / 60, 5, 0.5f}, {-0.05f, 10, 1},
    };
    for (const Case& c : cases)
    {
        float values[2];
        SampleDenseClip(clip, c.time, values);
        EXPECT_NEAR(values[0], c.first, 1e-4f) << c.time;
        EXPECT_NEAR(values[1], c.second, 1e-4f) << c.time;
        EXPECT_NEAR(SampleDenseClipCurve(clip, 1, c.time), c.second, 1e-4f) << c.time;
    }
    EXPECT_EQ(SampleDenseClipCurve(clip, 0, 1e30f), 40.0f) << "frame numbers past int32 clamp";
}

// The frame split is std::modf's, bit for bit: whole and fraction with the frame number's sign (-0
// included), not-a-number, infinities and frame numbers at and past 2^23. Curves of -0 show a
// fraction's zero sign (-0 + 0 * u); the fifth curve takes the scalar lerp, the others the lanes.
TEST(DenseClip, FrameSplitGivesTheBitsOfModf)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // At one frame per second the time is the frame number itself, so no multiplication rounds it
    // before the split.
    const DenseClip clip = Dense(4, 5, 1, {1, -0.0f, 3, -0.0f, -0.0f, 2, -0.0f, -5, -0.0f, -0.0f, 4, -0.0f, 7, -0.0f, -0.0f, 8, -0.0f, 11, -0.0f, -0.0f});
    const float times[] = {0,          -0.0f,      0.25f,       -0.25f,      1,           -1,         2.5f,          -2.5f,     3,
                           -3.75f,     1e-45f,     -1e-45f,     8388607.5f,  -8388607.5f, 8388608.0f, -8388608.0f,   1e10f,     -1e10f,
                           2147483520, 3e9f,       kInfinity,   -kInfinity,  kNaN,        -kNaN,      0.999999940f,  -0.99999994f};
    for (const float time : times)
    {
        float whole;
        const float u = std::modf(time, &whole);
        // The limit is applied while the number is still a float, because converting one out of
        // int32's range is undefined. 2147483520 is the largest float below 2^31 and leaves room
        // for i + 1. The negated comparison also sends not-a-number to the low end, hence to frame
        // 0.
        const int32_t i = whole >= 2147483520.0f ? 2147483520 : !(whole > -2147483520.0f) ? -2147483520 : int32_t(whole);
        // The two frames clamp separately. Time 2.5 reads frames 2 and 3, time 3 reads frame 3
        // twice, and -0.25 reads frames 0 and 1 with a negative fraction.
        const uint32_t first = uint32_t(std::min(std::max(i, 0), 3)), second = uint32_t(std::min(std::max(i + 1, 0), 3));
        float values[5];
        SampleDenseClip(clip, time, values);
        for (uint32_t c = 0; c < 5; ++c)
        {
            const float a = clip.m_SampleArray[first * 5 + c], b = clip.m_SampleArray[second * 5 + c];
            // The order of operations matters, since another form of the lerp may round
            // differently. On a curve of -0 the difference is +0, so the result is -0 for a
            // fraction of -0 and +0 for one of +0.
            const float expected = a + (b - a) * u;
            // Bytes are compared because == takes -0 for 0 and never finds not-a-number equal to
            // itself.
            EXPECT_EQ(std::memcmp(&values[c], &expected, sizeof(float)), 0) << "time " << time << " curve " << c << ": " << values[c] << " against " << expected;
            const float alone = SampleDenseClipCurve(clip, c, time);
            EXPECT_EQ(std::memcmp(&alone, &expected, sizeof(float)), 0) << "time " << time << " curve " << c << " alone";
        }
    }
}

TEST(Clip, EvaluatesOnlyTheStreamWhenItHasWordsAndChecksItsData)
{
    const StreamedClip streamed = Stream(1, {{0, {{0, 0, 0, 0, 7}}}, {kInfinity, {}}});
    const DenseClip dense = Dense(2, 1, 1, {3, 3});
    // One binding per curve, the stream's and the dense clip's counted together: 1 + 1.
    std::vector<ValueConstant> bindings(2);
    bindings[0].m_Type = bindings[1].m_Type = kFloatType;
    bindings[1].m_Index = 1;
    // The clip holds the addresses of the two locals and of the binding storage, so these must
    // stay alive and the vector must not grow while it is in use.
    const Clip both{&streamed, &dense, {bindings.data(), 2}};
    ASSERT_EQ(FindClipFault(both), nullptr);
    CountingAllocator allocator;
    ClipCurveMemory* memory = CreateClipCurveMemory(both, allocator);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->m_Bindings[1].m_NodeIndex, -1);
    EXPECT_EQ(memory->m_Bindings[1].m_Channel, -1);
    ValueArray* output = MakeValueArray({bindings.data(), 2}, allocator);
    ClipValues values{output};
    EvaluateClip(both, 0.5f, *memory, values);
    EXPECT_EQ(output->m_FloatValues[0], 7.0f);
    EXPECT_EQ(output->m_FloatValues[1], 0.0f) << "the dense curve is not read";
    EXPECT_EQ(EvaluateClipAtIndex(both, 0.5f, *memory, 0), 7.0f);

    const StreamedClip none;
    // With no words in the stream, index 0 means the dense clip's first curve. The memory made for
    // the other clip serves here too.
    const Clip denseOnly{&none, &dense, {bindings.data(), 1}};
    EXPECT_EQ(EvaluateClipAtIndex(denseOnly, 0.5f, *memory, 0), 3.0f);
    FreeValueArray(output, allocator);
    DestroyClipCurveMemory(memory, allocator);
    DestroyClipCurveMemory(nullptr, allocator);
    EXPECT_EQ(allocator.Live(), 0);

    // Budgets 0, 1 and 2 must all fail, so the make needs at least three allocations for a clip
    // with a stream, and it must give back the earlier ones when a later one fails.
    for (int budget = 0; budget < 3; ++budget)
    {
        CountingAllocator failing;
        failing.failAfter = budget;
        EXPECT_EQ(CreateClipCurveMemory(both, failing), nullptr);
        EXPECT_EQ(failing.Live(), 0);
    }
}

TEST(Clip, CurvesSampledTogetherGiveTheBitsOfEachSampledAlone)
{
    // Curves of a dense clip (and of one without frames) and of a stream, taken together at times
    // forward, back, past the ends and not a number: each listed curve's value is the one-curve
    // lookup's bit for bit (0 past the clip's curves); an entry of no curve (-1) keeps its float.
    const StreamedClip streamed = Stream(3, {{0, {{0, 0.5f, -1, 2, 1}, {2, 0, 0, 3, -4}}}, {0.75f, {{1, 1, 2, 0.25f, 5}}}, {kInfinity, {}}});
    const StreamedClip none;
    const DenseClip dense = Dense(3, 3, 30, {10, 1, -3, 20, 2.5f, 7, 40, 4, 0.1f});
    const DenseClip empty = Dense(0, 0, 30, {});
    const Clip streamedClip{&streamed, &empty, {}}, denseClip{&none, &dense, {}}, emptyClip{&none, &empty, {}};
    // Out of order, with curve 1 twice, two entries of no curve, and 5, which lies past the three
    // curves of either filled clip.
    const int32_t curves[] = {2, -1, 0, 5, 1, 1, -1};
    constexpr uint32_t kCount = uint32_t(std::size(curves));
    // The steps back, such as 0.04 to 0.02 and 0.9 to -0.5, force the stream to replay. 0.9 and 3
    // lie past the key at 0.75, and the times after not-a-number show that the cache recovers from
    // it.
    const float times[] = {0.01f, 0.04f, 0.02f, 0.9f, -0.5f, 3, std::numeric_limits<float>::quiet_NaN(), 0.6f, 0.3f};
    for (const Clip* clip : {&streamedClip, &denseClip, &emptyClip})
    {
        CountingAllocator allocator;
        // Sampling moves the key cache along, so each way of sampling gets its own memory. With a
        // shared one the second call would find the time already reached and could not show a
        // difference in seeking.
        ClipCurveMemory* together = CreateClipCurveMemory(*clip, allocator);
        ClipCurveMemory* alone = CreateClipCurveMemory(*clip, allocator);
        ASSERT_TRUE(together != nullptr && alone != nullptr);
        for (const float time : times)
        {
            float out[kCount];
            // Refilled for each time, so an entry that is wrongly skipped shows as 99 and not as
            // the last time's value.
            std::fill(std::begin(out), std::end(out), 99.0f);
            EvaluateClipAtIndices(*clip, time, *together, curves, kCount, out);
            for (uint32_t i = 0; i < kCount; ++i)
            {
                // A negative entry must not reach the one-curve lookup, whose index is unsigned.
                const float expected = curves[i] < 0 ? 99.0f : EvaluateClipAtIndex(*clip, time, *alone, uint32_t(curves[i]));
                EXPECT_EQ(std::memcmp(&out[i], &expected, sizeof(float)), 0)
                    << (clip == &streamedClip ? "stream" : clip == &denseClip ? "dense" : "no frames") << " at " << time << ", entry " << i;
            }
        }
        DestroyClipCurveMemory(together, allocator);
        DestroyClipCurveMemory(alone, allocator);
        EXPECT_EQ(allocator.Live(), 0);
    }
}

TEST(Clip, FaultsNameTheField)
{
    struct Case
    {
        StreamedClip streamed;
        DenseClip dense;
        uint32_t bindings;
        const char* field;
    };
    // The frame announces one key, but only four of that key's five words remain.
    StreamedClip cut = Stream(1, {{0, {{0, 1, 2, 3, 4}}}});
    cut.data.pop_back();
    // A single word: a frame's time without the key count that must follow it.
    StreamedClip header;
    header.curveCount = 1;
    header.data.push_back(0);
    // The first case is sound though it has no closing frame, and its key on curve 1 is the last
    // that two curves allow; the same key in a stream of one curve is a fault. A dense clip with a
    // curve but no frames is refused, as is a negative frame count. In the last case the data is
    // whole, but one curve has two bindings.
    const Case cases[] = {
        {Stream(2, {{0, {{1, 0, 0, 0, 1}}}}), Dense(0, 0, 0, {}), 2, nullptr},
        {cut, Dense(0, 0, 0, {}), 1, "m_StreamedClip"},
        {header, Dense(0, 0, 0, {}), 1, "m_StreamedClip"},
        {Stream(1, {{0, {{1, 0, 0, 0, 1}}}}), Dense(0, 0, 0, {}), 1, "m_StreamedClip"},
        {StreamedClip(), Dense(2, 2, 30, {1, 2, 3}), 2, "m_DenseClip"},
        {StreamedClip(), Dense(0, 1, 30, {}), 1, "m_DenseClip"},
        {StreamedClip(), Dense(-1, 0, 30, {}), 0, "m_DenseClip"},
        {StreamedClip(), Dense(2, 1, 30, {1, 2}), 2, "m_Binding"},
    };
    for (const Case& c : cases)
    {
        // The bindings keep their default values, as these cases turn on their number alone.
        std::vector<ValueConstant> bindings(c.bindings);
        const Clip clip{&c.streamed, &c.dense, {bindings.data(), c.bindings}};
        const char* fault = FindClipFault(clip);
        if (c.field == nullptr)
            EXPECT_EQ(fault, nullptr);
        else
            EXPECT_STREQ(fault, c.field);
    }
}
