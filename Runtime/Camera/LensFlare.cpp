/*
 * Keeps one slot in the flare manager in step with the component. AddToManager takes the slot, and
 * while its handle is not -1 the setters defined here, transform messages and awakes other than
 * disk loads send the whole state through UpdateFlare. RemoveFromManager gives the slot back.
 * Without a slot the setters merely store their value, and the next AddToManager sends it.
 */
#include "Runtime/Camera/LensFlare.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferNode.h"

namespace
{
void OnTransformChangedMessage(Object* receiver, int, MessageData&)
{
    LensFlare& flare = *static_cast<LensFlare*>(receiver);
    if (flare.GetHandle() != -1)
        flare.UpdateFlare();
}
} // namespace

IMPLEMENT_OBJECT_SERIALIZE(LensFlare)

template<class TransferFunction>
void LensFlare::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Flare, "m_Flare", 0x800);
    // m_Flare is the one reference transferred here, so a remap pass ends before the plain values.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        transfer.Transfer(m_Color, "m_Color", 0x800);
        transfer.Transfer(m_Brightness, "m_Brightness");
        TransferNode(transfer, &m_IgnoreLayers, "m_IgnoreLayers", "BitField", 0, [&] { transfer.Transfer(m_IgnoreLayers, "m_Bits"); });
        transfer.Transfer(m_Directional, "m_Directional");
    }
}

template void LensFlare::Transfer(BinaryWriteTransfer& transfer);
template void LensFlare::Transfer(BinaryReadTransfer& transfer);
template void LensFlare::Transfer(PPtrRemapTransfer& transfer);
template void LensFlare::Transfer(TypeTreeTransfer& transfer);

void LensFlare::Reset()
{
    Behaviour::Reset();
    m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 0.0f);
    m_Brightness = 1.0f;
    m_IgnoreLayers = 6;
    m_Directional = false;
}

void LensFlare::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeAfterLoad(mode);
    // After a disk load nothing is sent from here; AddToManager does the first send when it takes
    // the slot.
    if ((mode & kDidLoadFromDisk) == 0 && m_Handle != -1)
        UpdateFlare();
}

void LensFlare::AddToManager()
{
    // The handle comes first, as UpdateFlare returns at once while it is -1.
    m_Handle = GetFlareManager().AddFlare();
    UpdateFlare();
}

void LensFlare::RemoveFromManager()
{
    if (m_Handle != -1)
        GetFlareManager().RemoveFlare(m_Handle);
    // Back to -1 so that later setters send nothing to a slot already given up, and a second
    // removal does nothing.
    m_Handle = -1;
}

void LensFlare::UpdateFlare()
{
    if (m_Handle == -1)
        return;
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? GetTransformOf(*gameObject) : nullptr;
    Vector3f where(0.0f, 0.0f, 0.0f);
    // A directional flare passes its world forward axis in place of a position; without a
    // transform the zero vector goes out.
    if (transform != nullptr)
        where = m_Directional ? transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)) : transform->GetPosition();
    const uint32_t layer = gameObject != nullptr ? gameObject->GetLayer() : 0;
    // Layer 5 gives the mask 1 << 5 = 32. A layer of 32 or more gives 0, since shifting a 32-bit
    // value that far is undefined.
    GetFlareManager().UpdateFlare(m_Handle, m_Flare, where, m_Directional, m_Brightness, m_Color, layer < 32 ? 1u << layer : 0u,
                                  m_IgnoreLayers);
}

Flare* LensFlare::GetFlare() const { return m_Flare; }

void LensFlare::SetFlare(Flare* flare)
{
    m_Flare = flare;
    UpdateFlare();
}

void LensFlare::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    UpdateFlare();
}

void LensFlare::SetBrightness(float brightness)
{
    m_Brightness = brightness;
    UpdateFlare();
}

void RegisterLensFlareClassID()
{
    RegisterClassCallbacks(LensFlare::kClassID, [] { RegisterEngineClass<LensFlare>(); },
                           [] { RegisterMessageHandler(LensFlare::kClassID, kOnTransformChanged, &OnTransformChangedMessage, kMessageParamInt); },
                           nullptr, nullptr);
}
