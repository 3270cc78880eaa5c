#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes web stream files: the header, the directory of the contained files and their bytes, stored
// ("VezerRaw") or LZMA-compressed behind a 13-byte header that carries the true decoded size
// ("VezerWeb"). Integers are big-endian; the version 3 header's last word is the directory size.
struct WebStreamFile
{
    std::string name;
    std::vector<uint8_t> bytes;
};

struct WebStreamOptions
{
    bool compressed = true;
    uint32_t streamVersion = 3;
    // The two texts take 14 bytes with their NULs, so that a version 3 header's fixed part is 43 bytes.
    std::string versionText1 = "3.x.x";
    std::string versionText2 = "3.5.0f5";
    // Per level, the number of leading files whose bytes end in it; empty = one level of all files.
    std::vector<int> levelFileCounts;
    // -1 = every level.
    int levelsBeforeStreaming = -1;
    // Contained files start at multiples of this in the decoded data, and the header is padded to a
    // multiple of it, so that a file opened in place (in memory or inside a raw stream file) keeps
    // the alignment its serialized data was written with. 1 = no padding.
    uint32_t alignment = 16;
    uint32_t dictionarySize = 0x800000;
    uint32_t preset = 6;

    // Knobs that make a malformed stream.
    bool overlapEntries = false;           // the second entry starts where the first does
    uint32_t headerPadding = 0;            // zero bytes added to the header
    bool declareUnknownLzmaSize = false;   // the LZMA header's size is all ones
};

struct WebStreamLayout
{
    uint32_t headerSize = 0;
    uint32_t directorySize = 0;
    uint32_t decodedSize = 0;
    std::vector<uint32_t> fileOffsets; // in the decoded data
};

// False with a reason when the files cannot be packed (a size past 4 GiB, an encoder failure).
bool WriteWebStream(const std::vector<WebStreamFile>& files, const WebStreamOptions& options, std::vector<uint8_t>& out,
                    std::string& error, WebStreamLayout* layout = nullptr);

// The decoded data of a web stream: the directory, then the files.
std::vector<uint8_t> BuildWebStreamData(const std::vector<WebStreamFile>& files, bool overlapEntries, uint32_t alignment,
                                        WebStreamLayout& layout);

// LZMA with the 13-byte header (5 property bytes, the decoded size as 64-bit little-endian).
bool EncodeLzmaBody(const std::vector<uint8_t>& data, uint32_t dictionarySize, uint32_t preset, bool unknownSize,
                    std::vector<uint8_t>& out, std::string& error);
