/*
 * Keeps the installed sink as a bare pointer, without taking ownership.
 */
#include "Runtime/Mono/RPCMethodNameSink.h"

namespace
{
RPCMethodNameSink* gSink = nullptr;
} // namespace

void SetRPCMethodNameSink(RPCMethodNameSink* sink)
{
    gSink = sink;
}

RPCMethodNameSink* GetRPCMethodNameSink()
{
    return gSink;
}
