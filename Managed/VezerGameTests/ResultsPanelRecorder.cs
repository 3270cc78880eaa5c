using System.Collections.Generic;
using System.Globalization;

namespace VezerGameTests
{
    // The results panel of the fakes' interface root: it writes what it is shown to the fakes'
    // results recorder, "<first> <second>% <amount> <item names>", and the player closes it as
    // soon as it shows them.
    public class ResultsPanelRecorder : ItemPreviewScreen
    {
        // Leaves the window up after the results are shown, as a player who has not closed it yet.
        public static bool keepOpen;

        public override void ShowResults(string firstText, string secondText, int amount, int bonus, List<Item> items)
        {
            base.ShowResults(firstText, secondText, amount, bonus, items);
            var names = new List<string>();
            if (items != null)
                foreach (Item item in items)
                    names.Add(item != null ? item.name : "(none)");
            if (NeighbourFakes.results != null)
                NeighbourFakes.results.Write(firstText + " " + secondText + "% " + amount.ToString(CultureInfo.InvariantCulture) + " " + string.Join(",", names.ToArray()));
            if (!keepOpen)
                gameObject.SetActiveRecursively(false);
        }
    }
}
