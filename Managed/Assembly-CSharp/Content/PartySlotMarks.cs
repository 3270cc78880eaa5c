using System.Collections.Generic;
using VezerEngine;

// The party view's empty-slot marks: each slot's picture shows while its party slot is free in a
// game, and hides under a member and at the main menu. The slots' tap areas stay: a tap on a
// member still reaches the panel controller.
public class PartySlotMarks : MonoBehaviour
{
    // The mark of party slot i; its sprite is switched, its object stays.
    public List<UIWidget> marks = new List<UIWidget>();

    public void Update()
    {
        GameHub hub = GameHub.instance;
        for (int i = 0; i < marks.Count; ++i)
        {
            UIWidget mark = marks[i];
            bool shown = hub != null && !hub.atMainMenu && hub.party != null && !hub.party.ContainsKey(i);
            if (mark != null && mark.enabled != shown)
                mark.enabled = shown;
        }
    }
}
