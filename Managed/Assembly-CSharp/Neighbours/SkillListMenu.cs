// Stand-in for the battle's skill list (game menus and screens): it serves the hero of its party
// slot; a pick sets the hero's pending skill and closes the list.
using VezerEngine;

public class SkillListMenu : MonoBehaviour
{
    public int slot;

    public void Pick(Skill skill)
    {
        Character member;
        HeroCharacter hero = GameHub.instance != null && GameHub.instance.party.TryGetValue(slot, out member) ? member as HeroCharacter : null;
        if (hero == null)
            Debug.LogError("SkillListMenu: no hero at party slot " + slot);
        else
            hero.pendingSkill = skill;
        Close();
    }

    public void Close()
    {
        gameObject.SetActiveRecursively(false);
    }
}
