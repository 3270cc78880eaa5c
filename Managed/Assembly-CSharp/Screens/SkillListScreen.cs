using VezerEngine;

// The skill list of battle: the acting member's usable skills with their costs, lowest entry
// first. An entry's index is the skill's place in the member's whole skill list; a skill costing
// more than the member's displayed energy is greyed and cannot be chosen. A pick becomes the
// member's chosen skill and closes the list; the waiting skill action carries it out.
public class SkillListScreen : MonoBehaviour
{
    public const float FirstEntryY = -185f;
    public const float EntryStep = 67f;
    public static readonly Color UnaffordableColour = new Color(0.5f, 0.5f, 0.5f, 0.5f);

    public GameObject entryPrefab;
    public GameObject entryContainer;
    public int partySlot;

    public void OnEnable()
    {
        if (entryContainer == null)
        {
            Debug.LogError(ScreenTexts.ListNoContainer + name);
            return;
        }
        ListScreen224.DestroyEntries(entryContainer.transform);
        Character member = Member();
        if (member == null)
            return;
        float y = FirstEntryY;
        int index = -1;
        foreach (Skill skill in member.skills)
        {
            ++index;
            if (skill == null || skill.kind == CombatScreen.PassiveSkillKind || skill.GetPower() <= 0)
                continue;
            GameObject entry = ListScreen224.NewEntry(this, entryPrefab, entryContainer, y);
            if (entry == null)
                break;
            ParentFinder button = entry.GetComponent<ParentFinder>();
            if (button != null)
                button.numericValue = index;
            UISprite icon = ListScreen224.SetIcon(entry, skill.iconName);
            UIFlipbook frames = icon != null ? icon.GetComponent<UIFlipbook>() : null;
            if (frames != null)
                frames.SetNamePrefix(skill.iconName);
            UILabel label = entry.GetComponentInChildren<UILabel>();
            int cost = skill.GetCost();
            if (label != null)
                label.SetText(skill.GetDisplayName() + ScreenTexts.SkillCostSeparator + cost.ToString(System.Globalization.CultureInfo.InvariantCulture));
            if (member.displayedEnergy < cost)
            {
                if (button != null)
                    Destroy(button);
                if (label != null)
                    label.SetColor(UnaffordableColour);
            }
            y += EntryStep;
        }
    }

    // An entry's message button sends the skill's index as a float holding a whole number.
    public void PickSkill(float entryIndex)
    {
        int index = (int)entryIndex;
        Character member = Member();
        HeroCharacter hero = member as HeroCharacter;
        if (hero != null && index >= 0 && index < member.skills.Count)
            hero.pendingSkill = member.skills[index];
        gameObject.SetActiveRecursively(false);
    }

    public void Close()
    {
        gameObject.SetActiveRecursively(false);
    }

    private Character Member()
    {
        Character member;
        return GameHub.instance != null && GameHub.instance.party.TryGetValue(partySlot, out member) ? member : null;
    }
}
