using System;
using System.Runtime.InteropServices;
using System.Text;

namespace VuvovidIzuze.Utility
{
// Text in the form the native library receives it: UTF-8, NUL-terminated.
public static class Utf8Text
{
    public static int GetUtf8ByteCount(string text) { return Encoding.UTF8.GetByteCount(text); }

    // A NUL-terminated UTF-8 copy in unmanaged memory, freed by the caller with FreeHGlobal. A null
    // text fails with an argument-null exception before anything is allocated.
    internal static IntPtr AllocateCopy(string text)
    {
        if (text == null)
            throw new ArgumentNullException("text", "The text to copy is null.");
        int count = GetUtf8ByteCount(text);
        var bytes = new byte[count + 1];
        Encoding.UTF8.GetBytes(text, 0, text.Length, bytes, 0);
        IntPtr copy = Marshal.AllocHGlobal(count + 1);
        Marshal.Copy(bytes, 0, copy, count + 1);
        return copy;
    }
}
}
