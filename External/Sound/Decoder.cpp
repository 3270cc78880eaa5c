/*
 * Turns encoded or raw sound data into interleaved float frames. A ByteSource supplies the bytes
 * from a mapped file, its own copy or borrowed memory; OpenDecoder recognises the format by its
 * leading bytes and hands the source to a matching decoder, which shares ownership of it. Opening
 * fills in type, format, channels, rate and length, after which Read and Seek work in frames. Each
 * decoder tracks its own position, so decoders can share one source. UserDecoder has no source and
 * pulls its samples from a callback.
 */
#include "External/Sound/Decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vorbis/vorbisfile.h>

#include "External/Sound/MPEGHandle.h"
#include "External/Sound/Sound.h"

namespace SoundKit
{
// Length 0 means up to the end of the file, and a longer length than the file has is cut. Offset
// may equal the file size, which gives an empty source and still succeeds. Pass a fresh
// ByteSource, since a mapping already held by out is not unmapped here.
bool ByteSource::FromFile(const std::string& path, unsigned int offset, unsigned int length, ByteSource& out)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || uint64_t(offset) > uint64_t(status.st_size))
    {
        close(fd);
        return false;
    }
    size_t count = size_t(status.st_size) - offset;
    if (length != 0)
        count = std::min<size_t>(count, length);
    // mmap refuses a length of zero, so an empty range is answered before it.
    if (count == 0)
    {
        close(fd);
        out.data = out.owned.data();
        out.size = 0;
        return true;
    }
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // mmap wants an offset on a page boundary, so the mapping starts earlier and data points past
    // the surplus. With 4096-byte pages, offset 5000 maps from 4096 and data begins 904 bytes in.
    const size_t start = size_t(offset) - size_t(offset) % page;
    const size_t span = count + (size_t(offset) - start);
    void* mapped = mmap(nullptr, span, PROT_READ, MAP_PRIVATE, fd, off_t(start));
    if (mapped != MAP_FAILED)
    {
        // The mapping stays valid after the descriptor is closed.
        close(fd);
        out.mapping = mapped;
        out.mappingLength = span;
        out.data = static_cast<const unsigned char*>(mapped) + (size_t(offset) - start);
        out.size = count;
        return true;
    }
    // Not mappable: read into memory.
    out.owned.resize(count);
    const ssize_t got = pread(fd, out.owned.data(), count, off_t(offset));
    close(fd);
    // Trimmed to what was really read, so size does not cover bytes that did not arrive.
    out.owned.resize(got > 0 ? size_t(got) : 0);
    out.data = out.owned.data();
    out.size = out.owned.size();
    return true;
}

ByteSource::~ByteSource()
{
    // Unmaps from the page-aligned start, not from data, which may lie inside the first page.
    // Owned bytes free themselves and borrowed ones are left alone.
    if (mapping != nullptr)
        munmap(mapping, mappingLength);
}

void ByteSource::Own(const unsigned char* bytes, size_t count)
{
    owned.assign(bytes, bytes + count);
    // Taken after the assign, which may move the storage.
    data = owned.data();
    size = count;
}

void ByteSource::Borrow(const unsigned char* bytes, size_t count)
{
    // Nothing is copied: the caller's bytes have to outlive this source and every decoder that
    // shares it.
    data = bytes;
    size = count;
}

namespace
{
// These readers build values byte by byte, so they work at odd addresses and on any host byte
// order.
uint32_t Le32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Be32(const unsigned char* p) { return uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 24; }
uint16_t Be16(const unsigned char* p) { return uint16_t(p[1] | p[0] << 8); }

// The 80-bit extended float of an AIFF rate.
double Extended80(const unsigned char* p)
{
    // The exponent is biased by 16383 and the mantissa has an explicit top bit, hence the 63
    // below. For 44100 the bytes start 40 0E AC 44: the exponent is 15, and 0xAC44 shifted up 48
    // bits and scaled by 2^(15-63) is 44100 again.
    const int exponent = ((p[0] & 0x7F) << 8 | p[1]) - 16383;
    uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa = mantissa << 8 | p[2 + i];
    const double value = std::ldexp(double(mantissa), exponent - 63);
    return (p[0] & 0x80) ? -value : value;
}

// An unsupported width yields kFormatNone, which makes ReadWaveHeader refuse the file.
int FormatOfBits(int bits, bool isFloat)
{
    if (isFloat)
        return bits == 32 ? kFormatPCMFloat : kFormatNone;
    switch (bits)
    {
    case 8: return kFormatPCM8;
    case 16: return kFormatPCM16;
    case 24: return kFormatPCM24;
    case 32: return kFormatPCM32;
    default: return kFormatNone;
    }
}

bool IsMPEGFrameHeader(const unsigned char* p)
{
    // Needs the eleven sync bits and rules out the reserved layer, the invalid bitrate index and
    // the reserved sample rate index. FF FB 90 passes. Reads three bytes, so the caller checks the
    // size first.
    return p[0] == 0xFF && (p[1] & 0xE0) == 0xE0 && (p[1] & 0x06) != 0 && (p[2] & 0xF0) != 0xF0 && (p[2] & 0x0C) != 0x0C;
}

// Reads samples straight from the source without a decoding state. The WaveInfo must have passed
// ReadWaveHeader: an unknown format or zero channels would make the frame size zero, and the
// constructor divides by it.
class PCMDecoder : public Decoder
{
public:
    PCMDecoder(std::shared_ptr<ByteSource> bytes, const WaveInfo& info) : m_Bytes(std::move(bytes)), m_Info(info)
    {
        type = info.type;
        format = info.format;
        channels = info.channels;
        rate = info.rate;
        m_FrameBytes = size_t(BytesPerSample(format)) * channels;
        // An incomplete last frame is dropped: 1003 bytes of 4-byte frames give 250.
        frames = unsigned(info.dataBytes / m_FrameBytes);
    }
    unsigned int Read(float* out, unsigned int count) override
    {
        // Limited to the frames left, so the last block comes back short and later calls return 0.
        const unsigned int n = std::min(count, frames - std::min(frames, m_At));
        const int sampleBytes = BytesPerSample(format);
        const unsigned char* p = m_Bytes->data + m_Info.dataOffset + size_t(m_At) * m_FrameBytes;
        for (unsigned int i = 0; i < n * unsigned(channels); ++i, p += sampleBytes)
            out[i] = DecodePCMSample(p, format, m_Info.bigEndian);
        m_At += n;
        return n;
    }
    bool Seek(unsigned int frame) override
    {
        // Seeking past the end parks at the end and still succeeds.
        m_At = std::min(frame, frames);
        return true;
    }

private:
    std::shared_ptr<ByteSource> m_Bytes;
    WaveInfo m_Info;
    size_t m_FrameBytes = 1;
    unsigned int m_At = 0;
};

// libvorbisfile over the bytes in memory.
class VorbisDecoder : public Decoder
{
public:
    explicit VorbisDecoder(std::shared_ptr<ByteSource> bytes) : m_Bytes(std::move(bytes)) {}
    ~VorbisDecoder() override
    {
        // Only a file that ov_open_callbacks accepted needs clearing.
        if (m_Open)
            ov_clear(&m_File);
    }
    bool Open()
    {
        // The close callback is null because the bytes belong to the shared source. The decoder
        // passes itself as the data source, so it must stay at one address while open.
        ov_callbacks callbacks = {&ReadBytes, &SeekBytes, nullptr, &TellBytes};
        if (ov_open_callbacks(this, &m_File, nullptr, 0, callbacks) != 0)
            return false;
        // Set before the checks below, so that the destructor also cleans up a stream they turn
        // down.
        m_Open = true;
        const vorbis_info* info = ov_info(&m_File, -1);
        if (info == nullptr || info->channels < 1 || info->channels > 8 || info->rate < 1)
            return false;
        type = kSoundTypeOggVorbis;
        // This is the format reported to users of the sound; Read delivers floats regardless.
        format = kFormatPCM16;
        channels = info->channels;
        rate = int(info->rate);
        const ogg_int64_t total = ov_pcm_total(&m_File, -1);
        // An error, or a total too large for the field, leaves frames at 0.
        frames = total > 0 && total < 0x7FFFFFFF ? unsigned(total) : 0;
        return true;
    }
    unsigned int Read(float* out, unsigned int count) override
    {
        unsigned int done = 0;
        // libvorbisfile may return fewer frames than asked for, often one packet's worth, so this
        // loops until the request is filled. End of stream or an error ends it with the frames
        // gathered so far.
        while (done < count)
        {
            float** pcm = nullptr;
            int section = 0;
            const long got = ov_read_float(&m_File, &pcm, int(std::min(count - done, 4096u)), &section);
            if (got <= 0)
                break;
            // A chained stream can change its channel count between sections. The output keeps the
            // layout found at opening: missing channels become silence, extra ones are dropped.
            const vorbis_info* info = ov_info(&m_File, section);
            const int sourceChannels = info != nullptr ? info->channels : channels;
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < channels; ++c)
                    out[(done + i) * channels + c] = c < sourceChannels ? pcm[c][i] : 0.0f;
            done += unsigned(got);
        }
        return done;
    }
    bool Seek(unsigned int frame) override { return ov_pcm_seek(&m_File, ogg_int64_t(frame)) == 0; }

private:
    static size_t ReadBytes(void* into, size_t size, size_t count, void* self)
    {
        VorbisDecoder& d = *static_cast<VorbisDecoder*>(self);
        const size_t want = size * count;
        // The subtraction cannot wrap, since SeekBytes refuses positions past the end and reads
        // stop there.
        const size_t n = std::min(want, d.m_Bytes->size - d.m_At);
        std::memcpy(into, d.m_Bytes->data + d.m_At, n);
        d.m_At += n;
        // As with fread, the result counts items, not bytes.
        return size == 0 ? 0 : n / size;
    }
    static int SeekBytes(void* self, ogg_int64_t offset, int whence)
    {
        VorbisDecoder& d = *static_cast<VorbisDecoder*>(self);
        ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(d.m_At) : ogg_int64_t(d.m_Bytes->size);
        const ogg_int64_t to = base + offset;
        // A position equal to the size is allowed, because the library seeks to the end to find
        // the length.
        if (to < 0 || to > ogg_int64_t(d.m_Bytes->size))
            return -1;
        d.m_At = size_t(to);
        return 0;
    }
    static long TellBytes(void* self) { return long(static_cast<VorbisDecoder*>(self)->m_At); }

    std::shared_ptr<ByteSource> m_Bytes;
    size_t m_At = 0;
    OggVorbis_File m_File{};
    bool m_Open = false;
};

// libmpg123 over the bytes in memory, float output.
class MPEGDecoder : public Decoder
{
public:
    explicit MPEGDecoder(std::shared_ptr<ByteSource> bytes) : m_Bytes(std::move(bytes)) {}
    ~MPEGDecoder() override
    {
        // Also covers an Open that failed halfway, as the handle is stored before anything else is
        // tried.
        if (m_Handle != nullptr)
            mpg123_delete(m_Handle);
    }
    bool Open()
    {
        m_Handle = NewFloatMPEGHandle();
        if (m_Handle == nullptr)
            return false;
        // The reader functions have to be in place before the handle is opened. The decoder is its
        // own reader handle, so it must not move in memory afterwards.
        if (mpg123_replace_reader_handle(m_Handle, &ReadBytes, &SeekBytes, nullptr) != MPG123_OK ||
            mpg123_open_handle(m_Handle, this) != MPG123_OK)
            return false;
        long r = 0;
        int c = 0, encoding = 0;
        // Getting the format makes mpg123 look for the first frame, so data without one fails
        // here.
        if (mpg123_getformat(m_Handle, &r, &c, &encoding) != MPG123_OK || c < 1 || r < 1)
            return false;
        KeepMPEGFormat(m_Handle, r, c);
        // Scans the whole stream, so that the length asked for below is exact and not an estimate.
        // This makes opening a long file slower.
        mpg123_scan(m_Handle);
        type = kSoundTypeMPEG;
        format = kFormatPCM16;
        channels = c;
        rate = int(r);
        const off_t total = mpg123_length(m_Handle);
        frames = total > 0 && total < 0x7FFFFFFF ? unsigned(total) : 0;
        return true;
    }
    unsigned int Read(float* out, unsigned int count) override
    {
        size_t bytes = 0;
        const size_t want = size_t(count) * channels * sizeof(float);
        size_t done = 0;
        while (done < want)
        {
            const int status = mpg123_read(m_Handle, reinterpret_cast<unsigned char*>(out) + done, want - done, &bytes);
            // Counted before the status is examined, since the call that reports the end may still
            // deliver bytes.
            done += bytes;
            // A new format is a notice, not a failure, and may come without data, so reading goes
            // on.
            if (status == MPG123_NEW_FORMAT)
                continue;
            if (status != MPG123_OK || bytes == 0)
                break;
        }
        // done is in bytes; for stereo floats 8 bytes make one frame.
        return unsigned(done / (channels * sizeof(float)));
    }
    bool Seek(unsigned int frame) override { return mpg123_seek(m_Handle, off_t(frame), SEEK_SET) >= 0; }

private:
    static ssize_t ReadBytes(void* self, void* into, size_t count)
    {
        MPEGDecoder& d = *static_cast<MPEGDecoder*>(self);
        const size_t n = std::min(count, d.m_Bytes->size - d.m_At);
        std::memcpy(into, d.m_Bytes->data + d.m_At, n);
        d.m_At += n;
        return ssize_t(n);
    }
    static off_t SeekBytes(void* self, off_t offset, int whence)
    {
        MPEGDecoder& d = *static_cast<MPEGDecoder*>(self);
        const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(d.m_At) : off_t(d.m_Bytes->size);
        const off_t to = base + offset;
        if (to < 0 || to > off_t(d.m_Bytes->size))
            return -1;
        d.m_At = size_t(to);
        // Unlike the Vorbis callback, which answers 0, this one returns the new position in the
        // manner of lseek.
        return to;
    }

    std::shared_ptr<ByteSource> m_Bytes;
    size_t m_At = 0;
    mpg123_handle* m_Handle = nullptr;
};

// Asks a callback for raw samples and converts them. A length of 0 frames means no end, so Read
// then passes on the full count. Sound and callbacks are plain pointers that must stay valid as
// long as the decoder.
class UserDecoder : public Decoder
{
public:
    unsigned int Read(float* out, unsigned int count) override
    {
        // The inner min matters because Seek here accepts any frame: a position past the end gives
        // 0 frames instead of an unsigned wrap.
        if (frames != 0)
            count = std::min(count, frames - std::min(frames, m_At));
        const int sampleBytes = BytesPerSample(format);
        // Zeroed each time, so whatever the callback leaves unwritten is silence in the signed and
        // float formats.
        m_Bytes.assign(size_t(count) * channels * sampleBytes, 0);
        // On a callback error no frames are returned and the position stays where it was.
        if (count == 0 || read(sound, m_Bytes.data(), unsigned(m_Bytes.size())) != kOK)
            return 0;
        for (size_t i = 0; i < size_t(count) * channels; ++i)
            out[i] = DecodePCMSample(m_Bytes.data() + i * sampleBytes, format, false);
        m_At += count;
        return count;
    }
    bool Seek(unsigned int frame) override
    {
        m_At = frame;
        // The callback's answer is not examined; a seek succeeds even without a callback.
        if (seek != nullptr)
            seek(sound, 0, frame, kTimeUnitPCM);
        return true;
    }

    Sound* sound = nullptr;
    PCMReadCallback read = nullptr;
    PCMSetPositionCallback seek = nullptr;

private:
    std::vector<unsigned char> m_Bytes;
    unsigned int m_At = 0;
};
} // namespace

// Integer formats are scaled to -1 up to just below 1, while float samples pass as they are, even
// beyond that range.
float DecodePCMSample(const unsigned char* p, int format, bool bigEndian)
{
    switch (format)
    {
    // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 about 0.992.
    case kFormatPCM8: return (float(p[0]) - 128.0f) / 128.0f;
    case kFormatPCM16: return float(int16_t(bigEndian ? Be16(p) : Le16(p))) / 32768.0f;
    case kFormatPCM24:
    {
        // The three bytes go to the top of a 32-bit value so that their sign bit becomes its sign
        // bit. FF FF FF turns into -256, which divided by 2^31 is -2^-23, one step below zero.
        const int32_t v = bigEndian ? int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8)
                                    : int32_t(uint32_t(p[2]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 8);
        return float(double(v) / 2147483648.0);
    }
    case kFormatPCM32: return float(double(int32_t(bigEndian ? Be32(p) : Le32(p))) / 2147483648.0);
    case kFormatPCMFloat:
    {
        uint32_t bits = bigEndian ? Be32(p) : Le32(p);
        float v;
        // Copies the bit pattern, as a cast would convert the number instead.
        std::memcpy(&v, &bits, 4);
        return v;
    }
    default: return 0.0f;
    }
}

// Walks the chunks up to the sample data and records where it lies, copying no samples. Unknown
// chunks are stepped over. False means the data cannot be played as PCM, and info may then be
// partly filled.
bool ReadWaveHeader(const unsigned char* data, size_t size, WaveInfo& info)
{
    info = WaveInfo();
    if (size < 12)
        return false;
    if (std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
    {
        bool haveFormat = false;
        size_t at = 12;
        while (at + 8 <= size)
        {
            const uint32_t chunk = Le32(data + at + 4);
            const unsigned char* body = data + at + 8;
            const size_t available = size - at - 8;
            if (std::memcmp(data + at, "fmt ", 4) == 0)
            {
                if (chunk < 16 || available < 16)
                    return false;
                int tag = Le16(body);
                const int bits = Le16(body + 14);
                // An extensible header keeps the real format tag in the first two bytes of its
                // sub-format field, 24 bytes into the chunk.
                if (tag == 0xFFFE && chunk >= 40 && available >= 40)
                    tag = Le16(body + 24);
                // Tag 1 is integer PCM and 3 is float; compressed WAV data is refused.
                if (tag != 1 && tag != 3)
                    return false;
                info.channels = Le16(body + 2);
                info.rate = int(Le32(body + 4));
                info.format = FormatOfBits(bits, tag == 3);
                haveFormat = true;
            }
            else if (std::memcmp(data + at, "data", 4) == 0)
            {
                // The walk ends at the data chunk, so a format chunk after it would not be seen.
                if (!haveFormat)
                    return false;
                info.dataOffset = at + 8;
                // Cut to the bytes at hand, while statedDataBytes keeps what the header says. If
                // it states 1000 and 600 are present, the two hold 600 and 1000.
                info.dataBytes = std::min<size_t>(chunk, available);
                info.statedDataBytes = chunk;
                break;
            }
            // Chunks are padded to an even length: one of 5 bytes takes 6.
            const size_t step = size_t(chunk) + (chunk & 1);
            // Keeps at within the data, which the unsigned subtraction for available depends on.
            if (step > available)
                return false;
            at += 8 + step;
        }
        info.type = kSoundTypeWAV;
    }
    else if (std::memcmp(data, "FORM", 4) == 0 && (std::memcmp(data + 8, "AIFF", 4) == 0 || std::memcmp(data + 8, "AIFC", 4) == 0))
    {
        const bool compressed = std::memcmp(data + 8, "AIFC", 4) == 0;
        bool haveFormat = false;
        size_t at = 12;
        while (at + 8 <= size)
        {
            const uint32_t chunk = Be32(data + at + 4);
            const unsigned char* body = data + at + 8;
            const size_t available = size - at - 8;
            if (std::memcmp(data + at, "COMM", 4) == 0)
            {
                if (chunk < 18 || available < 18)
                    return false;
                // AIFC adds a compression name after the 18 common bytes; only the uncompressed
                // big-endian kind is accepted.
                if (compressed && (available < 22 || std::memcmp(body + 18, "NONE", 4) != 0))
                    return false;
                info.channels = Be16(body);
                const double rate = Extended80(body + 8);
                // The range is tested before the conversion, because a huge double does not fit an
                // int. A rate of 0 is refused by the last check.
                info.rate = rate >= 1.0 && rate <= 1e6 ? int(rate) : 0;
                info.format = FormatOfBits(Be16(body + 6), false);
                info.bigEndian = true;
                haveFormat = true;
            }
            else if (std::memcmp(data + at, "SSND", 4) == 0)
            {
                if (!haveFormat || chunk < 8 || available < 8)
                    return false;
                // The chunk body starts with an offset and a block size, 4 bytes each. The samples
                // follow after those 8 bytes plus the offset, so they begin at + 16 + offset.
                const uint32_t offset = Be32(body);
                // Must come before the subtractions below, which would wrap for an offset beyond
                // the chunk.
                if (offset > std::min<size_t>(chunk, available) - 8)
                    return false;
                info.dataOffset = at + 16 + offset;
                info.dataBytes = std::min<size_t>(chunk, available) - 8 - offset;
                info.statedDataBytes = size_t(chunk) - 8 - offset;
                break;
            }
            const size_t step = size_t(chunk) + (chunk & 1);
            if (step > available)
                return false;
            at += 8 + step;
        }
        info.type = kSoundTypeAIFF;
        // 8-bit AIFF is signed: read it as 16-bit is not possible in place; refuse it.
        if (info.format == kFormatPCM8)
            return false;
    }
    else
        return false;
    // Offset 0 means no sample chunk was found, as real data lies behind the 12-byte file header.
    // A sample chunk of length zero passes.
    return info.format != kFormatNone && info.channels >= 1 && info.channels <= 8 && info.rate >= 1 && info.rate <= 384000 &&
           info.dataOffset != 0;
}

// Each test checks the size before it compares, so short or empty data ends as unknown. Tracker
// formats are named although OpenDecoder does not read them; a recognised one then overrides a
// wrong suggestion.
int ProbeSoundType(const unsigned char* data, size_t size)
{
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
        return kSoundTypeWAV;
    if (size >= 12 && std::memcmp(data, "FORM", 4) == 0)
        return kSoundTypeAIFF;
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0)
        return kSoundTypeOggVorbis;
    if (size >= 3 && std::memcmp(data, "ID3", 3) == 0)
        return kSoundTypeMPEG;
    if (size >= 4 && IsMPEGFrameHeader(data))
        return kSoundTypeMPEG;
    if (size >= 4 && std::memcmp(data, "IMPM", 4) == 0)
        return kSoundTypeIT;
    if (size >= 17 && std::memcmp(data, "Extended Module: ", 17) == 0)
        return kSoundTypeXM;
    if (size >= 48 && std::memcmp(data + 44, "SCRM", 4) == 0)
        return kSoundTypeS3M;
    if (size >= 1084 && (std::memcmp(data + 1080, "M.K.", 4) == 0))
        return kSoundTypeMOD;
    return kSoundTypeUnknown;
}

std::unique_ptr<Decoder> OpenDecoder(std::shared_ptr<ByteSource> bytes, int suggestedType, Result* result)
{
    *result = kErrFormat;
    // Done before the source is moved into a decoder. The result already holds the format error,
    // so the null returns below need not set it.
    const int probed = ProbeSoundType(bytes->data, bytes->size);
    // The hardware decoder of the phone is not there: its type always answers the format error.
    if (suggestedType == kSoundTypeAudioQueue)
        return nullptr;
    // What the bytes show wins over the suggestion, which counts only if nothing was recognised. A
    // WAV file suggested as Ogg opens as WAV.
    int type = probed != kSoundTypeUnknown ? probed : suggestedType;
    // A plain MPEG suggestion lets the reader search for frames after leading bytes.
    if (suggestedType == kSoundTypeMPEG && probed == kSoundTypeUnknown)
        type = kSoundTypeMPEG;
    switch (type)
    {
    case kSoundTypeWAV:
    case kSoundTypeAIFF:
    {
        WaveInfo info;
        if (!ReadWaveHeader(bytes->data, bytes->size, info))
            return nullptr;
        *result = kOK;
        return std::make_unique<PCMDecoder>(std::move(bytes), info);
    }
    case kSoundTypeOggVorbis:
    {
        auto decoder = std::make_unique<VorbisDecoder>(std::move(bytes));
        if (!decoder->Open())
            return nullptr;
        *result = kOK;
        return decoder;
    }
    case kSoundTypeMPEG:
    {
        auto decoder = std::make_unique<MPEGDecoder>(std::move(bytes));
        if (!decoder->Open())
            return nullptr;
        *result = kOK;
        return decoder;
    }
    default:
        // Tracker and console formats are not read.
        return nullptr;
    }
}

// Stores the arguments unchecked and does not call the callbacks, so format and channels must
// already be valid when the first Read comes.
std::unique_ptr<Decoder> OpenUserDecoder(Sound* sound, PCMReadCallback read, PCMSetPositionCallback seek, int format,
                                         int channels, int rate, unsigned int frames)
{
    auto decoder = std::make_unique<UserDecoder>();
    decoder->sound = sound;
    decoder->read = read;
    decoder->seek = seek;
    decoder->type = kSoundTypeUser;
    decoder->format = format;
    decoder->channels = channels;
    decoder->rate = rate;
    decoder->frames = frames;
    return decoder;
}
} // namespace SoundKit
