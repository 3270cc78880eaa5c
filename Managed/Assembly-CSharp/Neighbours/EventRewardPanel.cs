// Stand-in for the event places' reward panels (game menus and screens): what a panel was given goes
// to the output as "<reward> <money> <item>".
using System.Globalization;
using VezerEngine;

public class EventRewardPanel : MonoBehaviour
{
    public static IStandInOutput output;

    public void Show(Object reward, int money, Item item)
    {
        if (output != null)
            output.Write((reward != null ? reward.name : "-") + " " + money.ToString(CultureInfo.InvariantCulture) + " " + (item != null ? item.name : "-"));
    }
}
