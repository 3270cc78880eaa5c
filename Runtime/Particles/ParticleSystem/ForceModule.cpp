#include "Runtime/Particles/ParticleSystem/ForceModule.h"

#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void ForceModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_X, "x");
    transfer.Transfer(m_Y, "y");
    transfer.Transfer(m_Z, "z");
    transfer.Transfer(m_InWorldSpace, "inWorldSpace");
    transfer.Transfer(m_RandomizePerFrame, "randomizePerFrame");
    transfer.Align();
}

template void ForceModule::Transfer(BinaryWriteTransfer& transfer);
template void ForceModule::Transfer(BinaryReadTransfer& transfer);
template void ForceModule::Transfer(TypeTreeTransfer& transfer);
