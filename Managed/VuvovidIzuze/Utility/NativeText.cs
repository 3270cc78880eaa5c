using System;
using System.Runtime.InteropServices;
using System.Text;

namespace VuvovidIzuze.Utility
{
// Text at the native boundary: either native text that the native library owns (read, never
// freed), or a managed string whose NUL-terminated native copies are made once on request and
// freed on release.
public class NativeText : NativeResource
{
    private readonly string text;
    private readonly IntPtr source;
    private IntPtr utf8Copy;
    private IntPtr ansiCopy;
    private readonly bool managed;

    public NativeText(IntPtr source)
    {
        text = string.Empty;
        this.source = source;
    }

    public NativeText(string text)
    {
        this.text = text;
        managed = true;
    }

    // The text; native text is decoded as UTF-8 up to its first zero byte.
    public string GetString()
    {
        if (managed)
            return text;
        if (source == IntPtr.Zero)
            return string.Empty;
        int count = 0;
        while (Marshal.ReadByte(source, count) != 0)
            count++;
        if (count == 0)
            return string.Empty;
        var bytes = new byte[count];
        Marshal.Copy(source, bytes, 0, count);
        return Encoding.UTF8.GetString(bytes);
    }

    public string GetAnsiString()
    {
        if (managed)
            return text;
        return source == IntPtr.Zero ? string.Empty : Marshal.PtrToStringAnsi(source);
    }

    // A NUL-terminated UTF-8 copy of the managed string, made once.
    public IntPtr GetUtf8Pointer()
    {
        RequireManaged();
        if (utf8Copy != IntPtr.Zero)
            return utf8Copy;
        utf8Copy = Utf8Text.AllocateCopy(text);
        return utf8Copy;
    }

    public IntPtr GetAnsiPointer()
    {
        RequireManaged();
        if (ansiCopy == IntPtr.Zero)
            ansiCopy = Marshal.StringToHGlobalAnsi(text);
        return ansiCopy;
    }

    protected override void ReleaseNativeResources()
    {
        if (utf8Copy != IntPtr.Zero)
            Marshal.FreeHGlobal(utf8Copy);
        utf8Copy = IntPtr.Zero;
        if (ansiCopy != IntPtr.Zero)
            Marshal.FreeHGlobal(ansiCopy);
        ansiCopy = IntPtr.Zero;
    }

    private void RequireManaged()
    {
        if (!managed)
            throw new BindingErrorException(ErrorCodes.NoManagedText, new object[0]);
    }
}
}
