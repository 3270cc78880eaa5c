// Stand-in for the fight results window (game menus and screens): it takes the won fight's
// experience text, bonus percentage, money and dropped items and writes them to its output,
// "<experience> <percent>% <money> <item names>". The player closes the window by deactivating it.
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public class ResultsWindow : MonoBehaviour
{
    public static IStandInOutput output;

    public void ShowResults(string experience, string bonusPercent, int money, List<Item> drops)
    {
        if (output == null)
            return;
        var names = new List<string>();
        if (drops != null)
            foreach (Item item in drops)
                names.Add(item != null ? item.name : "(none)");
        output.Write(experience + " " + bonusPercent + "% " + money.ToString(CultureInfo.InvariantCulture) + " " + string.Join(",", names.ToArray()));
    }
}
