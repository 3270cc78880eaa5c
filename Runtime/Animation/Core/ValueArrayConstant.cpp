/*
 * Transfers the value layout's fields and finds an entry by its ID.
 */
#include "Runtime/Animation/Core/ValueArrayConstant.h"

#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/ConstantTransferInstances.h"

namespace dadarir
{
template<class TransferFunction>
void ValueConstant::Transfer(TransferFunction& transfer)
{
    // Four 32-bit fields, the 16 bytes of kStreamMinimumSize.
    TransferScalar(transfer, m_ID, "m_ID");
    TransferScalar(transfer, m_TypeID, "m_TypeID");
    TransferScalar(transfer, m_Type, "m_Type");
    TransferScalar(transfer, m_Index, "m_Index");
}

template<class TransferFunction>
void ValueArrayConstant::Transfer(TransferFunction& transfer)
{
    TransferBlobArray(transfer, m_Count, m_ValueArray, "m_ValueArray", "m_Count");
}

int32_t IndexOfValueID(ValueArrayConstantView constant, uint32_t id)
{
    // Entries need not be sorted, and the first of two equal IDs wins. An empty view skips the
    // loop and gives -1, so callers must test the sign before indexing.
    for (uint32_t i = 0; i < constant.m_Count; ++i)
        if (constant[i].m_ID == id)
            return int32_t(i);
    return -1;
}

DADARIR_CONSTANT_TRANSFERS(ValueConstant)
DADARIR_CONSTANT_TRANSFERS(ValueArrayConstant)
} // namespace dadarir
