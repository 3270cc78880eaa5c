#pragma once

// Generated outputs of materials whose loading behaviour is 4 kept in the download cache: one
// folder per material (its hash's 16 bytes in decimal), one file per output ("<package id>.cache":
// the 12-byte result record, the byte count, the pixels of all levels). Worker thread.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Procedural/SubstanceSystem.h"

class ProceduralMaterial;
struct Hash128;

std::string SubstanceCacheFolderName(const Hash128& hash);
// The resolved folder, created; empty without a cache.
std::string GetCacheFolder(const ProceduralMaterial& material);

// The bytes an output's mip chain takes in the engine format (mip count 0: the full chain).
int64_t SubstanceResultBytes(const SubstanceTextureResult& result, int format);

// Reads a cache file's bytes: the record and its pixels (buffer allocated through the render
// engine's allocator). False for a short file, a zero size or a byte count other than what the
// record's size and the format take.
bool ReadSubstanceCacheFile(const uint8_t* bytes, size_t size, int format, SubstanceTextureResult& result);
std::vector<uint8_t> WriteSubstanceCacheFile(const SubstanceTextureResult& result, int format);

bool ReadCachedOutputs(ProceduralMaterial& material, std::set<uint32_t>& cached);
void WriteCachedOutputs(ProceduralMaterial& material, const SubstanceOutputMap& outputs, const std::set<uint32_t>& cached);
