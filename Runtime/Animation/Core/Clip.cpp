/*
 * Checks a clip's arrays, makes and frees the memory of one played instance, and samples curves at
 * a time. Dense sampling is stateless: it finds two frames and interpolates between them. Streamed
 * sampling first seeks, which copies the keys of passed frames into the instance's cache, and then
 * evaluates one cubic per curve from that cache. The cache must therefore be created for the same
 * clip before the first sample, and it is cheapest when times rise, because an earlier time
 * replays the stream from its start.
 */
#include "Runtime/Animation/Core/Clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "Runtime/Animation/Core/Allocator.h"
#include "Runtime/Animation/Core/ClipOutput.h"
#include "Runtime/Animation/Core/ValueArray.h"

namespace dadarir
{
namespace
{
constexpr uint32_t kFrameHeaderWords = 2;
constexpr uint32_t kKeyWords = 5;
constexpr uint32_t kCacheEntryFloats = 5;

float WordAsFloat(uint32_t word)
{
    // The bits are copied, not converted: the stream keeps floats and integers in the same word
    // array, and memcpy reads them without breaking aliasing rules.
    float value;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}

// An entry is {start time, c0, c1, c2, c3}. For {2, 0, 0, 3, 1} at time 2.5, x is 0.5 and the
// value 3 * 0.5 + 1 = 2.5. An entry of zeros gives 0 at every finite time.
float CubicValue(const float* entry, float time)
{
    const float x = time - entry[0];
    return ((entry[1] * x + entry[2]) * x + entry[3]) * x + entry[4];
}

// std::modf's two parts of f, bit for bit, without its call where f is below 2^23: there the
// truncation and the difference are exact, and both parts take f's sign (also when zero).
[[gnu::always_inline]] inline float SplitFrame(float f, float& whole)
{
    // Written as a negated comparison so that a NaN takes this branch too and never reaches the
    // integer cast below, which is undefined for it.
    if (!(std::fabs(f) < 8388608.0f))
        return std::modf(f, &whole);
    whole = std::copysign(float(int32_t(f)), f);
    return std::copysign(f - whole, f);
}

// The dense lookup of time: the two frames and the fraction between them.
void DenseFrames(const DenseClip& clip, float time, uint32_t& first, uint32_t& second, float& fraction)
{
    // With begin time 1 and rate 10, time 1.25 gives f = 2.5: frames 2 and 3, fraction 0.5. If the
    // clip has only 3 frames, both indices clamp to 2 and the last sample holds.
    const float f = (time - clip.m_BeginTime) * clip.m_SampleRate;
    float whole;
    fraction = SplitFrame(f, whole);
    // Needs at least one frame: with none, last is -1 and the clamped indices wrap to huge
    // unsigned values. The callers test the frame count first.
    const int32_t last = clip.m_FrameCount - 1;
    // Frame numbers past the int32 range clamp like those inside it; a time that is not a number
    // reads frame 0.
    const int32_t i = whole >= 2147483520.0f ? 2147483520 : !(whole > -2147483520.0f) ? -2147483520 : int32_t(whole);
    // The limit of 2147483520 is the largest float below 2^31, so i + 1 cannot overflow.
    first = uint32_t(std::min(std::max(i, 0), last));
    second = uint32_t(std::min(std::max(i + 1, 0), last));
}
} // namespace

const char* FindClipFault(const Clip& clip)
{
    const StreamedClip& streamed = *clip.m_StreamedClip;
    const uint32_t words = uint32_t(streamed.data.size());
    for (uint32_t at = 0; at < words;)
    {
        if (words - at < kFrameHeaderWords)
            return "m_StreamedClip";
        const uint32_t keys = streamed.data[at + 1];
        // Divides the words left instead of multiplying the key count, which could overflow. With
        // 12 words left, (12 - 2) / 5 allows 2 keys. It also keeps the advance below from passing
        // the end of the stream.
        if (keys > (words - at - kFrameHeaderWords) / kKeyWords)
            return "m_StreamedClip";
        for (uint32_t k = 0; k < keys; ++k)
            if (streamed.data[at + kFrameHeaderWords + k * kKeyWords] >= streamed.curveCount)
                return "m_StreamedClip";
        at += kFrameHeaderWords + keys * kKeyWords;
    }
    const DenseClip& dense = *clip.m_DenseClip;
    // The product is taken in 64 bits so that large counts cannot wrap to a matching size.
    if (dense.m_FrameCount < 0 || (dense.m_FrameCount == 0 && dense.m_CurveCount != 0) ||
        uint64_t(dense.m_FrameCount) * dense.m_CurveCount != dense.m_SampleArray.size())
        return "m_DenseClip";
    if (clip.m_Binding.m_Count != clip.CurveCount())
        return "m_Binding";
    return nullptr;
}

bool CreateStreamedClipCache(const StreamedClip& clip, StreamedClipCache& cache, memory::Allocator& allocator)
{
    cache = StreamedClipCache();
    cache.m_Keys = AllocateFloatArray(allocator, size_t(clip.curveCount) * kCacheEntryFloats, 4);
    // A null array is a failure only when there are curves to hold.
    if (clip.curveCount > 0 && cache.m_Keys == nullptr)
        return false;
    // A curve reads 0 before its first key.
    std::fill(cache.m_Keys, cache.m_Keys + size_t(clip.curveCount) * kCacheEntryFloats, 0.0f);
    cache.m_CurveCount = int32_t(clip.curveCount);
    // Puts the cache before every finite time, so the first seek walks forward. If it started at
    // 0, a first seek to time 0 would return at once without applying the frames before 0.
    cache.m_Time = -std::numeric_limits<float>::infinity();
    cache.m_Offset = 0;
    return true;
}

void DestroyStreamedClipCache(StreamedClipCache& cache, memory::Allocator& allocator)
{
    Destroy(allocator, cache.m_Keys);
    cache.m_Keys = nullptr;
}

ClipCurveMemory* CreateClipCurveMemory(const Clip& clip, memory::Allocator& allocator)
{
    ClipCurveMemory* memory = Construct<ClipCurveMemory>(allocator, 4);
    if (memory == nullptr)
        return nullptr;
    const uint32_t curves = clip.CurveCount();
    memory->m_Bindings = ConstructArray<CurveBinding>(allocator, curves, 4);
    // If the bindings fail, the cache is not attempted; the destroy then frees whatever part was
    // made.
    if ((curves > 0 && memory->m_Bindings == nullptr) || !CreateStreamedClipCache(*clip.m_StreamedClip, memory->m_StreamedCache, allocator))
    {
        DestroyClipCurveMemory(memory, allocator);
        return nullptr;
    }
    return memory;
}

void DestroyClipCurveMemory(ClipCurveMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // The parts go first, as their pointers are read from the record freed last.
    Destroy(allocator, memory->m_Bindings);
    DestroyStreamedClipCache(memory->m_StreamedCache, allocator);
    Destroy(allocator, memory);
}

void SampleDenseClip(const DenseClip& clip, float time, float* output)
{
    // Leaves output untouched, whereas SampleDenseClipCurve returns 0 for a clip without frames.
    if (clip.m_FrameCount <= 0)
        return;
    uint32_t first, second;
    float u;
    DenseFrames(clip, time, first, second, u);
    const float* a = clip.m_SampleArray.data() + size_t(first) * clip.m_CurveCount;
    const float* b = clip.m_SampleArray.data() + size_t(second) * clip.m_CurveCount;
    const uint32_t curves = clip.m_CurveCount;
    uint32_t c = 0;
#if defined(__SSE__)
    // Four curves a step: each lane is rounded as the scalar below is, so the bits are the same.
    const __m128 fraction = _mm_set1_ps(u);
    for (; c + 4 <= curves; c += 4)
    {
        const __m128 from = _mm_loadu_ps(a + c);
        _mm_storeu_ps(output + c, _mm_add_ps(from, _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(b + c), from), fraction)));
    }
#endif
    // Takes the curves left over from the steps of four, or all of them without SSE: of 10 curves,
    // the last 2.
    for (; c < curves; ++c)
        output[c] = a[c] + (b[c] - a[c]) * u;
}

namespace
{
// The curve's value between the two frames (DenseFrames), u of the way.
float DenseValue(const DenseClip& clip, uint32_t first, uint32_t second, float u, uint32_t curve)
{
    const float a = clip.m_SampleArray[size_t(first) * clip.m_CurveCount + curve];
    const float b = clip.m_SampleArray[size_t(second) * clip.m_CurveCount + curve];
    return a + (b - a) * u;
}
} // namespace

float SampleDenseClipCurve(const DenseClip& clip, uint32_t curve, float time)
{
    if (clip.m_FrameCount <= 0 || curve >= clip.m_CurveCount)
        return 0;
    uint32_t first, second;
    float u;
    DenseFrames(clip, time, first, second, u);
    return DenseValue(clip, first, second, u, curve);
}

void SeekStreamedClip(const StreamedClip& clip, StreamedClipCache& cache, float time)
{
    if (cache.m_Time == time)
        return;
    // Keys overwrite one another in the cache, so going back means clearing it and replaying from
    // the first frame.
    if (cache.m_Time > time)
    {
        cache.m_Time = -std::numeric_limits<float>::infinity();
        cache.m_Offset = 0;
        std::fill(cache.m_Keys, cache.m_Keys + size_t(cache.m_CurveCount) * kCacheEntryFloats, 0.0f);
    }
    const uint32_t* words = clip.data.data();
    const uint32_t count = uint32_t(clip.data.size());
    // The cache keeps a byte offset, the walk counts words. Only frames strictly before time are
    // applied: with frames at 1 and 2, a seek to 2 applies the first alone, and its segment is
    // evaluated at its end, x = 1. The frame at 2 waits for a later time.
    uint32_t at = uint32_t(cache.m_Offset) / 4;
    // A stream whose last frame a time passes ends the walk at its end.
    while (at + kFrameHeaderWords <= count && WordAsFloat(words[at]) < time)
    {
        const uint32_t keys = words[at + 1];
        if (keys > (count - at - kFrameHeaderWords) / kKeyWords)
            break;
        for (uint32_t k = 0; k < keys; ++k)
        {
            const uint32_t* key = words + at + kFrameHeaderWords + k * kKeyWords;
            if (key[0] >= uint32_t(cache.m_CurveCount))
                continue;
            float* entry = cache.m_Keys + size_t(key[0]) * kCacheEntryFloats;
            // The frame's time becomes the start of the segment, from which CubicValue measures x.
            entry[0] = WordAsFloat(words[at]);
            std::memcpy(entry + 1, key + 1, 4 * sizeof(float));
        }
        at += kFrameHeaderWords + keys * kKeyWords;
    }
    cache.m_Time = time;
    // Points at the first frame not applied, where the next forward seek resumes.
    cache.m_Offset = int32_t(at * 4);
}

void SampleStreamedClip(const StreamedClip& clip, StreamedClipCache& cache, float time, float* output)
{
    SeekStreamedClip(clip, cache, time);
    for (int32_t c = 0; c < cache.m_CurveCount; ++c)
        output[c] = CubicValue(cache.m_Keys + size_t(c) * kCacheEntryFloats, time);
}

float SampleStreamedClipCurve(const StreamedClip& clip, StreamedClipCache& cache, uint32_t curve, float time)
{
    SeekStreamedClip(clip, cache, time);
    // The seek has run even for a curve out of range, so the cache stands at time either way.
    return curve < uint32_t(cache.m_CurveCount) ? CubicValue(cache.m_Keys + size_t(curve) * kCacheEntryFloats, time) : 0;
}

void EvaluateClip(const Clip& clip, float time, ClipCurveMemory& memory, ClipValues& values)
{
    ValueArray& output = *values.m_ValueArray;
    float* floats = output.m_FloatValues.Get();
    if (clip.IsStreamed())
    {
        // Guards the writes: a value array with too few floats is left as it was, and the cache
        // does not move.
        if (output.m_FloatCount >= clip.m_StreamedClip->curveCount)
            SampleStreamedClip(*clip.m_StreamedClip, memory.m_StreamedCache, time, floats);
    }
    else if (output.m_FloatCount >= clip.m_DenseClip->m_CurveCount)
        SampleDenseClip(*clip.m_DenseClip, time, floats);
}

float EvaluateClipAtIndex(const Clip& clip, float time, ClipCurveMemory& memory, uint32_t curve)
{
    // The index counts within the encoding being read; one past its curves gives 0.
    if (clip.IsStreamed())
        return SampleStreamedClipCurve(*clip.m_StreamedClip, memory.m_StreamedCache, curve, time);
    return SampleDenseClipCurve(*clip.m_DenseClip, curve, time);
}

void EvaluateClipAtIndices(const Clip& clip, float time, ClipCurveMemory& memory, const int32_t* curves, uint32_t count, float* out)
{
    if (clip.IsStreamed())
    {
        // The first curve's seek serves the others (the cache stands at the time).
        for (uint32_t i = 0; i < count; ++i)
            if (curves[i] >= 0)
                out[i] = SampleStreamedClipCurve(*clip.m_StreamedClip, memory.m_StreamedCache, uint32_t(curves[i]), time);
        return;
    }
    // As SampleDenseClipCurve for each curve, the frames found once.
    const DenseClip& dense = *clip.m_DenseClip;
    uint32_t first = 0, second = 0;
    float u = 0;
    // Without frames the lookup is skipped, and the loop below writes 0 for each index that is not
    // negative.
    if (dense.m_FrameCount > 0)
        DenseFrames(dense, time, first, second, u);
    for (uint32_t i = 0; i < count; ++i)
        if (const int32_t curve = curves[i]; curve >= 0)
            out[i] = dense.m_FrameCount <= 0 || uint32_t(curve) >= dense.m_CurveCount ? 0 : DenseValue(dense, first, second, u, uint32_t(curve));
}
} // namespace dadarir
