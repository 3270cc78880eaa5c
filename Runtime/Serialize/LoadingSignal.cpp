/*
 * Builds the shared signal on first use, which C++ makes thread-safe.
 */
#include "Runtime/Serialize/LoadingSignal.h"

ChangeSignal& GetLoadingSignal()
{
    static ChangeSignal s_Signal;
    return s_Signal;
}
