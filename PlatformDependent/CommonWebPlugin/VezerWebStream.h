#pragma once

#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/Thread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class FileStream;

// The header of a web stream file (big-endian words, NUL-terminated strings).
struct WebStreamHeader
{
    uint32_t streamVersion = 0;
    std::string versionText1;
    std::string versionText2;
    uint32_t fileSize = 0;
    uint32_t headerSize = 0;
    uint32_t completeSize = 0;
    uint32_t levelsBeforeStreaming = 0;
    // Per level: (stream bytes up to its end, decoded bytes up to its end); both cumulative.
    std::vector<std::pair<uint32_t, uint32_t>> levels;
    bool parsed = false;
    bool compressed = false;
    // Where the fields read ended, counted from the first byte; the directory size of a version 3
    // bundle file is the word just before it.
    uint32_t parsedSize = 0;
};

enum WebStreamParseResult
{
    kWebStreamHeaderComplete = 0,
    kWebStreamHeaderNeedsMoreData = 1,
    kWebStreamHeaderInvalid = 2,
};

// A downloadable file of several serialized files behind a small header, its body LZMA-compressed
// ("VezerWeb") or stored ("VezerRaw"). Bytes arrive through FeedData on any one thread; a worker
// thread of the stream parses the header and feeds the body to a decoder (a FileStream) that keeps
// the data in memory or writes the files into the bundle cache. The main thread advances the
// per-level progress through UpdateAll. Reference counted: the creator retains once.
class VezerWebStream
{
public:
    static constexpr int kBlockSize = 0x20000;
    static constexpr int kMaxBlocksInFlight = 9;

    // Reads a header from [begin, end): complete, needs more data, or not a web stream. Counts are
    // checked against the bytes of the header before anything is reserved.
    static int ParseHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end);

    // Starts the worker at once and links the stream into the list of live streams. An empty cache
    // URL decodes into memory.
    VezerWebStream(const std::string& cacheUrl, int cacheVersion, uint32_t expectedCrc);
    VezerWebStream(const VezerWebStream&) = delete;
    VezerWebStream& operator=(const VezerWebStream&) = delete;

    void Retain();
    void Release();

    // Copies the bytes into the stream's queue of 128 KiB blocks, waiting while 9 blocks of this
    // stream are queued or being decoded; after a failure the rest is dropped.
    void FeedData(const uint8_t* bytes, int length, bool final);

    // Advances every live stream's completed levels; once per frame on the main thread.
    static void UpdateAll();
    // Waits until the worker has ended, then updates once.
    void ForceFinish();
    void Update();

    float GetProgressForLevel(int level) const;
    float GetProgress() const;
    bool IsDone() const;

    Thread& GetWorker() { return m_Worker; }
    FileStream* GetDecoder() const { return m_Decoder; }
    const WebStreamHeader& GetHeader() const { return m_Header; }
    std::string GetError() const;
    // Non-empty while the stream writes into the bundle cache.
    std::string GetCacheUrl() const;

    std::atomic<int> bundleInstanceId{0};
    std::atomic<int> levelsComplete{0};
    std::atomic<int> bytesProcessed{0};
    std::atomic<bool> ready{false};
    std::atomic<bool> headerParsed{false};
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> allReceived{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> failed{false};

    // Blocks held by this stream (queued or being decoded), and the spare blocks of all streams.
    int GetBlocksInFlight() const { return m_BlocksInFlight.load(); }
    static int GetPooledBlockCount();
    // The sizes of the queued blocks, oldest first.
    std::vector<int> GetQueuedBlockSizes();
    // Whether the stream is still in the list of live streams.
    bool IsLinked() const { return m_Next != nullptr; }

private:
    struct QueueNode
    {
        QueueNode* prev = nullptr;
        QueueNode* next = nullptr;
        int size = 0;
        uint8_t* block = nullptr;
    };

    ~VezerWebStream();
    static void* DecodeLoopEntry(void* stream);
    void DecodeLoop();
    int ProcessData(const uint8_t* block, int size);
    FileStream* CreateDecoder();
    void CheckFileLength();
    void Finish();
    void SetError(const std::string& text);
    bool CheckLevelsAgainstTotal();
    void Unlink();

    uint8_t* AcquireStreamBlock();
    void ReleaseStreamBlock(uint8_t* block);

    VezerWebStream* m_Prev = nullptr;
    VezerWebStream* m_Next = nullptr;
    std::atomic<int> m_BlocksInFlight{0};
    std::string m_CacheUrl;
    int m_CacheVersion = 0;
    int m_RefCount = 0;
    uint32_t m_ExpectedCrc = 0;
    mutable Mutex m_ErrorMutex;
    std::string m_Error;
    WebStreamHeader m_Header;
    Thread m_Worker;
    FileStream* m_Decoder = nullptr;
    bool m_LevelsChecked = false;
    // Wakes a sleeping worker when a block arrives and a waiting feeder when a block is returned,
    // instead of letting each sleep out its poll interval.
    // A waiter reads the count before it looks at the queue and sleeps only while it is unchanged.
    uint64_t SignalCount();
    void WaitForSignal(std::condition_variable& signal, uint64_t seen);
    void Signal(std::condition_variable& signal);
    std::mutex m_SignalMutex;
    uint64_t m_SignalCount = 0;
    std::condition_variable m_BlockArrived;
    std::condition_variable m_BlockReturned;
    QueueNode* m_QueueHead = nullptr;
    QueueNode* m_QueueTail = nullptr;
    Mutex m_QueueMutex;

    friend struct WebStreamList;
};
