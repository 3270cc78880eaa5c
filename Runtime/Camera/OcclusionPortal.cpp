#include "Runtime/Camera/OcclusionPortal.h"

#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
template<class TransferFunction>
void TransferVector3(TransferFunction& transfer, Vector3f& value, const char* name)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.BeginNode(name, "Vector3f", &value, 0);
    transfer.Transfer(value.x, "x");
    transfer.Transfer(value.y, "y");
    transfer.Transfer(value.z, "z");
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.EndNode();
}

void SetGate(int gate, bool open)
{
    if (gate == -1)
        return;
    if (RendererScene* scene = GetRendererScenePtr())
        scene->SetPortalOpen(gate, open);
}
} // namespace

IMPLEMENT_OBJECT_SERIALIZE(OcclusionPortal)

template<class TransferFunction>
void OcclusionPortal::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Open, "m_Open");
        transfer.Align();
        TransferVector3(transfer, m_Center, "m_Center");
        TransferVector3(transfer, m_Size, "m_Size");
    }
}

template void OcclusionPortal::Transfer(BinaryWriteTransfer& transfer);
template void OcclusionPortal::Transfer(BinaryReadTransfer& transfer);
template void OcclusionPortal::Transfer(PPtrRemapTransfer& transfer);
template void OcclusionPortal::Transfer(TypeTreeTransfer& transfer);

void OcclusionPortal::Reset()
{
    Component::Reset();
    m_Open = true;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    m_Size = Vector3f(1.0f, 1.0f, 1.0f);
}

bool OcclusionPortal::IsOpen() const
{
    return GetGameObjectPtr() != nullptr && IsActive() ? m_Open : true;
}

void OcclusionPortal::SetOpen(bool open)
{
    m_Open = open;
    SetGate(m_PortalIndex, IsOpen());
}

void OcclusionPortal::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Component::AwakeAfterLoad(mode);
    SetGate(m_PortalIndex, IsOpen());
}

void OcclusionPortal::Deactivate(DeactivateOperation operation)
{
    Component::Deactivate(operation);
    SetGate(m_PortalIndex, true);
}

void RegisterOcclusionPortalClassID()
{
    RegisterClassCallbacks(OcclusionPortal::kClassID, [] { RegisterEngineClass<OcclusionPortal>(); }, nullptr, nullptr, nullptr);
}
