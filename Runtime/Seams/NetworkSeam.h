#pragma once

#include "Runtime/Seams/Seam.h"

// Networking (network views and remote procedure calls). Filled by the networking subsystem when
// it is built.
class NetworkSeam
{
public:
    virtual ~NetworkSeam() = default;

    // Script caches hand over the names of their remote-procedure-call methods as they are built,
    // when the names are wanted (absent: not wanted, nothing is scanned).
    virtual bool WantsRPCMethodNames() { return false; }
    virtual void RegisterRPCMethodName(const char* methodName) {}
};
