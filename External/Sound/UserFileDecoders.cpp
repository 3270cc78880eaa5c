// The decoders of files their owner serves while they arrive: PCM (WAV/AIFF frames or raw) read
// through the user file, and MPEG audio through libmpg123's feed mode (its reader callbacks take
// a short read for the end, so late bytes could not be told from it). A read that finds its bytes
// late returns what it has and sets starving; the end is only the file's end.
#include <algorithm>
#include <cstring>
#include <limits>

#include "External/Sound/Decoder.h"
#include "External/Sound/MPEGHandle.h"
#include "External/Sound/UserFile.h"

namespace SoundKit
{
namespace
{
// What is looked at before the format is known: a WAV header with its chunks before the data.
constexpr size_t kHeaderBytes = 65536;
// An MPEG stream whose first frame is not within this many bytes is not read.
constexpr size_t kMPEGSearchBytes = size_t(1) << 20;
constexpr size_t kFeedBytes = 16384;
constexpr uint64_t kUnknownBytes = std::numeric_limits<uint64_t>::max();

class UserFilePCMDecoder : public Decoder
{
public:
    // The file stands at the first frame; dataBytes kUnknownBytes: up to the file's end.
    UserFilePCMDecoder(std::unique_ptr<UserFile> file, const WaveInfo& info, uint64_t dataBytes)
        : m_File(std::move(file)), m_Info(info), m_DataBytes(dataBytes), m_Left(dataBytes)
    {
        type = info.type;
        format = info.format;
        channels = info.channels;
        rate = info.rate;
        m_FrameBytes = size_t(BytesPerSample(format)) * size_t(channels);
        frames = dataBytes != kUnknownBytes && dataBytes / m_FrameBytes < 0x7FFFFFFF ? unsigned(dataBytes / m_FrameBytes) : 0;
    }
    unsigned int Read(float* out, unsigned int count) override
    {
        starving = false;
        if (m_Ended || count == 0)
            return 0;
        size_t ask = size_t(count) * m_FrameBytes - m_Carry;
        if (m_Left != kUnknownBytes)
            ask = size_t(std::min<uint64_t>(ask, m_Left));
        m_Bytes.resize(m_Carry + ask);
        size_t got = 0;
        const Result answer = ask != 0 ? m_File->Read(m_Bytes.data() + m_Carry, ask, &got) : kErrFileEOF;
        if (m_Left != kUnknownBytes)
            m_Left -= got;
        const size_t have = m_Carry + got;
        const unsigned int whole = unsigned(have / m_FrameBytes);
        const int sampleBytes = BytesPerSample(format);
        const unsigned char* p = m_Bytes.data();
        for (size_t i = 0; i < size_t(whole) * size_t(channels); ++i, p += sampleBytes)
            out[i] = DecodePCMSample(p, format, m_Info.bigEndian);
        // A frame split across arrivals waits for its other bytes.
        m_Carry = have - size_t(whole) * m_FrameBytes;
        if (m_Carry > 0)
            std::memmove(m_Bytes.data(), m_Bytes.data() + size_t(whole) * m_FrameBytes, m_Carry);
        m_At += whole;
        if (answer == kErrNotReady)
            starving = true;
        else if (answer != kOK || m_Left == 0)
            m_Ended = true;
        return whole;
    }
    bool Seek(unsigned int frame) override
    {
        if (frame == m_At && m_Carry == 0)
            return true;
        const uint64_t offset = uint64_t(frame) * m_FrameBytes;
        if (m_DataBytes != kUnknownBytes && offset > m_DataBytes)
            return false;
        if (!m_File->Seek(size_t(m_Info.dataOffset + offset)))
            return false;
        m_At = frame;
        m_Carry = 0;
        m_Left = m_DataBytes != kUnknownBytes ? m_DataBytes - offset : kUnknownBytes;
        m_Ended = false;
        return true;
    }

private:
    std::unique_ptr<UserFile> m_File;
    WaveInfo m_Info;
    uint64_t m_DataBytes;
    uint64_t m_Left;  // data bytes not read from the file yet
    size_t m_FrameBytes = 1;
    std::vector<unsigned char> m_Bytes;
    size_t m_Carry = 0;  // bytes of a partial frame at the front of m_Bytes
    unsigned int m_At = 0;
    bool m_Ended = false;
};

class UserFileMPEGDecoder : public Decoder
{
public:
    explicit UserFileMPEGDecoder(std::unique_ptr<UserFile> file) : m_File(std::move(file)) {}
    ~UserFileMPEGDecoder() override
    {
        if (m_Handle != nullptr)
            mpg123_delete(m_Handle);
    }
    Result Open()
    {
        m_Handle = NewFloatMPEGHandle();
        if (m_Handle == nullptr || mpg123_open_feed(m_Handle) != MPG123_OK)
            return kErrFormat;
        long r = 0;
        int c = 0, encoding = 0;
        for (;;)
        {
            const int status = mpg123_getformat(m_Handle, &r, &c, &encoding);
            if (status == MPG123_OK)
                break;
            if (status != MPG123_NEED_MORE || m_FileEnded || m_Fed > kMPEGSearchBytes)
                return kErrFormat;
            size_t got = 0;
            const Result answer = Feed(&got);
            if (answer == kErrNotReady && got == 0)
                return kErrNotReady;
        }
        if (c < 1 || r < 1)
            return kErrFormat;
        KeepMPEGFormat(m_Handle, r, c);
        type = kSoundTypeMPEG;
        format = kFormatPCM16;
        channels = c;
        rate = int(r);
        // The length of a file still arriving is not known.
        frames = 0;
        return kOK;
    }
    unsigned int Read(float* out, unsigned int count) override
    {
        starving = false;
        const size_t frameBytes = size_t(channels) * sizeof(float);
        const size_t want = size_t(count) * frameBytes;
        auto* into = reinterpret_cast<unsigned char*>(out);
        size_t done = 0;
        while (done < want && !m_Ended)
        {
            size_t bytes = 0;
            const int status = mpg123_read(m_Handle, into + done, want - done, &bytes);
            done += bytes;
            if (status == MPG123_NEW_FORMAT || (status == MPG123_OK && bytes != 0))
                continue;
            if (status != MPG123_NEED_MORE || m_FileEnded)
            {
                m_Ended = true;
                break;
            }
            size_t got = 0;
            const Result answer = Feed(&got);
            if (answer == kErrNotReady && got == 0)
            {
                starving = true;
                break;
            }
        }
        // Whole frames only (the library writes whole samples of every channel).
        return unsigned(done / frameBytes);
    }
    bool Seek(unsigned int frame) override { return frame == 0 && m_Fed == 0; }

private:
    // Hands the library the next bytes that have arrived.
    Result Feed(size_t* got)
    {
        m_Feed.resize(kFeedBytes);
        const Result answer = m_File->Read(m_Feed.data(), m_Feed.size(), got);
        if (*got != 0)
            mpg123_feed(m_Handle, m_Feed.data(), *got);
        m_Fed += *got;
        if (answer != kOK && answer != kErrNotReady)
            m_FileEnded = true;
        return answer;
    }

    std::unique_ptr<UserFile> m_File;
    mpg123_handle* m_Handle = nullptr;
    std::vector<unsigned char> m_Feed;
    size_t m_Fed = 0;
    bool m_FileEnded = false;
    bool m_Ended = false;
};
} // namespace

std::unique_ptr<Decoder> OpenUserFileDecoder(std::unique_ptr<UserFile> file, uint32_t mode, const CreateSoundExInfo& info,
                                             Result* result)
{
    *result = kErrFormat;
    if (mode & kModeOpenRaw)
    {
        WaveInfo raw;
        raw.type = kSoundTypeRaw;
        raw.format = info.format;
        raw.channels = info.numchannels;
        raw.rate = info.defaultfrequency;
        if (BytesPerSample(raw.format) == 0 || raw.channels < 1 || raw.channels > 8 || raw.rate < 1 || raw.rate > 384000)
            return nullptr;
        const uint64_t bytes = file->SizeKnown() ? file->Size() : kUnknownBytes;
        *result = kOK;
        return std::make_unique<UserFilePCMDecoder>(std::move(file), raw, bytes);
    }
    const unsigned char* head = nullptr;
    size_t got = 0;
    const Result peeked = file->Peek(kHeaderBytes, &head, &got);
    const bool more = peeked == kErrNotReady;
    const int probed = ProbeSoundType(head, got);
    int type = probed != kSoundTypeUnknown ? probed : info.suggestedsoundtype;
    if (info.suggestedsoundtype == kSoundTypeMPEG && probed == kSoundTypeUnknown)
        type = kSoundTypeMPEG;
    // Too few bytes to tell the container yet.
    if (probed == kSoundTypeUnknown && got < 12 && more)
    {
        *result = kErrNotReady;
        return nullptr;
    }
    switch (type)
    {
    case kSoundTypeWAV:
    case kSoundTypeAIFF:
    {
        WaveInfo wave;
        if (!ReadWaveHeader(head, got, wave))
        {
            if (more)
                *result = kErrNotReady;
            return nullptr;
        }
        uint64_t bytes = wave.statedDataBytes;
        if (file->SizeKnown())
            bytes = std::min<uint64_t>(bytes, file->Size() > wave.dataOffset ? file->Size() - wave.dataOffset : 0);
        std::vector<unsigned char> skipped(wave.dataOffset);
        size_t skippedCount = 0;
        file->Read(skipped.data(), skipped.size(), &skippedCount);
        *result = kOK;
        return std::make_unique<UserFilePCMDecoder>(std::move(file), wave, bytes);
    }
    case kSoundTypeMPEG:
    {
        auto decoder = std::make_unique<UserFileMPEGDecoder>(std::move(file));
        *result = decoder->Open();
        if (*result != kOK)
            return nullptr;
        return decoder;
    }
    default: return nullptr;
    }
}
} // namespace SoundKit
