#pragma once

// The managed BitStream a script's "OnSerializeNetworkView" receives: its first field holds the
// state packer of the running pass, and is null outside it.

#include "Runtime/Scripting/ScriptingTypes.h"

class NetworkStatePacker;

// A new managed stream bound to the packer; null without a scripting manager.
MonoObject* NewManagedBitStream(NetworkStatePacker& packer);
// The packer of the stream, or null (a stream used after its pass, or no stream).
NetworkStatePacker* ManagedBitStreamPacker(MonoObject* stream);
void UnbindManagedBitStream(MonoObject* stream);
