#pragma once

// The vertex channel bindings a shader source states (a BindChannels block, checked, or a Bind
// inside a program block, not checked): the source channel of each of the 29 input targets, and
// the masks of the targets and sources bound. The builder copies it into the pass's bindings.

#include <cstdint>
#include <string>

class ChannelBindings;

struct ParsedChannelBindings
{
    static constexpr int kTargetCount = 29;

    int sources[kTargetCount];
    uint32_t targetMask;
    uint32_t sourceMask;

    ParsedChannelBindings() { Reset(); }
    void Reset();
    // With check set, an invalid pair binds nothing and answers false with its message; otherwise
    // the target takes the source (any number; only sources 0-31 set a source bit).
    bool Bind(int source, int target, bool check, std::string* error);
    // Every bound entry of other overwrites this one's.
    void Merge(const ParsedChannelBindings& other);
    // Into the pass's bindings: each source narrowed to a byte (-1 becomes none).
    void CopyTo(ChannelBindings& channels) const;
};

// Allowed: any source to ATTR0-15; VERTEX to VERTEX, NORMAL to NORMAL, COLOR to COLOR; TEXCOORD,
// TEXCOORD1 and TANGENT to TEXCOORD and TEXCOORD0-7. Otherwise false, with the message
// "Invalid channel binding (<source> to <target>)" when error is given.
bool IsValidChannelBinding(int source, int target, std::string* error);
