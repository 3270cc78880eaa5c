// An achievement of the local player, as the plug-in reports it.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

public class GameCenterAchievement
{
    public string identifier;
    public bool isHidden;
    public bool completed;
    public DateTime lastReportedDate;
    public float percentComplete;

    public GameCenterAchievement(Hashtable table)
    {
        if (table.Contains("identifier"))
            identifier = GameCenterRecordReader.Text(table, "identifier");
        if (table.Contains("hidden"))
            isHidden = GameCenterRecordReader.Boolean(table, "hidden");
        if (table.Contains("completed"))
            completed = GameCenterRecordReader.Boolean(table, "completed");
        if (table.Contains("lastReportedDate"))
            lastReportedDate = GameCenterRecordReader.Date(table, "lastReportedDate");
        if (table.Contains("percentComplete"))
            percentComplete = GameCenterRecordReader.Float(table, "percentComplete");
    }

    public static List<GameCenterAchievement> FromJson(string json)
    {
        var result = new List<GameCenterAchievement>();
        foreach (Hashtable table in GameCenterRecordReader.Objects(json))
            result.Add(new GameCenterAchievement(table));
        return result;
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "<achievement> identifier: {0}, hidden: {1}, completed: {2}, percentComplete: {3}, lastReported: {4:u}",
                             identifier, isHidden, completed, percentComplete, lastReportedDate);
    }
}
