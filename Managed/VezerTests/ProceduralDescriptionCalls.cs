using System.Globalization;
using VezerEngine;

namespace VezerTests
{
    public static class ProceduralDescriptionCalls
    {
        public static ProceduralPropertyDescription NewDescription() { return new ProceduralPropertyDescription(); }

        // Every field of a description, read by the managed side: name|label|group|type|range|
        // minimum|maximum|step|options ("null" for a null array, options joined by ",").
        public static string Describe(ProceduralPropertyDescription d)
        {
            string options = d.enumOptions == null ? "null" : "[" + string.Join(",", d.enumOptions) + "]";
            return string.Join("|", new[] {
                d.name, d.label, d.group, d.type.ToString(CultureInfo.InvariantCulture), d.hasRange ? "range" : "no range",
                d.minimum.ToString("R", CultureInfo.InvariantCulture), d.maximum.ToString("R", CultureInfo.InvariantCulture),
                d.step.ToString("R", CultureInfo.InvariantCulture), options });
        }
    }
}
