// Stand-in for the battle's item list (game menus and screens): it serves the hero of its party
// slot; its selection routine runs until the list is closed, and an item used on the hero sets the
// hero's itemUsed and closes the list.
using System.Collections;
using VezerEngine;

public class ItemListMenu : MonoBehaviour
{
    public int slot;

    private HeroCharacter Hero()
    {
        Character member;
        return GameHub.instance != null && GameHub.instance.party.TryGetValue(slot, out member) ? member as HeroCharacter : null;
    }

    public IEnumerator SelectionRoutine()
    {
        while (this != null && gameObject.activeSelf)
            yield return null;
    }

    public void UseItem(Item item)
    {
        HeroCharacter hero = Hero();
        if (hero == null || item == null)
        {
            Debug.LogError("ItemListMenu: nothing to use at party slot " + slot);
            return;
        }
        item.Use(slot);
        hero.itemUsed = true;
        Close();
    }

    public void Close()
    {
        gameObject.SetActiveRecursively(false);
    }
}
