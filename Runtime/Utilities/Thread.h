#pragma once

#include <pthread.h>

// The main thread is the thread that runs the static initialisers; engine start records it again.
namespace CurrentThread
{
    pthread_t Handle();
    bool IsMainThread();
    void RecordMainThread();
}
