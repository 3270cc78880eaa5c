using System.Collections.Generic;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The script's receiver of a server list request's answers, raised once per frame: the servers that
// answered, then those that did not, then the list's completion.
public abstract class MatchmakingServerListResponse : MatchmakingResponse
{
    // One answer: the request and the server's index, or the completion's response code.
    public struct CachedResponses
    {
        public uint Request;
        public int Value;

        public CachedResponses(uint request, int value)
        {
            Request = request;
            Value = value;
        }
    }

    private List<CachedResponses> responded = new List<CachedResponses>();
    private List<CachedResponses> failed = new List<CachedResponses>();
    private List<CachedResponses> refreshComplete = new List<CachedResponses>();

    protected MatchmakingServerListResponse()
        : base(NativeMethods.MatchmakingServerListResponse_CreateObject, NativeMethods.MatchmakingServerListResponse_DestroyObject)
    {
    }

    public abstract void RefreshComplete(ServerListRequestHandle request, int response);
    public abstract void ServerFailedToRespond(ServerListRequestHandle request, int server);
    public abstract void ServerResponded(ServerListRequestHandle request, int server);

    internal void AddResponded(uint request, int server) { responded.Add(new CachedResponses(request, server)); }
    internal void AddFailed(uint request, int server) { failed.Add(new CachedResponses(request, server)); }
    internal void AddRefreshComplete(uint request, int response) { refreshComplete.Add(new CachedResponses(request, response)); }

    internal override void Deliver()
    {
        List<CachedResponses> answered = responded, notAnswered = failed, completed = refreshComplete;
        responded = new List<CachedResponses>();
        failed = new List<CachedResponses>();
        refreshComplete = new List<CachedResponses>();
        foreach (CachedResponses answer in answered)
            if (!IsDisposed)
                ServerResponded(new ServerListRequestHandle(answer.Request), answer.Value);
        foreach (CachedResponses answer in notAnswered)
            if (!IsDisposed)
                ServerFailedToRespond(new ServerListRequestHandle(answer.Request), answer.Value);
        foreach (CachedResponses answer in completed)
            if (!IsDisposed)
                RefreshComplete(new ServerListRequestHandle(answer.Request), answer.Value);
    }

    protected override void DropAnswers()
    {
        responded = null;
        failed = null;
        refreshComplete = null;
    }
}
}
