// Stand-in for the party slot panel (game menus and screens): the panel of the scene, the slot
// index it is opened for (set before it is activated) and the party slot of the selected member.
// Each selection goes to the output, "select <index>".
using System.Globalization;
using VezerEngine;

public class SlotPanel : MonoBehaviour
{
    public static SlotPanel instance;
    public static int selectedSlot;
    public static IStandInOutput output;

    public int slotIndex;

    public void Awake()
    {
        instance = this;
    }

    public void SelectSlot(int index)
    {
        selectedSlot = index;
        if (output != null)
            output.Write("select " + index.ToString(CultureInfo.InvariantCulture));
    }
}
