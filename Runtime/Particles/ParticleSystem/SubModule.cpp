#include "Runtime/Particles/ParticleSystem/SubModule.h"

#include "Runtime/Particles/ParticleSystem/ParticleSystem.h"
#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void SubModule::Transfer(TransferFunction& transfer)
{
    static const char* const kNames[kSubEmitters] = {"subEmitterBirth",     "subEmitterBirth1", "subEmitterCollision",
                                                     "subEmitterCollision1", "subEmitterDeath",  "subEmitterDeath1"};
    TransferBase(transfer);
    for (int i = 0; i < kSubEmitters; ++i)
        transfer.Transfer(m_SubEmitters[i], kNames[i]);
}

template void SubModule::Transfer(BinaryWriteTransfer& transfer);
template void SubModule::Transfer(BinaryReadTransfer& transfer);
template void SubModule::Transfer(PPtrRemapTransfer& transfer);
template void SubModule::Transfer(TypeTreeTransfer& transfer);
