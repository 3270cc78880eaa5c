using System;
using System.Text;

namespace VuvovidIzuze.Utility
{
// The fixed text fields of the server browser's records: a value of at least the field's size in
// UTF-8 bytes is refused (error 5010), never cut, so the field always keeps its terminating zero.
internal static class InlineText
{
    public static byte[] Encode(string value, int size)
    {
        var field = new byte[size];
        if (string.IsNullOrEmpty(value))
            return field;
        byte[] bytes = Encoding.UTF8.GetBytes(value);
        if (bytes.Length >= size)
            throw new ArgumentOutOfRangeException("value", ErrorText.Format(ErrorCodes.ValueTooLong, size));
        Array.Copy(bytes, field, bytes.Length);
        return field;
    }
}
}
