using System;
using System.Globalization;

namespace VuvovidIzuze.Utility
{
// The text form of the id and handle types: the raw number in decimal, formatted with the running
// client service's format provider, or with the invariant culture when no service runs.
internal static class ValueText
{
    public static IFormatProvider Provider
    {
        get
        {
            Services service = Services.GetClientServiceInstance();
            return service != null && service.FormatProvider != null ? service.FormatProvider : CultureInfo.InvariantCulture;
        }
    }

    public static string Format(ulong value) { return value.ToString(Provider); }
    public static string Format(uint value) { return value.ToString(Provider); }
    public static string Format(int value) { return value.ToString(Provider); }
}
}
