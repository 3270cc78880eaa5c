using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A favourite server added or removed: 24 bytes, its address at 0, the query and connection ports
// at 4 and 8, the application number at 12, the flags at 16, added (one byte, any non-zero value) at 20.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct FavoritesListChanged
{
    private readonly uint ip;
    private readonly uint queryPort;
    private readonly uint connectionPort;
    private readonly uint appID;
    private readonly uint flags;
    private readonly byte add;

    public uint IP { get { return ip; } }
    public uint QueryPort { get { return queryPort; } }
    public uint ConnectionPort { get { return connectionPort; } }
    public AppID AppID { get { return new AppID(appID); } }
    public uint Flags { get { return flags; } }
    public bool Add { get { return add != 0; } }

    public static FavoritesListChanged Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<FavoritesListChanged>(data, dataSize); }
}
}
