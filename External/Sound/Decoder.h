#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "External/Sound/SoundKit.h"

namespace SoundKit
{
class UserFile;

// A source of encoded bytes: memory (owned copy or borrowed) or a file part, mapped read-only so
// that its pages come from disk as a decoder reaches them (a stream reads its file as it plays).
struct ByteSource
{
    std::vector<unsigned char> owned;
    const unsigned char* data = nullptr;
    size_t size = 0;
    void* mapping = nullptr;
    size_t mappingLength = 0;

    ByteSource() = default;
    ~ByteSource();
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;

    static bool FromFile(const std::string& path, unsigned int offset, unsigned int length, ByteSource& out);
    void Own(const unsigned char* bytes, size_t count);
    void Borrow(const unsigned char* bytes, size_t count);
};

// Reads one encoded file's frames: WAV/AIFF (ours), Ogg Vorbis (libvorbisfile), MPEG audio
// (libmpg123), or a PCM callback. Each read gives interleaved floats.
class Decoder
{
public:
    virtual ~Decoder() = default;
    // Up to frames frames into out; 0 at the end.
    virtual unsigned int Read(float* out, unsigned int frames) = 0;
    virtual bool Seek(unsigned int frame) = 0;

    int type = kSoundTypeUnknown;
    int format = kFormatPCM16;
    int channels = 0;
    int rate = 0;
    unsigned int frames = 0;  // total; 0 when unknown
    // The last Read stopped early because the file's next bytes have not arrived (a user file):
    // not the end, read again later.
    bool starving = false;
};

// The container of the bytes by their first bytes (unknown when none fits).
int ProbeSoundType(const unsigned char* data, size_t size);
// A decoder of the type (unknown: probed) over the bytes (which must outlive it), or null with
// kErrFormat for bytes none reads.
std::unique_ptr<Decoder> OpenDecoder(std::shared_ptr<ByteSource> bytes, int suggestedType, Result* result);
// A decoder over a file its owner serves (mode kModeOpenRaw: raw PCM of the info's format,
// channels and rate; otherwise WAV/AIFF or MPEG audio, the type suggested or probed). Null with
// kErrNotReady while too few bytes have arrived to know the format, kErrFormat for bytes none reads.
std::unique_ptr<Decoder> OpenUserFileDecoder(std::unique_ptr<UserFile> file, uint32_t mode, const CreateSoundExInfo& info,
                                             Result* result);
// A decoder over a user sound's read callback.
std::unique_ptr<Decoder> OpenUserDecoder(Sound* sound, PCMReadCallback read, PCMSetPositionCallback seek, int format,
                                         int channels, int rate, unsigned int frames);

// The WAV/AIFF reader on its own: the PCM layout and where the frames lie, or false for bytes
// that are not a readable WAV/AIFF file.
struct WaveInfo
{
    int type = kSoundTypeUnknown;
    int format = kFormatNone;
    int channels = 0;
    int rate = 0;
    bool bigEndian = false;
    size_t dataOffset = 0;
    size_t dataBytes = 0;        // of the bytes given
    size_t statedDataBytes = 0;  // as the header says (a file that is still arriving)
};
bool ReadWaveHeader(const unsigned char* data, size_t size, WaveInfo& info);
// A sample of the PCM format as float in -1 .. 1 (little-endian unless bigEndian).
float DecodePCMSample(const unsigned char* p, int format, bool bigEndian);
} // namespace SoundKit
