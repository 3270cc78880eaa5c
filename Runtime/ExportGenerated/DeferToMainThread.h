#pragma once

// Finalisers run on the collector's thread. A native record whose destruction touches state the
// main thread owns (views, observers, the on-screen keyboard) is handed to the main run loop from
// there: DeferToMainThread posts destroy(record) and answers true when called off the main thread,
// and answers false on the main thread, where the caller destroys at once. A record posted this
// way must not be used by anyone else (its managed owner is being finalised).
bool DeferToMainThread(void (*destroy)(void*), void* record);
