#pragma once

#include "Runtime/Input/DeviceInput.h"

// The natives of VezerEngine.iPhoneInput, the older names of Input's touches and sensors. Its
// touch, acceleration and orientation members are registered to the Input natives themselves (the
// older value types have the same layouts); only the last location, static here but an instance
// member of LocationService, needs its own entry. Main thread.

// LocationService.lastData: the last fix, after the console warning while the service is not
// running.
LocationInfo iPhoneInput_get_lastLocation();
