#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One contained file of an uncompressed bundle file; the offset counts from the start of the file.
struct BundleFileEntry
{
    std::string name;
    uint32_t offset = 0;
    uint32_t size = 0;
};

// The fixed part of a bundle file's header read by the file loader: the signature, the version,
// two version texts and four words, in the first 43 bytes when the texts take 14 bytes.
constexpr size_t kBundleFilePrefixSize = 43;

// The directory of an uncompressed bundle file: a count, then per file a NUL-terminated name and
// the offset and size (big-endian words). Offsets are stored plus `headerSize`. Fails on a count
// the bytes cannot hold, an entry past the directory, a name that is not a plain file name, or a
// file ending past `fileSize`.
bool ReadBundleFileList(const uint8_t* directory, size_t size, uint32_t headerSize, uint64_t fileSize,
                        std::vector<BundleFileEntry>& files, std::string& error);

// The header and directory of a whole uncompressed bundle file held in memory: a "VezerRaw" stream
// header of version 3 whose last word (where the header's fields end) is the directory size, and the
// directory at the header size. Fails with a message for anything else.
bool ReadBundleFileImage(const uint8_t* data, size_t size, std::vector<BundleFileEntry>& files, std::string& error);

// Whether the first file name marks a bundle's files.
bool IsBundleFileName(const std::string& name);
