#pragma once

// Names referred to by 32-bit hashes whose text can still be recovered: a name hashes to the
// CRC-32 of its bytes (zlib's crc32; the empty name gives 0) and is remembered in a table the
// caller owns (an avatar's or a controller's table of strings). Nothing here keeps state.

#include <cstdint>
#include <map>
#include <string>

typedef std::map<uint32_t, std::string> NameHashTable;

// The hash of the name; the table gains (hash, name) unless it holds that hash already (an entry
// for another name with the same hash is kept as it is).
uint32_t HashNameIntoTable(NameHashTable& table, const std::string& name);
// The name stored for the hash, or the empty string.
std::string NameOfHash(const NameHashTable& table, uint32_t hash);
