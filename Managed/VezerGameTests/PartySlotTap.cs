using VezerEngine;

namespace VezerGameTests
{
    // A party view's slot under a screen's test: tapped, it posts its slot on the party-slot
    // channel, as the panel controller does for a member's tap.
    public class PartySlotTap : MonoBehaviour
    {
        public int slot;

        public void OnPointerClick()
        {
            new MessageCall(slot);
        }
    }
}
