namespace VuvovidIzuze.Utility
{
// The byte forms of the native side's numbers, least significant byte first on every host.
internal static class LittleEndian
{
    public static byte[] GetBytes(int value)
    {
        return new[] { (byte)value, (byte)(value >> 8), (byte)(value >> 16), (byte)(value >> 24) };
    }

    public static byte[] GetBytes(long value)
    {
        var bytes = new byte[8];
        for (int i = 0; i < 8; i++)
            bytes[i] = (byte)(value >> (8 * i));
        return bytes;
    }

    public static int ToInt32(byte[] bytes, int offset)
    {
        return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | bytes[offset + 3] << 24;
    }

    public static long ToInt64(byte[] bytes, int offset)
    {
        return (uint)ToInt32(bytes, offset) | (long)ToInt32(bytes, offset + 4) << 32;
    }
}
}
