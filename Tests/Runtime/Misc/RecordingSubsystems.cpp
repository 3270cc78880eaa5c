#include "RecordingSubsystems.h"

#include <cstdlib>

#include "External/Sound/SoundKit.h"
#include "Platform/GameCenterCallbackQueue.h"

#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"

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

// One draw-mesh renderer for this frame only in the renderer scene's list: gone once the frame's end
// deleted the list.
void PlantIntermediateRenderer()
{
    RendererScene* scene = GetRendererScenePtr();
    if (scene == nullptr || !scene->GetIntermediateRenderers().empty())
        return;
    if (void* memory = AllocateIntermediateRenderer())
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        AddIntermediateRenderer(NewIntermediateRenderer(memory, identity, AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)), 0, 0, false, false, 0, 1),
                                nullptr);
    }
}

class RecordingScreenManager : public ScreenManager
{
public:
    // The screen manager updates right after the frame's end deleted the scene's draw-mesh renderers.
    void Update() override
    {
        if (RendererScene* scene = GetRendererScenePtr(); scene != nullptr && scene->GetIntermediateRenderers().empty())
        {
            Record("RendererScene::DeleteIntermediateRenderers");
            PlantIntermediateRenderer();
        }
        Record("ScreenManager::Update");
    }
    void SetCursorInsideWindow(bool inside) override
    {
        Record(std::string("ScreenManager::SetCursorInsideWindow(") + (inside ? "1" : "0") + ")");
        ScreenManager::SetCursorInsideWindow(inside);
    }
    int GetWidth() const override { return World().screenWidth; }
    int GetHeight() const override { return World().screenHeight; }
};

// An animation the renderer scene never sees culled: each frame's end of the scene reports it
// invisible.
class RecordingCulledAnimation : public CulledAnimation
{
public:
    int GetLayer() const override { return 0; }
    AABB GetCullingWorldAABB() override { return AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)); }
    void SetVisibleInCulling(bool visible) override
    {
        if (!visible)
            Record("RendererScene::ApplyPendingChanges");
    }
};

// Drawn by each camera the camera manager renders (the cameras cull nothing and clear nothing):
// records the manager's pass by the camera being rendered.
class RecordingRenderable : public Renderable
{
public:
    void RenderRenderable(bool) override
    {
        Camera* camera = GetCameraManager().GetCurrentCamera();
        Record(camera != nullptr && camera->GetTargetTexture() != nullptr ? "CameraManager::RenderOffscreenCameras"
                                                                           : "CameraManager::RenderCameras");
    }
};

// The recording cameras: one into a texture, one onto the screen.
struct RecordingCameras
{
    int onscreen = 0;
    int offscreen = 0;
    int texture = 0;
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

// The real audio manager on the loopback output runs its two passes over this listener, which
// records each visit (it has no game object, so it moves nothing).
class RecordingListener : public AudioListener
{
public:
    using AudioListener::AudioListener;
    void FixedUpdate() override { Record("AudioManager::FixedUpdate"); }
    void Update() override { Record("AudioManager::Update"); }
};

int gRecordingAudioManagerID = 0;
int gRecordingListenerID = 0;

void InstallRecordingAudio(bool recording)
{
    for (int* id : {&gRecordingListenerID, &gRecordingAudioManagerID})
    {
        if (Object* previous = FindObjectByInstanceID(*id))
            DestroyObjectNow(previous);
        *id = 0;
    }
    if (!recording)
        return;
    if (Object* previous = GetManagerInSlot(kAudioManagerSlot))
        DestroyObjectNow(previous);
    AudioManager::SetOutputOverride(SoundKit::kOutputLoopback);
    auto* audio = NewObject<AudioManager>();
    audio->SetHideFlags(kHideAndDontSave);
    SetManagerInSlot(kAudioManagerSlot, audio);
    audio->AwakeAfterLoad(kDefaultAwakeFromLoad);
    auto* listener = NewObject<RecordingListener>();
    listener->SetHideFlags(kHideAndDontSave);
    audio->AddListener(*listener);
    gRecordingAudioManagerID = audio->GetInstanceID();
    gRecordingListenerID = listener->GetInstanceID();
}

// The animation manager in slot 8, recording its updates.
class RecordingAnimationManager : public AnimationManager
{
public:
    RecordingAnimationManager(MemoryLabel label, ObjectCreationMode mode) : AnimationManager(label, mode) {}
    void Update() override
    {
        Record("AnimationManager::Update");
        if (World().onAnimationUpdate)
            World().onAnimationUpdate();
        AnimationManager::Update();
    }
};

// The animator manager's passes in the recorded lines: before each line (and in
// NoteLegacyParticles) every pass called since the last line is recorded by its name.
int gAnimatorPassesSeen[AnimatorManager::kPassCount] = {};

void NoteAnimatorPasses()
{
    static const char* const kNames[AnimatorManager::kPassCount] = {"AnimatorFixedEvaluatePass", "AnimatorFixedPosePass", "AnimatorEvaluatePass",
                                                                     "AnimatorPosePass"};
    const AnimatorManager* manager = GetAnimatorManagerPtr();
    for (int pass = 0; manager != nullptr && pass < AnimatorManager::kPassCount; ++pass)
        while (gAnimatorPassesSeen[pass] < manager->GetPassCalls(AnimatorManager::Pass(pass)))
        {
            ++gAnimatorPassesSeen[pass];
            Record(kNames[pass]);
        }
}

void InstallAnimatorManager(bool recording)
{
    if (recording)
        CreateAnimatorManager();
    for (int pass = 0; pass < AnimatorManager::kPassCount; ++pass)
        gAnimatorPassesSeen[pass] = GetAnimatorManagerPtr() != nullptr ? GetAnimatorManagerPtr()->GetPassCalls(AnimatorManager::Pass(pass)) : 0;
}

RecordingShell gShell;
RecordingCulledAnimation gCulledAnimation;
RecordingRenderable gRenderable;
RecordingCameras gCameras;
int gRecordingAnimationManagerID = 0;

bool gWatchGameCenterPump = false;

Camera* MakeRecordingCamera(int& id)
{
    GameObject& object = CreateGameObjectWithComponents("Recording Camera", "Transform", "Camera", nullptr);
    object.SetHideFlags(kHideAndDontSave);
    id = object.GetInstanceID();
    Camera* camera = GetComponent<Camera>(object);
    camera->SetCullingMask(0);
    camera->SetClearFlags(Camera::kDontClear);
    return camera;
}

void DestroyRecorded(int& id)
{
    if (Object* previous = FindObjectByInstanceID(id))
        DestroyObjectChecked(previous, true);
    id = 0;
}

void InstallRecordingCameras(bool recording)
{
    DestroyRecorded(gCameras.onscreen);
    DestroyRecorded(gCameras.offscreen);
    DestroyRecorded(gCameras.texture);
    if (CameraManager* manager = GetCameraManagerPtr())
        manager->RemoveRenderable(&gRenderable);
    if (RendererScene* scene = GetRendererScenePtr())
    {
        scene->RemoveCulledAnimation(&gCulledAnimation);
        scene->ClearIntermediateRenderers();
    }
    if (!recording)
        return;
    CreateCameraManager();
    if (GetRendererScenePtr() == nullptr)
        CreateRendererScene();
    GetRendererScene().AddCulledAnimation(&gCulledAnimation);
    PlantIntermediateRenderer();
    GetCameraManager().AddRenderable(&gRenderable, 2000);
    MakeRecordingCamera(gCameras.onscreen);
    Camera* offscreen = MakeRecordingCamera(gCameras.offscreen);
    RenderTexture* texture = NewObject<RenderTexture>();
    texture->SetHideFlags(kHideAndDontSave);
    texture->SetWidth(8);
    texture->SetHeight(8);
    gCameras.texture = texture->GetInstanceID();
    offscreen->SetTargetTexture(texture);
}

// The legacy particle pass and the level reseed in the recorded lines. A hidden one-shot emitter
// without an animator emits one particle in every step of the pass; the generators are left all
// zero, a state no seeding gives and no draw leaves. Before each recorded line (and in
// NoteLegacyParticles) a particle of the probe is recorded as "UpdateAllParticleEmitters" and
// seeded generators as "Emitter seed i: x w", each then set back.
int gLegacyProbeID = 0;

void NoteLegacyParticlesBeforeRecord()
{
    NoteAnimatorPasses();
    if (auto* probe = dynamic_cast<ParticleEmitter*>(FindObjectByInstanceID(gLegacyProbeID)); probe != nullptr && probe->GetParticleCount() > 0)
    {
        probe->ClearParticles();
        Record("UpdateAllParticleEmitters");
    }
    bool seeded = true;
    for (int i = 0; i < kLegacyGeneratorCount; ++i)
    {
        const XorshiftState state = GetLegacyParticleGenerator(i), expected = SeededXorshiftState(uint32_t(2 + i));
        seeded = seeded && state.x == expected.x && state.y == expected.y && state.z == expected.z && state.w == expected.w;
    }
    if (!seeded)
        return;
    for (int i = 0; i < kLegacyGeneratorCount; ++i)
    {
        const XorshiftState state = GetLegacyParticleGenerator(i);
        SetLegacyParticleGeneratorState(i, XorshiftState{});
        Record("Emitter seed " + std::to_string(i) + ": " + std::to_string(state.x) + " " + std::to_string(state.w));
    }
}

void InstallLegacyParticleProbe(bool recording)
{
    if (Object* previous = FindObjectByInstanceID(gLegacyProbeID))
        DestroyGameObjectAndComponents(static_cast<Component*>(previous)->GetGameObjectPtr());
    gLegacyProbeID = 0;
    SetSubsystemRecordObserver(nullptr);
    if (!recording)
        return;
    for (int i = 0; i < kLegacyGeneratorCount; ++i)
        SetLegacyParticleGeneratorState(i, XorshiftState{});
    GameObject& probe = CreateGameObjectWithFlags("Legacy particle probe", true, kHideAndDontSave, "Transform", nullptr);
    auto* emitter = static_cast<EllipsoidParticleEmitter*>(AddComponentToGameObject(probe, kClassEllipsoidParticleEmitter));
    emitter->m_OneShot = true;
    emitter->minEmission = emitter->maxEmission = 1.0f;
    gLegacyProbeID = emitter->GetInstanceID();
    SetSubsystemRecordObserver(&NoteLegacyParticlesBeforeRecord);
}

void InstallFakes(bool recording)
{
    InstallRecordingCameras(recording);
    if (Object* previous = FindObjectByInstanceID(gRecordingVideoTextureID))
        DestroyObjectNow(previous);
    gRecordingVideoTextureID = 0;
    if (recording)
    {
        Object* texture = NewObject<RecordingVideoTexture>();
        texture->SetHideFlags(kHideAndDontSave);
        gRecordingVideoTextureID = texture->GetInstanceID();
    }
    InstallRecordingAudio(recording);
    if (Object* previous = FindObjectByInstanceID(gRecordingAnimationManagerID))
        DestroyObjectNow(previous);
    gRecordingAnimationManagerID = 0;
    if (recording)
    {
        auto* manager = NewObject<RecordingAnimationManager>();
        manager->SetHideFlags(kHideAndDontSave);
        gRecordingAnimationManagerID = manager->GetInstanceID();
        SetManagerInSlot(kAnimationManagerSlot, manager);
    }
    InstallAnimatorManager(recording);
    InstallLegacyParticleProbe(recording);
    // The player loop calls the real Game Center pump; while recording, one entry for no script
    // stays queued so that NoteGameCenterPump sees the pump take it.
    GameCenterCallbackQueue::Get().Clear();
    gWatchGameCenterPump = recording;
    if (recording)
        GameCenterCallbackQueue::Get().QueueNoArgument(nullptr);
}
}

void NoteLegacyParticles() { NoteLegacyParticlesBeforeRecord(); }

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
    InstallFakes(true);
    CreateGUIEventDispatcher();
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
    InstallFakes(false);
    DestroyGUIEventDispatcher();
    ReleaseScreenManager();
}

void InstallRecordingManagers()
{
    DestroyObjectNow(GetManagerInSlot(kTimeManagerSlot));
    DestroyObjectNow(GetManagerInSlot(kDelayedCallManagerSlot));
    SetManagerInSlot(kTimeManagerSlot, NewObject<RecordingTimeManager>());
    SetManagerInSlot(kDelayedCallManagerSlot, NewObject<RecordingDelayedCallManager>());
}

void InstallRecordingPhysicsManager()
{
    if (Object* previous = GetManagerInSlot(kPhysicsManagerSlot))
        DestroyObjectNow(previous);
    SetManagerInSlot(kPhysicsManagerSlot, NewObject<RecordingPhysicsManager>());
}
