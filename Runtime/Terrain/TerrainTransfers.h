/*
 * Supplies one macro that explicitly instantiates a type's Transfer member template, so that its
 * body can stay in a single source file.
 */
#pragma once

// The four transfer kinds of a terrain record's Transfer, instantiated where it is defined.

#include "Runtime/Serialize/SerializeUtility.h"

// Use it at namespace scope, after the template's body: explicit instantiation needs the
// definition in view.
#define INSTANTIATE_TERRAIN_TRANSFERS(Type)                                                                                                      \
    template void Type::Transfer(BinaryWriteTransfer& transfer);                                                                                 \
    template void Type::Transfer(BinaryReadTransfer& transfer);                                                                                  \
    template void Type::Transfer(PPtrRemapTransfer& transfer);                                                                                   \
    template void Type::Transfer(TypeTreeTransfer& transfer);
