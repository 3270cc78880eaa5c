/*
 * Packs files into one web stream: a big-endian header, then a body holding a directory and the
 * files' bytes, either raw or LZMA-compressed. WriteWebStream drives the work: BuildWebStreamData
 * lays out the body and records offsets in a WebStreamLayout, EncodeLzmaBody compresses it if
 * asked, and the header is written last because it needs both results. Sizes and offsets that are
 * not yet known are written as zero words and patched in place later.
 */
#include "Tools/DataBuilder/WebStreamWriter.h"

#include <lzma.h>

#include <algorithm>

namespace
{
// Appends the most significant byte first: 0x01020304 becomes 01 02 03 04.
void PutWord(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void PutString(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// Overwrites a word that PutWord reserved earlier; at must be a position with four bytes already
// present.
void SetWord(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    out[at] = uint8_t(value >> 24);
    out[at + 1] = uint8_t(value >> 16);
    out[at + 2] = uint8_t(value >> 8);
    out[at + 3] = uint8_t(value);
}
}

// Works in two passes: the directory with zero offsets, then the files, patching each offset as
// its place becomes known. One 3-byte file named "a" at alignment 16 gives a directory of 4 + 2 +
// 4 + 4 = 14 bytes, a file offset of 16 and a decoded size of 19.
std::vector<uint8_t> BuildWebStreamData(const std::vector<WebStreamFile>& files, bool overlapEntries, uint32_t alignment,
                                        WebStreamLayout& layout)
{
    // An alignment of 0 would divide by zero in the rounding below.
    alignment = std::max<uint32_t>(alignment, 1);
    std::vector<uint8_t> data;
    PutWord(data, uint32_t(files.size()));
    // Positions, not pointers, because the vector may reallocate while it grows.
    std::vector<size_t> wordAt;
    for (const WebStreamFile& file : files)
    {
        PutString(data, file.name);
        wordAt.push_back(data.size());
        PutWord(data, 0);
        PutWord(data, uint32_t(file.bytes.size()));
    }
    layout.directorySize = uint32_t(data.size());
    layout.fileOffsets.clear();
    for (size_t i = 0; i < files.size(); ++i)
    {
        // Rounds up to the next multiple and fills the gap with zeros; a size that is already a
        // multiple stays as it is.
        data.resize((data.size() + alignment - 1) / alignment * alignment, 0);
        uint32_t offset = uint32_t(data.size());
        // Only the recorded offset changes. The second file's bytes are still appended at their
        // own place, so later offsets and the decoded size are unaffected.
        if (overlapEntries && i == 1)
            offset = layout.fileOffsets[0];
        layout.fileOffsets.push_back(offset);
        SetWord(data, wordAt[i], offset);
        data.insert(data.end(), files[i].bytes.begin(), files[i].bytes.end());
    }
    layout.decodedSize = uint32_t(data.size());
    return data;
}

// Appends to out without clearing it, and a failure may leave a partial result there;
// WriteWebStream passes a local buffer that it then drops.
bool EncodeLzmaBody(const std::vector<uint8_t>& data, uint32_t dictionarySize, uint32_t preset, bool unknownSize,
                    std::vector<uint8_t>& out, std::string& error)
{
    lzma_options_lzma options;
    // lzma_lzma_preset returns true on failure, unlike the calls below, which return a status
    // code.
    if (lzma_lzma_preset(&options, preset))
    {
        error = "unsupported LZMA preset " + std::to_string(preset);
        return false;
    }
    // Replaces the preset's dictionary size. It must be set before the properties are encoded and
    // the encoder starts, as both read options through filters and have to agree.
    options.dict_size = dictionarySize;
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    uint8_t properties[5];
    if (lzma_properties_encode(&filters[0], properties) != LZMA_OK)
    {
        error = "the LZMA properties could not be encoded";
        return false;
    }
    out.insert(out.end(), properties, properties + 5);
    // Unlike the words of the stream header, this size is little-endian: 19 is stored as 13 00 00
    // 00 00 00 00 00 in hex.
    const uint64_t size = unknownSize ? UINT64_MAX : uint64_t(data.size());
    for (int i = 0; i < 8; ++i)
        out.push_back(uint8_t(size >> (8 * i)));

    lzma_stream stream = LZMA_STREAM_INIT;
    // The raw encoder emits no header of its own, which is why the 13 bytes were written by hand
    // above.
    if (lzma_raw_encoder(&stream, filters) != LZMA_OK)
    {
        error = "the LZMA encoder could not start";
        return false;
    }
    stream.next_in = data.data();
    stream.avail_in = data.size();
    std::vector<uint8_t> chunk(1 << 16);
    lzma_ret result = LZMA_OK;
    // The whole input is supplied at once, so LZMA_FINISH is right from the first call. Each pass
    // appends just the filled part of the chunk: with 65000 of 65536 bytes still free, 536 are
    // added.
    while (result == LZMA_OK)
    {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        result = lzma_code(&stream, LZMA_FINISH);
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
    }
    // Called before the result is examined, so that the encoder's memory is released on failure
    // too.
    lzma_end(&stream);
    if (result != LZMA_STREAM_END)
    {
        error = "LZMA encoding failed with code " + std::to_string(int(result));
        return false;
    }
    return true;
}

bool WriteWebStream(const std::vector<WebStreamFile>& files, const WebStreamOptions& options, std::vector<uint8_t>& out,
                    std::string& error, WebStreamLayout* layoutOut)
{
    // An upper bound for the decoded data: 4 bytes of file count, then per file its name, 9 bytes
    // for the NUL and two words, its bytes and the most padding it can need. It is summed in 64
    // bits and tested first, because the offsets are stored in 32.
    uint64_t total = 4;
    for (const WebStreamFile& file : files)
        total += file.name.size() + 9 + file.bytes.size() + options.alignment;
    if (total > 0xFFFFFFF0u)
    {
        error = "the files take more than 4 GiB";
        return false;
    }
    WebStreamLayout layout;
    const std::vector<uint8_t> data = BuildWebStreamData(files, options.overlapEntries, options.alignment, layout);

    std::vector<int> levelFileCounts = options.levelFileCounts;
    if (levelFileCounts.empty())
        levelFileCounts.push_back(int(files.size()));
    std::vector<uint32_t> uncompressedEnds;
    for (int count : levelFileCounts)
    {
        // A count of 0 ends the level right after the directory; larger counts end it after that
        // many files. With files "a" of 3 bytes and "b" of 5 at alignment 16, the directory takes
        // 24 bytes and the offsets are 32 and 48, so counts 1 and 2 give ends 35 and 53.
        count = std::clamp(count, 0, int(files.size()));
        uncompressedEnds.push_back(count == 0 ? layout.directorySize
                                              : layout.fileOffsets[size_t(count - 1)] + uint32_t(files[size_t(count - 1)].bytes.size()));
    }

    std::vector<uint8_t> body;
    if (options.compressed)
    {
        if (!EncodeLzmaBody(data, options.dictionarySize, options.preset, options.declareUnknownLzmaSize, body, error))
            return false;
    }
    else
        body = data;

    const uint32_t levelCount = uint32_t(levelFileCounts.size());
    std::vector<uint8_t> header;
    PutString(header, options.compressed ? "VezerWeb" : "VezerRaw");
    PutWord(header, options.streamVersion);
    PutString(header, options.versionText1);
    PutString(header, options.versionText2);
    const size_t fileSizeAt = header.size();
    PutWord(header, 0);
    const size_t headerSizeAt = header.size();
    PutWord(header, 0);
    PutWord(header, options.levelsBeforeStreaming < 0 ? levelCount : uint32_t(options.levelsBeforeStreaming));
    PutWord(header, levelCount);
    std::vector<size_t> compressedEndAt;
    // Each level takes two words, its end in the stream and its end in the decoded data; the first
    // is patched once the header's size is known.
    for (uint32_t end : uncompressedEnds)
    {
        compressedEndAt.push_back(header.size());
        PutWord(header, 0);
        PutWord(header, end);
    }
    // Zero can mean "not written", since the signature text before it keeps the real position
    // above zero.
    size_t completeSizeAt = 0;
    if (options.streamVersion >= 2)
    {
        completeSizeAt = header.size();
        PutWord(header, 0);
    }
    if (options.streamVersion >= 3)
        PutWord(header, layout.directorySize);
    // Padding comes before the header is measured, so headerSize includes it and the body starts
    // on the alignment.
    header.insert(header.end(), options.headerPadding, 0);
    const uint32_t alignment = std::max<uint32_t>(options.alignment, 1);
    header.resize((header.size() + alignment - 1) / alignment * alignment, 0);

    const uint32_t headerSize = uint32_t(header.size());
    const uint32_t completeSize = headerSize + uint32_t(body.size());
    SetWord(header, fileSizeAt, completeSize);
    SetWord(header, headerSizeAt, headerSize);
    if (completeSizeAt != 0)
        SetWord(header, completeSizeAt, completeSize);
    // Stream bytes up to a level's end: exact for raw bodies, in proportion for LZMA ones.
    for (size_t i = 0; i < uncompressedEnds.size(); ++i)
    {
        // A compressed stream's last level ends with the stream. Earlier ones are estimated: for a
        // 1000-byte body decoding to 4000 bytes, a level ending at 1000 gets headerSize + 250. The
        // product is taken in 64 bits because it can exceed 32.
        uint32_t end = completeSize;
        if (!options.compressed)
            end = headerSize + uncompressedEnds[i];
        else if (i + 1 < uncompressedEnds.size() && layout.decodedSize > 0)
            end = headerSize + uint32_t(uint64_t(body.size()) * uncompressedEnds[i] / layout.decodedSize);
        SetWord(header, compressedEndAt[i], end);
    }

    // out is replaced, not appended to, and like layoutOut it is written only on success.
    out = std::move(header);
    out.insert(out.end(), body.begin(), body.end());
    layout.headerSize = headerSize;
    if (layoutOut != nullptr)
        *layoutOut = layout;
    return true;
}
