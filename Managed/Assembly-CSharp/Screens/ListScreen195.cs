using System.Collections.Generic;
using VezerEngine;

// The turn-order badges of a fight: each fighter who is not down shows its place in the fight
// controller's turn order over its slot, party members on the first side, opponents on the
// second, numbered without gaps.
public class ListScreen195 : MonoBehaviour
{
    public List<UILabel> firstSideLabels = new List<UILabel>();
    public List<UILabel> secondSideLabels = new List<UILabel>();

    private static System.Action<UILabel> s_Hide;
    private static System.Action<UILabel> s_HideIfShown;

    private UILabel LabelOf(Character c)
    {
        List<UILabel> side = c.isPartyMember ? firstSideLabels : secondSideLabels;
        return side != null && c.slot >= 0 && c.slot < side.Count ? side[c.slot] : null;
    }

    private static GameObject Badge(UILabel label)
    {
        Transform parent = label != null ? label.transform.parent : null;
        return parent != null ? parent.gameObject : null;
    }

    private static List<Character> TurnOrder()
    {
        return FightController.instance != null ? FightController.instance.turnOrder : new List<Character>();
    }

    public void ShowOrder()
    {
        if (s_Hide == null)
            s_Hide = label =>
            {
                GameObject badge = Badge(label);
                if (badge != null)
                    badge.SetActiveRecursively(false);
            };
        foreach (UILabel label in firstSideLabels)
            s_Hide(label);
        foreach (UILabel label in secondSideLabels)
            s_Hide(label);
        int n = 0;
        foreach (Character c in TurnOrder())
        {
            if (c == null || c.dead)
                continue;
            UILabel label = LabelOf(c);
            GameObject badge = Badge(label);
            if (badge != null)
            {
                badge.SetActiveRecursively(true);
                label.SetText((n + 1).ToString(System.Globalization.CultureInfo.InvariantCulture));
            }
            ++n;
        }
    }

    public void HideDownBadges()
    {
        if (s_HideIfShown == null)
            s_HideIfShown = label =>
            {
                GameObject badge = Badge(label);
                if (badge != null && badge.activeSelf)
                    badge.SetActiveRecursively(false);
            };
        foreach (Character c in TurnOrder())
            if (c != null && c.dead)
                s_HideIfShown(LabelOf(c));
    }
}
