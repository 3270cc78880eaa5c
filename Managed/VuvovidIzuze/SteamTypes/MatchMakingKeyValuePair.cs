using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// One filter of a server list request: 512 bytes, the key at 0 and the value at 256, each UTF-8 up to
// its first zero byte. A key or value of 256 bytes or more is refused (error 5010), never cut.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct MatchMakingKeyValuePair
{
    public const int TextSize = 256;

    [MarshalAs(UnmanagedType.ByValArray, SizeConst = TextSize)]
    private byte[] key;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = TextSize)]
    private byte[] value;

    public MatchMakingKeyValuePair(string key, string value)
    {
        this.key = InlineText.Encode(key, TextSize);
        this.value = InlineText.Encode(value, TextSize);
    }

    public string Key { get { return NativeAccess.ReadInlineUtf8(key); } set { key = InlineText.Encode(value, TextSize); } }
    public string Value { get { return NativeAccess.ReadInlineUtf8(this.value); } set { this.value = InlineText.Encode(value, TextSize); } }

    // The pair with both fields present, as its native form needs.
    internal MatchMakingKeyValuePair Filled()
    {
        var filled = this;
        if (filled.key == null)
            filled.key = new byte[TextSize];
        if (filled.value == null)
            filled.value = new byte[TextSize];
        return filled;
    }
}
}
