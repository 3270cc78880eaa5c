// Stand-in for the content registry (game services and managers), grown in place by that
// subsystem: so far the campaigns with their places, the skills and the monster list, found on the scene object of a fixed name.
using System.Collections.Generic;
using VezerEngine;

public class ContentRegistry : MonoBehaviour
{
    public const string RegistryObjectName = "ContentRegistry";

    public List<Campaign> campaigns = new List<Campaign>();
    public List<Skill> skills = new List<Skill>();
    // The fighter templates a transformation picks from.
    public List<MonsterCharacter> monsters = new List<MonsterCharacter>();

    // The registry component of the fixed scene object, or null.
    public static ContentRegistry Find()
    {
        GameObject holder = GameObject.Find(RegistryObjectName);
        return holder == null ? null : holder.GetComponent<ContentRegistry>();
    }

    // The registered place of that name; logs when none.
    public Object FindByName(string name)
    {
        foreach (Campaign campaign in campaigns)
        {
            if (campaign == null)
                continue;
            foreach (Place place in campaign.places)
                if (place != null && place.name == name)
                    return place;
        }
        Debug.Log("ContentRegistry: nothing registered as " + name);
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
