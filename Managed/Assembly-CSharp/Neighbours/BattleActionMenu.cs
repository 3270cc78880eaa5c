// Stand-in for the battle action menu (game menus and screens): the hero it serves by party slot,
// and its five buttons.
using VezerEngine;

public class BattleActionMenu : MonoBehaviour
{
    public int slot;

    // The party member the menu serves, or null.
    public HeroCharacter Hero()
    {
        Character member;
        if (GameHub.instance == null || !GameHub.instance.party.TryGetValue(slot, out member))
            return null;
        return member as HeroCharacter;
    }

    private HeroCharacter Pressed(string button)
    {
        HeroCharacter hero = Hero();
        if (hero == null)
            Debug.LogError("BattleActionMenu: no hero at party slot " + slot + " for " + button);
        return hero;
    }

    public void PressAttack() { HeroCharacter hero = Pressed("attack"); if (hero != null) hero.StartAttackAction(); }
    public void PressSkill() { HeroCharacter hero = Pressed("skill"); if (hero != null) hero.StartSkillAction(); }
    public void PressItem() { HeroCharacter hero = Pressed("item"); if (hero != null) hero.StartItemAction(); }
    public void PressHide() { HeroCharacter hero = Pressed("hide"); if (hero != null) hero.StartHideAction(); }
    public void PressFlee() { HeroCharacter hero = Pressed("flee"); if (hero != null) hero.StartFleeAction(); }

    // The menu object under its registered name with its component, made when missing (tests and
    // the demo).
    public static T Ensure<T>(string objectName) where T : MonoBehaviour
    {
        GameObject holder = SceneObjectRegistry.Lookup(objectName);
        if (holder == null)
        {
            holder = new GameObject(objectName);
            SceneObjectRegistry registry = SceneObjectRegistry.instance;
            if (registry == null)
            {
                var root = new GameObject("Interface");
                registry = root.AddComponent<SceneObjectRegistry>();
            }
            holder.transform.parent = registry.transform;
            registry.objects[objectName] = holder;
        }
        T menu = holder.GetComponent<T>();
        return menu != null ? menu : holder.AddComponent<T>();
    }
}
