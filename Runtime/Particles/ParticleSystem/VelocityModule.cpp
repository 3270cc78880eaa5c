#include "Runtime/Particles/ParticleSystem/VelocityModule.h"

#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void VelocityModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_X, "x");
    transfer.Transfer(m_Y, "y");
    transfer.Transfer(m_Z, "z");
    transfer.Transfer(m_InWorldSpace, "inWorldSpace");
    transfer.Align();
}

template void VelocityModule::Transfer(BinaryWriteTransfer& transfer);
template void VelocityModule::Transfer(BinaryReadTransfer& transfer);
template void VelocityModule::Transfer(TypeTreeTransfer& transfer);
