#pragma once

#include "Runtime/Seams/Seam.h"

class Object;
struct _MonoObject;

// Downloads (web requests and web streams). Filled by the download objects when they are built.
class DownloadSeam
{
public:
    virtual ~DownloadSeam() = default;

    using ContinueFunction = void (*)(Object* object, void* userData);
    using CleanupFunction = void (*)(void* userData);

    // Per frame: every web stream takes what arrived.
    virtual void UpdateAllWebStreams() {}
    // A coroutine waits for a download: schedules continueFunction on the behaviour once it is
    // done. False when the managed download has no native download behind it (nothing is
    // scheduled).
    virtual bool CallWhenDone(_MonoObject* download, ContinueFunction continueFunction, Object* behaviour, void* userData,
                              CleanupFunction cleanup)
    {
        return false;
    }
    // The delayed call a wait schedules (StopAllCoroutines cancels calls of this function); absent:
    // none.
    virtual ContinueFunction PollCallback() { return nullptr; }
};
