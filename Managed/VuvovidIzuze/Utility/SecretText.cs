using System;
using System.Runtime.InteropServices;
using System.Text;

namespace VuvovidIzuze.Utility
{
// A secret (a password) as NUL-terminated UTF-8 in native memory for one call: its bytes are
// overwritten with zeros before the block is freed, and the managed copy of the bytes is cleared at
// once. A null secret is a null address. Never logged.
public class SecretText : NativeResource
{
    private IntPtr block;
    private int size;

    public SecretText(string secret)
    {
        if (secret == null)
            return;
        byte[] bytes = Encoding.UTF8.GetBytes(secret);
        size = bytes.Length + 1;
        block = NativeBuffer.Allocate(size);
        Marshal.Copy(bytes, 0, block, bytes.Length);
        Array.Clear(bytes, 0, bytes.Length);
    }

    public IntPtr Pointer { get { return block; } }

    // Overwrites the secret's bytes with zeros; the block stays allocated.
    public void Clear()
    {
        for (int i = 0; i < size && block != IntPtr.Zero; i++)
            Marshal.WriteByte(block, i, 0);
    }

    protected override void ReleaseNativeResources()
    {
        Clear();
        if (block != IntPtr.Zero)
            Marshal.FreeHGlobal(block);
        block = IntPtr.Zero;
        size = 0;
    }
}
}
