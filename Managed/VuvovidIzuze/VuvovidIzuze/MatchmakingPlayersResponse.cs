using System.Collections.Generic;

namespace VuvovidIzuze
{
// The script's receiver of a player query's answers, raised once per frame: each player, then each
// failure, then each completion.
public abstract class MatchmakingPlayersResponse : MatchmakingResponse
{
    // One player: the name, the score and the seconds played.
    public struct CachedResponses
    {
        public string Name;
        public int Score;
        public float TimePlayed;

        public CachedResponses(string name, int score, float timePlayed)
        {
            Name = name;
            Score = score;
            TimePlayed = timePlayed;
        }
    }

    private List<CachedResponses> players = new List<CachedResponses>();
    private int failedCount;
    private int refreshCompleteCount;

    protected MatchmakingPlayersResponse()
        : base(NativeMethods.MatchmakingPlayersResponse_CreateObject, NativeMethods.MatchmakingPlayersResponse_DestroyObject)
    {
    }

    public abstract void PlayersRefreshComplete();
    public abstract void PlayersFailedToRespond();
    public abstract void AddPlayerToList(string name, int score, float timePlayed);

    internal void AddPlayer(string name, int score, float timePlayed) { players.Add(new CachedResponses(name, score, timePlayed)); }
    internal void AddFailed() { failedCount++; }
    internal void AddRefreshComplete() { refreshCompleteCount++; }

    internal override void Deliver()
    {
        List<CachedResponses> answered = players;
        int failures = failedCount, completions = refreshCompleteCount;
        players = new List<CachedResponses>();
        failedCount = 0;
        refreshCompleteCount = 0;
        foreach (CachedResponses player in answered)
            if (!IsDisposed)
                AddPlayerToList(player.Name, player.Score, player.TimePlayed);
        for (int i = 0; i < failures && !IsDisposed; i++)
            PlayersFailedToRespond();
        for (int i = 0; i < completions && !IsDisposed; i++)
            PlayersRefreshComplete();
    }

    protected override void DropAnswers() { players = null; }
}
}
