#pragma once

#include "Runtime/Utilities/PollSignal.h"

// The loads' progress between the loading thread and the main thread: notified when the loading
// thread waits for integration (PersistentManager::SetIntegrationMode), when the main thread has
// taken thread-loaded records, and when a load waits for its main-thread finish or ends. The polls
// of both threads (SetIntegrationMode's 0.1 s, PreloadScheduler's waits) sleep on it, so each
// moves on as soon as the other side has, and never later than its poll interval.
PollSignal& GetLoadProgressSignal();
