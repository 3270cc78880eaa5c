// One leaderboard: its id and title.
using System;
using System.Collections;
using System.Collections.Generic;

public class GameCenterLeaderboard
{
    public string leaderboardId;
    public string title;

    public GameCenterLeaderboard(string leaderboardId, string title)
    {
        this.leaderboardId = leaderboardId;
        this.title = title;
    }

    // The text is one JSON object whose member names are titles and whose values are the ids.
    public static List<GameCenterLeaderboard> FromJson(string json)
    {
        Hashtable table = PluginJsonExtensions.HashtableFromJson(json);
        if (table == null)
            throw new FormatException("the leaderboard titles are not a JSON object: " + json);
        var result = new List<GameCenterLeaderboard>();
        foreach (DictionaryEntry entry in table)
            result.Add(new GameCenterLeaderboard(entry.Value as string, (string)entry.Key));
        return result;
    }

    public override string ToString()
    {
        return string.Format("<leaderboard> leaderboardId: {0}, title: {1}", leaderboardId, title);
    }
}
