#pragma once

// The frames an animator records: each a copy of its evaluation memory block (the root, the feet,
// the pivot and the whole controller memory) with the time it was recorded at. A recording of N
// frames (at most 10000) is a ring whose oldest frame gives way; one of no set count grows without
// limit. Recording continues from the frame playback last found, so recording after a rewind drops
// the frames after it. Each frame keeps the block size and the constants it was made for, so that
// one recorded under another runtime state is never copied into the current block. Main thread.

#include <cstdint>
#include <vector>

#include "Runtime/Animation/Core/DadarirAllocator.h"

class AnimatorRecorder
{
public:
    static constexpr int kMaxFrameCount = 10000;

    struct Frame
    {
        void* memory = nullptr;
        float time = 0;
        uint32_t size = 0;
        // The constants the block was laid out for.
        const void* avatar = nullptr;
        const void* controller = nullptr;
    };

    explicit AnimatorRecorder(MemoryLabel label) : m_Allocator(label) {}
    ~AnimatorRecorder();
    AnimatorRecorder(const AnimatorRecorder&) = delete;
    AnimatorRecorder& operator=(const AnimatorRecorder&) = delete;

    // Releases every frame; frameCount above 0 makes a ring of at most 10000 slots (warning above
    // that), else the recording has no limit.
    void Reset(int frameCount);
    // A copy of the block at the time of the current frame plus dt (0 for the first frame); false
    // with a warning when recording never started or the copy could not be made.
    bool AddFrame(float dt, const void* block, uint32_t size, const void* avatar, const void* controller);
    // The last frame at or before time (the first when time is before it), which becomes the
    // current frame; null when there is none.
    const Frame* FindFrame(float time);

    bool HasFrames() const { return m_First != -1; }
    // The current frame's time, -1 without one.
    float GetCurrentTime() const { return m_Current != -1 ? m_Frames[size_t(m_Current)].time : -1.0f; }
    // The oldest and the newest frame's times, -1 before the first frame.
    float GetStartTime() const { return m_Current != -1 ? m_Frames[size_t(m_First)].time : -1.0f; }
    float GetStopTime() const { return m_Current != -1 ? m_Frames[size_t(m_Last)].time : -1.0f; }
    // -1 never started, 0 unlimited, else the ring's slots.
    int GetCapacity() const { return m_Capacity; }
    // The frames of the sequence, oldest first.
    int GetFrameCount() const;

private:
    int Next(int slot) const { return m_Capacity > 0 ? (slot + 1) % m_Capacity : slot + 1; }
    void Release(Frame& frame);

    std::vector<Frame> m_Frames;
    int m_Capacity = -1;
    int m_First = -1, m_Last = -1, m_Current = -1;
    dadarir::memory::DadarirAllocator m_Allocator;
};
