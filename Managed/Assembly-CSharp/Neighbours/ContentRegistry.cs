// Stand-in for the content registry (game services and managers): the campaigns with their places
// and quests, the item table, the fighter table, the skills and the monster list, found on the
// scene object of a fixed name.
using System.Collections.Generic;
using VezerEngine;

public class ContentRegistry : MonoBehaviour
{
    public const string RegistryObjectName = "ContentRegistry";

    public List<Campaign> campaigns = new List<Campaign>();
    public List<Skill> skills = new List<Skill>();
    // The fighter templates a transformation picks from.
    public List<MonsterCharacter> monsters = new List<MonsterCharacter>();
    // The item table (by object name), which random awards also pick from.
    public List<Item> itemTemplates = new List<Item>();
    // The fighter table (by object name).
    public List<Character> fighters = new List<Character>();

    // The registry component of the fixed scene object, or null.
    public static ContentRegistry Find()
    {
        GameObject holder = GameObject.Find(RegistryObjectName);
        return holder == null ? null : holder.GetComponent<ContentRegistry>();
    }

    private Object FindQuietly(string name)
    {
        foreach (Campaign campaign in campaigns)
        {
            if (campaign == null)
                continue;
            foreach (Place place in campaign.places)
                if (place != null && place.name == name)
                    return place;
            foreach (Quest quest in campaign.quests)
                if (quest != null && quest.name == name)
                    return quest;
        }
        return null;
    }

    // The registered place (or quest) of that name; logs when none.
    public Object FindByName(string name)
    {
        Object found = FindQuietly(name);
        if (found == null)
            Debug.Log("ContentRegistry: nothing registered as " + name);
        return found;
    }

    // The second lookup, which accepts a quest's travel target: the same places and quests, no log.
    public Object FindByNameAlt(string name)
    {
        return FindQuietly(name);
    }

    // The item template of the item table under the key; logs when missing.
    public Item GetFromTableA(string key)
    {
        foreach (Item item in itemTemplates)
            if (item != null && item.name == key)
                return item;
        Debug.Log("ContentRegistry: no item " + key);
        return null;
    }

    public bool HasFighter(string key)
    {
        foreach (Character fighter in fighters)
            if (fighter != null && fighter.name == key)
                return true;
        return false;
    }

    // The fighter prefab of the fighter table under the key; logs when missing.
    public Character GetFromTableB(string key)
    {
        foreach (Character fighter in fighters)
            if (fighter != null && fighter.name == key)
                return fighter;
        Debug.Log("ContentRegistry: no fighter " + key);
        return null;
    }

    // The registered skill of that name, or null.
    public Skill FindSkill(string name)
    {
        foreach (Skill skill in skills)
            if (skill != null && skill.name == name)
                return skill;
        return null;
    }
}
