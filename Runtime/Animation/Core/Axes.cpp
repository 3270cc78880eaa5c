#include "Runtime/Animation/Core/Axes.h"

#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/ConstantTransferInstances.h"

namespace dadarir
{
template<class TransferFunction>
void Limit::Transfer(TransferFunction& transfer)
{
    TransferFloat4(transfer, m_Min, "m_Min");
    TransferFloat4(transfer, m_Max, "m_Max");
}

template<class TransferFunction>
void Axes::Transfer(TransferFunction& transfer)
{
    TransferFloat4(transfer, m_PreQ, "m_PreQ");
    TransferFloat4(transfer, m_PostQ, "m_PostQ");
    TransferFloat4(transfer, m_Sgn, "m_Sgn");
    TransferRecord(transfer, m_Limit, "m_Limit");
    TransferScalar(transfer, m_Length, "m_Length");
    TransferScalar(transfer, m_Type, "m_Type");
}

DADARIR_CONSTANT_TRANSFERS(Limit)
DADARIR_CONSTANT_TRANSFERS(Axes)
} // namespace dadarir
