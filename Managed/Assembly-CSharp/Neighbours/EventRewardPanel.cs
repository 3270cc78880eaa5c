// Stand-in for the event places' reward panels (game menus and screens): what a panel was given is
// recorded as "<reward> <money> <item>".
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public class EventRewardPanel : MonoBehaviour
{
    public static readonly List<string> shown = new List<string>();

    public void Show(Object reward, int money, Item item)
    {
        shown.Add((reward != null ? reward.name : "-") + " " + money.ToString(CultureInfo.InvariantCulture) + " " + (item != null ? item.name : "-"));
    }
}
