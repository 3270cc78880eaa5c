using System.Collections.Generic;
using VezerEngine;

// A location of the travel map; its object's name is the place key. It has a level, a money
// reward, its neighbours' and its enemies' names, and offers the current campaign's quests that
// start there.
public class Place : MonoBehaviour
{
    public const string PlacesTable = "Places";
    public const string PlaceDescriptionSuffix = "_desc";

    public Object battleFlagObject;
    public int screenValueA;
    public List<string> neighbourNames = new List<string>();
    public List<string> enemyNames = new List<string>();
    public string pictureName = "";
    public int screenValueB;
    public bool shownOnMap = true;
    public string musicName = "";
    public int level;
    public int reward;
    // Where the travel map shows the place: 0 to 1 across the map's picture each way.
    public Vector2 mapPosition;
    public string iconSpriteName = "";
    // The map shows the place only once the party has been there.
    public bool needsUnlocking;
    // The party travels to and from it by water.
    public bool onWater;
    // A journey from here pays for its first step too.
    public bool firstStepCharged;
    // No encounters on the way in, no quest arrival there.
    public bool safe;
    public PlaceFlags flags = new PlaceFlags();

    protected static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    // Flag n of the place's flags record (false when the place has none).
    public bool GetFlag(int index)
    {
        return flags != null && flags.Get(index);
    }

    // The place's name in the current language.
    public string GetDisplayName()
    {
        return LanguageTables.GetText(name, PlacesTable);
    }

    public string GetDescription()
    {
        return LanguageTables.GetText(name + PlaceDescriptionSuffix, PlacesTable);
    }

    public int GetLevel()
    {
        return level + (Hub != null ? Hub.progressTier : 0) * 30;
    }

    public int GetReward()
    {
        double bonus = Hub != null ? (double)Hub.totals.rewardBonus : 0.0;
        return Mathf.RoundToInt((float)(reward * (1.0 + bonus)));
    }

    private static Campaign CurrentCampaign()
    {
        return Hub != null ? Hub.currentCampaign : null;
    }

    private static bool HasPlaceNamed(Campaign campaign, string placeName)
    {
        foreach (Place place in campaign.places)
            if (place != null && place.name == placeName)
                return true;
        return false;
    }

    public bool OffersQuest(Quest quest)
    {
        Campaign campaign = CurrentCampaign();
        return quest != null && campaign != null && quest.questPlaceName == name &&
               HasPlaceNamed(campaign, quest.turnInName) && HasPlaceNamed(campaign, quest.destinationName);
    }

    public List<Quest> GetOfferedQuests()
    {
        var offered = new List<Quest>();
        Campaign campaign = CurrentCampaign();
        if (campaign != null)
            foreach (Quest quest in campaign.quests)
                if (OffersQuest(quest))
                    offered.Add(quest);
        return offered;
    }

    // Not yet completed in this slot, and every prerequisite completed (the slot's completed
    // quests, which the quest log records and the save keeps).
    public static bool IsQuestAvailable(Quest quest)
    {
        if (quest == null || Hub == null)
            return false;
        if (Hub.IsQuestCompleted(quest.name))
            return false;
        if (quest.prerequisites != null)
            foreach (Quest before in quest.prerequisites)
                if (before != null && !Hub.IsQuestCompleted(before.name))
                    return false;
        return true;
    }

    public List<Quest> GetAvailableQuests()
    {
        return GetOfferedQuests().FindAll(IsQuestAvailable);
    }

    public float GetProgressRatio()
    {
        int offered = GetOfferedQuests().Count;
        if (offered <= 0)
            return 1f;
        return (float)(1.0 - (double)GetAvailableQuests().Count / offered);
    }

    public List<Character> GetEnemies()
    {
        var found = new List<Character>();
        ContentRegistry registry = ContentRegistry.instance;
        if (registry == null)
        {
            Debug.LogError("Place " + name + ": no content registry for its enemies");
            return found;
        }
        foreach (string enemyName in enemyNames)
            if (registry.HasCharacter(enemyName))
                found.Add(registry.GetCharacter(enemyName));
        return found;
    }

    public int GetTopEnemyLevel()
    {
        List<Character> enemies = GetEnemies();
        if (enemies.Count == 0)
            return GetLevel();
        enemies.Sort((a, b) => b.GetLevel().CompareTo(a.GetLevel()));
        return enemies[0].GetLevel();
    }

    public List<Place> GetNeighbours()
    {
        var found = new List<Place>();
        ContentRegistry registry = ContentRegistry.instance;
        if (registry == null)
            return found;
        foreach (string neighbourName in neighbourNames)
        {
            Place place = registry.FindByName(neighbourName) as Place;
            if (place != null)
                found.Add(place);
        }
        return found;
    }
}
