#include "Runtime/Scripting/ScriptingThreads.h"

#include <pthread.h>

#include <vector>

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/NeverDestroyed.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
struct AttachedThread
{
    pthread_t thread;
    // What the attach returned, kept only to mark the entry used (null: a free entry): the runtime
    // object may move in the collector, so the thread's current one is asked for when it is needed.
    MonoThread* runtimeThread;
    int count;
};

// The table grows as threads attach: a fixed table would leave a thread beyond it unattached, and
// the runtime must not be touched from such a thread. Freed entries are reused in table order.
struct AttachTable
{
    Mutex mutex;
    std::vector<AttachedThread> entries;
};

// Built on first use and never destroyed, so threads may still detach while the process ends.
AttachTable& Table()
{
    static NeverDestroyed<AttachTable> table;
    return *table;
}
}

MonoThread* AttachScriptingThread(MonoDomain* domain)
{
    AttachTable& table = Table();
    Mutex::AutoLock lock(table.mutex);
    const pthread_t self = pthread_self();
    AttachedThread* freeEntry = nullptr;
    for (AttachedThread& entry : table.entries)
    {
        if (entry.runtimeThread != nullptr && pthread_equal(entry.thread, self))
        {
            ++entry.count;
            return mono_thread_current();
        }
        if (entry.runtimeThread == nullptr && freeEntry == nullptr)
            freeEntry = &entry;
    }
    MonoThread* runtimeThread = mono_thread_attach(domain);
    if (runtimeThread == nullptr)
        return nullptr;
    if (freeEntry == nullptr)
    {
        table.entries.push_back(AttachedThread());
        freeEntry = &table.entries.back();
    }
    *freeEntry = {self, runtimeThread, 1};
    return runtimeThread;
}

bool DetachScriptingThread()
{
    AttachTable& table = Table();
    Mutex::AutoLock lock(table.mutex);
    const pthread_t self = pthread_self();
    for (AttachedThread& entry : table.entries)
    {
        if (entry.runtimeThread == nullptr || !pthread_equal(entry.thread, self))
            continue;
        if (--entry.count == 0)
        {
            // A stale object (one moved since the attach) fails the runtime's detach.
            mono_thread_detach(mono_thread_current());
            entry = AttachedThread();
        }
        return true;
    }
    return false;
}

bool AttachScriptingThreadUnlessMain(MonoDomain* domain)
{
    if (CurrentThread::IsMainThread())
        return false;
    return AttachScriptingThread(domain) != nullptr;
}
