using System.Collections.Generic;
using VezerEngine;

// The stored fields of CharacterClass, in their stored order. CharacterClass hides each value with a property of the
// same name whose setter counts a change of the sources of the characters' stats.
public class CharacterClassFields : MonoBehaviour
{
    public string iconPrefix;
    public List<Skill> skillPrefabs = new List<Skill>();
    public List<Item> defaultItemsA = new List<Item>();
    public List<Item> defaultItemsB = new List<Item>();
    // Read by nothing in the model; kept so that class prefabs keep their layout.
    public int reserved;
    public int kind;
    public int baseSpeed = 1;
    public int baseThreat = 1;
    public float baseCritChance = 0.01f;
    public bool doubleHealth;
    // Names that must be unlocked before the recruit screen offers the class.
    public List<string> requirements = new List<string>();
}
