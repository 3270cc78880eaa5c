using System.Collections.Generic;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The script's receiver of a ping's answers, raised once per frame: the details of each answer,
// then each failure.
public abstract class MatchmakingPingResponse : MatchmakingResponse
{
    private List<GameServerItem> servers = new List<GameServerItem>();
    private int failedCount;

    protected MatchmakingPingResponse()
        : base(NativeMethods.MatchmakingPingResponse_CreateObject, NativeMethods.MatchmakingPingResponse_DestroyObject)
    {
    }

    public abstract void ServerFailedToRespond();
    public abstract void ServerResponded(GameServerItem server);

    internal void AddResponded(GameServerItem server) { servers.Add(server); }
    internal void AddFailed() { failedCount++; }

    internal override void Deliver()
    {
        List<GameServerItem> answered = servers;
        int failures = failedCount;
        servers = new List<GameServerItem>();
        failedCount = 0;
        foreach (GameServerItem server in answered)
            if (!IsDisposed)
                ServerResponded(server);
        for (int i = 0; i < failures && !IsDisposed; i++)
            ServerFailedToRespond();
    }

    protected override void DropAnswers() { servers = null; }
}
}
