// One position of the goodie screen's page: the goodie's icon on its background, the marker of a
// goodie whose time runs, and the tap behaviour whose enabled flag makes the slot tappable.
using VezerEngine;

public class GoodieSlot : MonoBehaviour
{
    public UISprite slotIcon;
    public UIWidget slotBackground;
    public GameObject slotMarker;
    public Behaviour slotButton;
}
