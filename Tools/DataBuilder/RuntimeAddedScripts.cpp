#include "Tools/DataBuilder/RuntimeAddedScripts.h"

namespace
{
constexpr RuntimeAddedScript kRuntimeAddedScripts[] = {
    // The tween library: every launch adds one component to the tweened object.
    {"TweenEngine", "", "Assembly-CSharp.dll"},
};
}

std::span<const RuntimeAddedScript> RuntimeAddedScripts() { return kRuntimeAddedScripts; }
