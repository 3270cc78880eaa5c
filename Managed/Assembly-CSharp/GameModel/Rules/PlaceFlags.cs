// The switches a place holds for the screens, numbered from 0 in the order declared here: which
// facilities the place panel offers, whether the place buys goods and has search spots.
[System.Serializable]
public class PlaceFlags
{
    public const int Count = 10;

    public bool secondVariant;
    public bool facilityD;
    public bool buysGoods;
    public bool facilityA;
    public bool facilityC;
    public bool facilityB;
    public bool searchSpots;
    public bool safeRest;
    public bool facilityF;
    public bool facilityG;

    // Flag n in declaration order; false for a number outside the record.
    public bool Get(int index)
    {
        switch (index)
        {
            case 0: return secondVariant;
            case 1: return facilityD;
            case 2: return buysGoods;
            case 3: return facilityA;
            case 4: return facilityC;
            case 5: return facilityB;
            case 6: return searchSpots;
            case 7: return safeRest;
            case 8: return facilityF;
            case 9: return facilityG;
            default: return false;
        }
    }
}
