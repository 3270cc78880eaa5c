/*
 * Keeps the meta flags of the enclosing fields on a stack, whose top goes to the functor with each
 * pointer.
 */
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"

PPtrRemapTransfer::PPtrRemapTransfer(uint32_t options, bool writeBack) : TransferBase(options), m_WriteBack(writeBack)
{
    m_FlagStack.reserve(8);
    // This bottom entry lets back() be read before any push.
    m_FlagStack.push_back(0);
}

void PPtrRemapTransfer::PushFlags(uint32_t metaFlags)
{
    // Pushing 0x40 over 0x1 stores 0x41; popping uncovers 0x1 again.
    m_FlagStack.push_back(metaFlags | m_FlagStack.back());
}

void PPtrRemapTransfer::PopFlags()
{
    m_FlagStack.pop_back();
}

void PPtrRemapTransfer::TransferPPtr(int32_t& instanceID)
{
    int32_t mapped = m_Functor->MapInstanceID(instanceID, CurrentFlags());
    if (m_WriteBack)
        instanceID = mapped;
}

void PPtrRemapTransfer::TransferPPtrRemap(int32_t& instanceID, uint32_t metaFlags)
{
    if (metaFlags != 0)
        PushFlags(metaFlags);
    TransferPPtr(instanceID);
    if (metaFlags != 0)
        PopFlags();
}
