// The game's content templates as lists set up in the scene: campaigns, character templates, hero
// prefabs, classes, item templates and goodies. At wake it sorts three lists and builds the item
// and character tables; afterwards the game finds content by object name here. A miss is logged
// and answered with a fixed entry, or answered with a random one, as each lookup says.
using System;
using System.Collections.Generic;
using VezerEngine;

[AddedAtRunTime]
public class ContentRegistry : MonoBehaviour
{
    public static ContentRegistry instance;

    public List<Campaign> campaigns = new List<Campaign>();
    public List<Character> characterTemplates = new List<Character>();
    public Dictionary<string, Character> characterTable = new Dictionary<string, Character>();
    public List<Character> heroPrefabs = new List<Character>();
    public List<CharacterClass> classes = new List<CharacterClass>();
    public List<Item> itemTemplates = new List<Item>();
    public List<Goodie> goodieTemplates = new List<Goodie>();
    public Dictionary<string, Item> itemTable = new Dictionary<string, Item>();
    // The fighter templates a transformation picks from.
    public List<MonsterCharacter> monsters = new List<MonsterCharacter>();

    private static int CompareItems(Item a, Item b) { return a.sortValue - b.sortValue; }
    private static int CompareCharacters(Character a, Character b) { return a.level - b.level; }
    private static int CompareGoodies(Goodie a, Goodie b) { return a.sortValue - b.sortValue; }

    public void Awake()
    {
        instance = this;
        itemTemplates.RemoveAll(item => item == null);
        itemTemplates.Sort(CompareItems);
        itemTable = new Dictionary<string, Item>();
        foreach (Item item in itemTemplates)
            itemTable[item.name] = item;
        characterTemplates.RemoveAll(character => character == null);
        characterTemplates.Sort(CompareCharacters);
        characterTable = new Dictionary<string, Character>();
        foreach (Character character in characterTemplates)
            characterTable[character.name] = character;
        goodieTemplates.RemoveAll(goodie => goodie == null);
        goodieTemplates.Sort(CompareGoodies);
    }

    public List<Place> GetCampaignPlaces()
    {
        GameHub hub = GameHub.instance;
        if (hub == null)
            return new List<Place>();
        Campaign campaign = hub.currentCampaign != null ? hub.currentCampaign : (campaigns.Count > 0 ? campaigns[0] : null);
        return campaign != null ? campaign.places : new List<Place>();
    }

    public Place GetCurrentPlace()
    {
        return GameHub.instance != null ? GameHub.instance.currentPlace : null;
    }

    private static Place FindIn(List<Place> places, string name)
    {
        return places.Find(place => place != null && string.Equals(place.name, name, StringComparison.Ordinal));
    }

    // The campaign's place of that name; a miss is logged and answered with the campaign's start
    // place (none when that is missing too).
    public Place FindByName(string name)
    {
        Place place = FindIn(GetCampaignPlaces(), name);
        if (place != null)
            return place;
        Debug.LogError(ServiceTexts.MissingPlaceError + name);
        GameHub hub = GameHub.instance;
        Campaign campaign = hub != null && hub.currentCampaign != null ? hub.currentCampaign : (campaigns.Count > 0 ? campaigns[0] : null);
        return campaign != null ? FindIn(GetCampaignPlaces(), campaign.startPlaceName) : null;
    }

    public bool HasPlace(string name)
    {
        return FindIn(GetCampaignPlaces(), name) != null;
    }

    public Place FindPlaceInAnyCampaign(string name)
    {
        foreach (Campaign campaign in campaigns)
        {
            Place place = campaign != null ? FindIn(campaign.places, name) : null;
            if (place != null)
                return place;
        }
        Debug.LogError(ServiceTexts.MissingPlaceError + name);
        return campaigns.Count > 0 && campaigns[0] != null ? FindIn(campaigns[0].places, campaigns[0].startPlaceName) : null;
    }

    public Item GetItem(string name)
    {
        Item item;
        if (name != null && itemTable.TryGetValue(name, out item))
            return item;
        Debug.LogError(ServiceTexts.MissingItemError + name);
        itemTable.TryGetValue(ServiceTexts.StartingItemNames[0], out item);
        return item;
    }

    public bool HasCharacter(string name)
    {
        return name != null && characterTable.ContainsKey(name);
    }

    public Character GetCharacter(string name)
    {
        Character character;
        if (name != null && characterTable.TryGetValue(name, out character))
            return character;
        Debug.LogError(ServiceTexts.MissingCharacterError + name);
        characterTable.TryGetValue(ServiceTexts.FallbackCharacterName, out character);
        return character;
    }

    private static T FirstOrRandom<T>(List<T> list, string name) where T : Component
    {
        T found = list.Find(entry => entry != null && string.Equals(entry.name, name, StringComparison.Ordinal));
        if (found != null || list.Count == 0)
            return found;
        return list[VezerEngine.Random.Range(0, list.Count)];
    }

    public Character FindHeroPrefab(string name)
    {
        return FirstOrRandom(heroPrefabs, name);
    }

    public CharacterClass FindClass(string name)
    {
        return FirstOrRandom(classes, name);
    }

    public Quest FindCampaignQuest(string name)
    {
        GameHub hub = GameHub.instance;
        if (hub == null || hub.currentCampaign == null)
            return null;
        return hub.currentCampaign.quests.Find(quest => quest != null && string.Equals(quest.name, name, StringComparison.Ordinal));
    }

    public Skill FindSkill(string name)
    {
        var skills = new List<Skill>();
        foreach (CharacterClass characterClass in classes)
            if (characterClass != null)
                skills.AddRange(characterClass.skillPrefabs);
        return skills.Find(skill => skill != null && string.Equals(skill.name, name, StringComparison.Ordinal));
    }

    // The places the completed quests opened, each once, in first-seen order.
    public List<string> GetPlaceList()
    {
        var result = new List<string>();
        GameHub hub = GameHub.instance;
        if (hub == null)
            return result;
        foreach (string questName in hub.completedQuests)
        {
            Quest quest = FindCampaignQuest(questName);
            if (quest == null)
                continue;
            foreach (string place in new[] { quest.destinationName, quest.questPlaceName, quest.turnInName })
                if (!string.IsNullOrEmpty(place) && !result.Contains(place))
                    result.Add(place);
        }
        return result;
    }
}
