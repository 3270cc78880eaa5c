// Stand-in for the party slot panel (game menus and screens): the panel of the scene and the party
// slot of the selected member.
using VezerEngine;

public class SlotPanel : MonoBehaviour
{
    public static SlotPanel instance;
    public static int selectedSlot;

    public int slotIndex;

    public void Awake()
    {
        instance = this;
    }

    public void SelectSlot(int index)
    {
        slotIndex = index;
        selectedSlot = index;
    }
}
