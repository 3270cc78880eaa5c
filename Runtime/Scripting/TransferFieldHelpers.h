#pragma once

#include <cstdint>

#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"

// Small pieces shared by the transfers that walk data without a C++ type of its own (script
// fields and the records behind them): the same call in every kind, doing only what that kind
// needs. Included by the scripting host's transfer sources only.

// Meta flags of script-field nodes.
constexpr uint32_t kScriptFieldFlag = 0x800;      // on the node of every script field
constexpr uint32_t kVectorTypeFlag = 0x200000;    // on the float vector, quaternion and colour nodes
constexpr uint32_t kBitFieldBitsFlag = 0x400000;  // on a layer mask's bits

// A node around the fields that follow, in the type-tree kind only.
template<class TransferFunction>
inline void BeginFieldNode(TransferFunction& transfer, const char* name, const char* typeName, const void* address, uint32_t metaFlags)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.BeginNode(name, typeName, address, metaFlags);
}

template<class TransferFunction>
inline void EndFieldNode(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.EndNode();
}

// A scalar under the given type name; nothing in the remap kind.
template<class TransferFunction, class T>
inline void TransferScalar(TransferFunction& transfer, T& value, const char* name, const char* typeName, uint32_t metaFlags = 0)
{
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        transfer.TransferWithTypeString(value, name, typeName, metaFlags);
}

// A persistent pointer held as a bare instance ID, under the given type name ("PPtr<Font>").
template<class TransferFunction>
inline void TransferInstanceIDPPtr(TransferFunction& transfer, int32_t& instanceID, const char* name, const char* typeName, uint32_t metaFlags = 0)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginNode(name, typeName, &instanceID, metaFlags);
        transfer.TransferPPtr(instanceID);
        transfer.EndNode();
    }
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
        transfer.TransferPPtrRemap(instanceID, metaFlags);
    else
        transfer.TransferPPtr(instanceID);
}
