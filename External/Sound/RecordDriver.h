#pragma once

#include <string>
#include <vector>

#include "External/Sound/SoundKit.h"

namespace SoundKit
{
// A recording into a user sound at the mixer's pace: frames of the WAV file named by
// System::SetRecordSourceFile (the "File" driver) are written into the sound as output time
// passes, wrapping when looping, stopping at the end otherwise.
class RecordDriver
{
public:
    bool Start(Sound* sound, bool loop, const std::string& path);
    void Advance(int outputFrames, int outputRate);
    unsigned int Position() const { return m_Position; }
    bool Recording() const { return m_Recording; }
    Sound* GetSound() const { return m_Sound; }

private:
    Sound* m_Sound = nullptr;
    bool m_Loop = false;
    bool m_Recording = false;
    unsigned int m_Position = 0;
    double m_Due = 0.0;
    std::vector<float> m_Source;  // the file's first channel
    size_t m_SourceAt = 0;
};
} // namespace SoundKit
