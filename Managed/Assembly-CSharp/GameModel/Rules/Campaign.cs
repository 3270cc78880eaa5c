using System.Collections.Generic;
using VezerEngine;

// One story's quests and places; its object's name names its quests' language table.
public class Campaign : MonoBehaviour
{
    public List<Quest> quests = new List<Quest>();
    public List<Place> places = new List<Place>();
    // Where a new game of the campaign starts, and the quest whose completion ends it.
    public string startPlaceName = "";
    // Where a party that retreats after a defeat goes when no campaign is running in its slot.
    public string returnPlaceName = "";
    public Quest finalQuest;
}
