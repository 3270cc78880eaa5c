#include "External/Sound/RecordDriver.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "External/Sound/ChannelState.h"
#include "External/Sound/Decoder.h"
#include "External/Sound/Sound.h"
#include "External/Sound/System.h"

namespace SoundKit
{
namespace
{
std::string gRecordSourceFile;

void Store(unsigned char* p, int format, float v)
{
    v = std::clamp(v, -1.0f, 1.0f);
    switch (format)
    {
    case kFormatPCM16:
    {
        const int16_t s = int16_t(std::min(32767.0f, v * 32768.0f));
        std::memcpy(p, &s, 2);
        break;
    }
    case kFormatPCMFloat: std::memcpy(p, &v, 4); break;
    case kFormatPCM8: p[0] = uint8_t(std::min(255.0f, v * 128.0f + 128.0f)); break;
    default: break;
    }
}
} // namespace

void System::SetRecordSourceFile(const std::string& path) { gRecordSourceFile = path; }

bool RecordDriver::Start(Sound* sound, bool loop, const std::string& path)
{
    auto bytes = std::make_shared<ByteSource>();
    if (!ByteSource::FromFile(path, 0, 0, *bytes))
        return false;
    Result result = kOK;
    std::unique_ptr<Decoder> decoder = OpenDecoder(bytes, kSoundTypeWAV, &result);
    if (decoder == nullptr)
        return false;
    std::vector<float> frame(size_t(decoder->channels));
    while (decoder->Read(frame.data(), 1) == 1)
        m_Source.push_back(frame[0]);
    m_Sound = sound;
    m_Loop = loop;
    m_Recording = true;
    return true;
}

void RecordDriver::Advance(int outputFrames, int outputRate)
{
    if (!m_Recording || m_Sound == nullptr)
        return;
    m_Due += double(outputFrames) * m_Sound->Frequency() / outputRate;
    const int sampleBytes = BytesPerSample(m_Sound->Format());
    const int channels = m_Sound->Channels();
    while (m_Due >= 1.0)
    {
        m_Due -= 1.0;
        if (m_Position >= m_Sound->FrameCount())
        {
            if (!m_Loop)
            {
                m_Recording = false;
                return;
            }
            m_Position = 0;
        }
        const float v = m_SourceAt < m_Source.size() ? m_Source[m_SourceAt++] : 0.0f;
        for (int c = 0; c < channels; ++c)
            Store(m_Sound->m_Data.data() + (size_t(m_Position) * channels + c) * sampleBytes, m_Sound->Format(), v);
        ++m_Position;
    }
}

Result System::getRecordNumDrivers(int* count)
{
    if (count == nullptr)
        return kErrInvalidParam;
    *count = gRecordSourceFile.empty() ? 0 : 1;
    return kOK;
}

Result System::getRecordDriverInfo(int driver, char* name, int nameLength)
{
    int count = 0;
    getRecordNumDrivers(&count);
    if (driver < 0 || driver >= count || name == nullptr || nameLength <= 0)
        return kErrInvalidParam;
    std::strncpy(name, "File", size_t(nameLength) - 1);
    name[nameLength - 1] = 0;
    return kOK;
}

Result System::getRecordDriverCaps(int driver, int* caps, int* minFrequency, int* maxFrequency)
{
    int count = 0;
    getRecordNumDrivers(&count);
    if (driver < 0 || driver >= count)
        return kErrInvalidParam;
    if (caps != nullptr)
        *caps = 0;
    if (minFrequency != nullptr)
        *minFrequency = 8000;
    if (maxFrequency != nullptr)
        *maxFrequency = 48000;
    return kOK;
}

Result System::recordStart(int driver, Sound* sound, bool loop)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    int count = 0;
    getRecordNumDrivers(&count);
    if (driver < 0 || driver >= count || sound == nullptr || sound->IsStream())
        return kErrInvalidParam;
    auto record = std::make_unique<RecordDriver>();
    if (!record->Start(sound, loop, gRecordSourceFile))
        return kErrRecord;
    m_Record = std::move(record);
    return kOK;
}

Result System::recordStop(int)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Record.reset();
    return kOK;
}

Result System::getRecordPosition(int, unsigned int* position)
{
    if (position == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    *position = m_Record != nullptr ? m_Record->Position() : 0;
    return kOK;
}

Result System::isRecording(int, bool* recording)
{
    if (recording == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    *recording = m_Record != nullptr && m_Record->Recording();
    return kOK;
}
} // namespace SoundKit
