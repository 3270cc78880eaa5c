#pragma once

#include <string>
#include <vector>

#include "External/Sound/SoundKit.h"

namespace SoundKit
{
// A recording into a user sound (mono sample), moved on by the mixer after each block: from an
// OpenAL capture device (what it has captured since the last block), or from the WAV file named
// by System::SetRecordSourceFile (the "File" driver, for tests) at the mixer's pace. Writes go to
// the record position, wrapping when looping, stopping at the end otherwise. The system's lock
// is held for every call.
class RecordDriver
{
public:
    RecordDriver() = default;
    ~RecordDriver();
    RecordDriver(const RecordDriver&) = delete;
    RecordDriver& operator=(const RecordDriver&) = delete;

    bool StartFile(Sound* sound, bool loop, const std::string& path);
    // Opens the capture device of that name at the sound's rate in its format (PCM8, PCM16 or
    // PCM float) and starts it.
    Result StartCapture(Sound* sound, bool loop, const std::string& device);
    void Advance(int outputFrames, int outputRate);
    unsigned int Position() const { return m_Position; }
    bool Recording() const { return m_Recording; }
    Sound* GetSound() const { return m_Sound; }

    // The capture devices' names, in the output library's order.
    static std::vector<std::string> CaptureDeviceNames();
    // The sample formats a capture device takes, as output-format caps bits.
    static int CaptureCaps();

private:
    void AdvanceCapture();
    void AdvanceFile(int outputFrames, int outputRate);
    // Copies count samples of the sound's format from bytes at the record position.
    void WriteSamples(const unsigned char* bytes, size_t count);

    Sound* m_Sound = nullptr;
    bool m_Loop = false;
    bool m_Recording = false;
    unsigned int m_Position = 0;
    double m_Due = 0.0;
    std::vector<float> m_Source;  // the file's first channel
    size_t m_SourceAt = 0;
    void* m_Device = nullptr;     // the capture device
    int m_BufferSamples = 0;      // its buffer
    std::vector<unsigned char> m_Captured;
};
} // namespace SoundKit
