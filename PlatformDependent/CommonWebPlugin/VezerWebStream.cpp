/*
 * Receives a downloaded stream and decodes it on a worker thread of its own. FeedData packs the
 * bytes into a queue of blocks; DecodeLoop takes them off, ProcessData parses the header from the
 * first block and hands the rest to one decoder. The worker publishes its progress through atomics
 * and the decoder's processed size, and Update turns these into completed levels. The number of
 * blocks in flight is capped, so a fast feeder waits for the decoder. The worker can need the list
 * mutex, so it must not be held while the worker is joined.
 */
#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"

#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamDiskCache.h"
#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamDiskCache.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStream.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/StaticInitList.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr double kPollSeconds = 0.05;
constexpr int kMaxPooledBlocks = 4;

// Spare 128 KiB blocks shared by all streams.
struct WebStreamBlockPool
{
    Mutex mutex;
    std::vector<uint8_t*> spares;
};
WebStreamBlockPool* s_Pool = nullptr;

void CreatePool() { s_Pool = new WebStreamBlockPool(); }
void DestroyPool()
{
    if (s_Pool != nullptr)
    {
        for (uint8_t* block : s_Pool->spares)
            free(block);
    }
    delete s_Pool;
    s_Pool = nullptr;
}
StaticInitAndCleanupRegistration s_PoolRegistration(&CreatePool, &DestroyPool);

// Reads of big-endian words and NUL-terminated strings; false when the bytes end first.
struct HeaderReader
{
    const uint8_t* at;
    const uint8_t* end;

    bool Word(uint32_t& value)
    {
        if (end - at < 4)
            return false;
        // The bytes are widened before the shift, since a uint8_t would be promoted to int and
        // 0x80 << 24 does not fit one. Bytes 00 02 00 00 give 0x20000.
        value = (uint32_t(at[0]) << 24) | (uint32_t(at[1]) << 16) | (uint32_t(at[2]) << 8) | uint32_t(at[3]);
        at += 4;
        return true;
    }
    bool String(std::string& text)
    {
        const uint8_t* nul = static_cast<const uint8_t*>(memchr(at, 0, size_t(end - at)));
        if (nul == nullptr)
            return false;
        text.assign(reinterpret_cast<const char*>(at), size_t(nul - at));
        at = nul + 1;
        return true;
    }
};
}

// The live streams: a circular list headed by a sentinel, and the recursive mutex that guards it,
// the reference counts and decoder creation.
struct WebStreamList
{
    static Mutex& GetMutex()
    {
        static Mutex mutex;
        return mutex;
    }
    static VezerWebStream& Sentinel()
    {
        static VezerWebStream* sentinel = MakeSentinel();
        return *sentinel;
    }
    static VezerWebStream* MakeSentinel()
    {
        // The sentinel is never constructed as a stream: only its links are used.
        VezerWebStream* sentinel = static_cast<VezerWebStream*>(::operator new(sizeof(VezerWebStream)));
        sentinel->m_Prev = sentinel;
        sentinel->m_Next = sentinel;
        return sentinel;
    }
};

// Can be called again with a longer prefix after kWebStreamHeaderNeedsMoreData. Only
// kWebStreamHeaderComplete leaves the whole header valid; on the other results some fields may
// already be overwritten, with parsed left false.
int VezerWebStream::ParseHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end)
{
    header.parsed = false;
    HeaderReader reader{begin, end};
    std::string signature;
    if (!reader.String(signature))
    {
        // A prefix of a signature may still become one.
        const size_t available = size_t(end - begin);
        for (const char* candidate : {"VezerWeb", "VezerRaw"})
        {
            // The three bytes of Vez still match, and so do all 8 bytes of a signature without
            // their NUL; 9 bytes with no NUL cannot match any more and are invalid.
            if (available <= strlen(candidate) && memcmp(begin, candidate, available) == 0)
                return kWebStreamHeaderNeedsMoreData;
        }
        return kWebStreamHeaderInvalid;
    }
    if (signature != "VezerWeb" && signature != "VezerRaw")
        return kWebStreamHeaderInvalid;
    header.compressed = signature == "VezerWeb";

    if (!reader.Word(header.streamVersion) || !reader.String(header.versionText1) || !reader.String(header.versionText2) ||
        !reader.Word(header.fileSize) || !reader.Word(header.headerSize))
        return kWebStreamHeaderNeedsMoreData;
    if (uint64_t(header.headerSize) > uint64_t(end - begin))
        return kWebStreamHeaderNeedsMoreData;

    // From here every field must lie within the header's own size.
    reader.end = begin + header.headerSize;
    if (reader.at > reader.end)
        return kWebStreamHeaderInvalid;
    uint32_t levelCount = 0;
    if (!reader.Word(header.levelsBeforeStreaming) || !reader.Word(levelCount))
        return kWebStreamHeaderInvalid;
    if (header.levelsBeforeStreaming > levelCount)
        return kWebStreamHeaderInvalid;
    // The product is taken in 64 bits: a count of 0x20000000 would give 0 in 32 bits and pass.
    // Once this holds, the level reads below cannot run out of bytes, so their results are
    // ignored.
    if (uint64_t(levelCount) * 8 > uint64_t(reader.end - reader.at))
        return kWebStreamHeaderInvalid;
    header.levels.resize(levelCount);
    for (auto& level : header.levels)
    {
        reader.Word(level.first);
        reader.Word(level.second);
    }
    header.completeSize = 0;
    if (header.streamVersion >= 2)
    {
        if (!reader.Word(header.completeSize))
            return kWebStreamHeaderInvalid;
        uint32_t reserved = 0;
        if (header.streamVersion >= 3 && !reader.Word(reserved))
            return kWebStreamHeaderInvalid;
    }
    header.parsedSize = uint32_t(reader.at - begin);
    header.parsed = true;
    return kWebStreamHeaderComplete;
}

// The worker starts in the body, when every member is already constructed, and may run before the
// stream is linked. The reference count is still 0 afterwards.
VezerWebStream::VezerWebStream(const std::string& cacheUrl, int cacheVersion, uint32_t expectedCrc)
    : m_CacheUrl(cacheUrl), m_CacheVersion(cacheVersion), m_ExpectedCrc(expectedCrc)
{
    m_Worker.SetName("VezerWebStream");
    m_Worker.Start(&VezerWebStream::DecodeLoopEntry, this);
    Mutex::AutoLock lock(WebStreamList::GetMutex());
    VezerWebStream& sentinel = WebStreamList::Sentinel();
    m_Prev = sentinel.m_Prev;
    m_Next = &sentinel;
    sentinel.m_Prev->m_Next = this;
    sentinel.m_Prev = this;
}

// The worker uses the decoder and the queue, so it is stopped, woken and joined before either is
// torn down. The queued blocks go back through ReleaseStreamBlock so that the pool can reuse them.
VezerWebStream::~VezerWebStream()
{
    stopRequested.store(true);
    Signal(m_BlockArrived);
    m_Worker.Join(false);
    delete m_Decoder;
    m_Decoder = nullptr;
    while (m_QueueHead != nullptr)
    {
        QueueNode* node = m_QueueHead;
        m_QueueHead = node->next;
        ReleaseStreamBlock(node->block);
        delete node;
    }
    m_QueueTail = nullptr;
    Unlink();
}

// A null m_Next marks an unlinked stream, which lets the destructor call this again after Update
// already has. The mutex must be recursive: UpdateAll holds it when Update gets here.
void VezerWebStream::Unlink()
{
    Mutex::AutoLock lock(WebStreamList::GetMutex());
    if (m_Next == nullptr)
        return;
    m_Prev->m_Next = m_Next;
    m_Next->m_Prev = m_Prev;
    m_Prev = m_Next = nullptr;
}

void VezerWebStream::Retain()
{
    Mutex::AutoLock lock(WebStreamList::GetMutex());
    ++m_RefCount;
}

// The deletion happens outside the lock: the destructor joins the worker, which may be waiting for
// this very mutex in CreateDecoder, and holding it would deadlock.
void VezerWebStream::Release()
{
    bool destroy = false;
    {
        Mutex::AutoLock lock(WebStreamList::GetMutex());
        destroy = m_RefCount <= 1;
        --m_RefCount;
    }
    if (destroy)
        delete this;
}

std::string VezerWebStream::GetCacheUrl() const
{
    Mutex::AutoLock lock(WebStreamList::GetMutex());
    return m_CacheUrl;
}

std::string VezerWebStream::GetError() const
{
    Mutex::AutoLock lock(m_ErrorMutex);
    return m_Error;
}

// Keeps the first error; later texts are dropped. The text is stored before failed is set, so
// whoever sees the flag finds a reason, and the signal releases a feeder waiting for a block.
void VezerWebStream::SetError(const std::string& text)
{
    {
        Mutex::AutoLock lock(m_ErrorMutex);
        if (m_Error.empty())
            m_Error = text;
    }
    failed.store(true);
    Signal(m_BlockReturned);
}

uint64_t VezerWebStream::SignalCount()
{
    std::lock_guard<std::mutex> lock(m_SignalMutex);
    return m_SignalCount;
}

// Returns at once if a signal came after seen was read, and at the latest after 0.05 s. Both
// conditions share one count, so a signal meant for the other side can also end the wait; callers
// therefore loop and test again.
void VezerWebStream::WaitForSignal(std::condition_variable& signal, uint64_t seen)
{
    std::unique_lock<std::mutex> lock(m_SignalMutex);
    signal.wait_for(lock, std::chrono::duration<double>(kPollSeconds), [&] { return m_SignalCount != seen; });
}

void VezerWebStream::Signal(std::condition_variable& signal)
{
    std::lock_guard<std::mutex> lock(m_SignalMutex);
    ++m_SignalCount;
    signal.notify_all();
}

// Reserves a slot first and gives it back if that went over the limit: with 8 in flight the add
// gives 9 and passes, with 9 it gives 10 and is undone. Returns null when the stream has failed
// while the feeder was waiting, or when memory runs out.
uint8_t* VezerWebStream::AcquireStreamBlock()
{
    for (;;)
    {
        const uint64_t seen = SignalCount();
        if (m_BlocksInFlight.fetch_add(1) + 1 <= kMaxBlocksInFlight)
            break;
        m_BlocksInFlight.fetch_sub(1);
        if (failed.load())
            return nullptr;
        WaitForSignal(m_BlockReturned, seen);
    }
    if (s_Pool != nullptr)
    {
        Mutex::AutoLock lock(s_Pool->mutex);
        if (!s_Pool->spares.empty())
        {
            uint8_t* block = s_Pool->spares.back();
            s_Pool->spares.pop_back();
            return block;
        }
    }
    uint8_t* block = static_cast<uint8_t*>(aligned_alloc(16, kBlockSize));
    if (block == nullptr)
    {
        m_BlocksInFlight.fetch_sub(1);
        SetError("Invalid Vezer Web File (out of memory for the received data).");
    }
    return block;
}

void VezerWebStream::ReleaseStreamBlock(uint8_t* block)
{
    m_BlocksInFlight.fetch_sub(1);
    Signal(m_BlockReturned);
    if (s_Pool != nullptr)
    {
        Mutex::AutoLock lock(s_Pool->mutex);
        if (int(s_Pool->spares.size()) < kMaxPooledBlocks)
        {
            s_Pool->spares.push_back(block);
            return;
        }
    }
    free(block);
}

int VezerWebStream::GetPooledBlockCount()
{
    if (s_Pool == nullptr)
        return 0;
    Mutex::AutoLock lock(s_Pool->mutex);
    return int(s_Pool->spares.size());
}

std::vector<int> VezerWebStream::GetQueuedBlockSizes()
{
    Mutex::AutoLock lock(m_QueueMutex);
    std::vector<int> sizes;
    for (QueueNode* node = m_QueueHead; node != nullptr; node = node->next)
        sizes.push_back(node->size);
    return sizes;
}

// Tops up the last block before taking a new one; 300000 bytes fed into an empty queue become
// blocks of 131072, 131072 and 37856. Only one thread may append, or the order of the bytes would
// be lost.
void VezerWebStream::FeedData(const uint8_t* bytes, int length, bool final)
{
    while (length > 0)
    {
        QueueNode* node = nullptr;
        {
            Mutex::AutoLock lock(m_QueueMutex);
            // A partly filled tail is taken out of the queue while it is written, so the copy
            // needs no lock and the worker never sees a half-written block. The queue can look
            // empty meanwhile, but allReceived is still false then.
            if (m_QueueTail != nullptr && m_QueueTail->size < kBlockSize)
            {
                node = m_QueueTail;
                m_QueueTail = node->prev;
                if (m_QueueTail != nullptr)
                    m_QueueTail->next = nullptr;
                else
                    m_QueueHead = nullptr;
                node->prev = node->next = nullptr;
            }
        }
        if (node == nullptr)
        {
            uint8_t* block = AcquireStreamBlock();
            // Drops the rest of the bytes; the final flag below is still passed on.
            if (block == nullptr)
                break;
            node = new QueueNode();
            node->block = block;
        }
        const int count = std::min(kBlockSize - node->size, length);
        memcpy(node->block + node->size, bytes, size_t(count));
        node->size += count;
        bytes += count;
        length -= count;
        {
            Mutex::AutoLock lock(m_QueueMutex);
            node->prev = m_QueueTail;
            if (m_QueueTail != nullptr)
                m_QueueTail->next = node;
            else
                m_QueueHead = node;
            m_QueueTail = node;
        }
        // A partial block is not announced: the worker takes one only after allReceived is set.
        if (node->size == kBlockSize)
            Signal(m_BlockArrived);
    }
    if (final)
    {
        allReceived.store(true);
        Signal(m_BlockArrived);
    }
}

void* VezerWebStream::DecodeLoopEntry(void* stream)
{
    static_cast<VezerWebStream*>(stream)->DecodeLoop();
    return nullptr;
}

// Runs on the worker until the stream is stopped, fails, or has been received and decoded
// completely. A block is taken when it is full, or whatever its size once all bytes have arrived.
void VezerWebStream::DecodeLoop()
{
    for (;;)
    {
        const uint64_t seen = SignalCount();
        if (stopRequested.load())
        {
            if (m_Decoder != nullptr && !finished.load())
            {
                m_Decoder->Close();
                finished.store(true);
            }
            return;
        }
        for (;;)
        {
            QueueNode* node = nullptr;
            bool endCheck = false;
            {
                Mutex::AutoLock lock(m_QueueMutex);
                // Read before looking at the queue: bytes fed before the final flag are then queued.
                const bool all = allReceived.load();
                if (m_QueueHead == nullptr)
                    endCheck = all;
                else if (m_QueueHead->size == kBlockSize || all)
                {
                    node = m_QueueHead;
                    m_QueueHead = node->next;
                    if (m_QueueHead != nullptr)
                        m_QueueHead->prev = nullptr;
                    else
                        m_QueueTail = nullptr;
                }
            }
            if (endCheck)
            {
                CheckFileLength();
                return;
            }
            if (node == nullptr)
                break;
            const int goOn = ProcessData(node->block, node->size);
            ReleaseStreamBlock(node->block);
            delete node;
            if (goOn == 0)
                return;
            if (stopRequested.load())
                break;
        }
        WaitForSignal(m_BlockArrived, seen);
    }
}

FileStream* VezerWebStream::CreateDecoder()
{
    Mutex::AutoLock lock(WebStreamList::GetMutex());
    FileStream* decoder = nullptr;
    const bool cache = !m_CacheUrl.empty();
    if (m_Header.compressed)
    {
        if (cache)
            decoder = new CompressedFileStreamDiskCache(m_CacheUrl, m_CacheVersion);
        else
            decoder = new CompressedFileStreamMemory();
    }
    else
    {
        UncompressedFileStream* raw = cache ? new UncompressedFileStreamDiskCache(m_CacheUrl, m_CacheVersion) : new UncompressedFileStream();
        // With a complete size of 1000 and a header of 60 the body total is 940, capped at
        // INT32_MAX. A complete size smaller than the header gives -1 instead of a wrapped
        // unsigned difference.
        raw->totalSize = m_Header.completeSize >= m_Header.headerSize
                             ? int(std::min<uint32_t>(m_Header.completeSize - m_Header.headerSize, INT32_MAX))
                             : -1;
        decoder = raw;
    }
    decoder->expectedCrc = m_ExpectedCrc;
    m_Decoder = decoder;
    m_LevelsChecked = false;
    return decoder;
}

// Returns false only when the check fails, with the text in the decoder's error, where ProcessData
// looks. A compressed body's total is known only once its decoder is initialised, so the check is
// put off until then; afterwards it runs once per decoder.
bool VezerWebStream::CheckLevelsAgainstTotal()
{
    // Once the decoder knows its total, a level ending past it could never complete.
    if (m_LevelsChecked || m_Decoder == nullptr)
        return true;
    const bool totalKnown = m_Header.compressed ? static_cast<CompressedFileStream*>(m_Decoder)->initialised : true;
    if (!totalKnown)
        return true;
    m_LevelsChecked = true;
    const int64_t total = m_Decoder->GetTotalSize();
    for (const auto& level : m_Header.levels)
    {
        if (int64_t(level.second) > total)
        {
            m_Decoder->error = "Invalid Vezer Web File (a level ends past the decoded size).";
            return false;
        }
    }
    return true;
}

// Returns 1 to go on and 0 when decoding has ended in an error and the decoder is closed. The
// first block must hold the complete header: the loop hands over only a full or a last block, so a
// header that needs more data is an error here.
int VezerWebStream::ProcessData(const uint8_t* block, int size)
{
    const uint8_t* data = block;
    if (!headerParsed.load())
    {
        WebStreamHeader header;
        if (ParseHeader(header, block, block + size) != kWebStreamHeaderComplete)
        {
            SetError("Invalid Vezer Web File (Can't parse header).");
            stopRequested.store(true);
            size = 0;
        }
        else
        {
            // The header is stored before headerParsed is set, because Update and the progress
            // getters read m_Header only after seeing that flag.
            m_Header = std::move(header);
            data += m_Header.headerSize;
            size -= int(m_Header.headerSize);
            headerParsed.store(true);
        }
    }
    bool createdNow = false;
    if (m_Decoder == nullptr && headerParsed.load())
    {
        CreateDecoder();
        createdNow = true;
    }
    if (m_Decoder == nullptr || size <= 0)
    {
        bytesProcessed.fetch_add(std::max(size, 0));
        return 1;
    }
    m_Decoder->Write(data, size);
    if (m_Decoder->error.empty())
        CheckLevelsAgainstTotal();
    if (m_Decoder->error.empty())
    {
        bytesProcessed.fetch_add(size);
        return 1;
    }
    // Only a decoder created for this block can be replaced: data still holds everything it was
    // given, so the same bytes can be written again to the memory decoder. Later the earlier
    // blocks are gone.
    if (createdNow && !m_CacheUrl.empty())
    {
        // A cache writer that fails on its first bytes (no space, say): decode into memory instead.
        m_Decoder->Close();
        {
            Mutex::AutoLock lock(WebStreamList::GetMutex());
            delete m_Decoder;
            m_Decoder = nullptr;
            m_CacheUrl.clear();
        }
        CreateDecoder();
        m_Decoder->Write(data, size);
        if (m_Decoder->error.empty())
            CheckLevelsAgainstTotal();
        if (m_Decoder->error.empty())
        {
            bytesProcessed.fetch_add(size);
            return 1;
        }
    }
    SetError(m_Decoder->error);
    m_Decoder->Close();
    finished.store(true);
    return 0;
}

void VezerWebStream::CheckFileLength()
{
    if (m_Decoder == nullptr)
    {
        // No byte arrived, or the header could not be read: there is nothing to decode.
        if (!failed.load())
            SetError("Invalid Vezer Web File (no data).");
        finished.store(true);
        return;
    }
    if (failed.load() || m_Decoder->GetProcessedSize() == m_Decoder->GetTotalSize())
    {
        Finish();
        return;
    }
    SetError("Bad file length.");
    m_Decoder->Close();
    finished.store(true);
}

void VezerWebStream::Finish()
{
    m_Decoder->Close();
    if (!m_Decoder->error.empty())
        SetError(m_Decoder->error);
    finished.store(true);
}

void VezerWebStream::UpdateAll()
{
    Mutex::AutoLock lock(WebStreamList::GetMutex());
    VezerWebStream& sentinel = WebStreamList::Sentinel();
    for (VezerWebStream* stream = sentinel.m_Next; stream != &sentinel;)
    {
        // Fetched first, since Update may unlink the stream and clear its links.
        VezerWebStream* next = stream->m_Next;
        stream->Update();
        stream = next;
    }
}

// Call this only after the final FeedData, a stop or a failure; until then the worker does not end
// and the join blocks.
void VezerWebStream::ForceFinish()
{
    m_Worker.Join(false);
    Update();
}

void VezerWebStream::Update()
{
    if (failed.load() || !headerParsed.load() || m_Decoder == nullptr)
        return;
    const int levelCount = int(m_Header.levels.size());
    int complete = levelsComplete.load();
    if (levelCount == 0)
    {
        // Nothing to wait for once the decoder is closed.
        if (finished.load() && !ready.load())
        {
            ready.store(true);
            Unlink();
        }
        return;
    }
    if (complete >= levelCount)
        return;
    const int64_t processed = m_Decoder->GetProcessedSize();
    // The ends are cumulative, so the count stops at the first one not reached: with ends 100, 250
    // and 400 and 260 bytes decoded, two levels are reached.
    int reached = complete;
    while (reached < levelCount && processed >= int64_t(m_Header.levels[size_t(reached)].second))
        ++reached;
    if (reached == complete)
        return;
    // Memory decoders must have read their directory from the decoded blocks before a level
    // counts; cache decoders must be finished. If that is not so yet, nothing is stored and the
    // next update tries again.
    switch (m_Decoder->GetKind())
    {
    case kDecoderLzmaMemory:
    {
        auto* decoder = static_cast<CompressedFileStreamMemory*>(m_Decoder);
        if (!ReadDirectoryFromBlocks(*decoder, decoder->blocks, decoder->decodedSize, true))
            return;
        break;
    }
    case kDecoderRawMemory:
    {
        auto* decoder = static_cast<UncompressedFileStream*>(m_Decoder);
        if (!ReadDirectoryFromBlocks(*decoder, decoder->blocks, decoder->processedSize, true))
            return;
        break;
    }
    case kDecoderLzmaCache:
    case kDecoderRawCache:
        if (!finished.load())
            return;
        break;
    default:
        return;
    }
    levelsComplete.store(reached);
    ready.store(reached >= int(m_Header.levelsBeforeStreaming));
    if (reached >= levelCount)
        Unlink();
}

float VezerWebStream::GetProgressForLevel(int level) const
{
    if (!headerParsed.load())
        return 0.0f;
    const int levelCount = int(m_Header.levels.size());
    if (level < 0 || level >= levelCount)
    {
        ErrorString("GetProgressForLevel level index is out of range");
        return 0.0f;
    }
    if (level < levelsComplete.load())
        return 1.0f;
    const uint32_t end = m_Header.levels[size_t(level)].first;
    if (end == 0)
        return 0.0f;
    // 5000 bytes processed of an end at 20000 give 0.25. The clamp holds the result at 1 when the
    // bytes of this level have been passed but Update has not counted it yet.
    const float progress = float(bytesProcessed.load()) / float(end);
    return std::clamp(progress, 0.0f, 1.0f);
}

float VezerWebStream::GetProgress() const
{
    if (!headerParsed.load())
        return 0.0f;
    return GetProgressForLevel(int(m_Header.levelsBeforeStreaming) - 1);
}

// A failed stream counts as done, so that nobody waits for it for ever. With a CRC expected, ready
// levels are not enough: the decoder must have finished too.
bool VezerWebStream::IsDone() const
{
    if (failed.load())
        return true;
    if (m_ExpectedCrc == 0 || finished.load())
        return ready.load();
    return false;
}
