// A Game Center player.
using System.Collections;
using System.Collections.Generic;

public class GameCenterPlayer
{
    public string playerId;
    public string alias;
    public bool isFriend;

    public GameCenterPlayer(Hashtable table)
    {
        if (table.Contains("playerId"))
            playerId = GameCenterRecordReader.Text(table, "playerId");
        if (table.Contains("alias"))
            alias = GameCenterRecordReader.Text(table, "alias");
        if (table.Contains("isFriend"))
            isFriend = GameCenterRecordReader.Boolean(table, "isFriend");
    }

    public static List<GameCenterPlayer> FromJson(string json)
    {
        var result = new List<GameCenterPlayer>();
        foreach (Hashtable table in GameCenterRecordReader.Objects(json))
            result.Add(new GameCenterPlayer(table));
        return result;
    }

    public override string ToString()
    {
        return string.Format("<player> playerId: {0}, alias: {1}, isFriend: {2}", playerId, alias, isFriend);
    }
}
