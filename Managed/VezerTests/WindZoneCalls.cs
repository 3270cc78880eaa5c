using System;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // Wind zones as scripts use them; answers joined with ",".
    public static class WindZoneCalls
    {
        // The defaults, values written and read back unvalidated, and a destroyed receiver.
        public static string Fields()
        {
            GameObject holder = new GameObject("Wind");
            WindZone zone = holder.AddComponent<WindZone>();
            StringBuilder text = new StringBuilder();
            text.Append(zone.mode).Append(',').Append(zone.radius).Append(',').Append(zone.windMain).Append(',').Append(zone.windTurbulence)
                .Append(',').Append(zone.windPulseMagnitude).Append(',').Append(zone.windPulseFrequency).Append(';');
            zone.mode = WindZoneMode.Spherical;
            zone.radius = -4f;
            zone.windMain = 3f;
            zone.windTurbulence = 0.5f;
            zone.windPulseMagnitude = 2f;
            zone.windPulseFrequency = 0.25f;
            text.Append(zone.mode).Append(',').Append(zone.radius).Append(',').Append(zone.windMain).Append(',').Append(zone.windTurbulence)
                .Append(',').Append(zone.windPulseMagnitude).Append(',').Append(zone.windPulseFrequency).Append(';');
            Object.DestroyImmediate(zone);
            text.Append(MeshApiCalls.Try(() => zone.radius.ToString()));
            Object.DestroyImmediate(holder);
            return text.ToString();
        }
    }
}
