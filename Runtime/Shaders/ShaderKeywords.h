#pragma once

// Shader keywords: each keyword name maps to a number 0-63, handed out in order of first use after
// the built-in keywords (0 "SPOT" ... 18 "HDR_LIGHT_PREPASS_ON"). Names are case-sensitive. A name
// asked for once 64 names exist gets 64, which is no keyword: it sets no bit anywhere. Main thread.

#include <cstdint>
#include <string>

constexpr int kMaxShaderKeywords = 64;

// A set of keyword numbers: bit n of the 64-bit value (low word 0-31, high word 32-63).
struct ShaderKeywordSet
{
    uint64_t mask = 0;

    ShaderKeywordSet() = default;
    explicit ShaderKeywordSet(uint64_t bits) : mask(bits) {}
    ShaderKeywordSet(uint32_t low, uint32_t high) : mask(uint64_t(low) | (uint64_t(high) << 32)) {}

    // Numbers outside 0-63 change nothing.
    void Enable(int keyword)
    {
        if (keyword >= 0 && keyword < kMaxShaderKeywords)
            mask |= uint64_t(1) << keyword;
    }
    void Disable(int keyword)
    {
        if (keyword >= 0 && keyword < kMaxShaderKeywords)
            mask &= ~(uint64_t(1) << keyword);
    }
    bool IsEnabled(int keyword) const
    {
        return keyword >= 0 && keyword < kMaxShaderKeywords && (mask & (uint64_t(1) << keyword)) != 0;
    }
    void Reset() { mask = 0; }
    uint32_t GetLow() const { return uint32_t(mask); }
    uint32_t GetHigh() const { return uint32_t(mask >> 32); }
    bool operator==(const ShaderKeywordSet& other) const { return mask == other.mask; }
    bool operator!=(const ShaderKeywordSet& other) const { return mask != other.mask; }
};

// The keywords enabled now: lights, shadows, lightmaps, scripts and materials switch them.
extern ShaderKeywordSet gShaderKeywords;

// The keyword's number, registering a new name while fewer than 64 exist; 64 when the table is full.
int GetShaderKeyword(const char* name);
inline int GetShaderKeyword(const std::string& name) { return GetShaderKeyword(name.c_str()); }
// The name of a keyword number; empty for a number never handed out.
std::string GetShaderKeywordName(int keyword);
// Creates the table with the built-in keywords (done by the first GetShaderKeyword).
void InitShaderKeywords();
// Empties the table; the next use registers the built-ins again.
void CleanupShaderKeywords();
// The operations behind the scripts' keyword switches: the name's bit in gShaderKeywords.
void EnableShaderKeyword(const std::string& name);
void DisableShaderKeyword(const std::string& name);
