// Stand-in for the party slot panel (game menus and screens): the slot index it is opened for, set
// before it is activated, and the selected member's party slot. Each selection goes to the output,
// "select <index>".
using System.Globalization;
using VezerEngine;

public class SlotPanel : MonoBehaviour
{
    public static SlotPanel instance;
    public static IStandInOutput output;

    public int slotIndex;
    public int selectedSlot;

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
