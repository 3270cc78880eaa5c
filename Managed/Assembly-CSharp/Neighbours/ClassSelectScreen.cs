// Stand-in for the recruit panel's class choice (game menus and screens): the party slot it
// recruits into, set before it is activated; the choice recruits through the hub.
using VezerEngine;

public class ClassSelectScreen : MonoBehaviour
{
    public int slotIndex;

    public Character Choose(Character heroPrefab, CharacterClass characterClass)
    {
        return GameHub.instance != null ? GameHub.instance.RecruitCharacter(heroPrefab, characterClass, slotIndex) : null;
    }
}
