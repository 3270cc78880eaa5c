/*
 * Keeps one sound's data and defaults and supplies its audio frame by frame. A sample is read from
 * m_Data at whatever frame is asked for, while a stream is read in order from m_StreamChunk, which
 * ReadStreamFrame refills from the decoder once it is used up. SeekStream moves the decoder and
 * empties that chunk together, so the two stay in step.
 */
#include "External/Sound/Sound.h"

#include <algorithm>
#include <mutex>

#include "External/Sound/Decoder.h"
#include "External/Sound/System.h"

namespace SoundKit
{
Sound::Sound(System& system) : m_System(system) {}
Sound::~Sound() = default;

Result Sound::release()
{
    // The lock belongs to the system and is released after this object is gone, hence the local
    // reference.
    System& system = m_System;
    std::lock_guard<std::recursive_mutex> lock(system.Lock());
    system.ForgetSound(this);
    delete this;
    return kOK;
}

Result Sound::getLength(unsigned int* length, int unit)
{
    if (length == nullptr)
        return kErrInvalidParam;
    switch (unit)
    {
    // The product is taken in 64 bits because 32 would overflow after about 97 seconds at 44100
    // Hz. 66150 frames at that rate give 1500 ms.
    case kTimeUnitMS: *length = m_Frequency > 0.0f ? unsigned(uint64_t(m_Frames) * 1000 / uint64_t(m_Frequency)) : 0; break;
    case kTimeUnitPCM: *length = m_Frames; break;
    case kTimeUnitPCMBytes: *length = m_Frames * unsigned(m_Channels * BytesPerSample(m_Format)); break;
    case kTimeUnitRawBytes: *length = m_EncodedBytes != 0 ? m_EncodedBytes : unsigned(m_Data.size()); break;
    default: return kErrInvalidParam;
    }
    return kOK;
}

Result Sound::getFormat(int* type, int* format, int* channels, int* bits)
{
    if (type != nullptr)
        *type = m_Type;
    if (format != nullptr)
        *format = m_Format;
    if (channels != nullptr)
        *channels = m_Channels;
    if (bits != nullptr)
        *bits = m_Bits;
    return kOK;
}

Result Sound::getDefaults(float* frequency, float* volume, float* pan, int* priority)
{
    if (frequency != nullptr)
        *frequency = m_Frequency;
    if (volume != nullptr)
        *volume = m_DefaultVolume;
    if (pan != nullptr)
        *pan = m_DefaultPan;
    if (priority != nullptr)
        *priority = m_DefaultPriority;
    return kOK;
}

Result Sound::setDefaults(float frequency, float volume, float pan, int priority)
{
    // A new frequency also changes the length getLength reports in milliseconds, which is worked
    // out from it.
    m_Frequency = frequency;
    m_DefaultVolume = volume;
    m_DefaultPan = pan;
    m_DefaultPriority = priority;
    return kOK;
}

Result Sound::getMode(uint32_t* mode)
{
    if (mode == nullptr)
        return kErrInvalidParam;
    *mode = m_Mode;
    return kOK;
}

Result Sound::setMode(uint32_t mode)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // Loop bits and 2D/3D change; how the data is held does not.
    if (mode & (kModeLoopOff | kModeLoopNormal))
        m_Mode = (m_Mode & ~uint32_t(kModeLoopOff | kModeLoopNormal)) | (mode & (kModeLoopOff | kModeLoopNormal));
    // Each group of bits changes only if the argument names one of its bits, so passing just
    // kModeLoopNormal leaves 2D/3D as it was.
    if (mode & (kMode2D | kMode3D))
        m_Mode = (m_Mode & ~uint32_t(kMode2D | kMode3D)) | (mode & (kMode2D | kMode3D));
    return kOK;
}

Result Sound::setUserData(void* data)
{
    m_UserData = data;
    return kOK;
}

Result Sound::getUserData(void** data)
{
    if (data == nullptr)
        return kErrInvalidParam;
    *data = m_UserData;
    return kOK;
}

Result Sound::getMemoryInfo(unsigned int, unsigned int, unsigned int* used, void*)
{
    if (used == nullptr)
        return kErrInvalidParam;
    *used = unsigned(sizeof(Sound) + m_Data.capacity() + m_StreamChunk.capacity() * sizeof(float));
    return kOK;
}

Result Sound::lock(unsigned int offset, unsigned int length, void** first, void** second, unsigned int* firstLength,
                   unsigned int* secondLength)
{
    if (first == nullptr || firstLength == nullptr)
        return kErrInvalidParam;
    if (IsStream())
        return kErrUnsupported;
    // This keeps the subtraction below from wrapping. An offset equal to the size passes and
    // yields length 0; with 1000 bytes, offset 900 and length 200 yield 100.
    if (offset > m_Data.size())
        return kErrInvalidParam;
    *first = m_Data.data() + offset;
    *firstLength = unsigned(std::min<size_t>(length, m_Data.size() - offset));
    // The data is one contiguous block, so there is never a second part.
    if (second != nullptr)
        *second = nullptr;
    if (secondLength != nullptr)
        *secondLength = 0;
    return kOK;
}

// The pointer from lock leads straight into m_Data, so edits are already in place and there is
// nothing to copy back.
Result Sound::unlock(void*, void*, unsigned int, unsigned int) { return kOK; }

Result Sound::getOpenState(int* state, unsigned int* percentBuffered, bool* starving)
{
    if (state != nullptr)
        *state = 0;
    if (percentBuffered != nullptr)
        *percentBuffered = 100;
    if (starving != nullptr)
        *starving = false;
    return kOK;
}

void Sound::ReadSampleFrameOfFormat(unsigned int frame, float* out) const
{
    // The offset is not checked, so the caller must keep frame below the frame count. With stereo
    // samples of 4 bytes, frame 10 starts at byte 80.
    const int sampleBytes = BytesPerSample(m_Format);
    const unsigned char* p = m_Data.data() + size_t(frame) * m_Channels * sampleBytes;
    for (int c = 0; c < m_Channels; ++c, p += sampleBytes)
        out[c] = DecodePCMSample(p, m_Format, false);
}

bool Sound::ReadStreamFrame(float* out)
{
    // The read position counts floats, not frames, so it moves by the channel count on each read.
    if (m_StreamChunkAt >= m_StreamChunk.size())
    {
        // Bytes that have not arrived play as silence for the rest of the block; the next block
        // asks again. Only the file's end ends the stream.
        if (m_StarvedInBlock && m_StarvedAtClock == m_System.Clock())
        {
            std::fill_n(out, m_Channels, 0.0f);
            return true;
        }
        // The decode buffer holds the stream buffer's worth of 16-bit frames.
        unsigned int bufferSize = 0;
        m_System.getStreamBufferSize(&bufferSize, nullptr);
        // In stereo a buffer size of 16384 gives 4096 frames, while 512 would give 128 and is
        // raised to 256.
        const unsigned int frames = std::max(256u, bufferSize / unsigned(2 * m_Channels));
        m_StreamChunk.resize(size_t(frames) * m_Channels);
        const unsigned int got = m_Decoder->Read(m_StreamChunk.data(), frames);
        // Cut to what was really decoded, so a short read is followed by a refill and not by stale
        // samples.
        m_StreamChunk.resize(size_t(got) * m_Channels);
        m_StreamChunkAt = 0;
        // Reading nothing means either late bytes or the end of the stream, and only the decoder's
        // starving flag tells them apart. The clock stored below stops further decoder calls until
        // the mixer moves on.
        m_StarvedInBlock = got == 0 && m_Decoder->starving;
        if (m_StarvedInBlock)
        {
            m_StarvedAtClock = m_System.Clock();
            std::fill_n(out, m_Channels, 0.0f);
            return true;
        }
        if (got == 0)
            return false;
    }
    std::copy_n(m_StreamChunk.begin() + std::ptrdiff_t(m_StreamChunkAt), m_Channels, out);
    m_StreamChunkAt += size_t(m_Channels);
    // Silence returned for late bytes does not get here, so the position counts only real frames
    // and no audio is skipped.
    ++m_StreamFrame;
    return true;
}

void Sound::SeekStream(unsigned int frame)
{
    if (m_Decoder == nullptr)
        return;
    m_Decoder->Seek(frame);
    // An empty chunk forces the next read to decode from the new frame; otherwise leftovers from
    // the old place would play first.
    m_StreamChunk.clear();
    m_StreamChunkAt = 0;
    m_StreamFrame = frame;
}
} // namespace SoundKit
