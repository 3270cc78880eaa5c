#pragma once

// Video files: the first video track of a file decoded into 32-bit BGRA frames (bytes B, G, R, A;
// rows top first, width * 4 bytes each), and a writer that encodes BGRA frames into a file. The
// media library stays behind this file pair; no other file includes its headers. Failures are
// return values and one log line naming the file; the library's own messages are kept quiet.
// A reader or writer is used from one thread at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PlatformMediaFrame
{
    std::vector<uint8_t> bgra; // width * height * 4 bytes
    int width = 0;
    int height = 0;
    // Presentation time, seconds from the start of the track.
    double time = 0.0;
};

class PlatformMediaReader
{
public:
    // The largest frame side a reader decodes; bigger tracks are refused.
    static constexpr int kMaxFrameSide = 8192;

    PlatformMediaReader();
    ~PlatformMediaReader();
    PlatformMediaReader(const PlatformMediaReader&) = delete;
    PlatformMediaReader& operator=(const PlatformMediaReader&) = delete;

    // Opens a local file. False, with a log line naming it, when it is no media file or has no
    // video track the reader can decode.
    bool OpenFile(const std::string& path);
    // The same for bytes in memory (not copied: they must outlive the reader); the name is for
    // log lines.
    bool OpenMemory(const uint8_t* data, size_t size, const char* name = "memory");
    void Close();
    bool IsOpen() const;

    // The first video track's natural size in pixels (0 before a successful open).
    int GetWidth() const;
    int GetHeight() const;
    // The duration in seconds: the container's, else the track's; negative when neither tells.
    double GetDuration() const;

    // Decodes the next frame in presentation order. False at the end of the track or when the
    // data is damaged (the reader then stays at its end).
    bool ReadNextFrame(PlatformMediaFrame& frame);

private:
    struct State;
    bool Finish(const char* name);
    std::unique_ptr<State> m_State;
};

// The duration in seconds of the media file, negative when it cannot be opened.
double PlatformMediaFileDuration(const std::string& path);

// Encodes BGRA frames at a constant rate into a file whose container follows the file name's
// extension (".mp4", ".avi", ".mkv"), as MPEG-4 Visual video.
class PlatformMediaWriter
{
public:
    PlatformMediaWriter();
    ~PlatformMediaWriter();
    PlatformMediaWriter(const PlatformMediaWriter&) = delete;
    PlatformMediaWriter& operator=(const PlatformMediaWriter&) = delete;

    // Even width and height; frames per second at least 1.
    bool Open(const std::string& path, int width, int height, int framesPerSecond);
    // One frame of width * height * 4 bytes.
    bool WriteFrame(const uint8_t* bgra);
    // Flushes the encoder and finishes the file; false when any step failed.
    bool Close();

private:
    struct State;
    std::unique_ptr<State> m_State;
};
