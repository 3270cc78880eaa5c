#include "Runtime/ExportGenerated/iPhoneInputBindings.h"

#include "Runtime/ExportGenerated/LocationServiceBindings.h"

LocationInfo iPhoneInput_get_lastLocation() { return LocationService_get_lastData(nullptr); }
