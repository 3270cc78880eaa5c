/*
 * Keeps a behaviour's place in its managers in step with its enabled flag and its game object's
 * active state. Waking, deactivating and SetEnabled all lead to UpdateEnabledState, which calls
 * the subclass's AddToManager or RemoveFromManager only when membership has to change.
 */
#include "Runtime/Misc/Behaviour.h"

#include "Runtime/BaseClasses/BehaviourPassChanges.h"
#include "Runtime/Misc/BehaviourManager.h"
#include "Runtime/Serialize/SerializeUtility.h"

Behaviour::~Behaviour() { CountBehaviourPassChange(); }

void Behaviour::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Component::AwakeAfterLoad(mode);
    UpdateEnabledState(IsActive());
}

void Behaviour::Deactivate(DeactivateOperation operation) { UpdateEnabledState(false); }

void Behaviour::CallInPass(BehaviourPass pass, ListWalk<Behaviour>&)
{
    switch (pass)
    {
        case kBehaviourPassUpdate: Update(); break;
        case kBehaviourPassLateUpdate: LateUpdate(); break;
        case kBehaviourPassFixedUpdate: FixedUpdate(); break;
    }
}

void Behaviour::SetEnabled(bool enabled)
{
    if (GetEnabled() == enabled)
        return;
    m_Enabled = enabled ? 1 : 0;
    // Counted even when the game object is inactive and no list changes; an extra count merely
    // makes a pass order be taken again.
    CountBehaviourPassChange();
    UpdateEnabledState(IsActive());
}

void Behaviour::UpdateEnabledState(bool active)
{
    if (!active)
    {
        if (m_IsAdded)
        {
            // Cleared before the virtual call, so a nested UpdateEnabledState(false) finds nothing
            // left to remove.
            m_IsAdded = false;
            RemoveFromManager();
        }
        return;
    }
    // Enabled and added, or disabled and not added, is already right; past this line exactly one
    // of the two holds.
    if (GetEnabled() == m_IsAdded)
        return;
    if (GetEnabled())
    {
        m_IsAdded = true;
        AddToManager();
    }
    else
    {
        m_IsAdded = false;
        RemoveFromManager();
    }
}

void RegisterBehaviourClassID()
{
    RegisterClassCallbacks(kClassBehaviour, [] { RegisterEngineClass<Behaviour>(); }, CreateBehaviourManagers, nullptr, DestroyBehaviourManagers);
}

IMPLEMENT_OBJECT_SERIALIZE(Behaviour)

template<class TransferFunction>
void Behaviour::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    // The enabled flag is no object reference, so this walk has nothing to remap in it.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        transfer.TransferWithTypeString(m_Enabled, "m_Enabled", "UInt8", 257);
        transfer.Align();
    }
}

template void Behaviour::Transfer(BinaryWriteTransfer& transfer);
template void Behaviour::Transfer(BinaryReadTransfer& transfer);
template void Behaviour::Transfer(PPtrRemapTransfer& transfer);
template void Behaviour::Transfer(TypeTreeTransfer& transfer);
