// One leaderboard entry. Without an "alias" member the player's alias is the placeholder.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

public class GameCenterScore
{
    public const string PlaceholderAlias = "(unknown)";

    public string category;
    public string formattedValue;
    public string playerId;
    public string alias;
    public long value;
    public long context;
    public DateTime date;
    public int rank;
    public bool isFriend;
    public int maxRange;

    public GameCenterScore(Hashtable table)
    {
        if (table.Contains("category"))
            category = GameCenterRecordReader.Text(table, "category");
        if (table.Contains("formattedValue"))
            formattedValue = GameCenterRecordReader.Text(table, "formattedValue");
        if (table.Contains("playerId"))
            playerId = GameCenterRecordReader.Text(table, "playerId");
        alias = table.Contains("alias") ? GameCenterRecordReader.Text(table, "alias") : PlaceholderAlias;
        if (table.Contains("value"))
            value = GameCenterRecordReader.Long(table, "value");
        if (table.Contains("context"))
            context = GameCenterRecordReader.Long(table, "context");
        if (table.Contains("date"))
            date = GameCenterRecordReader.Date(table, "date");
        if (table.Contains("rank"))
            rank = GameCenterRecordReader.Int(table, "rank");
        if (table.Contains("isFriend"))
            isFriend = GameCenterRecordReader.Boolean(table, "isFriend");
        if (table.Contains("maxRange"))
            maxRange = GameCenterRecordReader.Int(table, "maxRange");
    }

    public static List<GameCenterScore> FromJson(string json)
    {
        var result = new List<GameCenterScore>();
        foreach (Hashtable table in GameCenterRecordReader.Objects(json))
            result.Add(new GameCenterScore(table));
        return result;
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "<score> category: {0}, formattedValue: {1}, date: {2:u}, rank: {3}, alias: {4}, maxRange: {5}",
                             category, formattedValue, date, rank, alias, maxRange);
    }
}
