using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// One game server's details: 372 bytes, the address at 0, the ping at 8, two one-byte flags at 12
// and 13, the game folder at 14 (32 bytes), the map at 46 (32), the description at 78 (64), the
// application number at 144, the players, maximum and bots at 148, 152 and 156, password and secure
// (one byte each) at 160 and 161, the last play at 164, the version at 168, the name at 172 (64),
// the tags at 236 (128) and the server's id at 364. Texts are UTF-8 up to their first zero byte; a
// value of the field's size or more is refused (error 5010), never cut.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GameServerItem
{
    private ServerNetworkAddress networkAddress;
    private int ping;
    [MarshalAs(UnmanagedType.I1)]
    private bool hadSuccessfulResponse;
    [MarshalAs(UnmanagedType.I1)]
    private bool doNotRefresh;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 32)]
    private byte[] gameDir;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 32)]
    private byte[] map;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 64)]
    private byte[] gameDescription;
    private uint appId;
    private int players;
    private int maxPlayers;
    private int botPlayers;
    [MarshalAs(UnmanagedType.I1)]
    private bool password;
    [MarshalAs(UnmanagedType.I1)]
    private bool secure;
    private uint timeLastPlayed;
    private int serverVersion;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 64)]
    private byte[] serverName;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 128)]
    private byte[] gameTags;
    private SteamID steamId;

    public ServerNetworkAddress NetworkAddress { get { return networkAddress; } set { networkAddress = value; } }
    public int Ping { get { return ping; } set { ping = value; } }
    public bool HadSuccessfulResponse { get { return hadSuccessfulResponse; } set { hadSuccessfulResponse = value; } }
    public bool DoNotRefresh { get { return doNotRefresh; } set { doNotRefresh = value; } }
    public string GameDir { get { return NativeAccess.ReadInlineUtf8(gameDir); } set { gameDir = InlineText.Encode(value, 32); } }
    public string Map { get { return NativeAccess.ReadInlineUtf8(map); } set { map = InlineText.Encode(value, 32); } }
    public string GameDescription { get { return NativeAccess.ReadInlineUtf8(gameDescription); } set { gameDescription = InlineText.Encode(value, 64); } }
    public AppID AppID { get { return new AppID(appId); } set { appId = (uint)value.Value; } }
    public int Players { get { return players; } set { players = value; } }
    public int MaxPlayers { get { return maxPlayers; } set { maxPlayers = value; } }
    public int BotPlayers { get { return botPlayers; } set { botPlayers = value; } }
    public bool Password { get { return password; } set { password = value; } }
    public bool Secure { get { return secure; } set { secure = value; } }
    public uint TimeLastPlayed { get { return timeLastPlayed; } set { timeLastPlayed = value; } }
    public int ServerVersion { get { return serverVersion; } set { serverVersion = value; } }

    // The stored name, or the address's connection text when there is none.
    public string ServerName
    {
        get
        {
            string name = NativeAccess.ReadInlineUtf8(serverName);
            return name.Length > 0 ? name : networkAddress.GetConnectionString();
        }
        set { serverName = InlineText.Encode(value, 64); }
    }

    public string Name { get { return ServerName; } set { ServerName = value; } }
    public string GameTags { get { return NativeAccess.ReadInlineUtf8(gameTags); } set { gameTags = InlineText.Encode(value, 128); } }
    public SteamID SteamID { get { return steamId; } set { steamId = value; } }

    public static GameServerItem Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GameServerItem>(data, dataSize); }
}
}
