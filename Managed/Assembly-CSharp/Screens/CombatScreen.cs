using VezerEngine;

// The command panel of the party member whose turn it is. The member's battle behaviour sets the
// member index and activates the panel; opening moves the pointer over the member, shows the icon
// of its first class item and greys the skill command (no usable skill, or none it can pay from
// its displayed energy) and the item command (no usable item in the inventory). Each command starts
// the member's action and closes the panel; the flee asks first. A greyed skill command whose
// member has a usable skill it cannot pay for still starts the skill action.
public class CombatScreen : MonoBehaviour
{
    public static readonly Color AvailableColour = new Color(1f, 1f, 1f, 1f);
    public static readonly Color UnavailableColour = new Color(1f, 1f, 1f, 0.5f);
    // A usable skill: not passive (kind 3) and of some power.
    public const int PassiveSkillKind = 3;

    public Transform pointer;
    public UIWidget skillCommand;
    public UIWidget itemCommand;
    public UISprite classItemIcon;
    public int memberIndex;
    public bool hasUsableSkill;
    public bool canPaySkill;
    public bool hasUsableItems;

    private static readonly System.Predicate<Skill> s_IsUsable = skill => skill != null && skill.kind != PassiveSkillKind && skill.GetPower() > 0;
    private static int s_Energy;
    private static readonly System.Predicate<Skill> s_IsPayable = skill => s_IsUsable(skill) && skill.GetCost() <= s_Energy;

    // The member whose turn it is, or null (logged) when the party holds no one in that slot.
    public HeroCharacter Member()
    {
        Character member;
        if (GameHub.instance != null && GameHub.instance.party.TryGetValue(memberIndex, out member) && member != null)
            return member as HeroCharacter;
        Debug.LogError(ScreenTexts.CombatNoMember + memberIndex);
        return null;
    }

    public void OnEnable()
    {
        HeroCharacter member = Member();
        if (member == null)
            return;
        if (pointer != null)
            pointer.position = new Vector3(member.transform.position.x, pointer.position.y, pointer.position.z);
        RefreshSkillCommand();
        hasUsableItems = GameHub.instance.CountConsumables() > 0;
        Tint(itemCommand, hasUsableItems);
        Item classItem = FirstClassItem(member);
        if (classItemIcon != null && classItem != null)
        {
            classItemIcon.SetSpriteName(classItem.iconSpriteName);
            classItemIcon.MakePixelPerfect();
        }
    }

    // The flee question goes with the panel (another command taken, the turn over): confirmed
    // later it would start a flee outside the member's turn.
    public void OnDisable()
    {
        ConfirmPopup.CloseAskedBy(gameObject);
    }

    public void RefreshSkillCommand()
    {
        HeroCharacter member = Member();
        if (member == null)
            return;
        hasUsableSkill = member.skills.Exists(s_IsUsable);
        s_Energy = member.displayedEnergy;
        canPaySkill = member.skills.Exists(s_IsPayable);
        Tint(skillCommand, hasUsableSkill && canPaySkill);
    }

    public void ChooseAttack()
    {
        HeroCharacter member = Member();
        if (member != null)
            member.StartAttackAction();
        Close();
    }

    public void ChooseSkill()
    {
        if (!hasUsableSkill)
            return;
        HeroCharacter member = Member();
        if (member != null)
            member.StartSkillAction();
        Close();
    }

    public void ChooseItem()
    {
        if (!hasUsableItems)
            return;
        HeroCharacter member = Member();
        if (member != null)
            member.StartItemAction();
        Close();
    }

    public void ChooseHide()
    {
        HeroCharacter member = Member();
        if (member != null)
            member.StartHideAction();
        Close();
    }

    public void AskFlee()
    {
        GameUtil.ShowConfirmPopup(LanguageTables.GetText(ScreenTexts.CombatFleeTitleKey, ScreenTexts.InterfaceTable),
                                  LanguageTables.GetText(ScreenTexts.CombatFleeQuestionKey, ScreenTexts.InterfaceTable), gameObject,
                                  ScreenTexts.CombatFleeHandler, "");
    }

    // The popup's confirmation.
    public void ChooseFlee()
    {
        HeroCharacter member = Member();
        if (member != null)
            member.StartFleeAction();
        Close();
    }

    private void Close()
    {
        gameObject.SetActiveRecursively(false);
    }

    private static Item FirstClassItem(Character member)
    {
        if (member.characterClass == null || member.characterClass.defaultItemsA == null)
            return null;
        int index = member.classItemIndexA;
        return index >= 0 && index < member.characterClass.defaultItemsA.Count ? member.characterClass.defaultItemsA[index] : null;
    }

    private static void Tint(UIWidget command, bool available)
    {
        if (command != null)
            command.SetColor(available ? AvailableColour : UnavailableColour);
    }
}
