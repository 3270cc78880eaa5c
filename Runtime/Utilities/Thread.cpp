#include "Runtime/Utilities/Thread.h"

static pthread_t s_MainThread = pthread_self();

pthread_t CurrentThread::Handle() { return pthread_self(); }
bool CurrentThread::IsMainThread() { return pthread_equal(pthread_self(), s_MainThread) != 0; }
void CurrentThread::RecordMainThread() { s_MainThread = pthread_self(); }
