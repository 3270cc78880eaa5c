#pragma once

// A download for the web-clip tests, benchmarks and fuzz targets: bytes appended as the platform
// download appends them, an expected size (0: unknown) and a finished flag. Its partial-data lock
// is a real one, and every append moves the bytes to a new block (freeing the old), so a read
// outside the lock touches freed memory.

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "Runtime/Audio/AudioWebFile.h"

class GrowingDownload : public AudioWebStream
{
public:
    explicit GrowingDownload(std::string url = "http://127.0.0.1/clip.wav", size_t expected = 0)
        : m_Url(std::move(url)), m_Expected(expected)
    {
    }
    ~GrowingDownload() override { std::free(m_Data); }

    void Append(const unsigned char* bytes, size_t count)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        auto* grown = static_cast<unsigned char*>(std::malloc(m_Size + count + 1));
        if (m_Size != 0)
            std::memcpy(grown, m_Data, m_Size);
        if (count != 0)
            std::memcpy(grown + m_Size, bytes, count);
        std::free(m_Data);
        m_Data = grown;
        m_Size += count;
    }
    void SetExpected(size_t expected)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Expected = expected;
    }
    void Finish()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Finished = true;
    }
    size_t Size()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Size;
    }

    void Lock() override { m_Lock.lock(); }
    void Unlock() override { m_Lock.unlock(); }
    const uint8_t* GetPartialData() override { return m_Data; }
    size_t GetPartialSize() override { return m_Size; }
    float GetProgress() override { return m_Expected != 0 ? float(m_Size) / float(m_Expected) : 0.0f; }
    bool IsDownloadFinished() override { return m_Finished; }
    std::string GetURL() override { return m_Url; }

private:
    std::mutex m_Lock;
    std::string m_Url;
    unsigned char* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Expected;
    bool m_Finished = false;
};
