#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"

CompressedFileStreamMemory::~CompressedFileStreamMemory() { FreeStreamBlocks(blocks, totalSize); }

void CompressedFileStreamMemory::AddFile(const std::string& name, int offset, int end)
{
    if (decodedSize >= end)
        entries.push_back(StreamFileEntry{name, end, blocks, offset});
}

void CompressedFileStreamMemory::WriteDecoded(int count)
{
    if (blocks == nullptr)
    {
        blocks = AllocateStreamBlocks(totalSize);
        if (blocks == nullptr)
        {
            error = "Invalid Vezer Web File (out of memory for the decoded data).";
            return;
        }
    }
    CopyIntoStreamBlocks(blocks, decodedSize, outputBuffer, count);
}

void CompressedFileStreamMemory::Close()
{
    ReadDirectoryFromBlocks(*this, blocks, decodedSize, false);
    CheckCrc();
    CloseDecoder();
}
