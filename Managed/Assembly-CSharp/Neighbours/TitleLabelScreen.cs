// Stand-in for the title banner screen (game menus and screens): it takes the banner's three values
// and writes them to its output, "<value> <target> <bonus>".
using System.Globalization;
using VezerEngine;

public class TitleLabelScreen : MonoBehaviour
{
    public static IStandInOutput output;

    public void Show(int value, int target, int bonus)
    {
        if (output != null)
            output.Write(value.ToString(CultureInfo.InvariantCulture) + " " + target.ToString(CultureInfo.InvariantCulture) + " " +
                         bonus.ToString(CultureInfo.InvariantCulture));
    }
}
