using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.Utility
{
// A block of unmanaged bytes for one native call, optionally mirrored by a managed array. A new
// block is zero-filled, so a native side that writes less than it was given leaves zeros, never
// stale memory. Multi-byte values convert little-endian.
public class NativeBuffer : NativeResource
{
    private static Func<SteamID, byte[]> steamIdBytes;

    public byte[] Data { get; set; }
    public IntPtr Pointer { get; set; }
    public int Size { get; set; }

    public NativeBuffer(byte[] data)
    {
        if (data == null || data.Length == 0)
            throw new ArgumentException("A native buffer needs a non-empty array.", "data");
        Data = data;
        Size = data.Length;
        Pointer = Allocate(Size);
    }

    public NativeBuffer(int size)
    {
        if (size < 0)
            throw new ArgumentOutOfRangeException("size", "A native buffer cannot have a negative size.");
        Size = size;
        Pointer = size == 0 ? IntPtr.Zero : Allocate(size);
    }

    // A zero-filled block of size bytes.
    internal static IntPtr Allocate(int size)
    {
        IntPtr block = Marshal.AllocHGlobal(size);
        var zeros = new byte[Math.Min(size, 4096)];
        for (int offset = 0; offset < size; offset += zeros.Length)
            Marshal.Copy(zeros, 0, block + offset, Math.Min(zeros.Length, size - offset));
        return block;
    }

    public void CopyToManaged() { CopyToManaged(Size); }

    public void CopyToManaged(int count)
    {
        if (count < 0 || count > Size)
            throw new ArgumentOutOfRangeException("count", "The count lies outside the buffer.");
        if (Data == null)
            throw new InvalidOperationException("The native buffer has no managed array.");
        if (count > 0)
            Marshal.Copy(Pointer, Data, 0, count);
    }

    public void CopyToNative()
    {
        if (Data == null)
            throw new InvalidOperationException("The native buffer has no managed array.");
        Marshal.Copy(Data, 0, Pointer, Size);
    }

    // The UTF-8 text the native side wrote into the block, up to its first zero byte; the last byte
    // is forced to zero first, so the scan never leaves the block.
    public string ReadUtf8Text()
    {
        if (Pointer == IntPtr.Zero)
            return string.Empty;
        Marshal.WriteByte(Pointer, Size - 1, 0);
        return NativeAccess.ReadUtf8String(Pointer);
    }

    protected override void ReleaseNativeResources()
    {
        if (Pointer != IntPtr.Zero)
            Marshal.FreeHGlobal(Pointer);
        Pointer = IntPtr.Zero;
    }

    // A buffer holding the value in its native layout; the caller disposes of it.
    public static NativeBuffer FromStructure<T>(T value) where T : struct
    {
        var buffer = new NativeBuffer(Marshal.SizeOf(typeof(T)));
        Marshal.StructureToPtr(value, buffer.Pointer, false);
        return buffer;
    }

    public static byte[] ToBytes<T>(T[] items, Func<T, byte[]> converter)
    {
        int size = Marshal.SizeOf(typeof(T));
        var result = new byte[items.Length * size];
        for (int i = 0; i < items.Length; i++)
        {
            byte[] bytes = converter(items[i]);
            Array.Copy(bytes, 0, result, i * size, bytes.Length);
        }
        return result;
    }

    public static T[] FromBytes<T>(byte[] bytes, Func<byte[], int, T> converter)
    {
        int size = Marshal.SizeOf(typeof(T));
        if (bytes.Length % size != 0)
            throw new ArgumentException("The byte count is not a multiple of the element size.");
        var result = new T[bytes.Length / size];
        for (int i = 0; i < result.Length; i++)
            result[i] = converter(bytes, i * size);
        return result;
    }

    public static byte[] IntsToBytes(int[] values) { return ToBytes(values, LittleEndian.GetBytes); }
    public static byte[] LongsToBytes(long[] values) { return ToBytes(values, LittleEndian.GetBytes); }

    public static byte[] SteamIDsToBytes(SteamID[] ids)
    {
        if (steamIdBytes == null)
            steamIdBytes = id => LittleEndian.GetBytes((long)id.Value);
        return ToBytes(ids, steamIdBytes);
    }

    public static int[] BytesToInts(byte[] bytes) { return FromBytes(bytes, LittleEndian.ToInt32); }
    public static long[] BytesToLongs(byte[] bytes) { return FromBytes(bytes, LittleEndian.ToInt64); }
    public static double[] BytesToDoubles(byte[] bytes)
    {
        return FromBytes(bytes, (data, offset) => BitConverter.Int64BitsToDouble(LittleEndian.ToInt64(data, offset)));
    }
}
}
