using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// The demo's battle: two heroes and a monster from the demo's prefabs meet in a fight of the fight
// controller; the player's choices come through the battle menus and taps (the warrior taps the
// monster, the mage blesses the warrior once and then attacks), the monster picks its own victim
// and action. The results window shows the won fight's rewards and is closed; their experience
// levels the heroes up and the party is saved; a later run reads the levels back.
public class BattleDemo : MonoBehaviour
{
    // Resource paths of the prefabs.
    public List<string> heroPaths = new List<string>();
    public string monsterPath = "";
    public List<string> classPaths = new List<string>();
    public List<string> itemPaths = new List<string>();
    public int seed = 2026;
    public int frameLimit = 1200;

    private readonly List<HeroCharacter> heroPrefabs = new List<HeroCharacter>();
    private MonsterCharacter monsterPrefab;
    private readonly List<CharacterClass> classes = new List<CharacterClass>();
    private readonly List<Item> itemTemplates = new List<Item>();
    private readonly List<HeroCharacter> m_Heroes = new List<HeroCharacter>();

    // The component of type T on the prefab at the path; null (logged) when there is none.
    private static T Prefab<T>(string path) where T : Component
    {
        GameObject prefab = Resources.Load(path) as GameObject;
        T component = prefab != null ? prefab.GetComponent<T>() : null;
        if (component == null)
            Debug.LogError("BattleDemo: no " + typeof(T).Name + " prefab at " + path);
        return component;
    }

    private void LoadPrefabs()
    {
        foreach (string path in heroPaths)
        {
            HeroCharacter hero = Prefab<HeroCharacter>(path);
            if (hero != null)
                heroPrefabs.Add(hero);
        }
        monsterPrefab = Prefab<MonsterCharacter>(monsterPath);
        foreach (string path in classPaths)
        {
            CharacterClass characterClass = Prefab<CharacterClass>(path);
            if (characterClass != null)
                classes.Add(characterClass);
        }
        foreach (string path in itemPaths)
        {
            Item item = Prefab<Item>(path);
            if (item != null)
                itemTemplates.Add(item);
        }
    }
    private readonly Dictionary<Character, int> m_HealthBefore = new Dictionary<Character, int>();
    // The floating texts of the battle, which the log shows turn by turn: each label's text, in
    // the order the texts appeared, read while they float.
    private readonly List<string> m_Texts = new List<string>();
    private readonly HashSet<int> m_TextsFound = new HashSet<int>();
    private int m_TextsSeen;
    private bool m_Watching;

    private void CollectTexts()
    {
        var found = new List<FadeAndDestroy>();
        foreach (Object text in FindObjectsOfType(typeof(FadeAndDestroy)))
            if (((FadeAndDestroy)text).gameObject.activeInHierarchy && m_TextsFound.Add(text.GetInstanceID()))
                found.Add((FadeAndDestroy)text);
        // Objects made at run time take ever lower (negative) ids.
        found.Sort((a, b) => b.GetInstanceID().CompareTo(a.GetInstanceID()));
        foreach (FadeAndDestroy text in found)
        {
            UILabel label = text.GetComponent<UILabel>();
            m_Texts.Add(label != null ? label.GetText() : "");
        }
    }

    private IEnumerator WatchTexts()
    {
        while (m_Watching)
        {
            CollectTexts();
            yield return null;
        }
    }
    private bool m_Blessed;

    // The results window's line: experience, bonus percentage, money and drops.
    private static void Log(string line)
    {
        Debug.Log("BattleDemo: " + line);
    }

    private static string Whole(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private IEnumerator Start()
    {
        // One frame, so that the save store and the language tables have started; the clock then
        // steps 1/30 s a frame, so every reseed from the level's seconds is the same each run.
        yield return null;
        Time.captureFramerate = 30;
        LoadPrefabs();
        MakeHub();
        SaveLocation store = SaveLocation.instance;
        if (store == null || heroPrefabs.Count < 2 || monsterPrefab == null)
        {
            Debug.LogError("BattleDemo: needs the save store, two hero prefabs and a monster prefab");
            yield break;
        }
        if (store.HasKey(GameSaverKeys.CharacterKey(GameHub.instance.saveSlot, 0, "")))
        {
            ReadBack();
            yield break;
        }
        Random.seed = seed;
        DemoFightPanels.SetUp();
        for (int i = 0; i < heroPrefabs.Count; ++i)
            m_Heroes.Add(PlaceHero(heroPrefabs[i], i));
        Log(Describe(m_Heroes[0]) + " and " + Describe(m_Heroes[1]) + " meet a " + monsterPrefab.name + " of level " + Whole(monsterPrefab.level));
        FightController fights = MakeFightController();
        fights.AddOpponentAtFreeSlot(monsterPrefab);
        fights.turnStarting = TurnStarting;
        fights.turnEnded = TurnEnded;
        m_Watching = true;
        StartCoroutine(WatchTexts());
        StartCoroutine(CloseResults());
        yield return fights.StartFight();
        fights.turnStarting = null;
        fights.turnEnded = null;
        m_Watching = false;
        if (!FightController.WonWithoutFleeing())
        {
            Log("the battle is lost");
            yield break;
        }
        Log("the battle is won; " + Whole(m_Heroes[0].experience) + " experience each");
        for (int frame = 0; frame < frameLimit && !AllLevelledUp(); ++frame)
            yield return null;
        foreach (HeroCharacter hero in m_Heroes)
            Log(hero.name + " is at level " + Whole(hero.level) + " with " + Whole(hero.health) + " of " + Whole(hero.GetMaxHealth()) + " health");
        var saved = new List<string>();
        for (int i = 0; i < m_Heroes.Count; ++i)
            saved.Add(store.GetString(GameSaverKeys.CharacterKey(GameHub.instance.saveSlot, i, "")) + " level " +
                      store.GetString(GameSaverKeys.CharacterKey(GameHub.instance.saveSlot, i, GameSaverKeys.LevelSuffix)));
        store.Save();
        Log("saved the party (" + string.Join(", ", saved.ToArray()) + ") into " + store.fileName);
    }

    private bool AllLevelledUp()
    {
        foreach (HeroCharacter hero in m_Heroes)
            if (!hero.levelledUp)
                return false;
        return true;
    }

    // The saved heroes' names, classes and levels, as the slot's character keys hold them.
    private void ReadBack()
    {
        SaveLocation store = SaveLocation.instance;
        int slot = GameHub.instance.saveSlot;
        var read = new List<string>();
        for (int i = 0; i < heroPrefabs.Count; ++i)
        {
            if (store.HasKey(GameSaverKeys.CharacterKey(slot, i, "")))
                read.Add(store.GetString(GameSaverKeys.CharacterKey(slot, i, "")) + " the " + store.GetString(GameSaverKeys.CharacterKey(slot, i, GameSaverKeys.ClassSuffix)) +
                         " at level " + store.GetString(GameSaverKeys.CharacterKey(slot, i, GameSaverKeys.LevelSuffix)));
            else
                read.Add("nothing saved for hero " + Whole(i));
        }
        Log("read back " + string.Join(", ", read.ToArray()));
    }

    // The battle's hub: it holds the party and the opponents; its own frame callbacks do not run.
    private static void MakeHub()
    {
        if (GameHub.instance != null)
            return;
        var holder = new GameObject("Battle Hub");
        holder.SetActive(false);
        GameHub.instance = holder.AddComponent<GameHub>();
        GameHub.instance.saveSlot = 0;
    }

    // The fight controller, and the panel controller whose flags the fight sets (its own frame
    // callbacks do not run: the demo has no menu).
    private static FightController MakeFightController()
    {
        var holder = new GameObject("Panel Controller");
        holder.SetActive(false);
        PanelController panel = holder.AddComponent<PanelController>();
        PanelController.instance = panel;
        panel.menuAvailable = true;
        panel.slotDetailsEnabled = true;
        return new GameObject("Fight Controller").AddComponent<FightController>();
    }

    // The player reads the results panel's lines, then taps it closed once it takes taps.
    private IEnumerator CloseResults()
    {
        GameObject window = Menu(ServiceTexts.ResultsWindowObject);
        while (!window.activeSelf)
            yield return null;
        ItemPreviewScreen results = window.GetComponent<ItemPreviewScreen>();
        yield return null;
        Log("results: " + DemoFightPanels.ResultsLine(results));
        while (window.activeSelf)
        {
            results.OnPointerClick();
            yield return null;
        }
    }

    private HeroCharacter PlaceHero(HeroCharacter prefab, int slot)
    {
        GameObject copy = Instantiate(prefab.gameObject) as GameObject;
        copy.name = prefab.name;
        HeroCharacter hero = copy.GetComponent<HeroCharacter>();
        hero.slot = slot;
        hero.isPartyMember = true;
        hero.transform.position = new Vector3(-1f - slot, 0f, 0f);
        if (hero.characterClass != null)
            foreach (Skill skillPrefab in hero.characterClass.skillPrefabs)
            {
                if (skillPrefab == null)
                    continue;
                GameObject skillCopy = Instantiate(skillPrefab.gameObject) as GameObject;
                skillCopy.name = skillPrefab.name;
                skillCopy.transform.parent = hero.transform;
                Skill skill = skillCopy.GetComponent<Skill>();
                skill.owner = hero;
                skill.level = 1;
                hero.skills.Add(skill);
            }
        copy.SetActive(true);
        hero.health = hero.GetMaxHealth();
        hero.energy = hero.GetMaxEnergy();
        GameHub.instance.party[slot] = hero;
        return hero;
    }

    private static string Describe(HeroCharacter hero)
    {
        return hero.name + " the " + (hero.characterClass != null ? hero.characterClass.name : "?") + " (level " + Whole(hero.level) +
               ", attack " + Whole(hero.GetAttack()) + ", health " + Whole(hero.GetMaxHealth()) + ")";
    }

    private void TurnStarting(Character fighter)
    {
        m_HealthBefore.Clear();
        foreach (Character member in GameHub.instance.party.Values)
            m_HealthBefore[member] = member.health;
        foreach (Character enemy in GameHub.instance.opponents.Values)
            m_HealthBefore[enemy] = enemy.health;
        CollectTexts();
        m_TextsSeen = m_Texts.Count;
        var hero = fighter as HeroCharacter;
        if (hero != null)
            StartCoroutine(PlayHero(hero));
        else
            Log(fighter.name + "'s turn (initiative " + Whole(fighter.initiative) + ")");
    }

    private void TurnEnded(Character fighter)
    {
        CollectTexts();
        List<string> shown = m_Texts.GetRange(m_TextsSeen, m_Texts.Count - m_TextsSeen);
        var monster = fighter as MonsterCharacter;
        if (monster != null)
        {
            string victim = "nobody";
            foreach (KeyValuePair<Character, int> before in m_HealthBefore)
                if (before.Key != null && before.Key.isPartyMember && before.Key.health < before.Value)
                    victim = before.Key.name;
            string choice = monster.turnsWithoutSkill == 0 && monster.skills.Count > 0 ? "its skill " + monster.skills[0].name.Replace(GameConstants.CloneSuffix, "") : "an attack on " + victim;
            Log(monster.name + " chose " + choice + "; shown: " + string.Join(" | ", shown.ToArray()));
        }
        else
            Log(fighter.name + "'s action shown: " + string.Join(" | ", shown.ToArray()));
    }

    private static GameObject Menu(string objectName)
    {
        return SceneObjectRegistry.Lookup(objectName);
    }

    // The player's choice for the hero whose turn it is, through the menus and taps.
    private IEnumerator PlayHero(HeroCharacter hero)
    {
        GameObject actions = Menu(GameConstants.ActionPanelObject);
        CombatScreen menu = actions.GetComponent<CombatScreen>();
        int wait = 0;
        while (!(actions.activeSelf && menu.memberIndex == hero.slot))
        {
            if (++wait > 90 || hero.berserkTurns > 0)
            {
                Log(hero.name + " acts without the menu");
                yield break;
            }
            yield return null;
        }
        int enemySlot = GameUtil.NextReadyOpponentSlot(-1, true);
        Skill blessing = hero.skills.Count > 0 ? hero.skills[0] : null;
        if (blessing != null && !m_Blessed)
        {
            m_Blessed = true;
            Log(hero.name + "'s turn: the skill menu, " + blessing.name + " on " + m_Heroes[0].name);
            menu.ChooseSkill();
            yield return null;
            Menu(GameConstants.SkillPanelObject).GetComponent<SkillListScreen>().PickSkill(hero.skills.IndexOf(blessing));
            GameObject promptObject = Menu(GameConstants.PromptPanelObject);
            for (int frame = 0; frame < 30 && !promptObject.activeSelf; ++frame)
                yield return null;
            TargetPrompt prompt = promptObject.GetComponent<TargetPrompt>();
            Log(hero.name + "'s prompt: " + (prompt.titleLabel != null ? prompt.titleLabel.text : "(none)"));
            int before = m_Heroes[0].GetAttack();
            new MessageCall(m_Heroes[0].slot);
            while (!hero.actionDone)
                yield return null;
            Log(m_Heroes[0].name + "'s attack " + Whole(before) + " -> " + Whole(m_Heroes[0].GetAttack()) + "; " + hero.name + "'s energy " +
                Whole(hero.energy) + " of " + Whole(hero.GetMaxEnergy()));
        }
        else if (blessing != null)
        {
            Log(hero.name + "'s turn: attack (" + hero.GetAttackRangeText() + ")");
            menu.ChooseAttack();
        }
        else
        {
            Log(hero.name + "'s turn: taps the enemy at slot " + Whole(enemySlot));
            new MessageOpponentSlot(enemySlot);
        }
    }
}
