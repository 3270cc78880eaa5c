#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"

#include <algorithm>

CompressedFileStreamMemory::~CompressedFileStreamMemory() { FreeStreamBlocks(blocks, totalSize); }

void CompressedFileStreamMemory::AddFile(const std::string& name, int offset, int end)
{
    if (decodedSize >= end)
        entries.push_back(StreamFileEntry{name, end, blocks, offset});
}

uint8_t* CompressedFileStreamMemory::GetDecodeTarget(int remaining, int& room)
{
    if (blocks == nullptr)
    {
        blocks = AllocateStreamBlocks(totalSize);
        if (blocks == nullptr)
        {
            error = "Invalid Vezer Web File (out of memory for the decoded data).";
            return nullptr;
        }
    }
    // Up to the end of the block that holds the next byte.
    const int within = decodedSize % kStreamMemoryBlockSize;
    room = std::min(remaining, kStreamMemoryBlockSize - within);
    return blocks[decodedSize / kStreamMemoryBlockSize] + within;
}

// The bytes are already in place.
void CompressedFileStreamMemory::WriteDecoded(int) {}

void CompressedFileStreamMemory::Close()
{
    ReadDirectoryFromBlocks(*this, blocks, decodedSize, false);
    CheckCrc();
    CloseDecoder();
}
