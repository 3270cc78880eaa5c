/*
 * Records into a sound's sample memory and answers the system's recording calls. recordStart picks
 * a driver by its index in the list and builds a RecordDriver, which becomes m_Record only once it
 * has started. From then on Advance fetches new samples, from a capture device or from a file
 * decoded beforehand, and both ways end in WriteSamples, which alone moves the record position.
 * Stopping is simply destroying the object. The system's calls take its lock, so they do not run
 * in the middle of one another.
 */
#include "External/Sound/RecordDriver.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "External/Sound/Decoder.h"
#include "External/Sound/QuietStandardError.h"
#include "External/Sound/Sound.h"
#include "External/Sound/System.h"

namespace SoundKit
{
namespace
{
// While this is empty there is no file driver and index 0 is a capture device.
std::string gRecordSourceFile;
constexpr char kFileDriverName[] = "File";
// The output library has no query for a capture device's rates: the range we open.
constexpr int kCaptureMinFrequency = 8000;
constexpr int kCaptureMaxFrequency = 48000;

// Writes one sample in the sound's format; for a format not listed p stays untouched. The upper
// limits matter because 1.0 scales one step too far: 32768 becomes 32767 in PCM16, and 256 becomes
// 255 in PCM8, where silence is 128.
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

// Gives 0 for a format that cannot be captured, which StartCapture turns into kErrFormat.
ALCenum CaptureFormat(int format)
{
    switch (format)
    {
    case kFormatPCM8: return AL_FORMAT_MONO8;
    case kFormatPCM16: return AL_FORMAT_MONO16;
    case kFormatPCMFloat: return AL_FORMAT_MONO_FLOAT32;
    default: return 0;
    }
}
} // namespace

// Name the file before the drivers are listed: this does not rebuild a list already made.
void System::SetRecordSourceFile(const std::string& path) { gRecordSourceFile = path; }

// A file recording, or a capture that failed to open, has no device here and needs no closing.
RecordDriver::~RecordDriver()
{
    if (m_Device != nullptr)
    {
        auto* device = static_cast<ALCdevice*>(m_Device);
        alcCaptureStop(device);
        alcCaptureCloseDevice(device);
    }
}

std::vector<std::string> RecordDriver::CaptureDeviceNames()
{
    QuietStandardError quiet;
    std::vector<std::string> names;
    // A list of names, each ended by a zero, the list by a second one.
    const ALCchar* list = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    // The step of length plus one passes a name's own zero: "Mic", zero, "Line", zero, zero gives
    // two names, and the last zero ends the loop. A null list gives none.
    for (const ALCchar* name = list; name != nullptr && *name != 0; name += std::strlen(name) + 1)
        names.emplace_back(name);
    return names;
}

int RecordDriver::CaptureCaps()
{
    int caps = kCapsOutputFormatPCM16 | kCapsOutputFormatPCM8;
    if (alIsExtensionPresent("AL_EXT_FLOAT32"))
        caps |= kCapsOutputFormatPCMFloat;
    return caps;
}

// Decodes the whole file now, so that the mixer's later calls only read memory. The file's own
// rate is not used: each of its frames becomes one frame of the sound.
bool RecordDriver::StartFile(Sound* sound, bool loop, const std::string& path)
{
    auto bytes = std::make_shared<ByteSource>();
    if (!ByteSource::FromFile(path, 0, 0, *bytes))
        return false;
    Result result = kOK;
    std::unique_ptr<Decoder> decoder = OpenDecoder(bytes, kSoundTypeWAV, &result);
    if (decoder == nullptr)
        return false;
    // Read fills a whole interleaved frame, so there must be room for all channels although only
    // the first is kept.
    std::vector<float> frame(size_t(decoder->channels));
    while (decoder->Read(frame.data(), 1) == 1)
        m_Source.push_back(frame[0]);
    m_Sound = sound;
    m_Loop = loop;
    m_Recording = true;
    return true;
}

Result RecordDriver::StartCapture(Sound* sound, bool loop, const std::string& device)
{
    const ALCenum format = CaptureFormat(sound->Format());
    const int rate = int(sound->Frequency());
    if (format == 0 || sound->Channels() != 1 || rate < 1)
        return kErrFormat;
    // A second of capture between two mixer blocks is more than any block takes.
    const ALCsizei bufferSamples = std::max(rate, 4096);
    ALCdevice* opened = nullptr;
    {
        // The inner block restores standard error as soon as the open is done.
        QuietStandardError quiet;
        opened = alcCaptureOpenDevice(device.c_str(), ALCuint(rate), format, bufferSamples);
    }
    if (opened == nullptr)
        return kErrRecord;
    alcCaptureStart(opened);
    // Members are set only after the open worked, so a failed start leaves nothing for the
    // destructor to release.
    m_Device = opened;
    m_BufferSamples = bufferSamples;
    m_Sound = sound;
    m_Loop = loop;
    m_Recording = true;
    return kOK;
}

void RecordDriver::Advance(int outputFrames, int outputRate)
{
    if (!m_Recording || m_Sound == nullptr)
        return;
    // StartFile leaves m_Device null, which tells the two kinds apart. Only the file needs the
    // block's length, since a device is asked how much it has.
    if (m_Device != nullptr)
        AdvanceCapture();
    else
        AdvanceFile(outputFrames, outputRate);
}

// The sound is mono, so a sample is also a frame. With 1000 frames, position 900 and 250 samples,
// the first pass copies 100; a loop then writes 150 from the start and ends at 150, while a
// recording without loop stops at 1000 and drops the rest.
void RecordDriver::WriteSamples(const unsigned char* bytes, size_t count)
{
    const size_t sampleBytes = size_t(BytesPerSample(m_Sound->Format()));
    const unsigned int frames = m_Sound->FrameCount();
    // Without this an empty looping sound would copy nothing for ever, as count would never fall.
    if (frames == 0)
        m_Recording = false;
    while (count != 0 && m_Recording)
    {
        const size_t n = std::min<size_t>(count, frames - m_Position);
        std::memcpy(m_Sound->m_Data.data() + size_t(m_Position) * sampleBytes, bytes, n * sampleBytes);
        m_Position += unsigned(n);
        bytes += n * sampleBytes;
        count -= n;
        // At the sound's end a loop starts again at 0; a recording without loop stops there.
        if (m_Position >= frames)
        {
            if (m_Loop)
                m_Position = 0;
            else
                m_Recording = false;
        }
    }
}

void RecordDriver::AdvanceCapture()
{
    auto* device = static_cast<ALCdevice*>(m_Device);
    ALCint available = 0;
    alcGetIntegerv(device, ALC_CAPTURE_SAMPLES, 1, &available);
    // A device that is not paced by a clock (a file) reports without bound: take at most its
    // buffer's worth a block.
    available = std::min(available, m_BufferSamples);
    if (available <= 0)
        return;
    // Sized in the sound's format, which is also the one the device was opened with, so the
    // samples are copied without conversion.
    m_Captured.resize(size_t(available) * size_t(BytesPerSample(m_Sound->Format())));
    alcCaptureSamples(device, m_Captured.data(), available);
    WriteSamples(m_Captured.data(), size_t(available));
}

void RecordDriver::AdvanceFile(int outputFrames, int outputRate)
{
    // The part of a frame left over is carried to the next block. 1024 output frames at 48000 make
    // 470.4 frames for a sound at 22050: 470 are written now and 0.4 stays in m_Due.
    m_Due += double(outputFrames) * m_Sound->Frequency() / outputRate;
    // Room for the widest format Store writes, a four-byte float.
    unsigned char sample[4];
    while (m_Due >= 1.0 && m_Recording)
    {
        m_Due -= 1.0;
        // Past the file's end silence is recorded. A looping sound wraps its write position, but
        // the file is not read again.
        const float v = m_SourceAt < m_Source.size() ? m_Source[m_SourceAt++] : 0.0f;
        Store(sample, m_Sound->Format(), v);
        WriteSamples(sample, 1);
    }
}

// The drivers: "File" first when a test names its file, then the capture devices.
void System::ListRecordDrivers()
{
    // Built anew each time, so an index from an earlier list may come to mean another device.
    m_RecordDrivers.clear();
    if (!gRecordSourceFile.empty())
        m_RecordDrivers.emplace_back(kFileDriverName);
    for (std::string& name : RecordDriver::CaptureDeviceNames())
        m_RecordDrivers.push_back(std::move(name));
    m_RecordDriversListed = true;
}

// ListRecordDrivers puts the file driver first, so index 0 with a file named is enough to know it.
bool System::IsFileRecordDriver(int driver) const { return driver == 0 && !gRecordSourceFile.empty(); }

Result System::getRecordNumDrivers(int* count)
{
    if (count == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // Asking for the count always lists again, which is how devices plugged in later are found;
    // the other calls list only when no list exists yet.
    ListRecordDrivers();
    *count = int(m_RecordDrivers.size());
    return kOK;
}

Result System::getRecordDriverInfo(int driver, char* name, int nameLength)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_RecordDriversListed)
        ListRecordDrivers();
    if (driver < 0 || driver >= int(m_RecordDrivers.size()) || name == nullptr || nameLength <= 0)
        return kErrInvalidParam;
    // strncpy adds no zero when the name fills the space, hence the next line: "Built" with a
    // nameLength of 4 comes out as "Bui".
    std::strncpy(name, m_RecordDrivers[size_t(driver)].c_str(), size_t(nameLength) - 1);
    name[nameLength - 1] = 0;
    return kOK;
}

Result System::getRecordDriverCaps(int driver, int* caps, int* minFrequency, int* maxFrequency)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_RecordDriversListed)
        ListRecordDrivers();
    if (driver < 0 || driver >= int(m_RecordDrivers.size()))
        return kErrInvalidParam;
    // Each of the three results may be null when the caller does not want it.
    if (caps != nullptr)
        *caps = IsFileRecordDriver(driver) ? kCapsNone : RecordDriver::CaptureCaps();
    if (minFrequency != nullptr)
        *minFrequency = kCaptureMinFrequency;
    if (maxFrequency != nullptr)
        *maxFrequency = kCaptureMaxFrequency;
    return kOK;
}

Result System::recordStart(int driver, Sound* sound, bool loop)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_RecordDriversListed)
        ListRecordDrivers();
    // Checked before the running recording is ended, so a refused argument leaves that one going.
    if (driver < 0 || driver >= int(m_RecordDrivers.size()) || sound == nullptr || sound->IsStream())
        return kErrInvalidParam;
    // One recording at a time: a new start ends the one before.
    m_Record.reset();
    // Held locally until it has started. If the start fails it is destroyed on return and m_Record
    // stays null, so the former recording is over as well.
    auto record = std::make_unique<RecordDriver>();
    if (IsFileRecordDriver(driver))
    {
        if (!record->StartFile(sound, loop, gRecordSourceFile))
            return kErrRecord;
    }
    else if (const Result result = record->StartCapture(sound, loop, m_RecordDrivers[size_t(driver)]); result != kOK)
        return result;
    m_Record = std::move(record);
    return kOK;
}

// The driver number is ignored because there is a single recording. Stopping when none runs also
// succeeds.
Result System::recordStop(int)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Record.reset();
    return kOK;
}

// A recording that reached its end without loop keeps its object, so this goes on giving the
// sound's full length until recordStop or a new start; after a stop it gives 0.
Result System::getRecordPosition(int, unsigned int* position)
{
    if (position == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    *position = m_Record != nullptr ? m_Record->Position() : 0;
    return kOK;
}

// False both with no recording and with one that has filled its sound.
Result System::isRecording(int, bool* recording)
{
    if (recording == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    *recording = m_Record != nullptr && m_Record->Recording();
    return kOK;
}
} // namespace SoundKit
