#pragma once

// The arguments of a script's remote procedure call, coded by the declared parameters of the
// method on the view's game object: on sending, the managed arguments are checked against them and
// written; on receipt, the values are read back and the method runs on every script that declares
// it, in component order. Every failure is logged. Main thread. The wire form of each value is
// RPCArgumentValue's.

#include "External/Networking/BitStream.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class NetworkView;

// Writes the arguments after what the stream holds; false after a logged error.
bool WriteRPCArguments(NetworkView& view, const char* name, MonoArray* arguments, BitStream& stream);
// Runs the call of the stream, read from its read position on for each script, with the info.
void InvokeRPC(NetworkView& view, const char* name, BitStream& stream, const NetworkMessageInfo& info);
