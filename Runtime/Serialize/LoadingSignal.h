#pragma once

#include "Runtime/Utilities/ChangeSignal.h"

// The one signal through which the loading thread and the main thread tell each other of progress
// on loads: records ready for integration, everything integrated, an operation waiting for its
// main-thread finish, an operation finished, the loading thread ended. Whoever waits for any of
// these takes the generation first, looks at the state and waits for a change when there is
// nothing to do.
ChangeSignal& GetLoadingSignal();
