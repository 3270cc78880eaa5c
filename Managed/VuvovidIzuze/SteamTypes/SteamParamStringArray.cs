using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// A list of strings in the native library's form: a record holding the address of an array of
// string addresses and their count. The strings go as NUL-terminated UTF-8, as all text does.
public class SteamParamStringArray : NativeResource
{
    // The native record: the pointer array's address, then the count (16 bytes on a 64-bit host).
    [StructLayout(LayoutKind.Sequential)]
    public struct NativeStruct
    {
        public IntPtr Strings;
        public int Count;
    }

    private readonly IntPtr[] strings;
    private IntPtr pointerArray;
    private IntPtr record;

    public SteamParamStringArray(IList<string> list)
    {
        int count = list.Count;
        strings = new IntPtr[count];
        for (int i = 0; i < count; i++)
            strings[i] = Utf8Text.AllocateCopy(list[i]);
        pointerArray = Marshal.AllocHGlobal(Math.Max(1, count) * IntPtr.Size);
        if (count > 0)
            Marshal.Copy(strings, 0, pointerArray, count);
        record = Marshal.AllocHGlobal(Marshal.SizeOf(typeof(NativeStruct)));
        Marshal.StructureToPtr(new NativeStruct { Strings = pointerArray, Count = count }, record, false);
    }

    // The record's address, as the native entry points take a string list.
    public IntPtr Pointer { get { return record; } }

    protected override void ReleaseNativeResources()
    {
        Free(ref record);
        Free(ref pointerArray);
        for (int i = 0; i < strings.Length; i++)
            Free(ref strings[i]);
    }

    private static void Free(ref IntPtr block)
    {
        if (block != IntPtr.Zero)
            Marshal.FreeHGlobal(block);
        block = IntPtr.Zero;
    }
}
}
