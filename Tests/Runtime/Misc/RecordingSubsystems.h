#pragma once

#include "MiscTestSupport.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/NavMesh/INavMeshManager.h"

// Fakes of every subsystem around the player that record their calls by the subsystem's own
// names: the graphics device, the application shell, the screen manager, the input manager in
// slot 1; and the animator manager's passes by their names. Their queries answer what World()
// holds, settable per test.
struct RecordingWorld
{
    bool presentsImmediately = true;
    bool deviceValid = true;
    int screenWidth = 640;
    int screenHeight = 480;
    // Called by the named fakes after they record.
    std::function<void()> onPresentFrame;
    std::function<void()> onSendQueuedMessages;
    std::function<void()> onAnimationUpdate;
};

RecordingWorld& World();

// Records "GameCenterCallbackPump" when the player loop's Game Center pump has taken the entry the
// recording keeps queued, and queues it again: called by the recording device before it records the
// frame-stats reset, and by a test after its frame.
void NoteGameCenterPump();
// Records the legacy particle pass and the generators' reseed when they have happened since the last
// recorded line (the recording does this before every line): for a test after its last call.
void NoteLegacyParticles();

// The recording device; a test puts it inside a frame as a device whose frame was begun elsewhere.
class RecordingGfxDevice : public GfxDevice
{
public:
    // The recording cameras render through it: with OpenGL's conventions no rectangle is flipped
    // by the screen's height (a case runs without a screen manager).
    RecordingGfxDevice() { m_UsesOpenGLConventions = true; }
    bool PresentsImmediately() override { return World().presentsImmediately; }
    void BeginFrame() override { Record("GfxDevice::BeginFrame"); }
    void EndFrame() override { Record("GfxDevice::EndFrame"); }
    void PresentFrame() override
    {
        Record("GfxDevice::PresentFrame");
        if (World().onPresentFrame)
            World().onPresentFrame();
    }
    bool IsValidState() override { return World().deviceValid; }
    bool HandleInvalidState() override
    {
        Record("GfxDevice::HandleInvalidState");
        return false;
    }
    void FinishRendering() override { Record("GfxDevice::FinishRendering"); }
    void InvalidateState() override { Record("GfxDevice::InvalidateState"); }
    void ResetFrameStats() override
    {
        NoteGameCenterPump();
        Record("GfxDevice::ResetFrameStats");
    }
    // The player loop sets no transforms, viewports or scissors of its own.
    void Clear(uint32_t, const float*, float, int) override { Record("GfxDevice::Clear"); }
    void SetWorldMatrix(const float*) override {}
    void SetViewMatrix(const float*) override {}
    void SetProjectionMatrix(const Matrix4x4f&) override {}
    const float* GetWorldMatrix() const override { return m_Matrix; }
    const float* GetViewMatrix() const override { return m_Matrix; }
    const float* GetProjectionMatrix() const override { return m_Matrix; }
    void SetNormalizationBackface(NormalizationMode, bool) override {}
    void SetViewport(int, int, int, int) override {}
    void GetViewport(int* values) const override { values[0] = values[1] = values[2] = values[3] = 0; }
    void SetScissorRect(int, int, int, int) override {}
    void DisableScissor() override {}
    bool IsScissorEnabled() const override { return false; }
    void GetScissorRect(int* values) const override { values[0] = values[1] = values[2] = values[3] = 0; }
    VBO* CreateVBO() override { return nullptr; }
    void DeleteVBO(VBO*) override {}
    DynamicVBO* GetDynamicVBO() override { return nullptr; }
    // The player loop draws into no surface.
    void* CreateColorSurface(void*, uint32_t, uint32_t, int, int, bool) override { return nullptr; }
    void* CreateDepthSurface(void*, uint32_t, uint32_t, int, int, bool) override { return nullptr; }
    void DestroyColorSurface(void*) override {}
    void DestroyDepthSurface(void*) override {}
    void SetDefaultFramebuffer(uint32_t) override {}
    bool SupportsNPOTRenderTextures() override { return true; }
    void BlitLowerResTarget(uint32_t, int, int, int, int) override {}
    void SetInsideFrame(bool inside) { m_InsideFrame = inside; }

private:
    float m_Matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
RecordingGfxDevice& RecordingDevice();

// The input manager the recording fakes put in slot 1: records the player's calls, then does them.
class RecordingInputManager : public InputManager
{
public:
    RecordingInputManager(MemoryLabel label, ObjectCreationMode mode) : InputManager(label, mode) {}
    void ProcessInput() override
    {
        Record("InputManager::ProcessInput");
        InputManager::ProcessInput();
    }
    void InputEndFrame() override
    {
        Record("InputManager::InputEndFrame");
        InputManager::InputEndFrame();
    }
    void ResetInputAxes() override
    {
        Record("InputManager::ResetInputAxes");
        InputManager::ResetInputAxes();
    }
    void SetShouldQuit(bool quit) override
    {
        Record(std::string("InputManager::SetQuitRequested(") + (quit ? "1" : "0") + ")");
        InputManager::SetShouldQuit(quit);
    }
};

// Installs every recording fake (the input manager at the mouse position (10, 20), the screen
// manager 640 x 480 with cursor lock allowed) and resets World(). The player's own managers are the
// fixture's. Installing again starts them afresh.
void InstallRecordingSubsystems();
// Puts back the absent subsystems: no device, no shell, no screen manager, no recording fakes (the
// input manager goes with the fixture's managers).
void RemoveRecordingSubsystems();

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

// A physics manager that records the player loop's calls ("PhysicsManager::<call>") instead of
// making them; in slot 10 (the fixture's tear-down destroys it).
class RecordingPhysicsManager : public PhysicsManager
{
public:
    RecordingPhysicsManager(MemoryLabel label, ObjectCreationMode mode) : PhysicsManager(label, mode) {}
    void ZeroTimeStep() override { Record("PhysicsManager::ZeroTimeStep"); }
    void RestoreSimulatedTransforms() override { Record("PhysicsManager::RestoreSimulatedTransforms"); }
    void SimulateFixedStep() override { Record("PhysicsManager::SimulateFixedStep"); }
    void Interpolate() override { Record("PhysicsManager::Interpolate"); }
    void UpdateSkinnedClothScenes() override { Record("PhysicsManager::UpdateSkinnedClothScenes"); }
};
void InstallRecordingPhysicsManager();

// The navigation manager's frame step, recorded.
class RecordingNavMeshManager : public INavMeshManager
{
public:
    void Update() override { Record("NavMeshManager::Update"); }
};

// A frame hook that records its name.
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
