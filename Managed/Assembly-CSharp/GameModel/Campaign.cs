using System.Collections.Generic;
using VezerEngine;

// One story's places (and, later, quests); its object's name names its quests' language table.
public class Campaign : MonoBehaviour
{
    public List<Place> places = new List<Place>();
}
