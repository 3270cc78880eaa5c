using VezerEngine;

// A foe slot's tap area in the game level: a tap posts the slot on the opponent-slot channel,
// which the acting hero's pick listens on. The fight controller enables it while a foe stands
// in the slot.
public class OpponentSlotTap : MonoBehaviour
{
    public int slot;

    public void OnPointerClick()
    {
        if (enabled)
            new MessageOpponentSlot(slot);
    }
}
