#pragma once

// The behaviour that plays legacy animation clips on its game object and the transforms below it.
// It keeps a list of clips and a default clip; for each clip it makes an AnimationState on first
// use, which scripts play, cross-fade, blend, queue, stop and rewind by name. The animation manager
// updates every playing component once per frame (or per fixed step when it animates physics):
// the states advance and fire their events, queued states start, and the weighted states are
// blended layer by layer into the bound transforms, fields, blend shapes and materials.
// Main thread.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Utilities/LinkedList.h"

class AnimationClip;
class AnimationState;
class Renderer;

// Culling: with culling type 0 the component updates whenever it may; with 1 only while a renderer
// of its hierarchy is visible, with 2 (its clips' bounds) or 3 (the user bounds) only while a
// camera saw the box this frame. Out of its manager list its states keep their times; when it is
// seen again it updates at once and catches up on the whole time that passed.
class Animation : public Behaviour, public CulledAnimation
{
public:
    static constexpr int kClassID = kClassAnimation;
    static constexpr int kMaxCachedStates = 32;

    enum PlayMode
    {
        kStopSameLayer = 0,
        kPlayQueuedDeprecated = 1,  // Play with it queues the state
        kStopAll = 4,
    };
    enum QueueMode
    {
        kCompleteOthers = 0,
        kPlayNow = 2,
    };
    enum CullingType
    {
        kCulling_AlwaysAnimate = 0,
        kCulling_BasedOnRenderers = 1,
        kCulling_BasedOnClipBounds = 2,
        kCulling_BasedOnUserBounds = 3,
    };
    enum DirtyBits
    {
        kRebindDirty = 1,
        kSortDirty = 2,
    };
    // The first and last frame values that mean the whole clip (AddClip).
    static constexpr int kWholeClipFirst = -2147483647 - 1;
    static constexpr int kWholeClipLast = 2147483647;

    Animation(MemoryLabel label, ObjectCreationMode mode);
    ~Animation() override;
    int GetClassID() const override { return kClassID; }
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    // Version 3: the behaviour part, m_Animation, m_Animations, m_WrapMode, m_PlayAutomatically,
    // m_AnimatePhysics (aligned), m_CullingType, m_UserAABB.
    DECLARE_OBJECT_SERIALIZE()
    void AddToManager() override;
    void RemoveFromManager() override;

    // Playing. Play returns true whatever it could play (scripts rely on it).
    bool Play(const std::string& name, int playMode);
    bool Play(AnimationState& state, int playMode);
    void CrossFade(const std::string& name, float fadeLength, int playMode);
    void CrossFade(AnimationState& state, float fadeLength, int playMode, bool clearQueue);
    void Blend(const std::string& name, float targetWeight, float fadeLength);
    // The queued clone, or null.
    AnimationState* QueueCrossFade(const std::string& name, float fadeLength, int queueMode, int playMode);
    bool PlayDefaultAnimation(int playMode);
    void Stop();
    void StopByName(const std::string& name);
    void Rewind();
    void RewindByName(const std::string& name);
    // Samples the current states once without advancing time.
    void Sample();
    void SyncLayer(int layer) { m_SyncedLayers.insert(layer); }
    bool GetIsPlaying();
    bool IsPlaying(const std::string& name);

    // The states (built on first use).
    void BuildAnimationStates();
    AnimationState* GetState(const std::string& name);
    AnimationState* GetStateByClip(AnimationClip* clip);
    int GetStateCount();
    AnimationState* GetStateAtIndex(int index);
    AnimationState* CloneState(AnimationState* state);

    // Clips. A part (frames first..last at the clip's sample rate) or a new name makes a copy.
    void AddClip(AnimationClip* clip, const std::string& newName, int firstFrame, int lastFrame, bool addLoopFrame);
    void RemoveClip(AnimationClip* clip);
    void RemoveClip2(const std::string& name);
    int GetClipCount() const { return int(m_Animations.size()); }
    AnimationClip* GetClip() const;
    void SetClip(int instanceID) { m_Animation = PPtr<AnimationClip>(instanceID); }
    const std::vector<PPtr<AnimationClip>>& GetClips() const { return m_Animations; }
    void SetClips(const std::vector<PPtr<AnimationClip>>& clips) { m_Animations = clips; }

    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool value) { m_PlayAutomatically = value; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode);
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool value);
    int GetCullingType() const { return m_CullingType; }
    // Leaves the old culling type (watched renderers, the renderer scene or the manager list) and
    // enters the new one.
    void SetCullingType(int type);
    const AABB& GetUserAABB() const { return m_UserAABB; }
    void SetUserAABB(const AABB& box) { m_UserAABB = box; }
    const AABB& GetClipBounds() const { return m_ClipBounds; }
    // The union of the listed clips' bounds (the empty box when none resolves).
    void ComputeClipBounds();
    // The box of the culling type (user bounds, clip bounds or the empty box) in world space.
    AABB GetWorldCullingBounds() const;
    bool GetVisible() const { return m_Visible; }
    // Relinks the component by the flag; one that joins its list updates at once (the catch-up).
    void SetVisible(bool visible);
    // The first renderer of each game object of the hierarchy, watched for visibility events.
    void InitCullingRenderers();
    void ClearCullingRenderers();
    const std::vector<Renderer*>& GetCullingRenderers() const { return m_CullingRenderers; }
    bool IsRegisteredForCulling() const { return m_InRendererScene; }

    // The renderer scene's view of the component.
    int GetLayer() const override;
    AABB GetCullingWorldAABB() override { return GetWorldCullingBounds(); }
    void SetVisibleInCulling(bool visible) override { SetVisible(visible); }

    // One update at the global time: synced layers, time steps and events, destroyed clones,
    // the queue, then the sample.
    void UpdateAnimation(double time);
    void SampleInternal();
    bool ProcessQueue();

    // The manager link (which manager list the component is in).
    ListNode<Animation>& GetManagerNode() { return m_ManagerNode; }
    const std::vector<AnimationState*>& GetStates() const { return m_States; }
    const std::vector<BoundCurve>& GetBoundCurves() const { return m_BoundCurves; }

private:
    struct QueuedAnimation
    {
        int mode;
        float fadeLength;
        AnimationState* state;
    };

    void RebuildBindings();
    void SortStates();
    void ApplyLayerSync(int layer);
    // True with the cache holding every blended state; false on overflow (more than 32).
    bool UpdateActiveStateCache();
    void BlendCached();
    void BlendPerCurve();
    void BlendAdditive();
    // Destroys and forgets the state; the component re-sorts at its next update.
    void DestroyState(size_t index);
    // Drops the listed clips that match and the states that match (deferred while an update walks
    // them) when any clip went.
    template<class ClipMatch, class StateMatch>
    void RemoveMatching(ClipMatch clipMatches, StateMatch stateMatches);
    void DropBindings();
    // The distinct targets of the bound curves (instance ID and object), gathered after a bind.
    void CollectBoundTargets();
    bool IsStateInList(const AnimationState* state) const;
    static void RendererEvent(void* userData, Object* sender, int eventType);
    void RecomputeVisibility();
    void RegisterWithRendererScene();
    void UnregisterFromRendererScene();
    int WrapModeForClip(const AnimationClip& clip) const;

    int m_WrapMode = 0;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    bool m_Visible = false;
    bool m_InRendererScene = false;
    int m_CullingType = kCulling_AlwaysAnimate;
    std::vector<Renderer*> m_CullingRenderers;
    std::vector<Transform*> m_AnimatedRoots;
    int m_TransformChangeMask = 0;
    std::vector<BoundCurve> m_BoundCurves;
    // Each target once (a bone's position and rotation curves share one): what a sample checks is
    // still there.
    std::vector<std::pair<int32_t, Object*>> m_BoundTargets;
    std::vector<BoundMaterialSlot> m_MaterialSlots;
    std::vector<AnimationState*> m_States;
    AnimationState* m_ActiveStates[kMaxCachedStates] = {};
    int m_ActiveStateCount = 0;
    int m_DirtyMask = 0;
    ListNode<Animation> m_ManagerNode;
    std::set<int> m_SyncedLayers;
    PPtr<AnimationClip> m_Animation;
    std::vector<PPtr<AnimationClip>> m_Animations;
    std::vector<QueuedAnimation> m_Queued;
    AABB m_ClipBounds;
    AABB m_UserAABB;
    // States destroyed while an update walks them are only marked (fault-safe during events).
    int m_UpdateDepth = 0;
};

void RegisterAnimationClassID();
