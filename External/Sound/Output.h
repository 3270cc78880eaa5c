#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include "External/Sound/SoundKit.h"

namespace SoundKit
{
// Where the mix goes: an OpenAL playback device (one streaming source with direct channels, fed
// by the output thread), an OpenAL loopback device (rendered by the caller), or nowhere (the
// output thread mixes and drops blocks at the pace of the wall clock).
class Output
{
public:
    Output(System& system, int type, int rate, unsigned int blockLength, int blockCount);
    ~Output();
    // Opens the device and starts the output thread; false when the device cannot open.
    bool Start();
    void Stop();
    // Loopback: mixes and renders frames into out (stereo floats). The caller holds the lock.
    bool Render(float* out, int frames);

    // Whether a playback device opens (asked once per process).
    static bool HasPlaybackDevice();

private:
    void Run();
    bool QueueBlock(const float* stereo, int frames);

    System& m_System;
    int m_Type;
    int m_Rate;
    unsigned int m_BlockLength;
    int m_BlockCount;
    void* m_Device = nullptr;
    void* m_Context = nullptr;
    unsigned int m_Source = 0;
    std::vector<unsigned int> m_Buffers;
    std::vector<float> m_Mix;
    bool m_DirectChannels = false;
    std::atomic<bool> m_Running{false};
    std::thread m_Thread;
};
} // namespace SoundKit
