#include "Runtime/ExportGenerated/DeferToMainThread.h"

#include "Platform/PlatformRunLoop.h"
#include "Runtime/Utilities/Thread.h"

bool DeferToMainThread(void (*destroy)(void*), void* record)
{
    if (CurrentThread::IsMainThread())
        return false;
    PlatformRunLoop::Main().PostSourceFromAnyThread([destroy, record] { destroy(record); });
    return true;
}
