#pragma once

// The transfer kinds every constant record's field walk is made for; included by the records'
// sources only.

#include "Runtime/Animation/Core/BlobBuildTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"

#define DADARIR_CONSTANT_TRANSFERS(Record) \
    template void Record::Transfer(BinaryReadTransfer&); \
    template void Record::Transfer(BinaryWriteTransfer&); \
    template void Record::Transfer(TypeTreeTransfer&); \
    template void Record::Transfer(PPtrRemapTransfer&); \
    template void Record::Transfer(BlobBuildTransfer&);
