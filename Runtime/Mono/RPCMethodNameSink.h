#pragma once

// Where the script caches hand the names of their remote-procedure-call methods (those carrying
// the RPC attribute) as they are built. The networking subsystem installs one; without it no
// method is scanned for the attribute. Main thread (or the loading thread while it waits).
class RPCMethodNameSink
{
public:
    virtual ~RPCMethodNameSink() = default;
    virtual void RegisterRPCMethodName(const char* methodName) = 0;
};

// Null removes it.
void SetRPCMethodNameSink(RPCMethodNameSink* sink);
RPCMethodNameSink* GetRPCMethodNameSink();
