#pragma once

// A clip's curves in one of two encodings, and their sampling. Streamed curves are cubic segments
// in a time-ordered key stream of little-endian words: frames of {time, key count n, n keys of
// {curve, c0, c1, c2, c3}}, a key's segment lasting to its curve's next key, valued
// ((c0 x + c1) x + c2) x + c3 at x seconds after its frame. Dense curves are samples at a fixed
// rate, frame-major. A clip is streamed when its stream holds a word; the other encoding is then
// not read. A clip that FindClipFault passes is sampled inside its arrays whatever its times.

#include <cstdint>

#include "Runtime/Animation/Core/ValueArrayConstant.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace dadarir
{
namespace memory
{
class Allocator;
}
struct ClipValues;

struct StreamedClip
{
    dynamic_array<uint32_t> data; // the key stream
    uint32_t curveCount = 0;
};

struct DenseClip
{
    int32_t m_FrameCount = 0;
    uint32_t m_CurveCount = 0; // values per frame
    float m_SampleRate = 0;    // frames per second
    float m_BeginTime = 0;     // seconds, of frame 0
    dynamic_array<float> m_SampleArray;
};

// The curves of a clip as the clip holds them, and one binding per curve (the streamed curves
// first).
struct Clip
{
    const StreamedClip* m_StreamedClip = nullptr;
    const DenseClip* m_DenseClip = nullptr;
    ValueArrayConstantView m_Binding;

    bool IsStreamed() const { return !m_StreamedClip->data.empty(); }
    uint32_t CurveCount() const { return m_StreamedClip->curveCount + m_DenseClip->m_CurveCount; }
};

// The skeleton value a curve drives (-1, -1: none).
struct CurveBinding
{
    int32_t m_NodeIndex = -1;
    int32_t m_Channel = -1;
};

// The seek state of a streamed clip: per curve the time and coefficients of its latest applied
// key (0 until its first), the time of the last seek and the byte position of the first frame not
// yet applied.
struct StreamedClipCache
{
    float* m_Keys = nullptr; // m_CurveCount entries of 5 floats
    int32_t m_CurveCount = 0;
    float m_Time = 0;
    int32_t m_Offset = 0;
};

// One played instance of a clip.
struct ClipCurveMemory
{
    CurveBinding* m_Bindings = nullptr; // one per curve; null without curves
    StreamedClipCache m_StreamedCache;
};

// Null when the curves can be sampled, else the field that cannot: every frame of the stream
// inside it and every key's curve below the streamed curve count; a dense clip holding its frames
// times its curves samples (none at all when it has no frame); one binding per curve.
const char* FindClipFault(const Clip& clip);

// Null when the allocator has no memory (what was made is freed); the destroys accept null.
ClipCurveMemory* CreateClipCurveMemory(const Clip& clip, memory::Allocator& allocator);
void DestroyClipCurveMemory(ClipCurveMemory* memory, memory::Allocator& allocator);
bool CreateStreamedClipCache(const StreamedClip& clip, StreamedClipCache& cache, memory::Allocator& allocator);
void DestroyStreamedClipCache(StreamedClipCache& cache, memory::Allocator& allocator);

// Every curve at time (seconds) into the floats of the output's value array, element i for curve
// i (nothing when it holds fewer floats than the clip's curves).
void EvaluateClip(const Clip& clip, float time, ClipCurveMemory& memory, ClipValues& output);
float EvaluateClipAtIndex(const Clip& clip, float time, ClipCurveMemory& memory, uint32_t curve);
// out[i] = EvaluateClipAtIndex(clip, time, memory, curves[i]) for each curves[i] >= 0, the frames
// looked up once; out[i] stays where curves[i] < 0.
void EvaluateClipAtIndices(const Clip& clip, float time, ClipCurveMemory& memory, const int32_t* curves, uint32_t count, float* out);

void SampleDenseClip(const DenseClip& clip, float time, float* output);
float SampleDenseClipCurve(const DenseClip& clip, uint32_t curve, float time);
// Applies the keys of the frames before time (all of them again from the start for an earlier
// time than the last seek); never past the stream's end.
void SeekStreamedClip(const StreamedClip& clip, StreamedClipCache& cache, float time);
void SampleStreamedClip(const StreamedClip& clip, StreamedClipCache& cache, float time, float* output);
float SampleStreamedClipCurve(const StreamedClip& clip, StreamedClipCache& cache, uint32_t curve, float time);
} // namespace dadarir
