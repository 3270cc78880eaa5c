/*
 * Mirrors a component into one record of the halo manager, linked by the integer handle.
 * AddToManager obtains the handle, Refresh pushes position, colour, size and layer mask through
 * it, and RemoveFromManager gives it up. The setters, a transform change and most awakes all lead
 * to Refresh, which does nothing while the handle is 0.
 */
#include "Runtime/Camera/Halo.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
// The colour as stored: one 32-bit "rgba", r in its low byte.
struct StoredHaloColor
{
    DECLARE_SERIALIZE_FIXED_LAYOUT(ColorRGBA)
    uint32_t rgba;
};

template<class TransferFunction>
void StoredHaloColor::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(rgba, "rgba", kHiddenFieldFlag);
}

void OnTransformChangedMessage(Object* receiver, int, MessageData&) { static_cast<Halo*>(receiver)->Refresh(); }
} // namespace

IMPLEMENT_OBJECT_SERIALIZE(Halo)

template<class TransferFunction>
void Halo::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    // One path serves reading and writing: the local is filled from the member first and copied
    // back afterwards.
    StoredHaloColor color = {m_Color.GetUInt32()};
    transfer.Transfer(color, "m_Color", 0x800);
    m_Color = ColorRGBA32::FromUInt32(color.rgba);
    transfer.Transfer(m_Size, "m_Size", 0x800);
}

template void Halo::Transfer(BinaryWriteTransfer& transfer);
template void Halo::Transfer(BinaryReadTransfer& transfer);
template void Halo::Transfer(PPtrRemapTransfer& transfer);
template void Halo::Transfer(TypeTreeTransfer& transfer);

void Halo::Reset()
{
    Behaviour::Reset();
    m_Color = ColorRGBA32(128, 128, 128, 255);
    m_Size = 5.0f;
}

void Halo::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeAfterLoad(mode);
    // A load from disk skips the refresh; AddToManager does its own once it has a handle.
    if ((mode & kDidLoadFromDisk) == 0)
        Refresh();
    // The result is dropped: the call makes the material now instead of during the first draw.
    GetHaloMaterial();
}

void Halo::AddToManager()
{
    if (HaloManager* manager = GetHaloManager())
        m_Handle = manager->AddHalo();
    // A new record holds only defaults, so it needs the real values at once.
    Refresh();
}

void Halo::RemoveFromManager()
{
    if (m_Handle != 0)
        if (HaloManager* manager = GetHaloManager())
            manager->DeleteHalo(m_Handle);
    // The manager can hand a deleted handle out again, so a kept one could alter another halo's
    // record.
    m_Handle = 0;
}

void Halo::Refresh()
{
    HaloManager* manager = GetHaloManager();
    GameObject* gameObject = GetGameObjectPtr();
    if (m_Handle == 0 || manager == nullptr || gameObject == nullptr)
        return;
    Transform* transform = GetTransformOf(*gameObject);
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    manager->UpdateHalo(m_Handle, position, m_Color, m_Size, HaloLayerMask(gameObject->GetLayer()));
}

void RegisterHaloClassID()
{
    RegisterClassCallbacks(Halo::kClassID, [] { RegisterEngineClass<Halo>(); },
                           [] { RegisterMessageHandler(Halo::kClassID, kOnTransformChanged, &OnTransformChangedMessage, kMessageParamInt); },
                           nullptr, nullptr);
}
