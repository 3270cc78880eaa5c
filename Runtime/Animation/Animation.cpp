/*
 * Plays legacy clips on the hierarchy of a game object. States are built from the clip list on
 * first use; the play calls enable and fade them, and UpdateAnimation advances them, starts queued
 * fades and samples. Sampling rebinds or sorts when m_DirtyMask asks for it, blends the states
 * into the bound addresses, adds the additive states on top and then tells the animated roots.
 * Slot i of a state's curve table belongs to m_BoundCurves[i], so both are rebuilt together.
 * Adding or removing clips during an update only marks states for deletion, because the update is
 * walking them.
 */
#include "Runtime/Animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationCurveUtility.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/HierarchyRenderers.h"
#include "Runtime/BaseClasses/EventManager.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr float kWeightEpsilon = 0.0001f;
constexpr uint32_t kNotEditableFlag = 2048;
constexpr int kAnimatePhysicsChangeFlag = 0x10;

bool IsBlended(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.GetEnabled() && state.GetWeight() > kWeightEpsilon &&
           state.GetBlendMode() == AnimationState::kBlend;
}

// The classic ELF string hash.
uint32_t ElfHash(const char* text)
{
    // Adds one byte per step and folds the top four bits back into bits 4 to 7, so the result
    // stays below 2^28. For the text ab: 0x61, then 0x610 + 0x62 = 0x672.
    uint32_t h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
    {
        h = (h << 4) + *p;
        const uint32_t g = h & 0xF0000000u;
        if (g != 0)
            h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

// 0 means not computed yet in the clip records, so a hash must never be 0; 0 and 1 both become 2.
// The collisions this adds do no harm, as CurveKey compares the other fields as well.
int32_t CurveIDHash(const char* path, int classID, const char* attribute)
{
    int32_t hash = int32_t(ElfHash(path) ^ uint32_t(classID) ^ ElfHash(attribute));
    return hash == 0 || hash == 1 ? 2 : hash;
}

// Two clips drive the same slot when all five fields agree; the hash alone is not enough. The key
// owns its strings, and RebuildBindings lends pointers to them to the binder.
struct CurveKey
{
    int32_t hash;
    int32_t classID;
    std::string path;
    std::string attribute;
    Object* script;
    bool operator==(const CurveKey& o) const
    {
        return hash == o.hash && classID == o.classID && path == o.path && attribute == o.attribute && script == o.script;
    }
};
struct CurveKeyHash
{
    size_t operator()(const CurveKey& key) const { return size_t(uint32_t(key.hash)); }
};

// Walks every curve of a clip in binding order (rotation, position, scale, float) with its key.
template<class Visit>
void ForEachClipCurve(AnimationClip& clip, Visit visit)
{
    // The row picks the attribute and must match the record list: 0 rotation, 1 position, 2 scale.
    // Visitors get the curve as void* and have to cast it by the kind of binding.
    static const char* const kTransformAttributes[] = {"m_LocalRotation", "m_LocalPosition", "m_LocalScale"};
    auto transformKey = [&](auto& record, int row) {
        if (record.hash == 0)
            record.hash = CurveIDHash(record.path.c_str(), kClassTransform, kTransformAttributes[row]);
        return CurveKey{record.hash, kClassTransform, record.path, kTransformAttributes[row], nullptr};
    };
    for (auto& record : clip.GetRotationCurves())
        visit(transformKey(record, 0), static_cast<void*>(&record.curve), record.curve.GetKeyCount());
    for (auto& record : clip.GetPositionCurves())
        visit(transformKey(record, 1), static_cast<void*>(&record.curve), record.curve.GetKeyCount());
    for (auto& record : clip.GetScaleCurves())
        visit(transformKey(record, 2), static_cast<void*>(&record.curve), record.curve.GetKeyCount());
    for (auto& record : clip.GetFloatCurves())
    {
        if (record.hash == 0)
            record.hash = CurveIDHash(record.path.c_str(), record.classID, record.attribute.c_str());
        Object* script = record.script.GetInstanceID() != 0 ? record.script.Get() : nullptr;
        visit(CurveKey{record.hash, record.classID, record.path, record.attribute, script}, static_cast<void*>(&record.curve),
              record.curve.GetKeyCount());
    }
}

bool IsTransformKind(uint32_t kind) { return kind == kBindRotation || kind == kBindPosition || kind == kBindScale; }

Quaternionf NormalizeOrIdentity(const Quaternionf& q)
{
    const float length = Magnitude(q);
    // A sum that is nearly zero, as when opposite rotations cancel, has no direction to normalize;
    // identity is used rather than a division by almost 0.
    return length < 0.00001f ? Quaternionf::identity() : q / length;
}

// Tells a component whose fields the sample wrote, once per run of curves on it.
struct PendingNotification
{
    Object* pending = nullptr;
    // For curves on A, A, B the first component is told when B comes up and B by the last Flush,
    // so a caller has to end with Flush. Targets that alternate are told once per run, not once in
    // all.
    void Touch(Object* target)
    {
        if (target == pending)
            return;
        Flush();
        pending = target;
    }
    void Flush()
    {
        if (pending != nullptr)
            pending->AwakeAfterLoad(kDefaultAwakeFromLoad);
        pending = nullptr;
    }
};

// The per-state blend weights: upper layers take what they need first, lower layers share the rest,
// and the weights of the taking-part states are normalized to add up to 1.
void ComputeBlendWeights(AnimationState* const* states, int count, const bool* takesPart, float* weights)
{
    // Needs the states in descending layer order. An upper layer with weight 0.25 over a lower one
    // with weight 1 gives 0.25 and 0.75; two states of weight 1 in one layer get 0.5 each and
    // leave 0 for the layers below.
    float remaining = 1.0f;
    int i = 0;
    while (i < count)
    {
        if (!takesPart[i])
        {
            weights[i++] = 0;
            continue;
        }
        const int layer = states[i]->GetLayer();
        float sum = 0;
        int end = i;
        for (; end < count; ++end)
        {
            if (!takesPart[end])
                continue;
            if (states[end]->GetLayer() != layer)
                break;
            sum += states[end]->GetWeight();
        }
        const float scale = remaining / std::max(sum, 1.0f);
        for (int k = i; k < end; ++k)
            weights[k] = takesPart[k] ? states[k]->GetWeight() * scale : 0.0f;
        remaining = std::max(remaining * (1.0f - sum), 0.0f);
        i = end;
    }
    // A single state of weight 0.5 leaves half unclaimed; dividing by the total makes it 1, so
    // weak states do not pull a value towards zero. With next to no weight at all every result is
    // 0, meaning no state takes part.
    float total = 0;
    for (int k = 0; k < count; ++k)
        total += weights[k];
    for (int k = 0; k < count; ++k)
        weights[k] = total > kWeightEpsilon ? weights[k] / total : 0.0f;
}
}

Animation::Animation(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_ManagerNode(this), m_ClipBounds(Vector3f(0, 0, 0), Vector3f(0, 0, 0)), m_UserAABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0))
{
}

Animation::~Animation()
{
    // The callbacks and the scene were given pointers to this object, so they are undone before
    // anything else. The states are owned here; m_Queued only points at some of them.
    ClearCullingRenderers();
    UnregisterFromRendererScene();
    for (AnimationState* state : m_States)
        delete state;
    m_States.clear();
    DropBindings();
    m_ManagerNode.RemoveFromList();
}

IMPLEMENT_OBJECT_SERIALIZE(Animation)

template<class TransferFunction>
void Animation::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", kNotEditableFlag);
    transfer.Transfer(m_Animations, "m_Animations", kNotEditableFlag);
    // A remapping transfer only concerns references, so the plain values are left out. For the
    // others the order of these calls is the stored order, and Align pads after the two bools.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_WrapMode, "m_WrapMode");
        transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", kNotEditableFlag);
        transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
        transfer.Align();
        transfer.Transfer(m_CullingType, "m_CullingType");
        TransferAABB(transfer, m_UserAABB, "m_UserAABB", 0);
    }
}

template void Animation::Transfer(BinaryWriteTransfer& transfer);
template void Animation::Transfer(BinaryReadTransfer& transfer);
template void Animation::Transfer(PPtrRemapTransfer& transfer);
template void Animation::Transfer(TypeTreeTransfer& transfer);

void Animation::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeAfterLoad(mode);
    // Undone first, since awaking can happen more than once with another culling type loaded in
    // between; otherwise callbacks or scene entries of the old type would stay or be doubled.
    ClearCullingRenderers();
    UnregisterFromRendererScene();
    if (m_CullingType == kCulling_BasedOnClipBounds)
        ComputeClipBounds();
    if (m_CullingType == kCulling_BasedOnClipBounds || m_CullingType == kCulling_BasedOnUserBounds)
        RegisterWithRendererScene();
    if (m_CullingType == kCulling_BasedOnRenderers && !m_States.empty())
        InitCullingRenderers();
    // Only these three ways of awaking start the default clip; any other awake leaves what is
    // playing alone.
    const int playModes = kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad | kActivateAwakeFromLoad;
    if (m_PlayAutomatically && (int(mode) & playModes) != 0 && GetGameObjectPtr() != nullptr && ::IsActive(GetGameObject()))
        PlayDefaultAnimation(kStopAll);
}

void Animation::Deactivate(DeactivateOperation operation)
{
    Behaviour::Deactivate(operation);
    if (operation == 1)
        return;
    Stop();
    if (!m_BoundCurves.empty())
    {
        // The bindings hold raw addresses into the hierarchy. The flag is needed with the drop, or
        // the next sample would find no bound curves and write nothing.
        DropBindings();
        m_DirtyMask |= kRebindDirty;
    }
}

void Animation::AddToManager()
{
    // Leaving the list first makes this a re-evaluation: the component is added again with the
    // current m_AnimatePhysics, or stays out when it is disabled, culled, inactive or without
    // states.
    m_ManagerNode.RemoveFromList();
    AnimationManager* manager = GetAnimationManagerPtr();
    if (manager == nullptr || !GetEnabled() || !(m_Visible || m_CullingType == kCulling_AlwaysAnimate))
        return;
    if (GetGameObjectPtr() == nullptr || !::IsActive(GetGameObject()) || m_States.empty())
        return;
    manager->AddAnimation(*this, m_AnimatePhysics);
}

void Animation::RemoveFromManager() { m_ManagerNode.RemoveFromList(); }

void Animation::DropBindings()
{
    m_BoundCurves.clear();
    m_BoundTargets.clear();
    m_MaterialSlots.clear();
    m_AnimatedRoots.clear();
    m_ActiveStateCount = 0;
}

int Animation::WrapModeForClip(const AnimationClip& clip) const { return clip.GetWrapMode() != 0 ? clip.GetWrapMode() : m_WrapMode; }

bool Animation::IsStateInList(const AnimationState* state) const
{
    return state != nullptr && std::find(m_States.begin(), m_States.end(), state) != m_States.end();
}

void Animation::BuildAnimationStates()
{
    // Builds once; the state getters call this first. Missing and non-legacy clips are skipped,
    // and if none is left the list stays empty and the next call tries again.
    if (!m_States.empty() || m_Animations.empty())
        return;
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference.Get();
        if (clip == nullptr)
            continue;
        if (clip->GetAnimationType() != AnimationClip::kLegacyType)
        {
            WarningStringObject(Format("The AnimationClip '%s' used by the Animation component '%s' must be marked as Legacy.", clip->GetName(),
                                       GetName())
                                    .c_str(),
                                clip->GetInstanceID());
            continue;
        }
        auto* state = new AnimationState();
        state->Init(clip->GetName(), clip, CurrentAnimationTime(), WrapModeForClip(*clip), false);
        m_States.push_back(state);
    }
    m_DirtyMask |= kRebindDirty;
    // Both steps need states to exist and were put off until now: AwakeAfterLoad skips the
    // renderers and AddToManager refuses while the list is empty.
    if (m_CullingType == kCulling_BasedOnRenderers)
        InitCullingRenderers();
    AddToManager();
}

AnimationState* Animation::GetState(const std::string& name)
{
    BuildAnimationStates();
    for (AnimationState* state : m_States)
        if (state->GetName() == name)
            return state;
    return nullptr;
}

AnimationState* Animation::GetStateByClip(AnimationClip* clip)
{
    BuildAnimationStates();
    for (AnimationState* state : m_States)
        if (state->GetClip() == clip)
            return state;
    return nullptr;
}

int Animation::GetStateCount()
{
    BuildAnimationStates();
    return int(m_States.size());
}

AnimationState* Animation::GetStateAtIndex(int index)
{
    BuildAnimationStates();
    return index >= 0 && index < int(m_States.size()) ? m_States[size_t(index)] : nullptr;
}

namespace
{
void LogNotFound(const Animation& animation, const std::string& name)
{
    ErrorStringObject(Format("The animation state %s could not be played because it couldn't be found!\nPlease attach an animation clip with "
                             "the name '%s' or call this function only for existing animations.",
                             name.c_str(), name.c_str())
                          .c_str(),
                      animation.GetInstanceID());
}

void LogNotAttached(const Animation& animation, const AnimationState& state)
{
    ErrorStringObject(Format("The animation state %s could not be played because it is not attached to the animation component!\nYou have "
                             "to provide an animation state that is attached to the same animation component.",
                             state.GetName().c_str())
                          .c_str(),
                      animation.GetInstanceID());
}
}

bool Animation::Play(const std::string& name, int playMode)
{
    // The queued mode plays a clone after the others have finished; the other modes are a
    // cross-fade of length 0, which switches at once. A missing name is logged further down and
    // still returns true.
    if (playMode == kPlayQueuedDeprecated)
        QueueCrossFade(name, 0, kCompleteOthers, kStopSameLayer);
    else
        CrossFade(name, 0, playMode);
    return true;
}

bool Animation::Play(AnimationState& state, int playMode)
{
    if (playMode == kPlayQueuedDeprecated)
        QueueCrossFade(state.GetName(), 0, kCompleteOthers, kStopSameLayer);
    else
        CrossFade(state, 0, playMode, true);
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength, int playMode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        LogNotFound(*this, name);
        return;
    }
    CrossFade(*state, fadeLength, playMode, true);
}

void Animation::CrossFade(AnimationState& target, float fadeLength, int playMode, bool clearQueue)
{
    const bool allLayers = (playMode & kStopAll) != 0;
    bool found = false;
    for (AnimationState* state : m_States)
    {
        if (!allLayers && state->GetLayer() != target.GetLayer())
            continue;
        if (state == &target)
        {
            found = true;
            state->SetEnabled(true);
            // Lengths up to 0.001 switch at once: the target gets its full weight, the others are
            // stopped with weight 0.
            if (fadeLength > 0.001f)
                state->Fade(1.0f, fadeLength, false);
            else
                state->ForceWeight(1.0f, false);
            state->SetFadeOutLength(fadeLength);
        }
        else if (fadeLength > 0.001f)
            state->Fade(0.0f, fadeLength, true);
        else
        {
            state->Stop();
            state->SetWeight(0);
        }
    }
    if (clearQueue)
    {
        // Queued clones that this play overrides will never start. They are in m_States too, so
        // they are only marked here and a later UpdateAnimation deletes them. ProcessQueue passes
        // false for clearQueue, as starting one entry must not discard those behind it.
        for (size_t i = 0; i < m_Queued.size();)
        {
            AnimationState* queued = m_Queued[i].state;
            if (allLayers || queued->GetLayer() == target.GetLayer())
            {
                queued->Stop();
                queued->SetAutoCleanup();
                queued->MarkDestroy();
                m_Queued.erase(m_Queued.begin() + long(i));
            }
            else
                ++i;
        }
    }
    if (!found)
        LogNotAttached(*this, target);
}

void Animation::Blend(const std::string& name, float targetWeight, float fadeLength)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        LogNotFound(*this, name);
        return;
    }
    state->SetEnabled(true);
    state->Fade(targetWeight, fadeLength, false);
    state->SetFadeOutLength(fadeLength);
}

AnimationState* Animation::CloneState(AnimationState* state)
{
    BuildAnimationStates();
    if (!IsStateInList(state))
        return nullptr;
    auto* clone = new AnimationState();
    clone->Init(state->GetName() + " - Queued Clone", state->GetClip(), CurrentAnimationTime(), state->GetWrapMode(), true);
    clone->SetParentName(state->GetName());
    clone->SetLayer(state->GetLayer());
    // The clone drives the same bindings as its source, so it shares the curve table and clears
    // its own dirty bits; only a new sort is requested, not a rebind.
    clone->ShareCurves(*state);
    clone->ClearDirtyMask();
    m_States.push_back(clone);
    m_DirtyMask |= kSortDirty;
    return clone;
}

AnimationState* Animation::QueueCrossFade(const std::string& name, float fadeLength, int queueMode, int playMode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        LogNotFound(*this, name);
        return nullptr;
    }
    // A clone is played so that the original can go on, even when the queued animation is the one
    // playing now. It stays in m_States while waiting; m_Queued only keeps the pointer with its
    // fade settings.
    AnimationState* clone = CloneState(state);
    if (clone == nullptr)
    {
        LogNotAttached(*this, *state);
        return nullptr;
    }
    clone->SetAutoCleanup();
    if (queueMode != kCompleteOthers)
        CrossFade(*clone, fadeLength, playMode, true);
    else
        m_Queued.push_back({playMode, fadeLength, clone});
    return clone;
}

bool Animation::ProcessQueue()
{
    bool started = false;
    bool computed = false;
    float longestSameLayer = 0, longestAll = 0;
    int computedLayer = 0;
    for (size_t i = 0; i < m_Queued.size();)
    {
        const QueuedAnimation entry = m_Queued[i];
        const int layer = entry.state->GetLayer();
        // The longest remaining times are kept from entry to entry while the layer stays the same;
        // starting an entry changes what is playing, so it clears computed.
        if (!computed || computedLayer != layer)
        {
            longestSameLayer = longestAll = 0;
            for (AnimationState* state : m_States)
            {
                if (!state->GetEnabled())
                    continue;
                const int mode = state->GetWrapMode();
                // Only the default and once modes come to an end. Any other mode counts as
                // infinite and holds the queue back for as long as that state is enabled.
                const float remaining =
                    mode == kWrapDefault || mode == kWrapOnce ? float(state->GetRangeStop() - state->GetTime()) : std::numeric_limits<float>::infinity();
                longestAll = std::max(longestAll, remaining);
                if (state->GetLayer() == layer)
                    longestSameLayer = std::max(longestSameLayer, remaining);
            }
            computed = true;
            computedLayer = layer;
        }
        const float limit = (entry.mode & kStopAll) != 0 ? longestAll : longestSameLayer;
        // A fade of 0.3 starts when 0.25 is left to play and waits when 0.5 is left, so it
        // overlaps the end of what is playing. With nothing enabled the limit is 0 and the entry
        // starts at once.
        if (entry.fadeLength >= limit)
        {
            m_Queued.erase(m_Queued.begin() + long(i));
            CrossFade(*entry.state, entry.fadeLength, entry.mode, false);
            started = true;
            computed = false;
        }
        else
            ++i;
    }
    return started;
}

bool Animation::PlayDefaultAnimation(int playMode)
{
    AnimationClip* clip = m_Animation.Get();
    if (clip == nullptr)
        return false;
    AnimationState* state = GetStateByClip(clip);
    if (state == nullptr)
    {
        LogString("Default clip could not be found in attached animations list.", 0, "", __LINE__, kLogLog, GetInstanceID());
        return false;
    }
    Play(*state, playMode);
    return true;
}

void Animation::Stop()
{
    for (AnimationState* state : m_States)
        state->Stop();
    m_Queued.clear();
}

void Animation::StopByName(const std::string& name)
{
    // A clone has its own suffixed name and is matched by the name it was cloned from, so stopping
    // an animation also stops its queued copies. The entries still waiting are dropped with it.
    for (AnimationState* state : m_States)
        if (state->IsClone() ? state->GetParentName() == name : state->GetName() == name)
            state->Stop();
    m_Queued.erase(std::remove_if(m_Queued.begin(), m_Queued.end(), [&](const QueuedAnimation& q) { return q.state->GetParentName() == name; }),
                   m_Queued.end());
}

void Animation::Rewind()
{
    for (AnimationState* state : m_States)
        state->SetTime(0);
}

void Animation::RewindByName(const std::string& name)
{
    if (m_States.empty())
        return;
    if (AnimationState* state = GetState(name))
        state->SetTime(0);
}

bool Animation::GetIsPlaying()
{
    return std::any_of(m_States.begin(), m_States.end(), [](const AnimationState* s) { return s->GetEnabled(); });
}

bool Animation::IsPlaying(const std::string& name)
{
    AnimationState* state = GetState(name);
    if (state != nullptr && state->GetEnabled())
        return true;
    return std::any_of(m_States.begin(), m_States.end(),
                       [&](const AnimationState* s) { return s->IsClone() && s->GetEnabled() && s->GetParentName() == name; });
}

void Animation::Sample()
{
    if (m_States.empty())
        return;
    bool any = false;
    for (AnimationState* state : m_States)
    {
        // Collected from every state, including those without weight, so that no requested rebind
        // or sort is missed. If no state has weight, nothing is written and the objects keep their
        // values.
        m_DirtyMask |= state->TakeDirtyMask();
        any |= state->GetClip() != nullptr && state->GetEnabled() && state->GetWeight() > kWeightEpsilon;
    }
    if (any)
        SampleInternal();
}

void Animation::SetWrapMode(int mode)
{
    m_WrapMode = mode;
    for (AnimationState* state : m_States)
        state->SetWrapMode(mode);
}

void Animation::SetAnimatePhysics(bool value)
{
    m_AnimatePhysics = value;
    if (m_ManagerNode.IsInList())
        AddToManager();
}

void Animation::SetCullingType(int type)
{
    if (type == m_CullingType)
        return;
    // What the old type set up is undone while m_CullingType still holds it; the new type is
    // stored before its setup, since AddToManager reads it.
    if (m_CullingType == kCulling_BasedOnRenderers)
        ClearCullingRenderers();
    else if (m_CullingType == kCulling_BasedOnClipBounds || m_CullingType == kCulling_BasedOnUserBounds)
        UnregisterFromRendererScene();
    else if (m_CullingType == kCulling_AlwaysAnimate)
        RemoveFromManager();
    m_CullingType = type;
    if (type == kCulling_BasedOnClipBounds)
        ComputeClipBounds();
    if (type == kCulling_BasedOnClipBounds || type == kCulling_BasedOnUserBounds)
        RegisterWithRendererScene();
    else if (type == kCulling_BasedOnRenderers)
    {
        if (!m_States.empty())
            InitCullingRenderers();
    }
    else if (type == kCulling_AlwaysAnimate && !m_ManagerNode.IsInList())
        AddToManager();
}

void Animation::ComputeClipBounds()
{
    // Starting inside out lets the first box replace both corners. Boxes at 0 and 3, each with
    // extent 1, give -1 to 4, so centre 1.5 and extent 2.5. Without clips the infinities must not
    // get out, hence the zero box.
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f lo(inf, inf, inf), hi(-inf, -inf, -inf);
    bool any = false;
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference.Get();
        if (clip == nullptr)
            continue;
        const AABB& box = clip->GetBounds();
        lo = Min(lo, box.m_Center - box.m_Extent);
        hi = Max(hi, box.m_Center + box.m_Extent);
        any = true;
    }
    m_ClipBounds = any ? AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f) : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

AABB Animation::GetWorldCullingBounds() const
{
    AABB local(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    if (m_CullingType == kCulling_BasedOnUserBounds)
        local = m_UserAABB;
    else if (m_CullingType == kCulling_BasedOnClipBounds)
        local = m_ClipBounds;
    Transform* transform = GetGameObjectPtr() != nullptr ? GetComponent<Transform>(GetGameObject()) : nullptr;
    if (transform == nullptr)
        return local;
    Matrix4x4f matrix;
    transform->CalculateTransformMatrix(matrix);
    return TransformBoundsAffine(local, matrix);
}

int Animation::GetLayer() const { return GetGameObjectPtr() != nullptr ? int(GetGameObject().GetLayer()) : 0; }

void Animation::SetVisible(bool visible)
{
    m_Visible = visible;
    // AddToManager decides from m_Visible whether the component is listed. One that comes back
    // into the list is updated at once, so it does not show the pose from when it was hidden until
    // the next pass.
    const bool wasListed = m_ManagerNode.IsInList();
    AddToManager();
    if (m_ManagerNode.IsInList() && !wasListed)
        UpdateAnimation(CurrentAnimationTime());
}

void Animation::RegisterWithRendererScene()
{
    if (m_InRendererScene)
        return;
    if (RendererScene* scene = GetRendererScenePtr())
    {
        scene->AddCulledAnimation(this);
        m_InRendererScene = true;
    }
}

void Animation::UnregisterFromRendererScene()
{
    if (!m_InRendererScene)
        return;
    m_InRendererScene = false;
    if (RendererScene* scene = GetRendererScenePtr())
        scene->RemoveCulledAnimation(this);
}

void Animation::InitCullingRenderers()
{
    ClearCullingRenderers();
    Transform* root = GetGameObjectPtr() != nullptr ? GetComponent<Transform>(GetGameObject()) : nullptr;
    if (root != nullptr)
        for (Renderer* renderer : FindHierarchyRenderers(*root))
        {
            m_CullingRenderers.push_back(renderer);
            AddEventCallback(renderer, &Animation::RendererEvent, this);
        }
    RecomputeVisibility();
}

void Animation::ClearCullingRenderers()
{
    for (Renderer* renderer : m_CullingRenderers)
        RemoveEventCallback(renderer, &Animation::RendererEvent, this);
    m_CullingRenderers.clear();
}

void Animation::RecomputeVisibility()
{
    SetVisible(std::any_of(m_CullingRenderers.begin(), m_CullingRenderers.end(), [](const Renderer* r) { return r->IsVisible(); }));
}

void Animation::RendererEvent(void* userData, Object* sender, int eventType)
{
    auto* self = static_cast<Animation*>(userData);
    // Event 0 makes the component visible without a search, as one renderer is enough; event 1 has
    // to look at all of them, since another may still be visible.
    if (eventType == 0)
        self->SetVisible(true);
    else if (eventType == 1)
        self->RecomputeVisibility();
    else if (eventType == kWillDestroyEvent)
    {
        std::vector<Renderer*>& watched = self->m_CullingRenderers;
        // The renderer is going away, so it leaves the list before the visibility is computed,
        // which would otherwise ask it. Order does not matter in this list, so the last entry
        // fills the gap.
        auto found = std::find_if(watched.begin(), watched.end(), [sender](Renderer* r) { return static_cast<Object*>(r) == sender; });
        if (found != watched.end())
        {
            *found = watched.back();
            watched.pop_back();
        }
        self->RecomputeVisibility();
    }
}

AnimationClip* Animation::GetClip() const { return m_Animation.Get(); }

void Animation::DestroyState(size_t index)
{
    AnimationState* state = m_States[index];
    // Nothing may keep using the state once it is deleted: its queue entries go first, and the
    // count of 0 retires the pointers in m_ActiveStates.
    m_Queued.erase(std::remove_if(m_Queued.begin(), m_Queued.end(), [&](const QueuedAnimation& q) { return q.state == state; }), m_Queued.end());
    m_States.erase(m_States.begin() + long(index));
    delete state;
    m_DirtyMask |= kSortDirty | kRebindDirty;
    m_ActiveStateCount = 0;
}

void Animation::AddClip(AnimationClip* clip, const std::string& newName, int firstFrame, int lastFrame, bool addLoopFrame)
{
    if (clip == nullptr)
        return;
    if (clip->GetAnimationType() != AnimationClip::kLegacyType)
    {
        WarningStringObject(
            Format("The AnimationClip '%s' used by the Animation component '%s' must be marked as Legacy.", clip->GetName(), GetName()).c_str(),
            clip->GetInstanceID());
        return;
    }
    // The clip itself is used only when it is taken whole and under its own name. Otherwise a copy
    // is renamed or cut, since the clip may be in use elsewhere and must not change.
    const bool whole = firstFrame == kWholeClipFirst && lastFrame == kWholeClipLast && !addLoopFrame;
    if (!(whole && newName == clip->GetName()))
    {
        auto* copy = static_cast<AnimationClip*>(CreateObjectOfClass(kClassAnimationClip, 0, kMemBaseObject, kCreateObjectDefault));
        if (copy == nullptr)
            return;
        copy->Reset();
        CopySerializedData(*clip, *copy);
        copy->SetName(newName.c_str());
        if (!whole)
        {
            copy->ClearCurves();
            const float rate = clip->GetSampleRate();
            // Frames become seconds through the sample rate: 30 to 60 at rate 30 cover 1 to 2 s.
            // The copied curves were cleared first, so that only the range remains.
            CopyClipCurvesRange(*clip, *copy, float(firstFrame) / rate, float(lastFrame) / rate, addLoopFrame);
        }
        copy->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        clip = copy;
    }
    auto same = std::find_if(m_Animations.begin(), m_Animations.end(), [&](const PPtr<AnimationClip>& reference) {
        AnimationClip* listed = reference.Get();
        return listed != nullptr && newName == listed->GetName();
    });
    if (same != m_Animations.end())
        *same = PPtr<AnimationClip>(clip);
    else
        m_Animations.push_back(PPtr<AnimationClip>(clip));
    // If no states exist yet, BuildAnimationStates will find the new clip in the list; adding one
    // here would keep it from building the others.
    if (!m_States.empty())
    {
        m_DirtyMask |= kRebindDirty;
        for (size_t i = 0; i < m_States.size(); ++i)
        {
            if (m_States[i]->GetName() != newName)
                continue;
            // UpdateAnimation may be walking m_States when an animation event calls this, so the
            // state is only marked, and deleted by that walk or the next.
            if (m_UpdateDepth > 0)
                m_States[i]->MarkDestroy();
            else
                DestroyState(i);
            break;
        }
        auto* state = new AnimationState();
        state->Init(newName, clip, CurrentAnimationTime(), WrapModeForClip(*clip), false);
        m_States.push_back(state);
        m_DirtyMask |= kSortDirty;
    }
    if (m_CullingType == kCulling_BasedOnClipBounds)
        ComputeClipBounds();
}

// Both loops run backwards so that an erase does not shift what is still to be visited. If no
// listed clip matches, the states are left alone. The clip test must accept null, which stands for
// a missing clip.
template<class ClipMatch, class StateMatch>
void Animation::RemoveMatching(ClipMatch clipMatches, StateMatch stateMatches)
{
    bool removed = false;
    for (size_t i = m_Animations.size(); i-- > 0;)
    {
        if (clipMatches(m_Animations[i].Get()))
        {
            m_Animations.erase(m_Animations.begin() + long(i));
            removed = true;
        }
    }
    if (!removed)
        return;
    for (size_t i = m_States.size(); i-- > 0;)
    {
        if (!stateMatches(*m_States[i]))
            continue;
        if (m_UpdateDepth > 0)
            m_States[i]->MarkDestroy();
        else
            DestroyState(i);
    }
    if (m_CullingType == kCulling_BasedOnClipBounds)
        ComputeClipBounds();
    m_DirtyMask |= kRebindDirty;
}

void Animation::RemoveClip(AnimationClip* clip)
{
    RemoveMatching([clip](AnimationClip* listed) { return listed == clip; },
                   [clip](const AnimationState& state) { return state.GetClip() == clip; });
}

void Animation::RemoveClip2(const std::string& name)
{
    RemoveMatching([&name](AnimationClip* listed) { return listed != nullptr && name == listed->GetName(); },
                   [&name](const AnimationState& state) { return state.GetName() == name; });
}

void Animation::ApplyLayerSync(int layer)
{
    // Brings the enabled states of a layer into step by averaging speed and time as fractions of
    // the length. Lengths 1 and 2, both with speed 1 and equal weight, average 1 and 0.5 to 0.75
    // cycles per second, so the speeds become 0.75 and 1.5.
    double sumWeight = 0, sumSpeed = 0, sumTime = 0;
    for (AnimationState* state : m_States)
    {
        if (!state->GetEnabled() || state->GetLayer() != layer)
            continue;
        const double w = std::max(state->GetWeight(), 0.0f);
        const double length = state->GetLength();
        sumWeight += w;
        sumSpeed += (state->GetSpeed() / length) * w;
        sumTime += (state->GetTime() / length) * w;
    }
    if (!(sumWeight > kWeightEpsilon))
        return;
    for (AnimationState* state : m_States)
    {
        if (!state->GetEnabled() || state->GetLayer() != layer)
            continue;
        state->SetSyncedSpeed(float(state->GetLength() * sumSpeed / sumWeight));
        state->SetTime(state->GetLength() * sumTime / sumWeight);
    }
}

void Animation::UpdateAnimation(double time)
{
    // From here to the decrement, clip changes made by event handlers mark states instead of
    // deleting them, and SampleInternal does not sort.
    ++m_UpdateDepth;
    for (int layer : m_SyncedLayers)
        ApplyLayerSync(layer);
    std::vector<AnimationState*> stopped;
    bool needSample = false;
    // Walked by index and without a cached size, because handlers may append states; after a
    // deletion the index stays, as the next state has moved into it.
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i];
        if (state->GetEnabled() && state->AdvanceTime(time, *this) && !state->ShouldDestroy())
            stopped.push_back(state);
        needSample |= state->GetClip() != nullptr && state->GetEnabled() && state->GetWeight() > kWeightEpsilon;
        m_DirtyMask |= state->TakeDirtyMask();
        // Tested after AdvanceTime, during which the state may have been marked. It is also taken
        // out of stopped, or the final sample would use a deleted state.
        if (state->ShouldDestroy())
        {
            stopped.erase(std::remove(stopped.begin(), stopped.end(), state), stopped.end());
            DestroyState(i);
            continue;
        }
        ++i;
    }
    // Lowered before the queue and the sampling, so that a pending sort can run.
    --m_UpdateDepth;
    needSample |= ProcessQueue();
    if (!stopped.empty())
    {
        // States that ended in this step are sampled once more, so the pose at their end is
        // written although they no longer play. Only this sample may see them, hence the Leave
        // calls straight after it.
        for (AnimationState* state : stopped)
            state->EnterFinalSample();
        SampleInternal();
        for (AnimationState* state : stopped)
            state->LeaveFinalSample();
    }
    else if (needSample)
        SampleInternal();
}

void Animation::SortStates()
{
    std::sort(m_States.begin(), m_States.end(), [](const AnimationState* a, const AnimationState* b) {
        // Higher layers come first because ComputeBlendWeights hands out the weight from the
        // front; the name only makes the order repeatable.
        if (a->GetLayer() != b->GetLayer())
            return a->GetLayer() > b->GetLayer();
        return a->GetName() > b->GetName();
    });
    // The bits of the masks are positions in m_ActiveStates, so a new order makes them out of
    // date.
    m_ActiveStateCount = 0;
    m_DirtyMask &= ~kSortDirty;
}

void Animation::RebuildBindings()
{
    Transform* root = GetGameObjectPtr() != nullptr ? GetComponent<Transform>(GetGameObject()) : nullptr;
    std::vector<CurveIDEntry> entries;
    std::unordered_map<CurveKey, int, CurveKeyHash> lookup;
    std::vector<CurveKey> keys;
    if (root != nullptr)
    {
        for (AnimationState* state : m_States)
        {
            if (state->GetClip() == nullptr)
                continue;
            ForEachClipCurve(*state->GetClip(), [&](const CurveKey& key, void*, int) {
                if (lookup.emplace(key, int(keys.size())).second)
                    keys.push_back(key);
            });
        }
        entries.reserve(keys.size());
        for (size_t i = 0; i < keys.size(); ++i)
        {
            CurveIDEntry entry;
            // These pointers lead into the strings of keys, which must not grow or be moved while
            // entries is in use.
            entry.id.path = keys[i].path.c_str();
            entry.id.classID = keys[i].classID;
            entry.id.attribute = keys[i].attribute.c_str();
            entry.id.script = keys[i].script;
            entry.id.hash = keys[i].hash;
            entry.index = int(i);
            entries.push_back(entry);
        }
        GetAnimationBinder().BindCurves(entries, *root, m_BoundCurves, m_MaterialSlots, m_AnimatedRoots, m_TransformChangeMask);
        CollectBoundTargets();
    }
    else
        DropBindings();
    // Keys that bound, with their compacted slot.
    lookup.clear();
    for (const CurveIDEntry& entry : entries)
        lookup.emplace(CurveKey{entry.id.hash, entry.id.classID, entry.id.path, entry.id.attribute, entry.id.script}, entry.index);
    for (AnimationState* state : m_States)
    {
        // Every state gets a table as long as m_BoundCurves, also one without a clip, since the
        // blending indexes all tables by the same slot. A slot stays null where the state has no
        // curve.
        state->AllocateCurves(int(m_BoundCurves.size()));
        if (state->GetClip() == nullptr)
            continue;
        void** curves = state->GetCurves();
        ForEachClipCurve(*state->GetClip(), [&](const CurveKey& key, void* curve, int keyCount) {
            // A curve with fewer than two keys is not played; its state counts as having no curve
            // in that slot. BlendAdditive relies on this when it reads key 0.
            if (keyCount < 2)
                return;
            auto found = lookup.find(key);
            if (found == lookup.end())
                return;
            const BoundCurve& bound = m_BoundCurves[size_t(found->second)];
            // A state limited to some transforms leaves the others out here, so the blend weights
            // of those slots are shared by the remaining states.
            if (IsTransformKind(bound.GetKind()) && !state->MixesTransform(*static_cast<Transform*>(bound.targetObject)))
                return;
            curves[found->second] = curve;
        });
    }
    m_ActiveStateCount = 0;
    m_DirtyMask &= ~kRebindDirty;
}

bool Animation::UpdateActiveStateCache()
{
    // Returns false when more than kMaxCachedStates states are blended, and the caller uses
    // BlendPerCurve. The masks have 32 bits and BlendCached uses all ones for no mask yet, so the
    // maximum has to stay below 32.
    AnimationState* active[kMaxCachedStates];
    int count = 0;
    for (AnimationState* state : m_States)
    {
        if (!IsBlended(*state))
            continue;
        if (count == kMaxCachedStates)
            return false;
        active[count++] = state;
    }
    // The same states in the same order leave the masks valid. Binding, sorting and deleting set
    // the count to 0, which forces the new computation here.
    if (count == m_ActiveStateCount && std::equal(active, active + count, m_ActiveStates))
        return true;
    m_ActiveStateCount = count;
    std::copy(active, active + count, m_ActiveStates);
    for (size_t c = 0; c < m_BoundCurves.size(); ++c)
    {
        // If the active states 0 and 2 have a curve in this slot, the mask is 1 + 4 = 5.
        uint32_t mask = 0;
        for (int i = 0; i < count; ++i)
            if (active[i]->GetCurves() != nullptr && active[i]->GetCurves()[c] != nullptr)
                mask |= 1u << i;
        m_BoundCurves[c].activeStateMask = mask;
    }
    return true;
}

namespace
{
// Blends one bound curve from the states whose weights are given (weight 0: not taking part).
void BlendBoundCurve(BoundCurve& bound, size_t index, AnimationState* const* states, int count, const float* weights,
                     std::vector<BoundMaterialSlot>& slots, PendingNotification& pending)
{
    const uint32_t kind = bound.GetKind();
    if (kind == kUnbound)
        return;
    if (kind == kBindRotation)
    {
        // q and -q are the same rotation, so each one is turned to the side of the sum. Equal
        // weights of w = 1 and w = -1 would otherwise cancel to 0; with the flip they add up to 1.
        Quaternionf sum(0, 0, 0, 0);
        for (int i = 0; i < count; ++i)
        {
            if (weights[i] == 0)
                continue;
            auto* curve = static_cast<AnimationCurveQuat*>(states[i]->GetCurves()[index]);
            const Quaternionf q = curve->EvaluateCurveClamp(states[i]->GetWrappedTime());
            const float sign = Dot(sum, q) < 0 ? -1.0f : 1.0f;
            sum = sum + q * (sign * weights[i]);
        }
        *static_cast<Quaternionf*>(bound.targetAddress) = NormalizeOrIdentity(sum);
        return;
    }
    if (kind == kBindPosition || kind == kBindScale)
    {
        // The weights add up to about 1, so this sum is an average. States of weight 0 must be
        // skipped: their slot may hold no curve.
        Vector3f sum(0, 0, 0);
        for (int i = 0; i < count; ++i)
        {
            if (weights[i] == 0)
                continue;
            auto* curve = static_cast<AnimationCurveVec3*>(states[i]->GetCurves()[index]);
            sum += curve->EvaluateCurveClamp(states[i]->GetWrappedTime()) * weights[i];
        }
        *static_cast<Vector3f*>(bound.targetAddress) = sum;
        if (kind == kBindScale)
            static_cast<Transform*>(bound.targetObject)->UpdateScaleKind();
        return;
    }
    float sum = 0;
    for (int i = 0; i < count; ++i)
    {
        if (weights[i] == 0)
            continue;
        auto* curve = static_cast<AnimationCurve*>(states[i]->GetCurves()[index]);
        sum += curve->EvaluateCurveClamp(states[i]->GetWrappedTime()) * weights[i];
    }
    WriteBoundFloat(bound, sum, &slots);
    if (kind == kBindFloat || kind == kBindBool || kind == kBindBlendShape)
        pending.Touch(bound.targetObject);
}
}

void Animation::BlendCached()
{
    const int count = m_ActiveStateCount;
    float weights[kMaxCachedStates];
    bool takesPart[kMaxCachedStates];
    // All ones cannot be a real mask, so the first driven curve always computes its weights. Later
    // curves with the same mask as the one before reuse them, which is the gain over
    // BlendPerCurve.
    uint32_t weightsMask = ~0u;
    PendingNotification pending;
    for (size_t c = 0; c < m_BoundCurves.size(); ++c)
    {
        BoundCurve& bound = m_BoundCurves[c];
        const uint32_t mask = bound.activeStateMask;
        if (mask == 0)
            continue;
        if (mask != weightsMask)
        {
            for (int i = 0; i < count; ++i)
                takesPart[i] = (mask & (1u << i)) != 0;
            ComputeBlendWeights(m_ActiveStates, count, takesPart, weights);
            weightsMask = mask;
        }
        BlendBoundCurve(bound, c, m_ActiveStates, count, weights, m_MaterialSlots, pending);
    }
    pending.Flush();
}

void Animation::BlendPerCurve()
{
    const int count = int(m_States.size());
    std::vector<float> weights(static_cast<size_t>(count));
    std::unique_ptr<bool[]> takesPart(new bool[size_t(count)]);
    PendingNotification pending;
    for (size_t c = 0; c < m_BoundCurves.size(); ++c)
    {
        bool any = false;
        for (int i = 0; i < count; ++i)
        {
            AnimationState* state = m_States[size_t(i)];
            takesPart[i] = IsBlended(*state) && state->GetCurves() != nullptr && state->GetCurves()[c] != nullptr;
        }
        ComputeBlendWeights(m_States.data(), count, takesPart.get(), weights.data());
        for (int i = 0; i < count; ++i)
        {
            if (!(weights[size_t(i)] > kWeightEpsilon))
                weights[size_t(i)] = 0;
            any |= weights[size_t(i)] != 0;
        }
        if (any)
            BlendBoundCurve(m_BoundCurves[c], c, m_States.data(), count, weights.data(), m_MaterialSlots, pending);
    }
    pending.Flush();
}

void Animation::BlendAdditive()
{
    std::vector<AnimationState*> additive;
    for (AnimationState* state : m_States)
        if (state->GetBlendMode() == AnimationState::kAdditive && state->GetClip() != nullptr && state->GetEnabled() &&
            state->GetWeight() > kWeightEpsilon)
            additive.push_back(state);
    if (additive.empty())
        return;
    // Runs after the normal blend and adds to what that left at the bound address. Only rotation,
    // position and scale are additive; other curves of these states are not applied.
    for (size_t c = 0; c < m_BoundCurves.size(); ++c)
    {
        BoundCurve& bound = m_BoundCurves[c];
        const uint32_t kind = bound.GetKind();
        if (!IsTransformKind(kind))
            continue;
        if (kind == kBindRotation)
        {
            Quaternionf value = *static_cast<Quaternionf*>(bound.targetAddress);
            bool contributed = false;
            for (AnimationState* state : additive)
            {
                auto* curve = state->GetCurves() != nullptr ? static_cast<AnimationCurveQuat*>(state->GetCurves()[c]) : nullptr;
                if (curve == nullptr)
                    continue;
                const float w = std::min(state->GetWeight(), 1.0f);
                // The first key is the reference pose and only the change from it is added. The
                // weight is capped at 1, so more than the full change is never applied.
                const Quaternionf reference = curve->GetKey(0).value;
                Quaternionf d = Conjugate(reference) * curve->EvaluateCurveClamp(state->GetWrappedTime());
                // Negating picks the shorter way round. Mixing with identity and normalizing then
                // scales the turn: a 90 degree change at weight 0.5 becomes 45 degrees.
                if (d.w < 0)
                    d = -d;
                d = Normalize(Quaternionf::identity() * (1.0f - w) + d * w);
                value = value * d;
                contributed = true;
            }
            if (contributed)
                *static_cast<Quaternionf*>(bound.targetAddress) = NormalizeOrIdentity(value);
            continue;
        }
        Vector3f value = *static_cast<Vector3f*>(bound.targetAddress);
        bool contributed = false;
        for (AnimationState* state : additive)
        {
            auto* curve = state->GetCurves() != nullptr ? static_cast<AnimationCurveVec3*>(state->GetCurves()[c]) : nullptr;
            if (curve == nullptr)
                continue;
            const float w = std::min(state->GetWeight(), 1.0f);
            value += (curve->EvaluateCurveClamp(state->GetWrappedTime()) - curve->GetKey(0).value) * w;
            contributed = true;
        }
        if (!contributed)
            continue;
        *static_cast<Vector3f*>(bound.targetAddress) = value;
        if (kind == kBindScale)
            static_cast<Transform*>(bound.targetObject)->UpdateScaleKind();
    }
}

void Animation::CollectBoundTargets()
{
    // One entry per object, however many curves it has, since SampleInternal looks them up on each
    // call. Equal pairs must be neighbours for unique, hence the sort.
    m_BoundTargets.clear();
    m_BoundTargets.reserve(m_BoundCurves.size());
    for (const BoundCurve& bound : m_BoundCurves)
        m_BoundTargets.emplace_back(bound.targetInstanceID, bound.targetObject);
    std::sort(m_BoundTargets.begin(), m_BoundTargets.end());
    m_BoundTargets.erase(std::unique(m_BoundTargets.begin(), m_BoundTargets.end()), m_BoundTargets.end());
}

void Animation::SampleInternal()
{
    // Main thread (the manager's frame pass and the script calls): the map lookup without the
    // any-thread reader's fences.
    for (const auto& [instanceID, object] : m_BoundTargets)
    {
        // A target destroyed since binding would leave dangling addresses, so an ID that no longer
        // leads to the same object drops all bindings. DropBindings also empties the list this
        // loop walks, so the break has to follow.
        if (FindObjectByInstanceIDNoLock(instanceID) != object)
        {
            DropBindings();
            m_DirtyMask |= kRebindDirty;
            break;
        }
    }
    if (m_DirtyMask != 0)
    {
        if (m_DirtyMask & kRebindDirty)
            RebuildBindings();
        // Not while an update walks the states (a handler sampling from inside an event).
        if ((m_DirtyMask & kSortDirty) && m_UpdateDepth == 0)
            SortStates();
    }
    if (m_BoundCurves.empty())
        return;
    if (UpdateActiveStateCache())
    {
        if (m_ActiveStateCount > 0)
            BlendCached();
    }
    else
        BlendPerCurve();
    BlendAdditive();
    const int flags = m_TransformChangeMask | (m_AnimatePhysics ? kAnimatePhysicsChangeFlag : 0);
    // Sent once per root after all values are written, since the blending writes to the bound
    // addresses directly and sends no change itself.
    for (Transform* root : m_AnimatedRoots)
        root->SendTransformChanged(flags);
}

void RegisterAnimationClassID()
{
    RegisterClassCallbacks(
        Animation::kClassID, [] { RegisterEngineClass<Animation>(); },
        [] {
            // Lets Transfer read m_AnimatePhysics from data that stores the value as
            // m_PlayFixedFrameRate.
            RegisterFieldRename("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
            RegisterFieldRename("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
        },
        nullptr, nullptr);
}
