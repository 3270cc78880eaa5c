using System;

// An item the party switches on for a number of minutes of the wall clock (negative: without
// end); while active its bonuses count in the hub's party totals.
public class Goodie : Item
{
    public const int TypeCount = 14;
    public const string GoodieTypeKeyPrefix = "goodieType";

    public GoodieType goodieType;
    public DateTime expiresAt;
    public new bool active;
    // The goodie screen's own flag, kept in the save; shown only at the start place; its marker's
    // place on the map.
    public bool noticed;
    public bool atStartPlace;
    public VezerEngine.Vector3 mapPosition;
    // Added to the hub's search bonus while active.
    public float searchBonus;
    // Where the goodie screen places the goodie's preview and its slot's icon.
    public VezerEngine.Vector3 previewOffset;
    public VezerEngine.Vector3 slotOffset;

    // The local clock; tests set their own.
    public static Func<DateTime> clock = () => DateTime.Now;

    public int GetAmount()
    {
        if (duration < 0)
            return duration;
        return duration + (GameHub.instance != null ? GameHub.instance.totals.goodieMinutesTotal : 0);
    }

    public void Activate()
    {
        active = true;
        expiresAt = clock().AddMinutes((double)GetAmount());
        if (GameHub.instance != null)
            GameHub.instance.RecomputeGoodieBonuses();
    }

    public void CheckExpiry()
    {
        if (GetAmount() < 1 || !active)
            return;
        if (clock() > expiresAt)
        {
            active = false;
            if (GameHub.instance != null)
                GameHub.instance.RecomputeGoodieBonuses();
        }
    }

    public string GetGoodieTypeName()
    {
        int type = (int)goodieType;
        if (type < 0 || type >= TypeCount)
            return "";
        return LanguageTables.GetText(GoodieTypeKeyPrefix + type.ToString(System.Globalization.CultureInfo.InvariantCulture), GameConstants.ItemsTable);
    }

    public static bool GetKindValue(GoodieType type)
    {
        int value = (int)type;
        return value >= 3 && value < TypeCount;
    }
}
