#include "Runtime/Particles/ParticleSystem/ExternalForcesModule.h"

#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void ExternalForcesModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_Multiplier, "multiplier");
}

template void ExternalForcesModule::Transfer(BinaryWriteTransfer& transfer);
template void ExternalForcesModule::Transfer(BinaryReadTransfer& transfer);
template void ExternalForcesModule::Transfer(TypeTreeTransfer& transfer);
