/*
 * Decodes an LZMA stream that arrives in pieces and passes the plain bytes on through
 * WriteDecoded. The first Write reads the header, sets up the liblzma decoder and allocates the
 * output buffer; that piece's remaining bytes and the later pieces go to Decompress. Once error is
 * set, further input is ignored. The decoder state points at the object's own m_Allocator, so the
 * object must stay at the same address while decoding.
 */
#include "PlatformDependent/CommonWebPlugin/CompressedFileStream.h"

#include "PlatformDependent/CommonWebPlugin/LzmaSharedBuffer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
void* Allocate(void*, size_t count, size_t size)
{
    // The product could wrap: with a 64-bit size_t, 2^40 items of 2^30 bytes would come out as 0.
    // Null makes liblzma report a memory error. The zero test guards the division.
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    return LzmaBufferAlloc(count * size);
}
void Free(void*, void* pointer) { LzmaBufferFree(pointer); }
}

CompressedFileStream::~CompressedFileStream() { CloseDecoder(); }

void CompressedFileStream::Close() { CloseDecoder(); }

// Can be called repeatedly: the pointer is cleared after free, and lzma_end runs only for a
// decoder that was fully set up.
void CompressedFileStream::CloseDecoder()
{
    free(outputBuffer);
    outputBuffer = nullptr;
    if (initialised)
    {
        lzma_end(&state);
        initialised = false;
    }
}

uint8_t* CompressedFileStream::GetDecodeTarget(int remaining, int& room)
{
    room = std::min(remaining, kOutputBufferSize);
    return outputBuffer;
}

void CompressedFileStream::Write(const uint8_t* bytes, int length)
{
    // Empty pieces must not reach the decoder: a second lzma_code call in a row without progress
    // returns LZMA_BUF_ERROR, which Decompress would take for corrupt data.
    if (!error.empty() || length <= 0)
        return;
    if (!initialised && !ReadLzmaHeader(bytes, length))
        return;
    Decompress(bytes, length);
}

// Reads five property bytes, then the decoded size in four. The whole header must be in this one
// piece, as a shorter start is an error and is not kept for later. On success bytes and length are
// moved past the header, so the caller goes on with compressed data.
bool CompressedFileStream::ReadLzmaHeader(const uint8_t*& bytes, int& length)
{
    char text[160];
    if (length < kLzmaHeaderSize)
    {
        snprintf(text, sizeof(text), "Invalid Vezer Web File (LZMA header to short, got %d, needed %d).", length, kLzmaHeaderSize);
        error = text;
        return false;
    }
    m_Allocator.alloc = &Allocate;
    m_Allocator.free = &Free;
    m_Allocator.opaque = nullptr;

    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
    const lzma_ret propertiesResult = lzma_properties_decode(&filters[0], &m_Allocator, bytes, 5);
    if (propertiesResult != LZMA_OK)
    {
        snprintf(text, sizeof(text), "Invalid Vezer Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)",
                 int(propertiesResult), bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]);
        error = text;
        return false;
    }
    // Little-endian: bytes 00 01 00 00 give 256.
    uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
        size |= uint32_t(bytes[5 + i]) << (8 * i);
    // lzma_properties_decode allocated these options through m_Allocator, so they are released
    // with Free on each path below.
    lzma_options_lzma* options = static_cast<lzma_options_lzma*>(filters[0].options);
    // Decode exactly the declared size; an end marker right there is accepted too.
    options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    options->ext_size_low = size;
    options->ext_size_high = 0;

    if (size > uint32_t(GetMaximumDecodedStreamSize()))
    {
        Free(nullptr, options);
        snprintf(text, sizeof(text), "Invalid Vezer Web File (decoded size %u is over the limit of %d bytes).", size,
                 GetMaximumDecodedStreamSize());
        error = text;
        return false;
    }

    // No match reaches back further than the bytes decoded so far: a dictionary larger than the
    // declared size is never used, so a stated one of gigabytes allocates no more than the data.
    options->dict_size = std::min(options->dict_size, std::max<uint32_t>(size, LZMA_DICT_SIZE_MIN));

    state = LZMA_STREAM_INIT;
    state.allocator = &m_Allocator;
    const lzma_ret decoderResult = lzma_raw_decoder(&state, filters);
    // The raw decoder has taken what it needs from the options during setup.
    Free(nullptr, options);
    if (decoderResult != LZMA_OK)
    {
        lzma_end(&state);
        snprintf(text, sizeof(text), "Invalid Vezer Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)",
                 int(decoderResult), bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]);
        error = text;
        return false;
    }
    outputBuffer = static_cast<uint8_t*>(aligned_alloc(16, kOutputBufferSize));
    if (outputBuffer == nullptr)
    {
        lzma_end(&state);
        error = "Invalid Vezer Web File (out of memory for the decoder's buffer).";
        return false;
    }
    totalSize = int(size);
    // Set last, so a failure above leaves nothing for CloseDecoder to end.
    initialised = true;
    bytes += kLzmaHeaderSize;
    length -= kLzmaHeaderSize;
    return true;
}

void CompressedFileStream::Decompress(const uint8_t* bytes, int length)
{
    state.next_in = bytes;
    state.avail_in = size_t(length);
    while (!m_Ended && error.empty())
    {
        // Capping each round at the bytes still due keeps output within the declared size. If 70
        // bytes are left, room is at most 70; at 0 the loop stops and leftover input is ignored.
        const int remaining = totalSize - decodedSize;
        if (remaining <= 0)
            break;
        int room = 0;
        uint8_t* target = GetDecodeTarget(remaining, room);
        if (target == nullptr)
            return;
        state.next_out = target;
        state.avail_out = size_t(room);
        const size_t inputBefore = state.avail_in;
        const lzma_ret result = lzma_code(&state, LZMA_RUN);
        if (result != LZMA_OK && result != LZMA_STREAM_END)
        {
            error = "Invalid Vezer Web File (Decompression Failure).";
            return;
        }
        const int produced = room - int(state.avail_out);
        if (produced > 0)
        {
            // Must take the bytes before the next round, which may decode into the same buffer.
            // decodedSize is raised afterwards, so during the call it is still the offset of the
            // chunk's first byte.
            WriteDecoded(produced);
            if (!error.empty())
                return;
            decodedSize += produced;
        }
        // Output can still be pending inside the decoder after all input is consumed, so the loop
        // ends on a round that neither produced nor consumed anything, not on empty input.
        if (result == LZMA_STREAM_END)
            m_Ended = true;
        else if (produced == 0 && state.avail_in == inputBefore)
            break; // needs more input
    }
}
