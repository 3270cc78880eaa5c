using VezerEngine;

// On a drawn path of the travel map: the two places it joins.
[AddedAtRunTime]
public class MapPathLink : MonoBehaviour
{
    public Place fromPlace;
    public Place toPlace;

    // Whether the path joins the two places, either way round (by object name).
    public bool Joins(Place a, Place b)
    {
        if (fromPlace == null || toPlace == null || a == null || b == null)
            return false;
        return fromPlace.name == a.name && toPlace.name == b.name || fromPlace.name == b.name && toPlace.name == a.name;
    }
}
