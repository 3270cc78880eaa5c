#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"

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
} // namespace

IMPLEMENT_OBJECT_SERIALIZE(OcclusionArea)

template<class TransferFunction>
void OcclusionArea::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        if constexpr (TransferFunction::IsTypeTreeTransfer())
            transfer.SetVersion(2);
        TransferVector3(transfer, m_Size, "m_Size");
        TransferVector3(transfer, m_Center, "m_Center");
        transfer.Transfer(m_IsViewVolume, "m_IsViewVolume");
        transfer.Transfer(m_IsTargetVolume, "m_IsTargetVolume");
        transfer.Align();
        transfer.Transfer(m_TargetResolution, "m_TargetResolution");
    }
}

template void OcclusionArea::Transfer(BinaryWriteTransfer& transfer);
template void OcclusionArea::Transfer(BinaryReadTransfer& transfer);
template void OcclusionArea::Transfer(PPtrRemapTransfer& transfer);
template void OcclusionArea::Transfer(TypeTreeTransfer& transfer);

void OcclusionArea::Reset()
{
    Component::Reset();
    m_Size = Vector3f(1.0f, 1.0f, 1.0f);
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    m_IsViewVolume = true;
    m_IsTargetVolume = true;
    m_TargetResolution = 0;
}

void RegisterOcclusionAreaClassID()
{
    RegisterClassCallbacks(OcclusionArea::kClassID, [] { RegisterEngineClass<OcclusionArea>(); },
                           [] { RegisterBuiltinFieldRenames("OcclusionArea"); }, nullptr, nullptr);
}
