#pragma once

// Muscle clips made by hand: dense curves at one frame per second, each curve bound as a float
// and driving one slot of the clip's index array.

#include <algorithm>
#include <vector>

#include "Runtime/Animation/Core/ClipMuscleConstant.h"

namespace ClipFixture
{
struct Curve
{
    int slot;
    std::vector<float> samples; // one per frame, every curve as many
};

// The clip's curves become these (no other slot animated), its times 0 to the last frame's second.
inline void SetDenseCurves(dadarir::ClipMuscleConstant& clip, const std::vector<Curve>& curves)
{
    const size_t frames = curves.empty() ? 0 : curves[0].samples.size();
    dadarir::DenseClip& dense = clip.m_DenseClip;
    dense.m_FrameCount = int32_t(frames);
    dense.m_CurveCount = uint32_t(curves.size());
    dense.m_SampleRate = 1;
    dense.m_SampleArray.clear();
    for (size_t f = 0; f < frames; ++f)
        for (const Curve& curve : curves)
            dense.m_SampleArray.push_back(curve.samples[f]);
    clip.m_ValueArray.clear();
    clip.m_ValueArrayDelta.clear();
    std::fill(clip.m_IndexArray, clip.m_IndexArray + dadarir::ClipMuscleConstant::kIndexCount, -1);
    for (uint32_t i = 0; i < curves.size(); ++i)
    {
        dadarir::ValueConstant binding;
        binding.m_ID = 1000 + i;
        binding.m_Type = dadarir::kFloatType;
        binding.m_Index = i;
        clip.m_ValueArray.push_back(binding);
        clip.m_ValueArrayDelta.push_back({curves[i].samples.front(), curves[i].samples.back()});
        clip.m_IndexArray[curves[i].slot] = int32_t(i);
    }
    clip.m_StartTime = 0;
    clip.m_StopTime = frames > 1 ? float(frames - 1) : 1.0f;
    clip.CurvesChanged();
}
} // namespace ClipFixture
