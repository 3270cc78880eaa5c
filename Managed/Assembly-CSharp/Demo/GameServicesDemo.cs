using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// The game's services in one scene (Tools/DataBuilder/services/ServicesDemo.json): the hub, the
// saver, the content registry, the sound player and the interface root, with two heroes. The first
// run starts a game in slot 0, recruits the heroes, earns and spends money, moves the party, then
// saves; each step logs what changed in the save store. A later run loads slot 0 and logs the same
// state, and the keys the store decoded from the save file.
public class GameServicesDemo : MonoBehaviour
{
    public const int Slot = 0;
    public int earned = 25;
    public int spent = 10;
    public string destination = "Forest";

    private static void Log(string line)
    {
        Debug.Log("GameServicesDemo: " + line);
    }

    private static string Whole(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private static string SlotValue(string text)
    {
        return SaveLocation.instance.GetString(GameSaverKeys.SlotKey(Slot, text));
    }

    private IEnumerator Start()
    {
        // One frame, so that the store, the hub and the language tables have started; the clock
        // then steps 1/30 s a frame.
        yield return null;
        Time.captureFramerate = 30;
        GameHub hub = GameHub.instance;
        SaveLocation store = SaveLocation.instance;
        ContentRegistry registry = ContentRegistry.instance;
        if (hub == null || store == null || registry == null || registry.heroPrefabs.Count < 2 || registry.classes.Count < 2)
        {
            Debug.LogError("GameServicesDemo: needs the hub, the save store and a registry with two heroes and two classes");
            yield break;
        }
        hub.saveSlot = Slot;
        if (store.HasKey(GameSaverKeys.CharacterKey(Slot, 0, "")))
        {
            GameSaver.LoadGame();
            Log("loaded slot " + Whole(Slot) + ": " + State());
            LogFileKeys(store);
            yield break;
        }

        IEnumerator newGame = hub.NewGameRoutine();
        while (newGame.MoveNext())
            yield return newGame.Current;
        for (int i = 0; i < 2; ++i)
        {
            Character hero = hub.RecruitCharacter(registry.heroPrefabs[i], registry.classes[i], i);
            hero.transform.position = new Vector3(-60f + 120f * i, -100f, 0f);
            hero.health = hero.GetMaxHealth();
            hero.energy = hero.GetMaxEnergy();
        }
        Equip(hub.party[0], registry.GetItem("Sword"), 0);
        Equip(hub.party[1], registry.GetItem("Robe"), 1);
        Log("a new game in slot " + Whole(Slot) + ": " + State());

        hub.AddMoney(earned);
        hub.SpendMoney(spent);
        Log("earned " + Whole(earned) + " and spent " + Whole(spent) + ": the money key holds " + store.GetString(GameSaverKeys.MoneyKey));

        hub.EnterPlace(destination);
        GameSaver.SaveCurrentPlace();
        Log("moved to " + hub.currentPlaceName + ": visited " + SlotValue(GameSaverKeys.VisitedPlacesKey) + ", the place key holds " +
            SlotValue(GameSaverKeys.PlaceKey));

        // The sounds play out before the save.
        for (int frame = 0; frame < 15; ++frame)
            yield return null;
        GameSaver.SaveFlags();
        GameSaver.SaveMoney();
        GameSaver.SaveInventory();
        GameSaver.SaveCounter();
        GameSaver.SaveCharacter();
        GameSaver.SaveCompletedQuests();
        GameSaver.SaveActiveQuest();
        store.Save();
        Log("saved slot " + Whole(Slot) + ": " + State());
    }

    // A piece of equipment from the registry, worn in a slot (through the inventory, as a found
    // item would be).
    private static void Equip(Character hero, Item template, int position)
    {
        if (hero == null || template == null)
            return;
        GameHub.instance.AddPiece(template);
        hero.EquipItem(template, position);
    }

    private static string ItemText(Item item)
    {
        return item.name + " " + Whole(item.level);
    }

    // Money, the party (levels, health, equipment, skills), the inventory's counts, the place and
    // the quest, in one line.
    public static string State()
    {
        GameHub hub = GameHub.instance;
        var party = new List<string>();
        var slots = new List<int>(hub.party.Keys);
        slots.Sort();
        foreach (int slot in slots)
        {
            Character member = hub.party[slot];
            var worn = new List<string>();
            for (int i = 0; i < member.equipment.Length; ++i)
                if (member.equipment[i] != null)
                    worn.Add(Whole(i) + ":" + ItemText(member.equipment[i]));
            var skills = new List<string>();
            foreach (Skill skill in member.skills)
                if (skill != null)
                    skills.Add(skill.name + " " + Whole(skill.level));
            party.Add(Whole(slot) + " " + member.name + " the " + (member.characterClass != null ? member.characterClass.name : "?") + " level " +
                      Whole(member.level) + " health " + Whole(member.health) + " [" + string.Join(", ", worn.ToArray()) + "] {" +
                      string.Join(", ", skills.ToArray()) + "}");
        }
        var items = new List<string>();
        foreach (KeyValuePair<Item, int> entry in hub.inventory)
            items.Add(ItemText(entry.Key) + " x" + Whole(entry.Value));
        items.Sort(System.StringComparer.Ordinal);
        string quest = hub.activeQuest != null ? hub.activeQuest.name + " " + hub.activeQuest.stage : "none";
        return "money " + Whole(hub.money) + "; party " + string.Join("; ", party.ToArray()) + "; inventory " + string.Join(", ", items.ToArray()) +
               "; place " + hub.currentPlaceName + " (visited " + string.Join("|", hub.visitedPlaces.ToArray()) + "); quest " + quest;
    }

    // The keys of the pairs the store read from the save file, decoded, in ordinal order.
    private static void LogFileKeys(SaveLocation store)
    {
        var keys = new List<string>();
        foreach (string entry in store.loadedEntries)
        {
            int at = entry.IndexOf(SaveLocation.EntrySeparatorText, System.StringComparison.Ordinal);
            keys.Add(at >= 0 ? entry.Substring(0, at) : entry);
        }
        keys.Sort(System.StringComparer.Ordinal);
        Log("the save file holds " + Whole(keys.Count) + " keys: " + string.Join(" ", keys.ToArray()));
    }
}
