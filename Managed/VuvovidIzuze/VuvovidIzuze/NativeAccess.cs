using System;
using System.Runtime.InteropServices;
using System.Text;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze
{
// The binding's reads at the native boundary.
public static class NativeAccess
{
    // The bytes of a text held inline in a native record.
    public const int InlineTextSize = 128;

    public static int GetSteamLoadStatus() { return NativeMethods.Services_GetSteamLoadStatus(); }
    public static int GetErrorCode() { return NativeMethods.Services_GetErrorCode(); }

    // One native record of T's layout at data. A size other than T's native size fails with error
    // 5003 naming T, and nothing is read.
    public static T ReadNativeStruct<T>(IntPtr data, int dataSize) where T : struct
    {
        int size = NativeSize<T>.Value;
        if (dataSize != (size >= 0 ? size : Marshal.SizeOf(typeof(T))))
            ErrorText.RaiseError(ErrorCodes.NativeStructSizeMismatch, typeof(T).Name);
        if (data == IntPtr.Zero)
            throw new NullReferenceException("The native record of " + typeof(T).Name + " is null.");
        return (T)Marshal.PtrToStructure(data, typeof(T));
    }

    // T's native size, asked of the marshaller once per type (a pump reads every report of a type
    // at that size); -1 for a type it cannot size, which asks again, so that the same exception
    // reaches the reader.
    private static class NativeSize<T> where T : struct
    {
        public static readonly int Value = Measure();

        private static int Measure()
        {
            try
            {
                return Marshal.SizeOf(typeof(T));
            }
            catch (ArgumentException)
            {
                return -1;
            }
        }
    }

    // The NUL-terminated single-byte text at text.
    public static string ReadAnsiString(IntPtr text)
    {
        return text == IntPtr.Zero ? string.Empty : Marshal.PtrToStringAnsi(text);
    }

    // The NUL-terminated UTF-8 text at text.
    public static string ReadUtf8String(IntPtr text)
    {
        using (var wrapper = new NativeText(text))
            return wrapper.GetString();
    }

    // As ReadUtf8String, but a null pointer gives a null string.
    public static string ReadUtf8StringOrNull(IntPtr text)
    {
        return text == IntPtr.Zero ? null : ReadUtf8String(text);
    }

    // An inline text of a record: UTF-8 up to its first zero byte, never past the array.
    public static string ReadInlineUtf8(byte[] text)
    {
        if (text == null)
            return string.Empty;
        int count = Array.IndexOf(text, (byte)0);
        return Encoding.UTF8.GetString(text, 0, count < 0 ? text.Length : count);
    }
}
}
