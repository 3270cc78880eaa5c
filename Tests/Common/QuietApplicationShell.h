#pragma once

// An application shell for tests that answers every call by doing nothing (an unhandled managed
// exception aborts). Test shells derive from it and override what they observe.

#include <cstdlib>

#include "Runtime/Misc/ApplicationShell.h"

class QuietApplicationShell : public ApplicationShell
{
public:
    void CreateScreenManager() override {}
    void HideTouchScreenKeyboard() override {}
    void SendQueuedMessages() override {}
    void ResetTouchesAndAcceleration() override {}
    void SetFrameIntervalFromTargetFPS(int) override {}
    void MarkOrientationChanged() override {}
    void WaitForScreenshotWriter() override {}
    [[noreturn]] void TrapUnhandledException() override { std::abort(); }
};
