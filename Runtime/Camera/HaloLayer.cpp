/*
 * Transfers nothing beyond the behaviour part and registers the class without a message handler,
 * so instances can be created and stored while transform changes pass them by.
 */
#include "Runtime/Camera/HaloLayer.h"

#include "Runtime/Serialize/SerializeUtility.h"

IMPLEMENT_OBJECT_SERIALIZE(HaloLayer)

template<class TransferFunction>
void HaloLayer::Transfer(TransferFunction& transfer)
{
    // The base part must stay, as stored data contains it.
    Behaviour::Transfer(transfer);
}

template void HaloLayer::Transfer(BinaryWriteTransfer& transfer);
template void HaloLayer::Transfer(BinaryReadTransfer& transfer);
template void HaloLayer::Transfer(PPtrRemapTransfer& transfer);
template void HaloLayer::Transfer(TypeTreeTransfer& transfer);

void RegisterHaloLayerClassID()
{
    RegisterClassCallbacks(HaloLayer::kClassID, [] { RegisterEngineClass<HaloLayer>(); }, nullptr, nullptr, nullptr);
}
