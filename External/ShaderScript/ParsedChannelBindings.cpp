/*
 * Collects channel bindings in a table indexed by target, where -1 means unbound, and hands them
 * to the runtime bindings. Bind fills the table one pair at a time, Merge lays another table over
 * it, and CopyTo passes on the result.
 */
#include "External/ShaderScript/ParsedChannelBindings.h"

#include "Runtime/GfxDevice/ChannelBindings.h"

#include <cstdio>

namespace
{
constexpr int kSourceVertex = 0, kSourceNormal = 1, kSourceColor = 2, kSourceTexCoord = 3, kSourceTexCoord1 = 4,
              kSourceTangent = 5;
constexpr int kTargetVertex = 1, kTargetColor = 2, kTargetNormal = 3, kTargetTexCoord = 4, kTargetTexCoord7 = 12,
              kTargetAttr0 = 13, kTargetAttr15 = 28;
} // namespace

bool IsValidChannelBinding(int source, int target, std::string* error)
{
    bool valid = false;
    // The attribute range is tested first, so it accepts any source number. Otherwise the source
    // decides: tangent (5) to TexCoord (4) passes, tangent to Color (2) fails.
    if (target >= kTargetAttr0 && target <= kTargetAttr15)
        valid = true;
    else if (source == kSourceVertex)
        valid = target == kTargetVertex;
    else if (source == kSourceNormal)
        valid = target == kTargetNormal;
    else if (source == kSourceColor)
        valid = target == kTargetColor;
    else if (source == kSourceTexCoord || source == kSourceTexCoord1 || source == kSourceTangent)
        valid = target >= kTargetTexCoord && target <= kTargetTexCoord7;
    if (!valid && error != nullptr)
    {
        char message[64];
        std::snprintf(message, sizeof(message), "Invalid channel binding (%d to %d)", source, target);
        *error = message;
    }
    return valid;
}

void ParsedChannelBindings::Reset()
{
    for (int& source : sources)
        source = -1;
    targetMask = 0;
    sourceMask = 0;
}

bool ParsedChannelBindings::Bind(int source, int target, bool check, std::string* error)
{
    if (check && !IsValidChannelBinding(source, target, error))
        return false;
    // This range test also covers unchecked binds, because target indexes the array and is a shift
    // count. It fails without a message.
    if (target < 0 || target >= kTargetCount)
        return false;
    sources[target] = source;
    targetMask |= 1u << target;
    // A source outside 0-31 is still stored but gets no bit, as the shift would be undefined.
    if (source >= 0 && source < 32)
        sourceMask |= 1u << source;
    return true;
}

void ParsedChannelBindings::Merge(const ParsedChannelBindings& other)
{
    // Targets unbound in other keep their source here.
    for (int target = 0; target < kTargetCount; ++target)
        if (other.sources[target] != -1)
        {
            sources[target] = other.sources[target];
            targetMask |= 1u << target;
            if (other.sources[target] >= 0 && other.sources[target] < 32)
                sourceMask |= 1u << other.sources[target];
        }
}

void ParsedChannelBindings::CopyTo(ChannelBindings& channels) const
{
    // Unbound targets and sources above 127 are skipped, and the default flag is refreshed once
    // after all binds.
    for (int target = 0; target < kTargetCount; ++target)
        if (sources[target] >= 0 && sources[target] < 128)
            channels.BindChannel(sources[target], target);
    channels.UpdateIsDefault();
}
