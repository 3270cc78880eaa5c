#pragma once

// A web clip's file: the download it reads while the download goes on, and the sound layer's
// user-file callbacks over it. The sound layer calls the callbacks on its mixer thread for a
// stream (the main thread for a sample) while the main thread appends to the download, so every
// look at the download's bytes holds its partial-data lock.

#include <cstddef>
#include <cstdint>
#include <string>

#include "External/Sound/SoundKit.h"

// What a web clip reads of a download. The bindings make it from the download (keeping it alive
// while the clip lives).
class AudioWebStream
{
public:
    virtual ~AudioWebStream() = default;
    // The partial-data lock: held by the download while it grows its buffer, and by a read while
    // it copies. The four queries below are asked with it held.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // The bytes received so far (contiguous) and their count.
    virtual const uint8_t* GetPartialData() = 0;
    virtual size_t GetPartialSize() = 0;
    // Received divided by the expected size; 0 while the expected size is unknown.
    virtual float GetProgress() = 0;
    // The transfer has ended (completely or not): no more bytes come.
    virtual bool IsDownloadFinished() = 0;
    // Main thread.
    virtual std::string GetURL() = 0;

    // A real-time clip's download: its file cannot seek. Set before a sound reads it.
    bool realTime = false;
};

// One open of a download: its read position and the file size computed at open (the size of a
// download whose length is unknown is 0xFFFFFFFF). 32-bit as the sound layer's file positions.
struct WebFileRecord
{
    AudioWebStream* download = nullptr;
    uint32_t position = 0;
    uint32_t fileSize = 0;
};

// The user-file callbacks over a download (the name the layer passes to open is the
// AudioWebStream). Answers: kOK; kErrNotReady when nothing has arrived (open) or the bytes asked
// for are late (read); kErrFileEOF for a short read at the end of the file; kErrFileCouldNotSeek
// for a seek of a real-time clip or past the file; kErrInvalidParam for a null name or handle.
SoundKit::Result WebFileOpen(const char* name, int unicode, unsigned int* fileSize, void** handle, void** userData);
SoundKit::Result WebFileClose(void* handle, void* userData);
SoundKit::Result WebFileRead(void* handle, void* buffer, unsigned int sizeBytes, unsigned int* bytesRead, void* userData);
SoundKit::Result WebFileSeek(void* handle, unsigned int position, void* userData);
// Puts the four callbacks into a sound's creation info.
void SetWebFileCallbacks(SoundKit::CreateSoundExInfo& info);
