#pragma once

#include "Runtime/Utilities/Mutex.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The decoded data of a memory decoder lies in blocks of this many bytes: byte p is byte
// p % kStreamMemoryBlockSize of block p / kStreamMemoryBlockSize. The directory must lie in block 0.
constexpr int kStreamMemoryBlockSize = 102400;

// One contained file of a web stream's directory. Offsets count from the first decoded byte.
struct StreamFileEntry
{
    std::string name;
    int end = 0;                      // one past the file's last byte
    uint8_t** blocks = nullptr;       // the decoder's block table; null for cache writers
    int offset = 0;                   // the file's first byte
};

// The largest decoded size a web stream may declare (bytes); a larger one fails the stream before
// anything is reserved. 1 GiB unless set otherwise.
int GetMaximumDecodedStreamSize();
void SetMaximumDecodedStreamSize(int bytes);

enum DecoderKind
{
    kDecoderLzmaMemory = 0,
    kDecoderLzmaCache = 1,
    kDecoderRawMemory = 2,
    kDecoderRawCache = 3,
};

// The decoder of a web stream's body. The stream's worker thread calls Write and Close; the main
// thread reads the sizes and, for memory decoders, re-reads the directory. `entries` changes only
// under `entriesMutex`. Failures leave a text in `error`; nothing is thrown.
class FileStream
{
public:
    FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    virtual void AddFile(const std::string& name, int offset, int end) = 0;
    virtual ~FileStream() = default;
    virtual void Close() = 0;
    virtual void Write(const uint8_t* bytes, int length) = 0;
    virtual DecoderKind GetKind() const = 0;
    virtual int GetTotalSize() const = 0;
    virtual int GetProcessedSize() const = 0;

    // Reads the directory from [data, data + length): clears `entries` and adds every entry read.
    // A count or an entry that does not fit, a name that is not a single path component, or an entry
    // that ends past the total size fails with an error text; the entries read before stay.
    bool ParseDirectory(const uint8_t* data, size_t length);
    // The CRC-32 of the files with a block table, in directory order, against `expectedCrc`.
    void CheckCrc();

    std::vector<StreamFileEntry> entries;
    Mutex entriesMutex;
    std::string error;
    uint32_t expectedCrc = 0;
};

// The directory of a memory decoder's data, from block 0 with `decodedSize` bytes available. When
// errors are discarded, an error text that this reading set is erased again.
bool ReadDirectoryFromBlocks(FileStream& stream, uint8_t** blocks, int decodedSize, bool discardErrors);

// The blocks of a memory decoder for `totalSize` decoded bytes: (totalSize / block size) + 1 of them.
// Null (with the console message of the failing allocation) when memory runs out.
uint8_t** AllocateStreamBlocks(int totalSize);
void FreeStreamBlocks(uint8_t** blocks, int totalSize);
int StreamBlockCount(int totalSize);
// Copies `length` bytes to data position `position` of the blocks.
void CopyIntoStreamBlocks(uint8_t** blocks, int position, const uint8_t* bytes, int length);
