/*
 * Drives the mixer and carries its stereo blocks to OpenAL or nowhere. Start opens the device,
 * context and source, and Stop undoes them. For playback and no-sound output a thread runs the
 * mixing loop, while for loopback the caller's Render does the same work on its own thread. Both
 * OpenAL paths pass through QueueBlock, which needs the context current on the calling thread.
 */
#include "External/Sound/Output.h"

#include "External/Sound/LoopbackDevice.h"
#include "External/Sound/QuietStandardError.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

#include "External/Sound/System.h"

namespace SoundKit
{
Output::Output(System& system, int type, int rate, unsigned int blockLength, int blockCount)
    : m_System(system), m_Type(type), m_Rate(rate), m_BlockLength(blockLength), m_BlockCount(blockCount < 2 ? 2 : blockCount)
{
}

Output::~Output() { Stop(); }

bool Output::HasPlaybackDevice()
{
    // The engine says in one line of its own that there is no device.
    static const bool has = [] {
        QuietStandardError quiet;
        ALCdevice* device = alcOpenDevice(nullptr);
        if (device != nullptr)
            alcCloseDevice(device);
        return device != nullptr;
    }();
    return has;
}

bool Output::Start()
{
    // Sized before any thread starts; it holds one block of two floats a frame, so no single mix
    // may ask for more than m_BlockLength frames.
    m_Mix.assign(size_t(m_BlockLength) * 2, 0.0f);
    if (m_Type == kOutputNoSound)
    {
        // Set before the thread exists, or Run could find it false and return at once.
        m_Running = true;
        m_Thread = std::thread([this] { Run(); });
        return true;
    }
    ALCdevice* device = nullptr;
    if (m_Type == kOutputLoopback)
    {
        LPALCLOOPBACKOPENDEVICESOFT open = LoopbackOpen();
        if (open == nullptr)
            return false;
        device = open(nullptr);
        if (device == nullptr)
            return false;
        // Pairs of name and value ended by a zero. A loopback context must be told its channels,
        // sample type and rate, as there is no hardware to take them from.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY,
                                     m_Rate, 0};
        m_Context = alcCreateContext(device, attributes);
    }
    else
    {
        device = alcOpenDevice(nullptr);
        if (device == nullptr)
            return false;
        const ALCint attributes[] = {ALC_FREQUENCY, m_Rate, 0};
        m_Context = alcCreateContext(device, attributes);
    }
    // Stored before the context is checked, so that Stop can close the device when no context was
    // made.
    m_Device = device;
    if (m_Context == nullptr)
    {
        Stop();
        return false;
    }
    // Each context is current on the thread that feeds it.
    alcSetThreadContext(static_cast<ALCcontext*>(m_Context));
    alGenSources(1, &m_Source);
    m_DirectChannels = alIsExtensionPresent("AL_SOFT_direct_channels");
    if (m_DirectChannels)
        alSourcei(m_Source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    // A source relative to the listener at position zero stays at the listener, so the mix is not
    // moved by listener settings.
    alSourcei(m_Source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(m_Source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alcSetThreadContext(nullptr);
    if (m_Type != kOutputLoopback)
    {
        // The thread starts last, when the source is ready and this thread has let go of the
        // context.
        m_Running = true;
        m_Thread = std::thread([this] { Run(); });
    }
    return true;
}

// May be called again: the exchange lets only one call join, and the null checks skip what is
// already gone. Don't call it with the system's lock held while the thread runs, since the thread
// may be waiting for that lock to mix and the join would never end.
void Output::Stop()
{
    if (m_Running.exchange(false) && m_Thread.joinable())
        m_Thread.join();
    if (m_Context != nullptr)
    {
        alcSetThreadContext(static_cast<ALCcontext*>(m_Context));
        // A buffer still attached to a source cannot be deleted, so the source is stopped and its
        // queue cleared first.
        alSourceStop(m_Source);
        alSourcei(m_Source, AL_BUFFER, 0);
        alDeleteSources(1, &m_Source);
        if (!m_Buffers.empty())
            alDeleteBuffers(ALsizei(m_Buffers.size()), m_Buffers.data());
        m_Buffers.clear();
        alcSetThreadContext(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(m_Context));
        m_Context = nullptr;
    }
    if (m_Device != nullptr)
    {
        alcCloseDevice(static_cast<ALCdevice*>(m_Device));
        m_Device = nullptr;
    }
}

// Refills a buffer the source has finished with, and makes a new one only when there is none, so
// the pool settles at the depth the queue reaches. m_Buffers keeps each name for Stop to delete.
bool Output::QueueBlock(const float* stereo, int frames)
{
    ALint processed = 0;
    alGetSourcei(m_Source, AL_BUFFERS_PROCESSED, &processed);
    ALuint buffer = 0;
    if (processed > 0)
        alSourceUnqueueBuffers(m_Source, 1, &buffer);
    else
    {
        alGenBuffers(1, &buffer);
        m_Buffers.push_back(buffer);
    }
    alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, stereo, ALsizei(frames * 2 * sizeof(float)), m_Rate);
    alSourceQueueBuffers(m_Source, 1, &buffer);
    ALint state = 0;
    alGetSourcei(m_Source, AL_SOURCE_STATE, &state);
    // A source that runs out of buffers stops, and queueing more does not restart it; this also
    // starts the first block.
    if (state != AL_PLAYING)
        alSourcePlay(m_Source);
    return alGetError() == AL_NO_ERROR;
}

bool Output::Render(float* out, int frames)
{
    LPALCRENDERSAMPLESSOFT render = RenderSamples();
    if (m_Context == nullptr || render == nullptr)
        return false;
    alcSetThreadContext(static_cast<ALCcontext*>(m_Context));
    int done = 0;
    while (done < frames)
    {
        // Split because m_Mix holds one block: 2500 frames with a block of 1024 go as 1024, 1024
        // and 452. Each pass renders as many frames as it queued.
        const int n = std::min<int>(frames - done, int(m_BlockLength));
        m_System.MixBlock(m_Mix.data(), n);
        QueueBlock(m_Mix.data(), n);
        render(static_cast<ALCdevice*>(m_Device), out + size_t(done) * 2, n);
        done += n;
    }
    alcSetThreadContext(nullptr);
    return true;
}

void Output::Run()
{
    using Clock = std::chrono::steady_clock;
    // For example, 1024 frames at 48000 last about 21.3 ms.
    const auto blockTime = std::chrono::duration<double>(double(m_BlockLength) / m_Rate);
    if (m_Type == kOutputNoSound)
    {
        auto next = Clock::now();
        while (m_Running)
        {
            {
                std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
                m_System.MixBlock(m_Mix.data(), int(m_BlockLength));
            }
            // The deadline moves by a fixed step from the last one, not from now, so time spent
            // mixing does not add up to drift.
            next += std::chrono::duration_cast<Clock::duration>(blockTime);
            std::this_thread::sleep_until(next);
        }
        return;
    }
    alcSetThreadContext(static_cast<ALCcontext*>(m_Context));
    while (m_Running)
    {
        ALint queued = 0, processed = 0;
        alGetSourcei(m_Source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(m_Source, AL_BUFFERS_PROCESSED, &processed);
        // Counts the blocks not yet played through. With a block count of 4, 4 queued and 1
        // processed leave 3, so another is mixed at once without a sleep. The lock covers only the
        // mix, leaving other threads free to take it during the queueing and the sleep.
        if (queued - processed < m_BlockCount)
        {
            {
                std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
                m_System.MixBlock(m_Mix.data(), int(m_BlockLength));
            }
            QueueBlock(m_Mix.data(), int(m_BlockLength));
            continue;
        }
        // The queue is full: look again after a quarter of a block, well before a whole one has
        // played.
        std::this_thread::sleep_for(blockTime / 4);
    }
    alcSetThreadContext(nullptr);
}
} // namespace SoundKit
