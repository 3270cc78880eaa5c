#include "Runtime/ExportGenerated/WindZoneBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Terrain/WindZone.h"

#define WIND_ZONE_FIELD(type, name, field)                                                                                                       \
    type WindZone_get_##name(MonoObject* self)                                                                                                   \
    {                                                                                                                                            \
        WindZone* zone = RequireNativeObject<WindZone>(self);                                                                                    \
        return zone != nullptr ? zone->field : type();                                                                                           \
    }                                                                                                                                            \
    void WindZone_set_##name(MonoObject* self, type value)                                                                                       \
    {                                                                                                                                            \
        if (WindZone* zone = RequireNativeObject<WindZone>(self))                                                                                \
            zone->field = value;                                                                                                                 \
    }
WIND_ZONE_FIELD(int, mode, m_Mode)
WIND_ZONE_FIELD(float, radius, m_Radius)
WIND_ZONE_FIELD(float, windMain, m_WindMain)
WIND_ZONE_FIELD(float, windTurbulence, m_WindTurbulence)
WIND_ZONE_FIELD(float, windPulseMagnitude, m_WindPulseMagnitude)
WIND_ZONE_FIELD(float, windPulseFrequency, m_WindPulseFrequency)
#undef WIND_ZONE_FIELD

namespace
{
const InternalCallEntry kWindZoneCallEntries[] = {
    {"VezerEngine.WindZone::get_mode", VEZER_ICALL(WindZone_get_mode)},
    {"VezerEngine.WindZone::set_mode", VEZER_ICALL(WindZone_set_mode)},
    {"VezerEngine.WindZone::get_radius", VEZER_ICALL(WindZone_get_radius)},
    {"VezerEngine.WindZone::set_radius", VEZER_ICALL(WindZone_set_radius)},
    {"VezerEngine.WindZone::get_windMain", VEZER_ICALL(WindZone_get_windMain)},
    {"VezerEngine.WindZone::set_windMain", VEZER_ICALL(WindZone_set_windMain)},
    {"VezerEngine.WindZone::get_windTurbulence", VEZER_ICALL(WindZone_get_windTurbulence)},
    {"VezerEngine.WindZone::set_windTurbulence", VEZER_ICALL(WindZone_set_windTurbulence)},
    {"VezerEngine.WindZone::get_windPulseMagnitude", VEZER_ICALL(WindZone_get_windPulseMagnitude)},
    {"VezerEngine.WindZone::set_windPulseMagnitude", VEZER_ICALL(WindZone_set_windPulseMagnitude)},
    {"VezerEngine.WindZone::get_windPulseFrequency", VEZER_ICALL(WindZone_get_windPulseFrequency)},
    {"VezerEngine.WindZone::set_windPulseFrequency", VEZER_ICALL(WindZone_set_windPulseFrequency)},
};
} // namespace

const InternalCallTable kWindZoneInternalCalls = kWindZoneCallEntries;
