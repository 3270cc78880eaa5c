#pragma once

#include "MiscTestSupport.h"

// Hooks of every subsystem that record their calls by the subsystem's own names, and the answers
// their queries give, settable per test.
struct RecordingWorld
{
    bool presentsImmediately = true;
    bool deviceValid = true;
    bool insideFrame = false;
    bool animatorExists = true;
    bool mouseUsedByGUI = false;
    bool textFieldInput = false;
    bool substanceSystem = true;
    bool quitRequested = false;
    float mouseX = 10.0f;
    float mouseY = 20.0f;
    int screenWidth = 640;
    int screenHeight = 480;
    // Called by the named hooks after they record.
    std::function<void()> onPresentFrame;
    std::function<void()> onSendQueuedMessages;
    std::function<void()> onAnimationUpdate;
};

RecordingWorld& World();
// Installs the recording hooks of every subsystem, resets World() and the recording managers'
// state. The player's own managers are the fixture's.
void InstallRecordingHooks();

// A time manager and a delayed-call manager that record their per-frame operations
// ("TimeManager::Update", "DelayedCallManager::Update(<mask>)") and then do their work.
class RecordingTimeManager : public TimeManager
{
public:
    RecordingTimeManager(MemoryLabel label, ObjectCreationMode mode) : TimeManager(label, mode) {}
    void Update() override
    {
        Record("TimeManager::Update");
        TimeManager::Update();
    }
};

class RecordingDelayedCallManager : public DelayedCallManager
{
public:
    RecordingDelayedCallManager(MemoryLabel label, ObjectCreationMode mode) : DelayedCallManager(label, mode) {}
    void Update(int mask) override
    {
        Record("DelayedCallManager::Update(" + std::to_string(mask) + ")");
        DelayedCallManager::Update(mask);
    }
};

// Replaces the fixture's time and delayed-call managers with recording ones.
void InstallRecordingManagers();

// A frame hook or crowd profiler that records its name.
class RecordingCallback : public FrameCallback
{
public:
    explicit RecordingCallback(const char* name) : m_Name(name) {}
    void Run() override
    {
        Record(m_Name);
        if (onRun)
            onRun();
    }
    std::function<void()> onRun;

private:
    std::string m_Name;
};
