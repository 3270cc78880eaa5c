/*
 * Ties a native behaviour to its managed script instance and turns engine events into calls of the
 * script's methods. Assigning a script retains the script's cache, makes or links the instance and
 * points the method table at the cache; a message is then an index into that table, and a null
 * entry means that there is nothing to call. Enabling joins the per-frame, render and GUI lists
 * and sends the wake-up messages, and disabling takes this back. A script call can destroy the
 * behaviour, which is why methods keep the managed instance in a local and test it with Alive
 * afterwards.
 */
#include "Runtime/Mono/MonoBehaviour.h"

#include <cstring>

#include "External/Sound/DSP.h"
#include "Runtime/Mono/AudioCustomFilter.h"
#include "Runtime/BaseClasses/BehaviourPassChanges.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/LayerChanges.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Mono/BehaviourRunner.h"
#include "Runtime/Mono/MonoAdapter.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/ManagedExceptionLog.h"
#include "Runtime/Scripting/ManagedFieldTransfer.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Dynamics/CollisionRecord.h"
#include "Runtime/Scripting/ConvertCollisionToManaged.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// Whether the native side of a managed instance still exists. Read from the managed object held on
// the caller's stack, never from the behaviour, which a script call may have destroyed.
bool Alive(MonoObject* instance) { return instance != nullptr && ManagedWrapperCachedPointer(instance) != nullptr; }

void LogWarningWithContext(const std::string& message, int instanceID)
{
    LogString(message.c_str(), 0, "", __LINE__, kLogScriptingWarning, instanceID);
}

void LogErrorWithContext(const std::string& message, int instanceID) { LogString(message.c_str(), 0, "", __LINE__, kLogError, instanceID); }

// The call, its exception logged with the context's instance ID taken before the call (the
// context may not survive it).
MonoObject* InvokeLogged(ScriptingMethod* method, MonoObject* target, InvocationArgumentList& arguments, int contextID, MonoObject** exception)
{
    *exception = nullptr;
    // A static method gets no target, whatever instance the caller passed.
    MonoObject* result = ScriptingMethodInvoke(method, method->isInstance ? target : nullptr, arguments, exception);
    if (*exception != nullptr)
    {
        LogManagedException(*exception, contextID);
        return nullptr;
    }
    return result;
}

// The same without arguments.
MonoObject* InvokeLoggedNoArgs(ScriptingMethod* method, MonoObject* target, int contextID, MonoObject** exception)
{
    MonoObject* result = ScriptingMethodInvokeNoArgs(method, method->isInstance ? target : nullptr, exception);
    if (*exception != nullptr)
    {
        LogManagedException(*exception, contextID);
        return nullptr;
    }
    return result;
}

// Null while there is no scripting manager, so callers test the result before they read a class or
// method from it.
const WellKnownScriptClasses* KnownClasses()
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? &manager->GetWellKnownClasses() : nullptr;
}

// Engine messages follow the behaviour's own messages in the method table. With ID 3 the entry is
// kEngineMessageEntryBase + 3; a negative ID gives -1, an index for which the table lookup finds
// no method.
int MessageEntry(const EngineMessage& message) { return message.messageID >= 0 ? kEngineMessageEntryBase + message.messageID : -1; }

MonoType* FirstParameterType(ScriptingMethod* method) { return method->firstParameter; }

MonoObject* BoxBoolean(bool value)
{
    MonoBoolean boxed = value ? 1 : 0;
    return mono_value_box(mono_domain_get(), mono_get_boolean_class(), &boxed);
}
}

// Each list has a node of its own, so the behaviour can stand in all five at once and leave one
// without disturbing the others.
MonoBehaviour::MonoBehaviour(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode)
    , m_UpdateNode(this)
    , m_LateUpdateNode(this)
    , m_FixedUpdateNode(this)
    , m_GUINode(this)
    , m_RenderObjectNode(this)
{
}

// The instance is released first, so scripts that still hold the managed object see it as dead
// while the coroutines are stopped. The nodes leave their lists before their memory goes, and
// DetachAll clears the links of coroutine records that outlive the behaviour, which would
// otherwise point at a list root that is gone.
MonoBehaviour::~MonoBehaviour()
{
    CountBehaviourPassChange();
    LockObjectCreation();
    ReleaseMonoInstance();
    StopAllCoroutines();
    UnlockObjectCreation();
    m_RenderObjectNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_UpdateNode.RemoveFromList();
    m_Coroutines.DetachAll();
}

// ---------------------------------------------------------------------------------------------
// Names and data

const char* MonoBehaviour::GetName() const
{
    // On a game object the behaviour goes by that object's name; m_Name serves only without one,
    // as for a scriptable object. SetName follows the same split.
    if (GameObject* gameObject = GetGameObjectPtr())
        return gameObject->GetName();
    return m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SetName(name);
    else
        m_Name = name != nullptr ? name : "";
}

IMPLEMENT_OBJECT_SERIALIZE(MonoBehaviour)

template<class TransferFunction>
void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    // The reference is moved through a local copy. If m_Script were overwritten directly,
    // AssignScript would find the old and new IDs equal and return without building an instance.
    PPtr<MonoScript> script(m_Script);
    transfer.Transfer(script, "m_Script");
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        // A remap pass may only look at the references. The script is assigned again only when the
        // pass writes back and has changed the ID, because assigning replaces the instance.
        if (transfer.IsWriteBack() && script.GetInstanceID() != m_Script)
            AssignScript(script.GetInstanceID(), nullptr);
    }
    else
    {
        transfer.Transfer(m_Name, "m_Name");
        if (transfer.IsReading())
            AssignScript(script.GetInstanceID(), nullptr);
    }
    // The script instance's fields follow the padding after m_Name directly; reading fills the
    // instance that assigning the script may just have made.
    if (MonoObject* instance = GetInstance())
        TransferScriptInstanceFields(instance, GetClass(), transfer);
}

// The template's body is visible only here, so each transfer type that is used elsewhere needs its
// instantiation in this list; a type left out shows up as an unresolved symbol at link time.
template void MonoBehaviour::Transfer(BinaryWriteTransfer& transfer);
template void MonoBehaviour::Transfer(BinaryReadTransfer& transfer);
template void MonoBehaviour::Transfer(PPtrRemapTransfer& transfer);
template void MonoBehaviour::Transfer(TypeTreeTransfer& transfer);

// ---------------------------------------------------------------------------------------------
// Script and instance

MonoScript* MonoBehaviour::GetScript() const { return DynamicObjectCast<MonoScript>(ObjectForInstanceIDAnyThread(m_Script)); }

MonoClass* MonoBehaviour::GetClass() const { return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr; }

int MonoBehaviour::GetScriptType() const { return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : kScriptTypeNotInitialized; }

std::string MonoBehaviour::GetScriptClassName() const
{
    MonoScript* script = GetScript();
    return script != nullptr ? script->GetScriptClassName() : std::string();
}

std::string MonoBehaviour::GetScriptFullClassName() const
{
    MonoScript* script = GetScript();
    return script != nullptr ? script->GetScriptFullClassName() : std::string();
}

bool MonoBehaviour::IsInstanceAlive() const { return Alive(GetInstance()); }

// Changes the script and rebuilds the instance. An unchanged ID does nothing except warn about ID
// 0 in play mode. A behaviour in the manager leaves it while the old instance and method table
// still exist, so the old script gets its disable messages, and joins again afterwards, so that
// the lists match the methods of the new script.
void MonoBehaviour::AssignScript(int scriptInstanceID, MonoObject* instance)
{
    if (scriptInstanceID == m_Script)
    {
        if (scriptInstanceID == 0 && IsPlayMode())
            LogWarningWithContext("The referenced script on this Behaviour is missing!", GetInstanceID());
        return;
    }
    m_Script = scriptInstanceID;
    if (IsAddedToManager())
        RemoveFromManager();
    RebuildInstance(instance);
    if (IsAddedToManager())
        AddToManager();
}

// Replaces the instance with one for the current script; a null argument means that a new one is
// made. The status starts at -7 for a script that cannot be found and otherwise comes from the
// script cache. Only 0 to 2 lead to an instance; other values leave the behaviour without instance
// and method table, and thus without script calls.
void MonoBehaviour::RebuildInstance(MonoObject* instance)
{
    ReleaseMonoInstance();

    MonoScript* script = GetScript();
    int status = -7;
    if (script != nullptr)
    {
        m_ScriptCache = script->GetScriptCache();
        if (m_ScriptCache != nullptr)
        {
            // Holds the cache for as long as the behaviour points at it; ReleaseMonoInstance gives
            // the reference back. It is taken whatever the script type is, so an abstract class
            // also keeps its cache retained.
            m_ScriptCache->Retain();
            status = m_ScriptCache->scriptType;
        }
        else
            status = kScriptTypeNotInitialized;
    }

    const int id = GetInstanceID();
    switch (status)
    {
        case -7: LogWarningWithContext("The referenced script on this Behaviour is missing!", id); break;
        case kScriptTypeClassIsAbstract:
            LogWarningWithContext(Format("The class in script file named '%s' is abstract. Change script to be not abstract!",
                                         script->GetScriptClassName().c_str()), id);
            break;
        case kScriptTypeClassNotFound:
        {
            // A class of an assembly that did not load is missing for that reason, whatever its name.
            std::string message = Format("The class defined in script file named '%s' does not match the file name!", script->GetName());
            const MonoManager* manager = GetMonoManagerPtr();
            const int assembly = manager != nullptr ? manager->GetAssemblyIndex(script->GetAssemblyName()) : -1;
            if (manager != nullptr && assembly >= 0 && manager->GetScriptImage(assembly) == nullptr)
                message += Format(" (its assembly '%s' did not load)", script->GetAssemblyName().c_str());
            LogWarningWithContext(message, id);
            break;
        }
        case kScriptTypeNotDerived:
            LogWarningWithContext(Format("The class defined in the script file named '%s' is not derived from MonoBehaviour or ScriptableObject!",
                                         script->GetName()), id);
            break;
        case kScriptTypeNotInitialized:
            LogWarningWithContext(Format("The class in script file named '%s' is not yet initialized!", script->GetScriptClassName().c_str()), id);
            break;
        default: break;
    }
    // From here on m_ScriptCache is not null: each path that leaves it null has set a status
    // outside 0 to 2.
    if (status < 0 || status > 2)
        return;

    // An instance that was passed in is only linked; its constructor is not called here.
    if (instance != nullptr)
        LinkManagedWrapper(instance, this);
    else
    {
        MonoObject* created = NewManagedObject(m_ScriptCache->klass);
        if (created == nullptr)
        {
            LogWarningWithContext(Format("The script behaviour '%s' could not be instantiated!", script->GetScriptClassName().c_str()), id);
            return;
        }
        // Linked before the constructor runs, so that script code in the constructor which calls
        // into the engine already finds the native object.
        LinkManagedWrapper(created, this);
        MonoObject* exception = nullptr;
        CallConstructor(m_ScriptCache->defaultConstructor, created, &exception);
        // An exception in the constructor is logged, but the object stays in use as the instance.
        // The ID for the log is read from the wrapper and not from the behaviour.
        if (exception != nullptr)
            LogManagedException(exception, ManagedWrapperInstanceID(created));
    }
    // Set last, so no message finds a method while the constructor is running. The pointer leads
    // into the retained cache and must not outlive that reference.
    m_Methods = &m_ScriptCache->methods;
}

// Cuts both directions of the link between behaviour and managed object. The managed object may
// live on in script variables; its null pointer is what makes Alive false for it. A second call
// finds no instance and no cache and changes nothing more.
void MonoBehaviour::ReleaseMonoInstance()
{
    CountBehaviourPassChange();
    if (MonoObject* instance = GetInstance())
    {
        SetManagedWrapperInstanceID(instance, 0);
        SetManagedWrapperCachedPointer(instance, nullptr);
        SetCachedScriptingObject(this, nullptr);
    }
    // Cleared before the cache is released, because the table is part of the cache.
    m_Methods = nullptr;
    if (m_ScriptCache != nullptr)
        m_ScriptCache->Release();
    m_ScriptCache = nullptr;
}

int MonoBehaviour::GetExecutionOrder() const
{
    MonoScript* script = GetScript();
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

// ---------------------------------------------------------------------------------------------
// Life cycle

bool MonoBehaviour::CallMethodInactive(ScriptingMethod* method)
{
    // Checks neither the active nor the enabled state; that is left to the callers. The instance
    // and its ID are read before the call and no member is touched after it, so the behaviour may
    // be destroyed by the method. The answer is false only when the method threw.
    MonoObject* exception = nullptr;
    InvokeLoggedNoArgs(method, GetInstance(), GetInstanceID(), &exception);
    return exception == nullptr;
}

void MonoBehaviour::CallAwake()
{
    // Marked before the call: if Awake causes the object to be activated again, the nested pass
    // sees the mark and does not call Awake a second time.
    m_Awoken |= 1;
    ScriptingMethod* awake = GetMethod(kAwakeMessage);
    if (awake == nullptr)
        return;
    MonoObject* instance = GetInstance();
    // A behaviour whose Awake threw is switched off. The Alive test comes before SetEnabled
    // because Awake may have destroyed the behaviour before it threw.
    if (!CallMethodInactive(awake) && Alive(instance))
        SetEnabled(false);
}

// Runs the start messages once in the behaviour's life. It is reached from the delayed call, the
// per-frame passes, rendering and the GUI, and whichever comes first does the work. The mark is
// set before the scripts run, so a nested call returns at once.
void MonoBehaviour::CallFirstStart()
{
    if (DidStart())
        return;
    m_DidStart |= 1;
    CountBehaviourPassChange();
    MonoObject* instance = GetInstance();
    if (ScriptingMethod* main = GetMethod(kCoroutineMainMessage))
    {
        // Main comes before Start, and either may return an enumerator that then runs as a
        // coroutine. If Main destroys the behaviour, Start must not be looked up any more.
        InvokeMethodOrCoroutine(main, nullptr);
        if (!Alive(instance))
            return;
    }
    if (ScriptingMethod* start = GetMethod(kCoroutineStartMessage))
        InvokeMethodOrCoroutine(start, nullptr);
}

void MonoBehaviour::DelayedStartCall(Object* object, void*) { static_cast<MonoBehaviour*>(object)->CallFirstStart(); }

void MonoBehaviour::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    if (GameObject* gameObject = GetGameObjectPtr())
        UpdateMessageFlags(*gameObject);

    MonoObject* instance = GetInstance();
    const bool active = IsActive();
    // An enabled behaviour on an active object is passed over here, because AddToManager wakes it.
    // What remains is, for example, a disabled behaviour on an active object, which gets Awake but
    // no enable message.
    if (!(instance != nullptr && GetEnabled() && active))
    {
        const bool scriptableObject = GetScriptType() == kScriptTypeScriptableObjectDerived || GetScriptType() == 2;
        if (instance != nullptr && !IsAwoken())
        {
            // A behaviour on an inactive object waits for a later activation. A scriptable object
            // has no activation to wait for, so it gets Awake and then the enable message straight
            // away.
            if (active || scriptableObject)
            {
                CallAwake();
                if (!Alive(instance))
                    return;
            }
            if (scriptableObject)
            {
                if (ScriptingMethod* enable = GetMethod(kEnableMessage))
                {
                    CallMethodInactive(enable);
                    if (!Alive(instance))
                        return;
                }
            }
        }
    }
    Behaviour::AwakeAfterLoad(mode);
}

// Joins only the lists whose message the script has, so a script without Update costs the Update
// pass nothing. The three per-frame lists are ordered by execution order; the render-object and
// GUI lists are not given one.
void MonoBehaviour::AddToUpdateLists(int executionOrder)
{
    CountBehaviourPassChange();
    if (GetMethod(kUpdateMessage) != nullptr)
        GetBehaviourManager().AddBehaviour(m_UpdateNode, executionOrder);
    if (GetMethod(kFixedUpdateMessage) != nullptr)
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, executionOrder);
    if (GetMethod(kLateUpdateMessage) != nullptr)
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, executionOrder);
    if (GetMethod(kRenderObjectMessage) != nullptr)
        if (CameraManager* cameras = GetCameraManagerPtr())
            cameras->AddToRenderObjectList(m_RenderObjectNode);
    if (GetMethod(kGUIMessage) != nullptr)
        GUIEventDispatcherAddBehaviour(m_GUINode);
}

// Order matters here: the start call is scheduled and the lists are joined first, then come Awake,
// the enable message, the image filter and the audio filter. Awake or the enable message may
// destroy or disable the behaviour, and the remaining steps are then skipped.
void MonoBehaviour::AddToManager()
{
    MonoObject* instance = GetInstance();
    if (instance == nullptr)
        return;
    // Scheduled on each enabling, even if the behaviour has started before; CallFirstStart then
    // returns at once. The call is bound to the behaviour, so RemoveFromManager can cancel it.
    if (GetMethod(kCoroutineStartMessage) != nullptr || GetMethod(kCoroutineMainMessage) != nullptr)
        CallDelayed(&MonoBehaviour::DelayedStartCall, this, -10.0f, nullptr, 0.0f, nullptr, kRunDynamicFrameRate | kRunFixedFrameRate | kRunStartupFrame);
    AddToUpdateLists(GetExecutionOrder());

    if (!IsAwoken())
    {
        CallAwake();
        if (!Alive(instance) || !GetEnabled())
            return;
    }
    // Awake may have deactivated the game object while the behaviour itself stayed enabled, hence
    // the test of IsActive.
    if (ScriptingMethod* enable = GetMethod(kEnableMessage); enable != nullptr && IsActive())
    {
        CallMethodInactive(enable);
        if (!Alive(instance) || !GetEnabled())
            return;
    }
    if (ScriptingMethod* renderImage = GetMethod(kRenderImageMessage); renderImage != nullptr)
    {
        // The filter works only on a camera of the same game object. The two attributes on the
        // script method are read here, once for each enabling, and both count as absent when the
        // well-known classes are not available.
        if (Component* camera = GetGameObjectPtr() != nullptr ? GetComponentExact(GetGameObject(), kClassCamera) : nullptr)
        {
            const WellKnownScriptClasses* known = KnownClasses();
            ImageFilter filter;
            filter.component = this;
            filter.render = &MonoBehaviour::RenderImageFilterOf;
            filter.transformsToLDR = known != nullptr && ScriptingMethodHasAttribute(renderImage, known->imageEffectTransformsToLDR);
            filter.opaque = known != nullptr && ScriptingMethodHasAttribute(renderImage, known->imageEffectOpaque);
            static_cast<Camera*>(camera)->AddImageFilter(filter);
        }
    }
    // The first enabling creates the unit. RemoveFromManager only bypasses it, so a later enabling
    // takes the same unit back into use.
    if (SoundKit::DSP* unit = GetOrCreateAudioFilterDSP())
        unit->setBypass(false);
}

SoundKit::DSP* MonoBehaviour::GetOrCreateAudioFilterDSP()
{
    // The filter is made only for an active behaviour whose script has the audio message. Once it
    // exists it is returned in any state until DestroyAudioFilter drops it.
    if (m_AudioFilter == nullptr && GetMethod(kAudioFilterReadMessage) != nullptr && IsActive())
        m_AudioFilter = std::make_unique<AudioCustomFilter>(*this);
    return m_AudioFilter != nullptr ? m_AudioFilter->GetOrCreateDSP() : nullptr;
}

SoundKit::DSP* MonoBehaviour::GetAudioFilterDSP() { return m_AudioFilter != nullptr ? m_AudioFilter->GetDSP() : nullptr; }

void MonoBehaviour::DestroyAudioFilter() { m_AudioFilter.reset(); }

void MonoBehaviour::RemoveFromManager()
{
    CountBehaviourPassChange();
    // A rest does not outlast the time in the lists: Rest itself refuses a behaviour whose node is
    // not listed, so leaving the list ends it.
    for (int index = 0; index < kRestingPasses; ++index)
        Wake(index);
    if (SoundKit::DSP* unit = GetAudioFilterDSP())
        unit->setBypass(true);
    // The nodes are unlinked before any script runs below, so the disable messages already find
    // the behaviour outside the passes.
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    m_RenderObjectNode.RemoveFromList();

    MonoObject* instance = GetInstance();
    if (instance == nullptr)
        return;
    // The counterpart of AddImageFilter in AddToManager: the behaviour and the function address
    // together name the filter to remove.
    if (GetMethod(kRenderImageMessage) != nullptr && GetGameObjectPtr() != nullptr)
        if (Component* camera = GetComponentExact(GetGameObject(), kClassCamera))
            static_cast<Camera*>(camera)->RemoveImageFilter(this, &MonoBehaviour::RenderImageFilterOf);

    if (!Alive(instance))
        return;
    // A behaviour that never got Awake gets no disable message either. Each call can destroy the
    // behaviour, so the instance is tested again before the next lookup.
    if (ScriptingMethod* disable = GetMethod(kDisableMessage); disable != nullptr && IsAwoken())
    {
        CallMethodInactive(disable);
        if (!Alive(instance))
            return;
    }
    if (ScriptingMethod* disableInternal = GetMethod(kDisableInternalMessage); disableInternal != nullptr && IsAwoken())
    {
        CallMethodInactive(disableInternal);
        if (!Alive(instance))
            return;
    }
    // Withdraws the start that AddToManager scheduled. If the behaviour is disabled before that
    // call comes, it starts only after it is enabled again, when a new call is scheduled.
    if (GetMethod(kCoroutineStartMessage) != nullptr || GetMethod(kCoroutineMainMessage) != nullptr)
        if (DelayedCallManager* delayed = GetDelayedCallManagerPtr())
            delayed->CancelCallDelayed(GetInstanceID(), &MonoBehaviour::DelayedStartCall, nullptr, nullptr);
}

void MonoBehaviour::Deactivate(DeactivateOperation operation)
{
    // Mode 1 would keep the coroutines; the object model passes no such mode.
    if (int(operation) != 1)
        StopAllCoroutines();
    Behaviour::Deactivate(operation);
}

void MonoBehaviour::OnBeforeDestroy()
{
    // Script code called below can ask for the destruction of the same object again. The mark
    // makes that second entry end with an error instead of sending the messages twice.
    if (m_Destroying != 0)
    {
        ErrorString("DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour");
        return;
    }
    m_Destroying = 1;
    CountBehaviourPassChange();
    MonoObject* instance = GetInstance();
    // Without Awake there is no OnDestroy: a behaviour whose object was never active goes without
    // a message.
    if (instance == nullptr || !IsAwoken())
        return;
    // An ordinary behaviour gets its disable messages from RemoveFromManager when it leaves the
    // manager. A scriptable object never gets them that way, so they are sent here, before the
    // destroy message.
    if (GetScriptType() == kScriptTypeScriptableObjectDerived)
    {
        if (ScriptingMethod* disable = GetMethod(kDisableMessage))
            CallMethodInactive(disable);
        if (ScriptingMethod* disableInternal = GetMethod(kDisableInternalMessage); disableInternal != nullptr && Alive(instance))
            CallMethodInactive(disableInternal);
    }
    if (ScriptingMethod* destroy = GetMethod(kDestroyMessage); destroy != nullptr && Alive(instance))
        CallMethodInactive(destroy);
}

// Sends the disable messages before an unload but no destroy message. The result tells whether the
// native object still exists afterwards; with no script or no instance nothing is called and the
// answer is true.
bool MonoBehaviour::WillUnloadScriptableObject()
{
    MonoObject* instance = GetInstance();
    if (m_Script == 0 || instance == nullptr)
        return true;
    if (GetScriptType() == kScriptTypeScriptableObjectDerived)
    {
        if (ScriptingMethod* disable = GetMethod(kDisableMessage))
            CallMethodInactive(disable);
        if (ScriptingMethod* disableInternal = GetMethod(kDisableInternalMessage); disableInternal != nullptr && Alive(instance))
            CallMethodInactive(disableInternal);
    }
    return Alive(instance);
}

// ---------------------------------------------------------------------------------------------
// Per-frame calls

static_assert(kUpdateMessage == 0 && kLateUpdateMessage == 1, "the resting passes are the first two of the table");

// Puts the behaviour to rest for one pass, so that CallUpdateMethod returns early. An earlier rest
// ends first, which means that each early return leaves the behaviour awake. A plain rest lasts
// until Wake; a rest until changed also ends when one of three recorded counts moves.
void MonoBehaviour::Rest(int index, RestUntil until)
{
    if (index < 0 || index >= kRestingPasses)
        return;
    Wake(index);
    PassRest& rest = m_Rests[index];
    const BehaviourListNode& node = index == kUpdateMessage ? m_UpdateNode : m_LateUpdateNode;
    // An unstarted behaviour must not rest, because CallUpdateMethod leaves before its start call
    // when it finds a rest.
    if (!node.IsInList() || !DidStart())
        return;
    rest.untilChanged = until == RestUntil::kChanged ? 1 : 0;
    if (rest.untilChanged != 0)
    {
        GameObject* gameObject = GetGameObjectPtr();
        const Transform* transform = gameObject != nullptr ? GetTransformOf(*gameObject) : nullptr;
        // Without a transform there is no pose count to compare, so the behaviour stays awake.
        if (transform == nullptr)
            return;
        m_RestTransform = transform;
        // Its pose writes move the count a pass over the behaviours at rest watches.
        transform->WatchPoseWrites();
        // A snapshot of the three counts. If the transform's count is 7 now and 8 at the next
        // pass, the comparison fails and the script runs again. The layer and link counts are
        // shared by all objects, so a change elsewhere also ends the rest; that costs one extra
        // call and misses none.
        rest.poseWrites = transform->GetPoseWrites();
        rest.layerChanges = GetLayerChangesAddress()->load(std::memory_order_relaxed);
        rest.linkChanges = ManagedWrapperLinkChanges();
        // The Update pass over a behaviour at rest reads only its transform's count.
        if (index == 0)
            SetPassPrefetch(reinterpret_cast<const char*>(transform) + Transform::GetPoseWritesOffset());
    }
    // Set last, when the counts are complete; the flag is what makes the passes look at them.
    rest.resting = 1;
    // A behaviour run gathered before this rest must not call the behaviour.
    CountBehaviourPassChange();
}

// The same comparison as in CallUpdateMethod, but it leaves the rest in place. A plain rest
// answers false, as it waits on no count.
bool MonoBehaviour::IsRestingUntilChangedStanding(BehaviourPass pass) const
{
    const int index = int(pass);
    if (!IsResting(index) || m_Rests[index].untilChanged == 0)
        return false;
    const PassRest& rest = m_Rests[index];
    return m_RestTransform->GetPoseWrites() == rest.poseWrites && GetLayerChangesAddress()->load(std::memory_order_relaxed) == rest.layerChanges &&
           ManagedWrapperLinkChanges() == rest.linkChanges;
}

void MonoBehaviour::CallUpdateMethod(int index)
{
    // The unsigned comparison rejects negative and too large indices in one test: -1 becomes
    // 4294967295. The fixed-step pass has no rest and goes straight on.
    if (unsigned(index) < unsigned(kRestingPasses) && m_Rests[index].resting != 0)
    {
        const PassRest& rest = m_Rests[index];
        if (rest.untilChanged == 0 ||
            (m_RestTransform->GetPoseWrites() == rest.poseWrites &&
             GetLayerChangesAddress()->load(std::memory_order_relaxed) == rest.layerChanges &&
             ManagedWrapperLinkChanges() == rest.linkChanges))
            return;
        // The rest until changed ended by what it waited on: no pass passes over it now (an order
        // doing so holds only while those counts stand), so no pass change is counted.
        m_Rests[index].resting = 0;
        if (index == 0)
            SetPassPrefetch(nullptr);
    }
    MonoObject* instance = GetInstance();
    if (instance == nullptr)
        return;
    // If the delayed start call has not come yet, the pass makes it now, so Start still runs
    // before the first per-frame call.
    if (!DidStart())
        CallFirstStart();
    // GetMethod and IsActive, inline: this runs for every behaviour of every pass.
    const dynamic_array<ScriptingMethod*>* methods = m_Methods;
    ScriptingMethod* method = methods != nullptr && index >= 0 && size_t(index) < methods->size() ? (*methods)[size_t(index)] : nullptr;
    if (!Alive(instance) || method == nullptr)
        return;
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    const uint8_t active = gameObject->GetCachedActiveState();
    // The cached state normally answers without a walk: 0 is inactive, and 255 stands for no
    // cached answer, for which the full query is made.
    if (active == 255 ? ::IsActive(*gameObject) : active != 0)
        CallMethodInactive(method);
}

static_assert(int(kBehaviourPassUpdate) == kUpdateMessage && int(kBehaviourPassLateUpdate) == kLateUpdateMessage &&
                  int(kBehaviourPassFixedUpdate) == kFixedUpdateMessage,
              "a pass is the index of its per-frame message");

void MonoBehaviour::CallInPass(BehaviourPass pass, ListWalk<Behaviour>& walk)
{
    // A behaviour callable in a run has passed every check of CallUpdateMethod; alone, it is called
    // as CallUpdateMethod ends. One at rest is left to CallUpdateMethod at once: a pass over
    // behaviours at rest reads nothing more for it than without runs.
    if (!IsResting(int(pass)) && BehaviourRunner::MayStartRun(*this, pass, walk))
    {
        if (ScriptingMethod* method = GetMethodCallableInRun(int(pass)))
        {
            // CallRun may take this behaviour together with others that follow in the walk. When
            // it answers false it has called none, so this one is called alone.
            if (!BehaviourRunner::CallRun(*this, *method, pass, walk))
                CallMethodInactive(method);
            return;
        }
    }
    CallUpdateMethod(int(pass));
}

// A null answer does not mean that there is nothing to do. It sends CallInPass to
// CallUpdateMethod, which can also handle what a run cannot, such as the first start.
ScriptingMethod* MonoBehaviour::GetMethodCallableInRun(int index) const
{
    ScriptingMethod* method = GetMethod(index);
    if (method == nullptr || !IsCallableInPassNow(index))
        return nullptr;
    return ScriptingMethodThunkServesVoidCall(*method, GetInstance()) ? method : nullptr;
}

void MonoBehaviour::CallOnRenderObject()
{
    MonoObject* instance = GetInstance();
    if (instance == nullptr)
        return;
    // Rendering can reach the behaviour before its first per-frame pass, so the start is made up
    // for here too.
    CallFirstStart();
    ScriptingMethod* method = GetMethod(kRenderObjectMessage);
    if (Alive(instance) && method != nullptr && IsActive())
        CallMethodInactive(method);
}

// A static function of the type that the filter record expects. Its address is also part of the
// filter's identity, so adding and removing must both use this function.
void MonoBehaviour::RenderImageFilterOf(Behaviour& behaviour, RenderTexture* source, RenderTexture* destination)
{
    static_cast<MonoBehaviour&>(behaviour).RenderImageFilter(source, destination);
}

void MonoBehaviour::RenderImageFilter(Object* source, Object* destination)
{
    MonoObject* instance = GetInstance();
    if (instance == nullptr)
        return;
    CallFirstStart();
    ScriptingMethod* method = GetMethod(kRenderImageMessage);
    if (!Alive(instance) || method == nullptr)
        return;
    InvocationArgumentList arguments;
    arguments.AddObject(ObjectToManagedWrapper(source));
    arguments.AddObject(ObjectToManagedWrapper(destination));
    MonoObject* exception = nullptr;
    // The method's return value is dropped, so an enumerator returned from here does not become a
    // coroutine.
    InvokeLogged(method, instance, arguments, GetInstanceID(), &exception);
}

ObjectGUIState* MonoBehaviour::GetObjectGUIState()
{
    // Made on first use, so behaviours without GUI code carry only an empty pointer.
    if (m_GUIState == nullptr)
        m_GUIState = std::make_unique<ObjectGUIState>();
    return m_GUIState.get();
}

// Runs the script's GUI method for the current event and answers whether the event is used up
// afterwards. The clip state and GUI state are opened around the script-side begin and end calls,
// and both ways out after the call close them again. False also means that there was nothing to
// call or that the method failed.
bool MonoBehaviour::CallOnGUI(int layoutFlag, int skinMode)
{
    MonoObject* instance = GetInstance();
    ScriptingMethod* onGUI = GetMethod(kGUIMessage);
    if (instance == nullptr || onGUI == nullptr)
        return false;
    CallFirstStart();
    if (!Alive(instance))
        return false;
    IMGUIState* state = GetIMGUIStatePtr();
    if (state == nullptr)
        return false;
    // Taken now because the GUI method may destroy the behaviour, and the log lines after it still
    // need the ID.
    const int id = GetInstanceID();
    const WellKnownScriptClasses* known = KnownClasses();
    GUIClipBeginOnGUI(state->clipState, state->GetCurrentEvent());
    IMGUIStateBeginOnGUI(*state, *GetObjectGUIState());
    if (known != nullptr && known->beginGUI != nullptr)
    {
        InvocationArgumentList arguments;
        arguments.AddInt(skinMode);
        arguments.AddInt(id);
        arguments.AddInt(layoutFlag);
        MonoObject* exception = nullptr;
        InvokeLogged(known->beginGUI, nullptr, arguments, id, &exception);
    }

    MonoObject* exception = nullptr;
    // Not sent through InvokeLogged: the exception must first be offered to the script side, which
    // may use it only to leave the GUI method early.
    ScriptingMethodInvokeNoArgs(onGUI, instance, &exception);
    if (exception != nullptr)
    {
        void* arguments[] = {exception};
        MonoObject* absorbed = CallStaticMethodByClassName("GUIUtility", "EndGUIFromException", arguments);
        const bool wasAbsorbed = absorbed != nullptr && IsBoxedTrue(absorbed);
        // The exception may have skipped the calls that close clip groups, so the clip state is
        // reset as a whole instead of being ended in the regular way.
        GUIClipReset(state->clipState);
        IMGUIStateEndOnGUI(*state);
        // An absorbed exception is not logged, and the event is then judged as after a normal
        // return.
        if (!wasAbsorbed)
        {
            LogManagedException(exception, id);
            return false;
        }
    }
    else
    {
        if (known != nullptr && known->endGUI != nullptr)
        {
            InvocationArgumentList arguments;
            arguments.AddInt(layoutFlag);
            MonoObject* endException = nullptr;
            InvokeLogged(known->endGUI, nullptr, arguments, id, &endException);
        }
        // Closed in the reverse of the order in which they were opened.
        IMGUIStateEndOnGUI(*state);
        GUIClipEndOnGUI(state->clipState, state->GetCurrentEvent());
    }
    return state->GetCurrentEvent().type == GUIEventRecord::kUsed;
}

// Asks the script side which components the class requires. A null result has two meanings, which
// answered keeps apart: true means that the call went through and gave nothing, false that it
// could not be made or threw. The exception is not logged here.
MonoArray* GetRequiredComponentsOfClass(MonoClass* klass, bool* answered)
{
    if (answered != nullptr)
        *answered = false;
    const WellKnownScriptClasses* known = KnownClasses();
    if (klass == nullptr || known == nullptr || known->getRequiredComponents == nullptr || !MonoIsCurrentThreadAttached())
        return nullptr;
    InvocationArgumentList arguments;
    arguments.AddObject(reinterpret_cast<MonoObject*>(mono_type_get_object(mono_domain_get(), mono_class_get_type(klass))));
    MonoObject* exception = nullptr;
    MonoObject* result = ScriptingMethodInvoke(known->getRequiredComponents, nullptr, arguments, &exception);
    if (answered != nullptr)
        *answered = exception == nullptr;
    return exception == nullptr ? reinterpret_cast<MonoArray*>(result) : nullptr;
}

MonoArray* MonoBehaviour::GetRequiredComponents() const { return GetRequiredComponentsOfClass(GetClass()); }

// ---------------------------------------------------------------------------------------------
// Engine messages

uint32_t MonoBehaviour::GetWantedMessageFlags()
{
    if (GetInstance() == nullptr)
        return 0;
    // Tests the method table only, so the flags tell what the script declares and not whether the
    // behaviour is enabled. Senders can then skip work that no script wants.
    auto has = [this](const EngineMessage& message) { return GetMethod(MessageEntry(message)) != nullptr; };
    uint32_t flags = 0;
    if (has(kOnCollisionStay))
        flags |= kWantsCollisionStay;
    // Enter and exit share one flag while stay has its own: a script with only OnCollisionExit
    // sets kWantsCollisionEnterExit and nothing for stay. The three 2D messages share a single
    // flag.
    if (has(kOnCollisionEnter) || has(kOnCollisionExit))
        flags |= kWantsCollisionEnterExit;
    if (has(kOnWillRenderObject))
        flags |= kWantsWillRenderObject;
    if (has(kOnAnimatorMove))
        flags |= kWantsAnimatorMove;
    if (has(kOnAnimatorIK))
        flags |= kWantsAnimatorIK;
    if (has(kOnCollision2DEnter) || has(kOnCollision2DExit) || has(kOnCollision2DStay))
        flags |= kWantsCollision2D;
    return flags;
}

// Answers only whether a method for the message exists. A disabled behaviour still answers true
// here; HandleScriptMessage decides later whether the message is dropped.
bool MonoBehaviour::CanHandleScriptMessage(Object* receiver, int messageID, MessageData&)
{
    auto* behaviour = static_cast<MonoBehaviour*>(receiver);
    return behaviour->GetInstance() != nullptr && behaviour->GetMethod(kEngineMessageEntryBase + messageID) != nullptr;
}

void MonoBehaviour::HandleScriptMessage(Object* receiver, int messageID, MessageData& data)
{
    auto* behaviour = static_cast<MonoBehaviour*>(receiver);
    MonoObject* instance = behaviour->GetInstance();
    ScriptingMethod* method = behaviour->GetMethod(kEngineMessageEntryBase + messageID);
    if (instance == nullptr || method == nullptr)
        return;
    // Being disabled blocks only messages that carry this option; the others still reach the
    // script.
    if (!behaviour->GetEnabled() && (GetMessageRegistry().GetEngineMessage(messageID).options & kDontSendToDisabled) != 0)
        return;

    // A value message may go to a method whose parameter is a reference (System.Object): boxed then.
    MonoType* parameter = FirstParameterType(method);
    // A plain value travels as raw bits, but a parameter of type object needs a managed object. An
    // int message with 5 is therefore passed as a boxed 5 to such a method and as a plain 5 to one
    // that takes an int.
    const bool byReference = parameter != nullptr && mono_type_is_reference(parameter);
    InvocationArgumentList arguments;
    const int contextID = behaviour->GetInstanceID();
    switch (data.type)
    {
        case kMessageParamNone: break;
        case kMessageParamInt:
            if (byReference)
                arguments.AddObject(BoxInt32(int32_t(data.data)));
            else
                arguments.AddInt(int32_t(data.data));
            break;
        case kMessageParamBool:
            if (byReference)
                arguments.AddObject(BoxBoolean(data.data != 0));
            else
                arguments.AddBoolean(data.data != 0);
            break;
        case kMessageParamFloat:
            if (byReference)
                arguments.AddObject(BoxSingle(data.GetFloat()));
            else
                arguments.AddFloat(data.GetFloat());
            break;
        case kMessageParamScriptObject:
        {
            auto* object = static_cast<MonoObject*>(data.scriptObject);
            MonoClass* expected = parameter != nullptr ? mono_class_from_mono_type(parameter) : nullptr;
            // The call does not check argument types itself, so an object of a foreign class is
            // refused here with an error. Null fits any class, and a method without parameters has
            // no expected class, so neither is refused.
            if (object != nullptr && expected != nullptr && !mono_class_is_subclass_of(mono_object_get_class(object), expected, 0))
            {
                LogErrorWithContext(Format("%s couldn't be called because the expected parameter %s doesn't match %s.", ScriptMethodName(method),
                                           mono_class_get_name(expected), mono_class_get_name(mono_object_get_class(object))),
                                    contextID);
                return;
            }
            arguments.AddObject(object);
            break;
        }
        case kMessageParamCollision:
            arguments.AddObject(ConvertCollisionToManaged(*data.GetPointer<CollisionRecord>()));
            break;
        default: arguments.AddObject(ObjectToManagedWrapper(data.GetPointer<Object>())); break;
    }
    MonoObject* exception = nullptr;
    // A method may leave out the message's parameter. The argument prepared above is then ignored
    // and the method is called without one.
    MonoObject* result = ScriptingMethodParameterCount(method) == 0 ? InvokeLoggedNoArgs(method, instance, contextID, &exception)
                                                                     : InvokeLogged(method, instance, arguments, contextID, &exception);
    // An enumerator is started as a coroutine only if its host survived the call.
    if (exception == nullptr && result != nullptr && Alive(instance))
        behaviour->StartCoroutineIfEnumerator(method, result);
}

// ---------------------------------------------------------------------------------------------
// Calls by method

MonoObject* MonoBehaviour::CallMethodWithArgument(ScriptingMethod* method, MonoObject* argument, MonoObject** exception)
{
    *exception = nullptr;
    // Calls a method with at most one argument, given as a managed object. The parameter count is
    // checked first, then the argument is matched to the parameter's type, with simple number
    // conversions done here; whatever does not fit goes to the script side's own invocation. The
    // exception is handed to the caller without being logged.
    if (!MonoIsCurrentThreadAttached())
    {
        ErrorString("Thread is not attached to scripting runtime");
        return nullptr;
    }
    MonoObject* instance = GetInstance();
    const int parameters = ScriptingMethodParameterCount(method);
    // An argument given to a method without parameters is ignored without a message.
    if (parameters == 0)
        return ScriptingMethodInvokeNoArgs(method, method->isInstance ? instance : nullptr, exception);

    // Nothing is called in this case. Two parameters and one argument report "with 1 parameter but
    // the function requires 2"; a missing argument for a single parameter reports "with no
    // parameters but the function requires 1". Null always counts as a missing argument, even
    // where the parameter is a class.
    if (parameters > 1 || argument == nullptr)
    {
        const char* name = ScriptMethodName(method);
        std::string message = Format("Failed to call function %s of class %s\n", name, GetScriptClassName().c_str());
        if (parameters > 1 && argument != nullptr)
            message += Format("Calling function %s with 1 parameter but the function requires %d.", name, parameters);
        else
            message += Format("Calling function %s with no parameters but the function requires %d.", name, parameters);
        LogErrorWithContext(message, GetInstanceID());
        return nullptr;
    }

    MonoType* parameterType = FirstParameterType(method);
    const int parameterKind = parameterType != nullptr ? mono_type_get_type(parameterType) : 0;
    MonoClass* argumentClass = mono_object_get_class(argument);
    const int argumentKind = mono_type_get_type(mono_class_get_type(argumentClass));
    // Only a value type's or a class's parameter is matched by its class.
    const bool byClass = parameterKind == MONO_TYPE_VALUETYPE || parameterKind == MONO_TYPE_CLASS;
    MonoClass* parameterClass = byClass && parameterType != nullptr ? mono_class_from_mono_type(parameterType) : nullptr;

    // Converted values live here for the call.
    union
    {
        int32_t i;
        float f;
        double d;
    } converted = {};
    void* accepted = nullptr;
    bool found = true;
    // Only int, float and double are converted into one another. Conversion to int cuts off the
    // fraction: 2.9 becomes 2 and -2.9 becomes -2.
    if (parameterKind == MONO_TYPE_I4 && (argumentKind == MONO_TYPE_R4 || argumentKind == MONO_TYPE_R8))
    {
        converted.i = argumentKind == MONO_TYPE_R4 ? int32_t(*static_cast<float*>(mono_object_unbox(argument)))
                                                   : int32_t(*static_cast<double*>(mono_object_unbox(argument)));
        accepted = &converted.i;
    }
    else if (parameterKind == MONO_TYPE_R4 && (argumentKind == MONO_TYPE_I4 || argumentKind == MONO_TYPE_R8))
    {
        converted.f = argumentKind == MONO_TYPE_I4 ? float(*static_cast<int32_t*>(mono_object_unbox(argument)))
                                                   : float(*static_cast<double*>(mono_object_unbox(argument)));
        accepted = &converted.f;
    }
    else if (parameterKind == MONO_TYPE_R8 && (argumentKind == MONO_TYPE_I4 || argumentKind == MONO_TYPE_R4))
    {
        converted.d = argumentKind == MONO_TYPE_I4 ? double(*static_cast<int32_t*>(mono_object_unbox(argument)))
                                                   : double(*static_cast<float*>(mono_object_unbox(argument)));
        accepted = &converted.d;
    }
    else if (parameterKind >= MONO_TYPE_BOOLEAN && parameterKind <= MONO_TYPE_R8)
    {
        // The runtime's codes for bool, char and the number types form one unbroken range. Equal
        // kinds are passed as they are; an int for a long parameter is not widened here and goes
        // to the script side.
        if (argumentKind == parameterKind)
            accepted = mono_object_unbox(argument);
        else
            found = false;
    }
    else if (parameterKind == MONO_TYPE_STRING)
    {
        if (argumentKind == MONO_TYPE_STRING)
            accepted = argument;
        else
            found = false;
    }
    else if (parameterKind == MONO_TYPE_VALUETYPE)
    {
        // Value types must be the same class, since the bytes are passed unconverted. A boxed int
        // for an enum parameter therefore fails here and is left to the script side.
        if (argumentClass == parameterClass)
            accepted = mono_object_unbox(argument);
        else
            found = false;
    }
    else if (parameterKind == MONO_TYPE_CLASS)
    {
        // A class parameter also takes an object of a derived class. The object reference itself
        // is passed, whereas value types above pass a pointer to the unboxed bytes.
        if (parameterClass != nullptr && mono_class_is_subclass_of(argumentClass, parameterClass, 0))
            accepted = argument;
        else
            found = false;
    }
    else if (parameterKind == MONO_TYPE_OBJECT)
        accepted = argument;
    else
        found = false;

    // By now accepted points either to raw value bytes or to the object itself, which is the form
    // the runtime's invoke expects for value types and for references.
    if (found)
        return ScriptingMethodInvokeOneArgument(method, method->isInstance ? instance : nullptr, accepted, exception);

    InvocationArgumentList arguments;

    // The script side converts what the engine cannot.
    const WellKnownScriptClasses* known = KnownClasses();
    if (known == nullptr || known->invokeMember == nullptr)
        return nullptr;
    // The script side gets the method by name and not by handle, so it looks the method up again
    // on the instance and picks the conversion itself.
    arguments.AddObject(instance);
    arguments.AddObject(reinterpret_cast<MonoObject*>(NewManagedString(ScriptMethodName(method))));
    arguments.AddObject(argument);
    return ScriptingMethodInvoke(known->invokeMember, nullptr, arguments, exception);
}

// Calls the method and starts a coroutine if it returns an enumerator. Null therefore covers
// several outcomes: an ordinary method, a failed call, an exception that was logged, or a host
// destroyed during the call.
Coroutine* MonoBehaviour::InvokeMethodOrCoroutine(ScriptingMethod* method, MonoObject* argument)
{
    MonoObject* instance = GetInstance();
    const int id = GetInstanceID();
    MonoObject* exception = nullptr;
    MonoObject* result = CallMethodWithArgument(method, argument, &exception);
    if (exception != nullptr)
    {
        LogManagedException(exception, id);
        return nullptr;
    }
    // The instance was taken before the call, so the test does not read the behaviour, which may
    // be gone.
    if (result == nullptr || !Alive(instance))
        return nullptr;
    return StartCoroutineIfEnumerator(method, result);
}

// Looks in the script cache, which is shared by the behaviours of the script. Without an instance
// the answer is null even if the class has such a method.
ScriptingMethod* MonoBehaviour::FindMethodByName(const char* name) const
{
    if (GetInstance() == nullptr || m_ScriptCache == nullptr)
        return nullptr;
    return m_ScriptCache->FindMethod(name);
}

ScriptingMethod* MonoBehaviour::FindMethodByName(const ScriptMethodKey& name) const
{
    if (GetInstance() == nullptr || m_ScriptCache == nullptr)
        return nullptr;
    return m_ScriptCache->FindMethod(name);
}

// Finds only methods without parameters. True means that the method was found and called, not that
// it succeeded: an exception is logged and the answer stays true.
bool MonoBehaviour::CallMethodByName(const char* name)
{
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* klass = GetClass();
    if (manager == nullptr || klass == nullptr || GetInstance() == nullptr)
        return false;
    ScriptingMethod* method = manager->GetMethodRegistry().FindScriptMethodInClass(klass, name, kScriptingMethodNoParameters);
    if (method == nullptr)
        return false;
    CallMethodInactive(method);
    return true;
}

// ---------------------------------------------------------------------------------------------

void RegisterMonoBehaviourClassID()
{
    RegisterClassCallbacks(
        kClassMonoBehaviour, [] { RegisterEngineClass<MonoBehaviour>(); },
        [] {
            // A single handler serves all engine messages for this class; the second function lets
            // the sender ask beforehand whether the script has the method.
            RegisterAllMessagesHandler(kClassMonoBehaviour, &MonoBehaviour::HandleScriptMessage, &MonoBehaviour::CanHandleScriptMessage);
            RegisterFieldRename("GUISkin", "customStyles", "m_CustomStyles");
        },
        nullptr, nullptr);
}
