// The description of an achievement. Every member must be present: a missing "hidden" or
// "maximumPoints" is an error.
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

public class GameCenterAchievementMetadata
{
    public string identifier;
    public string achievedDescription;
    public string unachievedDescription;
    public string title;
    public bool isHidden;
    public int maximumPoints;

    public GameCenterAchievementMetadata(Hashtable table)
    {
        identifier = GameCenterRecordReader.Text(table, "identifier");
        achievedDescription = GameCenterRecordReader.Text(table, "achievedDescription");
        unachievedDescription = GameCenterRecordReader.Text(table, "unachievedDescription");
        title = GameCenterRecordReader.Text(table, "title");
        isHidden = GameCenterRecordReader.Boolean(table, "hidden");
        maximumPoints = GameCenterRecordReader.Int(table, "maximumPoints");
    }

    public static List<GameCenterAchievementMetadata> FromJson(string json)
    {
        var result = new List<GameCenterAchievementMetadata>();
        foreach (Hashtable table in GameCenterRecordReader.Objects(json))
            result.Add(new GameCenterAchievementMetadata(table));
        return result;
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture,
                             "<achievement metadata> identifier: {0}, hidden: {1}, maxPoints: {2}, title: {3}, achievedDescription: {4}, unachievedDescription: {5}",
                             identifier, isHidden, maximumPoints, title, achievedDescription, unachievedDescription);
    }
}
