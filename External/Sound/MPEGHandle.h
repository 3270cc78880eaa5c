#pragma once

// The MPEG decoders' shared set-up of a libmpg123 handle: quiet, float output at any of the
// layer's rates in mono or stereo. Only the sound layer's decoders include this.

#include <mpg123.h>

namespace SoundKit
{
// A new handle (null when the library does not start).
inline mpg123_handle* NewFloatMPEGHandle()
{
    static const bool initialised = mpg123_init() == MPG123_OK;
    if (!initialised)
        return nullptr;
    int error = 0;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (handle == nullptr)
        return nullptr;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_FLOAT, 0.0);
    mpg123_format_none(handle);
    for (long r : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(handle, r, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    return handle;
}

// Keeps the stream at the first frame's rate and channels (later frames are converted to it).
inline void KeepMPEGFormat(mpg123_handle* handle, long rate, int channels)
{
    mpg123_format_none(handle);
    mpg123_format(handle, rate, channels, MPG123_ENC_FLOAT_32);
}
} // namespace SoundKit
