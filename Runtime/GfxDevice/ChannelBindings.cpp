/*
 * Keeps, per vertex-program input target, the mesh channel that feeds it, along with bit masks of
 * targets and sources and a flag for the all-default case. Binding updates the flag incrementally,
 * while unbinding rescans the bound pairs. A separate parser turns channel names into the numbers
 * BindChannel takes as sources.
 */
#include "Runtime/GfxDevice/ChannelBindings.h"

#include <cstring>

namespace
{
// Indexed by ShaderChannel.
constexpr int kDefaultTargets[6] = {1, 3, 2, 5, 6, 7};
} // namespace

ChannelBindings::ChannelBindings() : m_TargetMask(0), m_SourceMask(0), m_IsDefault(true)
{
    std::memset(m_Sources, -1, sizeof(m_Sources));
}

int ChannelBindings::GetDefaultTarget(int source) { return source >= 0 && source < 6 ? kDefaultTargets[source] : -1; }

void ChannelBindings::BindChannel(int source, int target)
{
    if (target < 0 || target >= kVertexInputTargetCount || source < -128 || source > 127)
        return;
    m_Sources[target] = int8_t(source);
    m_TargetMask |= 1u << target;
    // Shifting a 32-bit value by a negative count or by 32 or more is undefined, so such sources
    // get no bit.
    if (source >= 0 && source < 32)
        m_SourceMask |= 1u << source;
    if (m_IsDefault)
        m_IsDefault = GetDefaultTarget(source) == target;
}

void ChannelBindings::UnbindChannel(int target)
{
    if (target < 0 || target >= kVertexInputTargetCount)
        return;
    m_TargetMask &= ~(1u << target);
    m_Sources[target] = -1;
    // Removing the one odd pair makes the set default again: TEXCOORD on target 6 clears the flag,
    // unbinding 6 restores it.
    UpdateIsDefault();
}

void ChannelBindings::UpdateIsDefault()
{
    m_IsDefault = true;
    for (int target = 0; target < kVertexInputTargetCount && m_IsDefault; ++target)
    {
        if ((m_TargetMask & (1u << target)) == 0)
            continue;
        m_IsDefault = GetDefaultTarget(m_Sources[target]) == target;
    }
}

int ParseShaderChannelName(const char* name)
{
    static const char* const kNames[6] = {"VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT"};
    if (name == nullptr)
        return -1;
    char upper[16];
    size_t length = 0;
    for (; name[length] != '\0'; ++length)
    {
        // There is room for 15 characters and the terminator; longer text cannot match, the
        // longest name having 9.
        if (length + 1 >= sizeof(upper))
            return -1;
        const char c = name[length];
        upper[length] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    upper[length] = '\0';
    for (int channel = 0; channel < 6; ++channel)
        if (std::strcmp(upper, kNames[channel]) == 0)
            return channel;
    return -1;
}
