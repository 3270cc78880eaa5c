/*
 * Serialises the component as nothing more than its Behaviour base and registers the class with
 * one callback, leaving the other callback slots null.
 */
#include "Runtime/Camera/LightProbeGroup.h"

#include "Runtime/Serialize/SerializeUtility.h"

IMPLEMENT_OBJECT_SERIALIZE(LightProbeGroup)

template<class TransferFunction>
void LightProbeGroup::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
}

// The template body is defined in this source file, so other files can link against just the
// instantiations listed here.
template void LightProbeGroup::Transfer(BinaryWriteTransfer& transfer);
template void LightProbeGroup::Transfer(BinaryReadTransfer& transfer);
template void LightProbeGroup::Transfer(PPtrRemapTransfer& transfer);
template void LightProbeGroup::Transfer(TypeTreeTransfer& transfer);

void RegisterLightProbeGroupClassID()
{
    RegisterClassCallbacks(LightProbeGroup::kClassID, [] { RegisterEngineClass<LightProbeGroup>(); }, nullptr, nullptr, nullptr);
}
