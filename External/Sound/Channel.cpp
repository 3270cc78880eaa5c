/*
 * Turns calls on a channel handle into reads and writes of the live state behind it. The methods
 * pass a small body to WithState, which finds the state from the handle and runs the body under
 * the system lock. They use nothing of the channel but its handle, so a call on one that no longer
 * resolves answers kErrInvalidHandle. The playing position is kept in frames of the sound,
 * whatever unit the caller uses.
 */
#include <algorithm>
#include <cmath>
#include <mutex>

#include "External/Sound/ChannelGroup.h"
#include "External/Sound/ChannelState.h"
#include "External/Sound/Sound.h"
#include "External/Sound/FrequencyBins.h"
#include "External/Sound/System.h"

namespace SoundKit
{
namespace
{
// Runs body on the live state of the handle under the mixer lock.
template<class Body>
Result WithState(uint32_t handle, Body body)
{
    // Handle 0 is a wrong argument, while a non-zero handle without a system or a live state is an
    // invalid handle; the two get different errors.
    if (handle == 0)
        return kErrInvalidParam;
    System* system = System::Current();
    if (system == nullptr)
        return kErrInvalidHandle;
    // The lock is held from the lookup to the end of the body, so no other thread that takes it
    // can end the channel in between. It is recursive, so a body may call System methods that take
    // it again.
    std::lock_guard<std::recursive_mutex> lock(system->Lock());
    ChannelState* state = system->Resolve(handle);
    if (state == nullptr)
        return kErrInvalidHandle;
    return body(*system, *state);
}
} // namespace

Result Channel::stop()
{
    return WithState(m_Handle, [](System& system, ChannelState& state) {
        system.EndChannel(state);
        return kOK;
    });
}

Result Channel::setPaused(bool paused)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        state.paused = paused;
        return kOK;
    });
}

Result Channel::getPaused(bool* paused)
{
    if (paused == nullptr)
        return kErrInvalidParam;
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        *paused = state.paused;
        return kOK;
    });
}

Result Channel::isPlaying(bool* playing)
{
    if (playing == nullptr)
        return kErrInvalidParam;
    *playing = false;
    // Reaching the body at all means the handle is live, so a paused channel also answers true.
    // For a handle that does not resolve, the flag stays false and the error is returned as well.
    return WithState(m_Handle, [&](System&, ChannelState&) {
        *playing = true;
        return kOK;
    });
}

Result Channel::setVolume(float volume)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        // NaN and infinity become 0, and so do negative values; there is no upper limit, so 2.5 is
        // stored as 2.5.
        state.volume = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
        return kOK;
    });
}

Result Channel::getVolume(float* volume)
{
    if (volume == nullptr)
        return kErrInvalidParam;
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        *volume = state.volume;
        return kOK;
    });
}

Result Channel::setFrequency(float frequency)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        // Unlike the volume, a NaN or infinite frequency is refused and the old one stays; zero
        // and negative values are stored as given.
        if (!std::isfinite(frequency))
            return kErrInvalidParam;
        state.frequency = frequency;
        return kOK;
    });
}

Result Channel::getFrequency(float* frequency)
{
    if (frequency == nullptr)
        return kErrInvalidParam;
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        *frequency = state.frequency;
        return kOK;
    });
}

Result Channel::setPan(float pan)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        state.pan = std::clamp(pan, -1.0f, 1.0f);
        return kOK;
    });
}

Result Channel::setMute(bool mute)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        state.mute = mute;
        return kOK;
    });
}

Result Channel::setPriority(int priority)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        if (priority < 0 || priority > 256)
            return kErrInvalidParam;
        state.priority = priority;
        return kOK;
    });
}

Result Channel::setMode(uint32_t mode)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        // The loop bits and the 2D/3D bits are two separate groups. A group is replaced only when
        // mode names one of its bits, so passing kMode3D alone swaps 2D for 3D and leaves looping
        // as it was; other bits are ignored.
        if (mode & (kModeLoopOff | kModeLoopNormal))
            state.mode = (state.mode & ~uint32_t(kModeLoopOff | kModeLoopNormal)) | (mode & (kModeLoopOff | kModeLoopNormal));
        if (mode & (kMode2D | kMode3D))
            state.mode = (state.mode & ~uint32_t(kMode2D | kMode3D)) | (mode & (kMode2D | kMode3D));
        return kOK;
    });
}

Result Channel::getMode(uint32_t* mode)
{
    if (mode == nullptr)
        return kErrInvalidParam;
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        *mode = state.mode;
        return kOK;
    });
}

Result Channel::setPosition(unsigned int position, int unit)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        if (state.sound == nullptr)
            return kErrUnsupported;
        // 64 bits keep the millisecond product whole: 100000 ms at 48000 Hz is 4,800,000,000
        // before the division, more than 32 bits hold, and gives frame 4,800,000. Bytes round down
        // to a whole frame: byte 10 at 4 bytes a frame is frame 2.
        uint64_t frame = position;
        if (unit == kTimeUnitMS)
            frame = uint64_t(position) * uint64_t(state.sound->m_Frequency) / 1000;
        else if (unit == kTimeUnitPCMBytes)
            frame = position / unsigned(std::max(1, state.sound->m_Channels * BytesPerSample(state.sound->m_Format)));
        else if (unit != kTimeUnitPCM)
            return kErrInvalidParam;
        // A sound with 0 frames skips the range check. Otherwise the last valid position is one
        // below the frame count, and a refused seek changes nothing.
        if (state.sound->m_Frames != 0 && frame >= state.sound->m_Frames)
            return kErrInvalidParam;
        state.frame = unsigned(frame);
        // The fraction and the primed and end flags describe the old place, so they are cleared
        // together with the new frame.
        state.fraction = 0.0;
        state.primed = false;
        state.atEnd = false;
        return kOK;
    });
}

Result Channel::getPosition(unsigned int* position, int unit)
{
    if (position == nullptr)
        return kErrInvalidParam;
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        const unsigned int frame = state.frame;
        // Without a sound the answer is 0 and success, before the unit is looked at.
        if (state.sound == nullptr)
        {
            *position = 0;
            return kOK;
        }
        // Rounds down, so a seek need not read back the same: 1 ms at 44100 Hz sets frame 44,
        // which reads as 44000 / 44100 = 0 ms. The lower limit of 1 on the frequency keeps the
        // divisor from being zero.
        if (unit == kTimeUnitMS)
            *position = unsigned(uint64_t(frame) * 1000 / uint64_t(std::max(1.0f, state.sound->m_Frequency)));
        else if (unit == kTimeUnitPCM)
            *position = frame;
        else if (unit == kTimeUnitPCMBytes)
            *position = frame * unsigned(state.sound->m_Channels * BytesPerSample(state.sound->m_Format));
        else
            return kErrInvalidParam;
        return kOK;
    });
}

Result Channel::setChannelGroup(ChannelGroup* group)
{
    return WithState(m_Handle, [&](System& system, ChannelState& state) {
        ChannelGroup* master = nullptr;
        system.getMasterChannelGroup(&master);
        // Null sends the channel to the master group rather than leaving it without one.
        state.group = group != nullptr ? group : master;
        return kOK;
    });
}

Result Channel::setUserData(void* data)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        state.userData = data;
        return kOK;
    });
}

Result Channel::getUserData(void** data)
{
    if (data == nullptr)
        return kErrInvalidParam;
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        *data = state.userData;
        return kOK;
    });
}

Result Channel::getCurrentSound(Sound** sound)
{
    if (sound == nullptr)
        return kErrInvalidParam;
    *sound = nullptr;
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        *sound = state.sound;
        return kOK;
    });
}

Result Channel::setDelay(int type, unsigned int high, unsigned int low)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        // The high half must be widened before the shift, as a 32-bit value cannot be shifted by
        // 32: high 1 and low 5 give 4294967301.
        const uint64_t clock = uint64_t(high) << 32 | low;
        if (type == kDelayDSPClockStart)
        {
            state.startClock = clock;
            state.hasStart = true;
        }
        else if (type == kDelayDSPClockEnd)
        {
            state.endClock = clock;
            state.hasEnd = true;
        }
        else
            return kErrInvalidParam;
        return kOK;
    });
}

Result Channel::getDelay(int type, unsigned int* high, unsigned int* low)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        uint64_t clock;
        if (type == kDelayDSPClockStart)
            clock = state.startClock;
        else if (type == kDelayDSPClockEnd)
            clock = state.endClock;
        else
            return kErrInvalidParam;
        if (high != nullptr)
            *high = unsigned(clock >> 32);
        if (low != nullptr)
            *low = unsigned(clock);
        return kOK;
    });
}

Result Channel::set3DAttributes(const Vector3f* position, const Vector3f* velocity)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        if (position != nullptr)
            state.position = *position;
        if (velocity != nullptr)
            state.velocity = *velocity;
        return kOK;
    });
}

Result Channel::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        // The negated comparisons also catch NaN, which fails every ordered comparison. Equal
        // distances pass; a maximum below the minimum does not.
        if (!(minDistance >= 0.0f) || !(maxDistance >= minDistance))
            return kErrInvalidParam;
        state.minDistance = minDistance;
        state.maxDistance = maxDistance;
        return kOK;
    });
}

Result Channel::set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        state.coneInside = std::clamp(insideAngle, 0.0f, 360.0f);
        state.coneOutside = std::clamp(outsideAngle, 0.0f, 360.0f);
        state.coneOutsideVolume = std::clamp(outsideVolume, 0.0f, 1.0f);
        return kOK;
    });
}

Result Channel::set3DConeOrientation(const Vector3f* orientation)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        if (orientation == nullptr)
            return kErrInvalidParam;
        state.coneOrientation = *orientation;
        return kOK;
    });
}

Result Channel::set3DPanLevel(float level)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        state.panLevel = std::clamp(level, 0.0f, 1.0f);
        return kOK;
    });
}

Result Channel::set3DSpread(float degrees)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        state.spread = std::clamp(degrees, 0.0f, 360.0f);
        return kOK;
    });
}

Result Channel::set3DDopplerLevel(float level)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        state.dopplerLevel = std::clamp(level, 0.0f, 5.0f);
        return kOK;
    });
}

Result Channel::setReverbProperties(const ReverbChannelProperties* properties)
{
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        if (properties == nullptr)
            return kErrInvalidParam;
        // Only Room is read, and only as a switch: -10000 or less sets reverbOff, -9999 clears it
        // again.
        state.reverbOff = properties->Room <= -10000;
        return kOK;
    });
}

Result Channel::getWaveData(float* values, int numValues, int channelOffset)
{
    if (values == nullptr || numValues < 0 || channelOffset < 0 || channelOffset > 1)
        return kErrInvalidParam;
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        const int frames = int(state.lastBlock.size() / 2);
        for (int i = 0; i < numValues; ++i)
        {
            // Lines the block's end up with the array's end, so a short block leaves zeros in
            // front: 4 frames into 6 values gives at = -2 and -1, which are filled with 0, then
            // frames 0 to 3.
            const int at = frames - numValues + i;
            values[i] = at >= 0 ? state.lastBlock[size_t(at) * 2 + size_t(channelOffset)] : 0.0f;
        }
        return kOK;
    });
}

Result Channel::getSpectrum(float* values, int numValues, int channelOffset, int window)
{
    if (channelOffset < 0 || channelOffset > 1)
        return kErrInvalidParam;
    return WithState(m_Handle, [&](System&, ChannelState& state) {
        return ComputeSpectrum(state.lastBlock, channelOffset, window, values, numValues);
    });
}
} // namespace SoundKit
