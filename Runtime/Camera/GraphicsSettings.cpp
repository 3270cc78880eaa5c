/*
 * Serialises the shader list and ties the camera manager's creation and destruction to the class
 * registration.
 */
#include "Runtime/Camera/GraphicsSettings.h"

#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Serialize/SerializeUtility.h"

IMPLEMENT_OBJECT_SERIALIZE(GraphicsSettings)

template<class TransferFunction>
void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
}

// The template's body is visible only in this source, so each transfer type used elsewhere needs
// its instantiation here.
template void GraphicsSettings::Transfer(BinaryWriteTransfer& transfer);
template void GraphicsSettings::Transfer(BinaryReadTransfer& transfer);
template void GraphicsSettings::Transfer(PPtrRemapTransfer& transfer);
template void GraphicsSettings::Transfer(TypeTreeTransfer& transfer);

void RegisterGraphicsSettingsClassID()
{
    RegisterClassCallbacks(GraphicsSettings::kClassID, [] { RegisterEngineClass<GraphicsSettings>(); }, CreateCameraManager, nullptr,
                           DestroyCameraManager);
}
