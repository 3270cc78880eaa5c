#pragma once

#include <memory>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The readers of a script-made clip: the clip wrapper's "InvokePCMReaderCallback_Internal" (a
// float array of the block's size) and "InvokePCMSetPositionCallback_Internal" (an int), called
// on the sound layer's threads (attached for the call). The wrapper is held by a strong handle
// for the reader's life. Null without a wrapper.
std::unique_ptr<AudioClipPCMReader> MakeClipPCMReader(MonoObject* clipWrapper);
