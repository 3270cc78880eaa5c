#include "Runtime/Audio/AudioWebFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint64_t kUnknownFileSize = 0xFFFFFFFFu;

// Holds the download's partial-data lock for a scope.
class PartialDataLock
{
public:
    explicit PartialDataLock(AudioWebStream& download) : m_Download(download) { m_Download.Lock(); }
    ~PartialDataLock() { m_Download.Unlock(); }
    PartialDataLock(const PartialDataLock&) = delete;
    PartialDataLock& operator=(const PartialDataLock&) = delete;

private:
    AudioWebStream& m_Download;
};

// The whole file's size from what has arrived: received / progress, computed in 64 bits and
// rounded (the progress is a float), never below what has arrived; unknown while the progress is 0.
uint32_t FileSizeOf(AudioWebStream& download, size_t received)
{
    uint64_t size = kUnknownFileSize;
    const float progress = download.GetProgress();
    if (download.IsDownloadFinished())
        size = received;
    else if (progress > 0.0f)
        size = std::max<uint64_t>(received, uint64_t(std::llround(double(received) / double(progress))));
    return uint32_t(std::min(size, kUnknownFileSize));
}
} // namespace

SoundKit::Result WebFileOpen(const char* name, int, unsigned int* fileSize, void** handle, void** userData)
{
    if (name == nullptr || fileSize == nullptr || handle == nullptr || userData == nullptr)
        return SoundKit::kErrInvalidParam;
    // The layer hands back the name it was given: the download.
    auto* download = reinterpret_cast<AudioWebStream*>(const_cast<char*>(name));
    PartialDataLock lock(*download);
    const size_t received = download->GetPartialSize();
    if (received == 0)
        return SoundKit::kErrNotReady;
    auto* record = new WebFileRecord;
    record->download = download;
    record->fileSize = FileSizeOf(*download, received);
    *fileSize = record->fileSize;
    *handle = download;
    *userData = record;
    return SoundKit::kOK;
}

SoundKit::Result WebFileClose(void* handle, void* userData)
{
    if (handle == nullptr)
        return SoundKit::kErrInvalidParam;
    delete static_cast<WebFileRecord*>(userData);
    return SoundKit::kOK;
}

SoundKit::Result WebFileRead(void* handle, void* buffer, unsigned int sizeBytes, unsigned int* bytesRead, void* userData)
{
    if (handle == nullptr || userData == nullptr || bytesRead == nullptr || (buffer == nullptr && sizeBytes != 0))
        return SoundKit::kErrInvalidParam;
    auto& record = *static_cast<WebFileRecord*>(userData);
    *bytesRead = 0;
    PartialDataLock lock(*record.download);
    const uint64_t received = record.download->GetPartialSize();
    if (received < record.position)
        return SoundKit::kErrNotReady;
    // Bounded by what has arrived and by the 32-bit position.
    const uint64_t count = std::min({received - record.position, uint64_t(sizeBytes), kUnknownFileSize - record.position});
    if (count != 0)
        std::memcpy(buffer, record.download->GetPartialData() + record.position, size_t(count));
    record.position += uint32_t(count);
    *bytesRead = unsigned(count);
    if (count == sizeBytes)
        return SoundKit::kOK;
    // A short read is the end only at the file's size or once the transfer has ended; before
    // that the rest is late.
    const bool atEnd = record.position >= record.fileSize || record.download->IsDownloadFinished();
    return atEnd ? SoundKit::kErrFileEOF : SoundKit::kErrNotReady;
}

SoundKit::Result WebFileSeek(void* handle, unsigned int position, void* userData)
{
    if (handle == nullptr || userData == nullptr)
        return SoundKit::kErrInvalidParam;
    auto& record = *static_cast<WebFileRecord*>(userData);
    if (record.download->realTime || position > record.fileSize)
        return SoundKit::kErrFileCouldNotSeek;
    record.position = position;
    return SoundKit::kOK;
}

void SetWebFileCallbacks(SoundKit::CreateSoundExInfo& info)
{
    info.useropen = &WebFileOpen;
    info.userclose = &WebFileClose;
    info.userread = &WebFileRead;
    info.userseek = &WebFileSeek;
}
