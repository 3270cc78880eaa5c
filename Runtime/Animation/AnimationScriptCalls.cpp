/*
 * Holds the installed script-call handler, falling back to a do-nothing default when none is set.
 */
#include "Runtime/Animation/AnimationScriptCalls.h"

namespace
{
AnimationScriptCalls gNoScripts;
AnimationScriptCalls* gCalls = nullptr;
}

AnimationScriptCalls& GetAnimationScriptCalls() { return gCalls != nullptr ? *gCalls : gNoScripts; }
void SetAnimationScriptCalls(AnimationScriptCalls* calls) { gCalls = calls; }
