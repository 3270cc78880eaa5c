/*
 * Keeps recorded frames in a vector of slots and orders them by three indices: the oldest, the
 * newest and the current one. Adding writes the slot after the current one, and finding a frame
 * moves the current one, so playback decides where the next recording goes on. Reset has to set a
 * capacity before AddFrame accepts anything.
 */
#include "Runtime/Animation/AnimatorRecorder.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Utilities/LogAssert.h"

AnimatorRecorder::~AnimatorRecorder() { Reset(-1); }

void AnimatorRecorder::Release(Frame& frame)
{
    if (frame.memory != nullptr)
        m_Allocator.Deallocate(frame.memory);
    frame = Frame();
}

void AnimatorRecorder::Reset(int frameCount)
{
    for (Frame& frame : m_Frames)
        Release(frame);
    m_Frames.clear();
    if (frameCount > 0)
    {
        if (frameCount > kMaxFrameCount)
            WarningString("Could not allocate requested frameCount for Animator Recording. 10000 frames where allocated.");
        m_Frames.resize(size_t(std::min(frameCount, kMaxFrameCount)));
        m_Capacity = int(m_Frames.size());
    }
    else
        m_Capacity = frameCount < 0 ? -1 : 0;
    m_First = m_Last = m_Current = -1;
}

bool AnimatorRecorder::AddFrame(float dt, const void* block, uint32_t size, const void* avatar, const void* controller)
{
    void* copy = m_Capacity != -1 && block != nullptr && size > 0 ? m_Allocator.Allocate(size, 16) : nullptr;
    if (copy == nullptr)
    {
        WarningString("Could not record Animator. Frame allocation has failed.");
        return false;
    }
    // The block holds relative offsets only: a byte copy is a valid block wherever it lies.
    std::memcpy(copy, block, size);
    // Read before the slot is released, because in a ring of one slot the new frame replaces the
    // current one.
    const float time = m_First == -1 ? 0.0f : dt + m_Frames[size_t(m_Current)].time;
    const int slot = Next(m_Current);
    m_Current = slot;
    // A full ring loses its oldest frame: with 3 slots, first 0 and current 2, the new slot is 0
    // and first becomes 1.
    if (m_First == -1)
        m_First = 0;
    else if (slot == m_First)
        m_First = Next(m_First);
    m_Last = slot;
    if (size_t(slot) == m_Frames.size())
        m_Frames.emplace_back();
    Release(m_Frames[size_t(slot)]);
    m_Frames[size_t(slot)] = Frame{copy, time, size, avatar, controller};
    return true;
}

const AnimatorRecorder::Frame* AnimatorRecorder::FindFrame(float time)
{
    if (m_First == -1)
        return nullptr;
    int found = m_First;
    for (int slot = m_First;; slot = Next(slot))
    {
        if (m_Frames[size_t(slot)].time <= time)
            found = slot;
        // Tested after the visit, so that a single frame, where first equals last, is still looked
        // at.
        if (slot == m_Last)
            break;
    }
    m_Current = found;
    return &m_Frames[size_t(found)];
}

int AnimatorRecorder::GetFrameCount() const
{
    if (m_First == -1)
        return 0;
    int count = 1;
    for (int slot = m_First; slot != m_Last; slot = Next(slot))
        ++count;
    return count;
}
