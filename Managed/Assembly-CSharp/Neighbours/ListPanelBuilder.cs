// Stand-in for the battle list and its battle flow (game services and managers), the least the
// game model needs: fighters listed for a battle enter the enemy table as copies; each round every
// living fighter gets initiative = speed x Random.Range(0, 100) and takes its turn in falling
// order, until one side is down or the party has fled. The routines run on the caller's behaviour.
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public static class ListPanelBuilder
{
    public const int MaxEnemies = 7;
    // Rounds after which a battle that nobody wins ends as not won.
    public const int MaxRounds = 100;
    public static int roundLimit = MaxRounds;

    private static readonly List<KeyValuePair<Character, int>> s_Entries = new List<KeyValuePair<Character, int>>();
    // One line per battle fought: the listed fighters, in slot order.
    public static IStandInOutput battleOutput;
    // Called before and after each turn with the fighter acting (the demo logs the turns).
    public static System.Action<Character> turnStarting;
    public static System.Action<Character> turnEnded;
    // Rounds begun since the start.
    public static int rounds;

    public static int EntryCount
    {
        get { return s_Entries.Count; }
    }

    public static void CreateEntries()
    {
        s_Entries.Clear();
    }

    // Adds one fighter at the next free slot; beyond seven the fighter is logged and left out.
    public static void BuildEntry(Character fighter)
    {
        int slot = 0;
        while (slot < MaxEnemies && s_Entries.Exists(e => e.Value == slot))
            ++slot;
        BuildEntryAt(fighter, slot);
    }

    public static void BuildEntryAt(Character fighter, int slot)
    {
        if (fighter == null || slot < 0 || slot >= MaxEnemies)
        {
            Debug.LogError("ListPanelBuilder: cannot list " + (fighter != null ? fighter.name : "no fighter") + " at slot " + slot);
            return;
        }
        s_Entries.RemoveAll(e => e.Value == slot);
        s_Entries.Add(new KeyValuePair<Character, int>(fighter, slot));
    }

    private static bool Won()
    {
        return !PanelController.fled && GameHub.instance != null && GameHub.instance.CountLivingPartyMembers() > 0;
    }

    private static List<Character> Living(Dictionary<int, Character> table)
    {
        var living = new List<Character>();
        foreach (Character fighter in table.Values)
            if (fighter != null && !fighter.dead)
                living.Add(fighter);
        return living;
    }

    // The battle against the listed fighters, to its end; the fled flag and the party stay as the
    // battle left them, the enemies leave.
    public static IEnumerator BattleRoutine()
    {
        GameHub hub = GameHub.instance;
        if (hub == null)
            yield break;
        PanelController.fled = false;
        PanelController.inBattle = true;
        hub.opponents.Clear();
        s_Entries.Sort((a, b) => a.Value.CompareTo(b.Value));
        var names = new List<string>();
        foreach (KeyValuePair<Character, int> entry in s_Entries)
        {
            GameObject copy = Object.Instantiate(entry.Key.gameObject) as GameObject;
            Character enemy = copy != null ? copy.GetComponent<Character>() : null;
            if (enemy == null)
            {
                Debug.LogError("ListPanelBuilder: " + entry.Key.name + " is no fighter");
                continue;
            }
            copy.name = entry.Key.name;
            copy.SetActive(true);
            enemy.slot = entry.Value;
            enemy.isPartyMember = false;
            hub.opponents[entry.Value] = enemy;
            names.Add(entry.Key.name);
        }
        if (battleOutput != null)
            battleOutput.Write(string.Join(" ", names.ToArray()));
        // The copies start before the first turn.
        yield return null;
        for (int round = 0; round < roundLimit; ++round)
        {
            ++rounds;
            var order = Living(hub.party);
            order.AddRange(Living(hub.opponents));
            foreach (Character fighter in order)
                fighter.initiative = (int)((double)fighter.GetSpeed() * (double)Random.Range(0, 100));
            order.Sort((a, b) => b.initiative.CompareTo(a.initiative));
            foreach (Character fighter in order)
            {
                if (hub.CountLivingPartyMembers() == 0 || hub.CountLivingOpponents() == 0 || PanelController.fled)
                    break;
                if (fighter == null || fighter.dead)
                    continue;
                if (turnStarting != null)
                    turnStarting(fighter);
                yield return fighter.StartCoroutine(fighter.TakeTurn());
                if (turnEnded != null)
                    turnEnded(fighter);
            }
            if (hub.CountLivingPartyMembers() == 0 || hub.CountLivingOpponents() == 0 || PanelController.fled)
                break;
        }
        foreach (Character enemy in new List<Character>(hub.opponents.Values))
            if (enemy != null)
                Object.Destroy(enemy.gameObject);
        hub.opponents.Clear();
        PanelController.inBattle = false;
        Debug.Log("ListPanelBuilder: battle " + (Won() ? "won" : PanelController.fled ? "fled" : "lost"));
    }

    // A battle against two of the current place's enemies drawn at random.
    public static IEnumerator RandomEncounterRoutine(string name)
    {
        CreateEntries();
        Place place = GameHub.instance != null ? GameHub.instance.currentPlace : null;
        List<Character> enemies = place != null ? place.GetEnemies() : new List<Character>();
        if (enemies.Count == 0)
        {
            Debug.LogError("ListPanelBuilder: no enemies for a random encounter" + (string.IsNullOrEmpty(name) ? "" : " at " + name));
            yield break;
        }
        for (int i = 0; i < 2; ++i)
            BuildEntry(enemies[Random.Range(0, enemies.Count)]);
        IEnumerator battle = BattleRoutine();
        while (battle.MoveNext())
            yield return battle.Current;
    }

    public static string Describe()
    {
        var parts = new List<string>();
        foreach (KeyValuePair<Character, int> entry in s_Entries)
            parts.Add(entry.Value.ToString(CultureInfo.InvariantCulture) + ":" + entry.Key.name);
        return string.Join(" ", parts.ToArray());
    }
}
