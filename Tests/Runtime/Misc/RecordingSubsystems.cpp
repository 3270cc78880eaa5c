#include "RecordingSubsystems.h"

#include <cstdlib>

#include "Platform/GameCenterCallbackQueue.h"

#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Seams/AnimationSeam.h"
#include "Runtime/Seams/AnimatorSeam.h"
#include "Runtime/Seams/AudioSeam.h"
#include "Runtime/Seams/CameraSeam.h"
#include "Runtime/Seams/GUISeam.h"
#include "Runtime/Seams/ParticleSeam.h"
#include "Runtime/Seams/PhysicsSeam.h"
#include "Runtime/Seams/ProceduralMaterialSeam.h"

namespace
{
class RecordingShell : public ApplicationShell
{
public:
    void CreateScreenManager() override { Record("CreateScreenManager"); }
    void HideTouchScreenKeyboard() override { Record("HideTouchScreenKeyboard"); }
    void SendQueuedMessages() override
    {
        Record("SendMessage(QueuedSendMessages)");
        if (World().onSendQueuedMessages)
            World().onSendQueuedMessages();
    }
    void ResetTouchesAndAcceleration() override { Record("ResetTouchesAndAcceleration"); }
    void SetFrameIntervalFromTargetFPS(int rate) override { Record("SetFrameIntervalFromTargetFPS(" + std::to_string(rate) + ")"); }
    void MarkOrientationChanged() override { Record("MarkOrientationChanged"); }
    void WaitForScreenshotWriter() override { Record("WaitForScreenshotWriter"); }
    [[noreturn]] void TrapUnhandledException() override { std::abort(); }
    void SendHardwareStats() override { Record("SendHardwareStats"); }
    void ReleaseHardwareStats() override { Record("ReleaseStatsRequest"); }
};

class RecordingScreenManager : public ScreenManager
{
public:
    void Update() override { Record("ScreenManager::Update"); }
    void SetCursorInsideWindow(bool inside) override
    {
        Record(std::string("ScreenManager::SetCursorInsideWindow(") + (inside ? "1" : "0") + ")");
        ScreenManager::SetCursorInsideWindow(inside);
    }
    int GetWidth() const override { return World().screenWidth; }
    int GetHeight() const override { return World().screenHeight; }
};

class RecordingCamera : public CameraSeam
{
public:
    void ApplyPendingRendererChanges() override { Record("RendererScene::ApplyPendingChanges"); }
    void RenderOffscreenCameras() override { Record("CameraManager::RenderOffscreenCameras"); }
    void RenderCameras() override { Record("CameraManager::RenderCameras"); }
    void UpdateRenderersBeforeCull() override { Record("UpdateRenderersBeforeCull"); }
    void DeleteIntermediateRenderers() override { Record("RendererScene::DeleteIntermediateRenderers"); }
};

// A live video texture that always plays and records the player loop's passes over the video
// textures reaching it: the frame update, the pause and the stop that starts a reload.
class RecordingVideoTexture : public BaseVideoTexture
{
public:
    RecordingVideoTexture(MemoryLabel label, ObjectCreationMode mode) : BaseVideoTexture(label, mode) {}
    void UpdateFrame() override { Record("UpdateVideoTextures"); }
    void Pause() override { Record("PauseVideoTextures"); }
    void Stop() override { Record("ReloadVideoTextures"); }
    bool IsPlaying() const override { return true; }
};
// Its instance ID while recording (a level's clean-up may destroy it first).
int gRecordingVideoTextureID = 0;

class RecordingPhysics : public PhysicsSeam
{
public:
    void SetClothRandomState(const XorshiftState& state) override
    {
        Record("Cloth seed " + std::to_string(state.x) + " " + std::to_string(state.w));
    }
};

class RecordingAudio : public AudioSeam
{
public:
    void FixedUpdate() override { Record("AudioManager::FixedUpdate"); }
    void Update() override { Record("AudioManager::Update"); }
    void SetAudioPaused(bool paused) override { Record(std::string("SetAudioPaused(") + (paused ? "1" : "0") + ")"); }
};

class RecordingAnimation : public AnimationSeam
{
public:
    void AnimationManagerUpdate() override
    {
        Record("AnimationManager::Update");
        if (World().onAnimationUpdate)
            World().onAnimationUpdate();
    }
};

class RecordingAnimator : public AnimatorSeam
{
public:
    bool AnimatorManagerExists() override { return World().animatorExists; }
    void FixedPrePhysics() override { Record("AnimatorManager::FixedPrePhysics"); }
    void FixedPostPhysics() override { Record("AnimatorManager::FixedPostPhysics"); }
    void FramePrePass() override { Record("AnimatorManager::FramePrePass"); }
    void FramePostPass() override { Record("AnimatorManager::FramePostPass"); }
};

class RecordingParticles : public ParticleSeam
{
public:
    void BeginUpdateAll() override { Record("ParticleSystemBeginUpdateAll"); }
    void EndUpdateAll() override { Record("ParticleSystemEndUpdateAll"); }
    void UpdateAllParticleEmitters() override { Record("UpdateAllParticleEmitters"); }
    void SetEmitterRandomState(int index, const XorshiftState& state) override
    {
        Record("Emitter seed " + std::to_string(index) + ": " + std::to_string(state.x) + " " + std::to_string(state.w));
    }
};

class RecordingGUI : public GUISeam
{
public:
    void ProcessEventQueue() override { Record("GUIEventDispatcherProcessQueue"); }
    bool MouseUsedByGUI() override { return World().mouseUsedByGUI; }
    void PruneTextGeneratorCache() override { Record("PruneTextGeneratorCache"); }
    void RepaintGUI() override { Record("RepaintGUI"); }
};

class RecordingSubstances : public ProceduralMaterialSeam
{
public:
    bool HasSubstanceSystem() override { return World().substanceSystem; }
    void SubstanceSystemUpdate(int flags) override { Record("SubstanceSystemUpdate(" + std::to_string(flags) + ")"); }
};


RecordingShell gShell;
RecordingCamera gCamera;
RecordingPhysics gPhysics;
RecordingAudio gAudio;
RecordingAnimation gAnimation;
RecordingAnimator gAnimator;
RecordingParticles gParticles;
RecordingGUI gGUI;
RecordingSubstances gSubstances;

bool gWatchGameCenterPump = false;

template<class Seam>
void Install(Seam* implementation)
{
    InstallSeam<Seam>(implementation);
}

void InstallSeams(bool recording)
{
    Install<CameraSeam>(recording ? &gCamera : nullptr);
    if (Object* previous = FindObjectByInstanceID(gRecordingVideoTextureID))
        DestroyObjectNow(previous);
    gRecordingVideoTextureID = 0;
    if (recording)
    {
        Object* texture = NewObject<RecordingVideoTexture>();
        texture->SetHideFlags(kHideAndDontSave);
        gRecordingVideoTextureID = texture->GetInstanceID();
    }
    Install<PhysicsSeam>(recording ? &gPhysics : nullptr);
    Install<AudioSeam>(recording ? &gAudio : nullptr);
    Install<AnimationSeam>(recording ? &gAnimation : nullptr);
    Install<AnimatorSeam>(recording ? &gAnimator : nullptr);
    Install<ParticleSeam>(recording ? &gParticles : nullptr);
    Install<GUISeam>(recording ? &gGUI : nullptr);
    Install<ProceduralMaterialSeam>(recording ? &gSubstances : nullptr);
    // The player loop calls the real Game Center pump; while recording, one entry for no script
    // stays queued so that NoteGameCenterPump sees the pump take it.
    GameCenterCallbackQueue::Get().Clear();
    gWatchGameCenterPump = recording;
    if (recording)
        GameCenterCallbackQueue::Get().QueueNoArgument(nullptr);
}
}

void NoteGameCenterPump()
{
    if (!gWatchGameCenterPump || GameCenterCallbackQueue::Get().Size() != 0)
        return;
    Record("GameCenterCallbackPump");
    GameCenterCallbackQueue::Get().QueueNoArgument(nullptr);
}

RecordingWorld& World()
{
    static RecordingWorld world;
    return world;
}

RecordingGfxDevice& RecordingDevice()
{
    static RecordingGfxDevice device;
    return device;
}

void InstallRecordingSubsystems()
{
    World() = RecordingWorld{};
    RecordingDevice().SetInsideFrame(false);
    SetGfxDevice(&RecordingDevice());
    SetApplicationShell(&gShell);
    InstallSeams(true);
    auto* screen = new RecordingScreenManager();
    screen->SetAllowCursorLock(true);
    InstallScreenManager(screen);
    if (Object* previous = GetManagerInSlot(kInputManagerSlot))
        DestroyObjectNow(previous);
    auto* input = NewObject<RecordingInputManager>();
    input->SetMousePosition(Vector2f(10.0f, 20.0f));
    SetManagerInSlot(kInputManagerSlot, input);
}

void RemoveRecordingSubsystems()
{
    SetGfxDevice(nullptr);
    SetApplicationShell(nullptr);
    InstallSeams(false);
    ReleaseScreenManager();
}

void InstallRecordingManagers()
{
    DestroyObjectNow(GetManagerInSlot(kTimeManagerSlot));
    DestroyObjectNow(GetManagerInSlot(kDelayedCallManagerSlot));
    SetManagerInSlot(kTimeManagerSlot, NewObject<RecordingTimeManager>());
    SetManagerInSlot(kDelayedCallManagerSlot, NewObject<RecordingDelayedCallManager>());
}
