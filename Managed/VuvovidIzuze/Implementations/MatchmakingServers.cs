using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.Implementations
{
// The server browser: server list requests with their filters, one server's details, pings, player
// and rule queries. Answers arrive per response object through eleven entry points of its own, are
// queued in the object and delivered once per frame; a failure while an answer arrives is kept for
// the service's ExceptionThrown. None of its operations checks the running service.
public class MatchmakingServers : SteamService
{
    // The answer entry points handed to the native library, referenced for the process's life.
    private static readonly MatchmakingServerListResponse_ServerRespondedCallback listResponded = OnListResponded;
    private static readonly MatchmakingServerListResponse_ServerFailedToRespond listFailed = OnListFailed;
    private static readonly MatchmakingServerListResponse_RefreshComplete listComplete = OnListComplete;
    private static readonly MatchmakingPingResponse_ServerRespondedCallback pingResponded = OnPingResponded;
    private static readonly MatchmakingPingResponse_ServerFailedToRespond pingFailed = OnPingFailed;
    private static readonly MatchmakingPlayersResponse_AddPlayerToList playerAdded = OnPlayerAdded;
    private static readonly MatchmakingPlayersResponse_PlayersFailedToRespond playersFailed = OnPlayersFailed;
    private static readonly MatchmakingPlayersResponse_PlayersRefreshComplete playersComplete = OnPlayersComplete;
    private static readonly MatchmakingRulesResponse_RulesResponded ruleResponded = OnRuleResponded;
    private static readonly MatchmakingRulesResponse_RulesFailedToRespond rulesFailed = OnRulesFailed;
    private static readonly MatchmakingRulesResponse_RulesRefreshComplete rulesComplete = OnRulesComplete;

    private List<Exception> pendingExceptions = new List<Exception>();
    private readonly Dictionary<uint, MatchmakingServerListResponse> serverListResponses = new Dictionary<uint, MatchmakingServerListResponse>();
    private readonly Dictionary<uint, MatchmakingPingResponse> pingResponses = new Dictionary<uint, MatchmakingPingResponse>();
    private readonly Dictionary<uint, MatchmakingPlayersResponse> playersResponses = new Dictionary<uint, MatchmakingPlayersResponse>();
    private readonly Dictionary<uint, MatchmakingRulesResponse> rulesResponses = new Dictionary<uint, MatchmakingRulesResponse>();
    // Removals asked for while the frame's delivery runs; they apply when it ends.
    private readonly List<MatchmakingResponse> deferredRemovals = new List<MatchmakingResponse>();
    private bool delivering;

    public MatchmakingServers()
    {
        NativeMethods.MatchmakingServerListResponse_RegisterCallbacks(listResponded, listFailed, listComplete);
        NativeMethods.MatchmakingPingResponse_RegisterCallbacks(pingResponded, pingFailed);
        NativeMethods.MatchmakingPlayersResponse_RegisterCallbacks(playerAdded, playersFailed, playersComplete);
        NativeMethods.MatchmakingRulesResponse_RegisterCallbacks(ruleResponded, rulesFailed, rulesComplete);
    }

    public Dictionary<uint, MatchmakingServerListResponse> ServerListResponses { get { return serverListResponses; } }
    public Dictionary<uint, MatchmakingPingResponse> PingResponses { get { return pingResponses; } }
    public Dictionary<uint, MatchmakingPlayersResponse> PlayersResponses { get { return playersResponses; } }
    public Dictionary<uint, MatchmakingRulesResponse> RulesResponses { get { return rulesResponses; } }

    // Delivers every response object's answers, list, ping, players and rules objects in turn, over
    // a snapshot: a notification may create or dispose response objects meanwhile.
    public override void RaiseQueuedEvents()
    {
        var snapshot = new List<MatchmakingResponse>();
        snapshot.AddRange(serverListResponses.Values);
        snapshot.AddRange(pingResponses.Values);
        snapshot.AddRange(playersResponses.Values);
        snapshot.AddRange(rulesResponses.Values);
        delivering = true;
        try
        {
            foreach (MatchmakingResponse response in snapshot)
                if (!response.IsDisposed)
                    response.Deliver();
        }
        finally
        {
            delivering = false;
            foreach (MatchmakingResponse response in deferredRemovals)
                RemoveNow(response);
            deferredRemovals.Clear();
        }
    }

    public override void ReleaseCallbackState()
    {
        var all = new List<MatchmakingResponse>();
        all.AddRange(serverListResponses.Values);
        all.AddRange(pingResponses.Values);
        all.AddRange(playersResponses.Values);
        all.AddRange(rulesResponses.Values);
        foreach (MatchmakingResponse response in all)
            response.DestroyNativeObject();
    }

    public override void CheckInterfaceState() {}

    // Raises each failure kept while answers arrived through the service's ExceptionThrown, oldest
    // first; each leaves the list before it is raised.
    public void FlushExceptions()
    {
        List<Exception> pending = pendingExceptions;
        pendingExceptions = new List<Exception>();
        Services service = Services.GetClientServiceInstance();
        foreach (Exception exception in pending)
            if (service != null)
                service.ReportException(exception);
    }

    public void AddException(Exception exception) { pendingExceptions.Add(exception); }

    internal void Add(MatchmakingResponse response)
    {
        if (response is MatchmakingServerListResponse)
            serverListResponses.Add(response.ObjectId, (MatchmakingServerListResponse)response);
        else if (response is MatchmakingPingResponse)
            pingResponses.Add(response.ObjectId, (MatchmakingPingResponse)response);
        else if (response is MatchmakingPlayersResponse)
            playersResponses.Add(response.ObjectId, (MatchmakingPlayersResponse)response);
        else
            rulesResponses.Add(response.ObjectId, (MatchmakingRulesResponse)response);
    }

    internal void Remove(MatchmakingResponse response)
    {
        if (delivering)
            deferredRemovals.Add(response);
        else
            RemoveNow(response);
    }

    private void RemoveNow(MatchmakingResponse response)
    {
        RemoveFrom(serverListResponses, response);
        RemoveFrom(pingResponses, response);
        RemoveFrom(playersResponses, response);
        RemoveFrom(rulesResponses, response);
    }

    private static void RemoveFrom<T>(Dictionary<uint, T> responses, MatchmakingResponse response) where T : MatchmakingResponse
    {
        var ids = new List<uint>();
        foreach (KeyValuePair<uint, T> entry in responses)
            if (ReferenceEquals(entry.Value, response))
                ids.Add(entry.Key);
        foreach (uint id in ids)
            responses.Remove(id);
    }

    public ServerListRequestHandle RequestInternetServerList(AppID app, MatchMakingKeyValuePair[] filters, MatchmakingServerListResponse response)
    {
        return RequestList(NativeMethods.MatchmakingServers_RequestInternetServerList, app, filters, response);
    }

    public ServerListRequestHandle RequestLANServerList(AppID app, MatchmakingServerListResponse response)
    {
        return new ServerListRequestHandle(NativeMethods.MatchmakingServers_RequestLANServerList((uint)app.Value, response.ObjectId));
    }

    public ServerListRequestHandle RequestFriendsServerList(AppID app, MatchMakingKeyValuePair[] filters, MatchmakingServerListResponse response)
    {
        return RequestList(NativeMethods.MatchmakingServers_RequestFriendsServerList, app, filters, response);
    }

    public ServerListRequestHandle RequestFavoritesServerList(AppID app, MatchMakingKeyValuePair[] filters, MatchmakingServerListResponse response)
    {
        return RequestList(NativeMethods.MatchmakingServers_RequestFavoritesServerList, app, filters, response);
    }

    public ServerListRequestHandle RequestHistoryServerList(AppID app, MatchMakingKeyValuePair[] filters, MatchmakingServerListResponse response)
    {
        return RequestList(NativeMethods.MatchmakingServers_RequestHistoryServerList, app, filters, response);
    }

    public ServerListRequestHandle RequestSpectatorServerList(AppID app, MatchMakingKeyValuePair[] filters, MatchmakingServerListResponse response)
    {
        return RequestList(NativeMethods.MatchmakingServers_RequestSpectatorServerList, app, filters, response);
    }

    // The filters go as an array of addresses of their 512-byte native forms, all released after the
    // call, the filters first; no filter (or a null list) passes a null array and a count of 0.
    private static ServerListRequestHandle RequestList(Func<uint, IntPtr, uint, uint, uint> entry, AppID app, MatchMakingKeyValuePair[] filters,
                                                       MatchmakingServerListResponse response)
    {
        int count = filters == null ? 0 : filters.Length;
        var buffers = new NativeBuffer[count];
        using (var pointers = new NativeBuffer(count * IntPtr.Size))
        {
            try
            {
                for (int i = 0; i < count; i++)
                {
                    buffers[i] = NativeBuffer.FromStructure(filters[i].Filled());
                    Marshal.WriteIntPtr(pointers.Pointer, i * IntPtr.Size, buffers[i].Pointer);
                }
                return new ServerListRequestHandle(entry((uint)app.Value, pointers.Pointer, (uint)count, response.ObjectId));
            }
            finally
            {
                foreach (NativeBuffer buffer in buffers)
                    if (buffer != null)
                        buffer.Dispose();
            }
        }
    }

    public void ReleaseRequest(ServerListRequestHandle request) { NativeMethods.MatchmakingServers_ReleaseRequest(request.Value); }

    // A null details block (an unknown request or index) fails with NullReferenceException.
    public GameServerItem GetServerDetails(ServerListRequestHandle request, int server)
    {
        IntPtr details = NativeMethods.MatchmakingServers_GetServerDetails(request.Value, server);
        return GameServerItem.Create(details, NativeMethods.MatchmakingServers_GetGameServerItemSize());
    }

    public void CancelQuery(ServerListRequestHandle request) { NativeMethods.MatchmakingServers_CancelQuery(request.Value); }
    public void RefreshQuery(ServerListRequestHandle request) { NativeMethods.MatchmakingServers_RefreshQuery(request.Value); }
    public bool IsRefreshing(ServerListRequestHandle request) { return NativeMethods.MatchmakingServers_IsRefreshing(request.Value); }
    public int GetServerCount(ServerListRequestHandle request) { return NativeMethods.MatchmakingServers_GetServerCount(request.Value); }
    public void RefreshServer(ServerListRequestHandle request, int server) { NativeMethods.MatchmakingServers_RefreshServer(request.Value, server); }

    public ServerQueryHandle PingServer(uint ip, ushort port, MatchmakingPingResponse response)
    {
        return new ServerQueryHandle(NativeMethods.MatchmakingServers_PingServer(ip, port, response.ObjectId));
    }

    public ServerQueryHandle PlayerDetails(uint ip, ushort port, MatchmakingPlayersResponse response)
    {
        return new ServerQueryHandle(NativeMethods.MatchmakingServers_PlayerDetails(ip, port, response.ObjectId));
    }

    public ServerQueryHandle ServerRules(uint ip, ushort port, MatchmakingRulesResponse response)
    {
        return new ServerQueryHandle(NativeMethods.MatchmakingServers_ServerRules(ip, port, response.ObjectId));
    }

    public void CancelServerQuery(ServerQueryHandle query) { NativeMethods.MatchmakingServers_CancelServerQuery(query.Value); }

    // The response object of the id, a disposed one counting as unknown.
    private static T Find<T>(Dictionary<uint, T> responses, uint objectId) where T : MatchmakingResponse
    {
        T response;
        if (!responses.TryGetValue(objectId, out response) || response.IsDisposed)
            throw new KeyNotFoundException("No server browser response has the object id " + objectId + ".");
        return response;
    }

    // Runs one answer; nothing leaves it into the native library.
    private static void Answer(Action<MatchmakingServers> answer)
    {
        try
        {
            answer(MatchmakingResponse.RunningServers());
        }
        catch (Exception exception)
        {
            Services service = Services.GetClientServiceInstance();
            if (service != null && service.MatchmakingServers != null)
                service.MatchmakingServers.AddException(exception);
        }
    }

    private static void OnListResponded(uint id, uint request, int server) { Answer(s => Find(s.serverListResponses, id).AddResponded(request, server)); }
    private static void OnListFailed(uint id, uint request, int server) { Answer(s => Find(s.serverListResponses, id).AddFailed(request, server)); }
    private static void OnListComplete(uint id, uint request, int response) { Answer(s => Find(s.serverListResponses, id).AddRefreshComplete(request, response)); }
    private static void OnPingResponded(uint id, IntPtr server, int serverSize)
    {
        Answer(s => Find(s.pingResponses, id).AddResponded(GameServerItem.Create(server, serverSize)));
    }
    private static void OnPingFailed(uint id) { Answer(s => Find(s.pingResponses, id).AddFailed()); }
    private static void OnPlayerAdded(uint id, IntPtr name, int score, float timePlayed)
    {
        Answer(s => Find(s.playersResponses, id).AddPlayer(NativeAccess.ReadUtf8String(name), score, timePlayed));
    }
    private static void OnPlayersFailed(uint id) { Answer(s => Find(s.playersResponses, id).AddFailed()); }
    private static void OnPlayersComplete(uint id) { Answer(s => Find(s.playersResponses, id).AddRefreshComplete()); }
    private static void OnRuleResponded(uint id, IntPtr rule, IntPtr value)
    {
        Answer(s => Find(s.rulesResponses, id).AddRule(NativeAccess.ReadUtf8String(rule), NativeAccess.ReadUtf8String(value)));
    }
    private static void OnRulesFailed(uint id) { Answer(s => Find(s.rulesResponses, id).AddFailed()); }
    private static void OnRulesComplete(uint id) { Answer(s => Find(s.rulesResponses, id).AddRefreshComplete()); }
}
}
