#include "Runtime/ExportGenerated/iPhoneInputBindings.h"

#include "Runtime/ExportGenerated/InputBindings.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/LocationServiceBindings.h"

LocationInfo iPhoneInput_get_lastLocation() { return LocationService_get_lastData(nullptr); }

namespace
{
const InternalCallEntry kiPhoneInputCallEntries[] = {
    // VezerEngine.iPhoneInput: the Input natives, whose value types have the same layouts.
    {"VezerEngine.iPhoneInput::get_touchCount", VEZER_ICALL(Input_get_touchCount)},
    {"VezerEngine.iPhoneInput::GetTouch", VEZER_ICALL(Input_GetTouch)},
    {"VezerEngine.iPhoneInput::get_multiTouchEnabled", VEZER_ICALL(Input_get_multiTouchEnabled)},
    {"VezerEngine.iPhoneInput::set_multiTouchEnabled", VEZER_ICALL(Input_set_multiTouchEnabled)},
    {"VezerEngine.iPhoneInput::get_accelerationEventCount", VEZER_ICALL(Input_get_accelerationEventCount)},
    {"VezerEngine.iPhoneInput::GetAccelerationEvent", VEZER_ICALL(Input_GetAccelerationEvent)},
    {"VezerEngine.iPhoneInput::get_acceleration", VEZER_ICALL(Input_get_acceleration)},
    {"VezerEngine.iPhoneInput::get_orientation", VEZER_ICALL(Input_get_deviceOrientation)},
    {"VezerEngine.iPhoneInput::get_lastLocation", VEZER_ICALL(iPhoneInput_get_lastLocation)},
};
} // namespace

const InternalCallTable kiPhoneInputInternalCalls = kiPhoneInputCallEntries;
