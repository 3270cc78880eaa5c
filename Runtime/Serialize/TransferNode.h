#pragma once

#include <cstdint>

// Transfers a group of fields as one node of the type tree (name, type name, meta flags); the
// stream transfers see the fields alone.
template<class TransferFunction, class Fields>
void TransferNode(TransferFunction& transfer, const void* address, const char* name, const char* typeName, uint32_t metaFlags,
                  Fields fields)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginNode(name, typeName, address, metaFlags);
        fields();
        transfer.EndNode();
    }
    else
        fields();
}

// The same with the node's version (1: none written).
template<class TransferFunction, class Fields>
void TransferNode(TransferFunction& transfer, const void* address, const char* name, const char* typeName, uint32_t metaFlags,
                  int version, Fields fields)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginNode(name, typeName, address, metaFlags);
        if (version != 1)
            transfer.SetVersion(version);
        fields();
        transfer.EndNode();
    }
    else
        fields();
}
