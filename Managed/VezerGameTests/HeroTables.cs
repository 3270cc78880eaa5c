using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // Heroes: the turn through the action menu, the taps, the attack prompt and its range, the
    // skill targets and the revive rule, hiding, the berserk attack and the flee roll. Each flow is
    // started by one call and checked by stage between frames.
    public static class HeroTables
    {
        private static HeroCharacter s_Hero;
        private static HeroCharacter s_Other;
        private static readonly List<Character> s_Enemies = new List<Character>();
        private static float s_Start;

        private static void Texts()
        {
            LanguageTables.tables = new Dictionary<string, Dictionary<string, string>>
            {
                { GameConstants.CombatTextTable, new Dictionary<string, string> {
                    { GameConstants.ChooseEnemyTextKey, "Choose an enemy" }, { GameConstants.ChooseAllyTextKey, "Choose an ally" },
                    { GameConstants.DamageWordTextKey, "damage" }, { GameConstants.AllHiddenTitleKey, "Hidden" },
                    { GameConstants.AllHiddenTextKey, "Everyone hides" }, { GameConstants.FleeFailTitleKey, "No escape" },
                    { GameConstants.FleeFailTextKey, "The way is blocked" } } },
            };
        }

        // A hero whose attack is the given value, with an empty innate skill and class items.
        public static HeroCharacter Hero(string name, int slot, int attack)
        {
            HeroCharacter hero = CharacterSupport.New<HeroCharacter>(name);
            CharacterClass characterClass = CharacterSupport.NewClass(0);
            hero.characterClass = characterClass;
            hero.level = 5;
            hero.isPartyMember = true;
            hero.innateSkill = CharacterSupport.New<Skill>(name + "Innate");
            hero.innateSkill.owner = hero;
            characterClass.defaultItemsA.Add(CharacterSupport.New<Item>(name + "ClassA"));
            characterClass.defaultItemsB.Add(CharacterSupport.New<Item>(name + "ClassB"));
            hero.slot = slot;
            hero.health = 100;
            Buff strength = CharacterSupport.NewBuff(name + "Strength", hero);
            strength.attack = attack - hero.GetAttack();
            strength.turnsLeft = 1000;
            hero.buffs.Add(strength);
            hero.energy = hero.GetMaxEnergy();
            var picture = new GameObject("Picture");
            picture.transform.parent = hero.transform;
            picture.AddComponent<UISprite>();
            GameHub.instance.party[slot] = hero;
            return hero;
        }

        private static Character Enemy(string name, int slot)
        {
            Character enemy = CharacterSupport.NewCharacter(name, CharacterSupport.NewClass(0), 4, false);
            enemy.slot = slot;
            enemy.health = 1000;
            enemy.resistances = new float[4];
            GameHub.instance.opponents[slot] = enemy;
            s_Enemies.Add(enemy);
            return enemy;
        }

        // A panel made inactive, so it opens only when the hero shows it.
        private static T Menu<T>(string objectName) where T : MonoBehaviour
        {
            GameObject holder = CharacterSupport.NewObject(objectName);
            holder.SetActive(false);
            T menu = holder.AddComponent<T>();
            NeighbourFakes.Register(objectName, holder);
            return menu;
        }

        // A list's entry container and an entry: a message button with a label.
        private static GameObject Entries(MonoBehaviour list, out GameObject prefab)
        {
            var container = new GameObject("Entries");
            container.transform.parent = list.transform;
            prefab = CharacterSupport.NewObject(list.name + "Entry");
            prefab.SetActive(false);
            prefab.AddComponent<ParentFinder>();
            var label = new GameObject("Label");
            label.transform.parent = prefab.transform;
            label.AddComponent<UILabel>();
            return container;
        }

        private static void Menus()
        {
            Menu<CombatScreen>(GameConstants.ActionPanelObject);
            Menu<TargetPrompt>(GameConstants.PromptPanelObject);
            SkillListScreen skills = Menu<SkillListScreen>(GameConstants.SkillPanelObject);
            skills.entryContainer = Entries(skills, out skills.entryPrefab);
            ListScreen224 items = Menu<ListScreen224>(GameConstants.ItemPanelObject);
            items.entryContainer = Entries(items, out items.entryPrefab);
        }

        private static GameObject MenuObject(string objectName)
        {
            return SceneObjectRegistry.Lookup(objectName);
        }

        private static bool Open(string objectName)
        {
            GameObject menu = MenuObject(objectName);
            return menu != null && menu.activeSelf;
        }

        private static string Prompt()
        {
            TargetPrompt prompt = MenuObject(GameConstants.PromptPanelObject).GetComponent<TargetPrompt>();
            return prompt.titleLabel == null ? "(none)" : prompt.titleLabel.text + " | " + prompt.bodyLabel.text;
        }

        private static string Hits()
        {
            var hits = new List<string>();
            foreach (Character enemy in s_Enemies)
                if (enemy != null && enemy.health < 1000)
                    hits.Add(enemy.name);
            return string.Join(" ", hits.ToArray());
        }

        private static void Reset()
        {
            s_Enemies.Clear();
            s_Hero = null;
            s_Other = null;
            Texts();
            Menus();
            PanelController.instance.fightRunning = true;
            s_Start = Time.timeSinceLevelLoad;
        }

        private static void StartTurn()
        {
            s_Hero.StartCoroutine(s_Hero.TakeTurn());
        }

        public static string AttackRanges()
        {
            var m = new Mismatches();
            Texts();
            // attack, spread, shown range; 30 at 0.05 gives 32 at the top over double (31.5000000224)
            // and 31 in single precision (1.05f x 30 = 31.4999986).
            object[][] cases = {
                new object[] { 10, 0.1f, "9-11 damage" }, new object[] { 30, 0.05f, "28-32 damage" },
                new object[] { 95, 0.3f, "66-124 damage" }, new object[] { 1, 0.1f, "1-1 damage" },
            };
            foreach (object[] c in cases)
            {
                HeroCharacter hero = Hero("Ranged" + c[0], 0, (int)c[0]);
                hero.damageSpread = (float)c[1];
                m.Expect("attack " + c[0] + " spread " + c[1], c[2], hero.GetAttackRangeText());
            }
            LanguageTables.tables = null;
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // ---- A tap attacks at once; a tap on an empty slot is ignored ----

        public static string StartTapTurn()
        {
            Reset();
            s_Hero = Hero("Tapper", 0, 20);
            Enemy("Left", 0);
            Enemy("Right", 1);
            StartTurn();
            return "";
        }

        public static string TapTurnAt(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "open":
                    m.Expect("stepped forward", "0.1", s_Hero.transform.position.y.ToString("0.###", CultureInfo.InvariantCulture));
                    m.Expect("the menu serves slot 0", "True 0", Open(GameConstants.ActionPanelObject) + " " + MenuObject(GameConstants.ActionPanelObject).GetComponent<CombatScreen>().memberIndex);
                    m.Expect("registered for enemy taps", true, MessageSender.IsRegistered(MessageOpponentSlot.Channel, s_Hero.gameObject));
                    new MessageOpponentSlot(5);
                    m.Expect("an empty slot is ignored", "False", (s_Hero.currentTarget != null) + Hits() + (s_Hero.actionDone ? " done" : ""));
                    new MessageOpponentSlot(1);
                    m.Expect("the tapped enemy is hit at once", "Right", Hits());
                    m.Expect("attack sound and done", GameConstants.AttackSound + " True False", string.Join(" ", NeighbourFakes.sounds.lines.ToArray()) + " " + s_Hero.actionDone + " " + s_Hero.awaitingAttackTarget);
                    break;
                case "closing":
                    m.Expect("menu closed, unregistered", "False False", Open(GameConstants.ActionPanelObject) + " " + MessageSender.IsRegistered(MessageOpponentSlot.Channel, s_Hero.gameObject));
                    m.Expect("stepped back", "0", s_Hero.transform.position.y.ToString("0.###", CultureInfo.InvariantCulture));
                    m.Expect("still acting during the 0.6 s", true, s_Hero.acting);
                    break;
                case "ended":
                    m.Expect("the turn is over", false, s_Hero.acting);
                    LanguageTables.tables = null;
                    CharacterSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        // Without the action menu nobody can choose: the turn passes at once (logged).
        public static string StartTurnWithoutMenus()
        {
            Texts();
            s_Enemies.Clear();
            s_Hero = Hero("Unserved", 0, 10);
            Enemy("Idle", 0);
            StartTurn();
            return "";
        }

        public static string TurnWithoutMenusEnded()
        {
            var m = new Mismatches();
            m.Expect("the turn passed without a hit", "False ", s_Hero.acting + " " + Hits());
            LanguageTables.tables = null;
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // ---- The attack prompt: closed, it brings the menu back; one living enemy needs none ----

        public static string StartPromptTurn()
        {
            Reset();
            s_Hero = Hero("Prompted", 0, 10);
            Enemy("First", 2);
            Enemy("Second", 4);
            StartTurn();
            return "";
        }

        public static string PromptTurnAt(string stage)
        {
            var m = new Mismatches();
            var menu = MenuObject(GameConstants.ActionPanelObject).GetComponent<CombatScreen>();
            switch (stage)
            {
                case "press":
                    menu.ChooseAttack();
                    m.Expect("prompt open", true, Open(GameConstants.PromptPanelObject));
                    m.Expect("prompt texts", "Choose an enemy | 9-11 damage", Prompt());
                    MenuObject(GameConstants.PromptPanelObject).GetComponent<TargetPrompt>().Close();
                    MenuObject(GameConstants.ActionPanelObject).SetActiveRecursively(false);
                    break;
                case "closed":
                    m.Expect("the menu is back, nobody hit, the turn goes on", "True  False", Open(GameConstants.ActionPanelObject) + " " + Hits() + " " + s_Hero.actionDone);
                    menu.ChooseAttack();
                    new MessageOpponentSlot(4);
                    m.Expect("a tap while the prompt is open attacks", "Second True", Hits() + " " + s_Hero.actionDone);
                    break;
                case "targeted":
                    m.Expect("the prompt closes", false, Open(GameConstants.PromptPanelObject));
                    // One living enemy: no prompt, the first one is hit.
                    s_Enemies[1].dead = true;
                    s_Enemies[0].health = 1000;
                    s_Enemies[1].health = 1000;
                    s_Hero.actionDone = false;
                    s_Hero.StartAttackAction();
                    m.Expect("the only living enemy is hit at once", "First True False", Hits() + " " + s_Hero.actionDone + " " + Open(GameConstants.PromptPanelObject));
                    // Nobody left: the action ends without a hit, and the turn ends.
                    s_Enemies[0].dead = true;
                    s_Enemies[0].health = 1000;
                    s_Hero.actionDone = false;
                    s_Hero.StartAttackAction();
                    m.Expect("nobody to attack: done without a hit", " True", Hits() + " " + s_Hero.actionDone);
                    break;
                case "ended":
                    m.Expect("the turn is over", false, s_Hero.acting);
                    LanguageTables.tables = null;
                    CharacterSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        // ---- Skills: a reviving skill takes only the dead, a wide one its target at once ----

        private static Skill OwnSkill(HeroCharacter hero, string name, int kind)
        {
            Skill skill = CharacterSupport.New<Skill>(name);
            skill.owner = hero;
            skill.kind = kind;
            skill.level = 1;
            skill.costBase = 5;
            skill.transform.parent = hero.transform;
            hero.skills.Add(skill);
            return skill;
        }

        public static string StartSkillTurn()
        {
            Reset();
            s_Hero = Hero("Healer", 0, 10);
            s_Other = Hero("Fallen", 1, 10);
            s_Other.dead = true;
            s_Other.health = 0;
            Enemy("Foe", 0);
            Enemy("Fiend", 3);
            Skill revive = OwnSkill(s_Hero, "Raise", 1);
            revive.revivesTarget = true;
            OwnSkill(s_Hero, "Quake", 0).areaRadiusBase = 6;
            StartTurn();
            return "";
        }

        public static string SkillTurnAt(string stage)
        {
            var m = new Mismatches();
            var menu = MenuObject(GameConstants.ActionPanelObject).GetComponent<CombatScreen>();
            var list = MenuObject(GameConstants.SkillPanelObject).GetComponent<SkillListScreen>();
            switch (stage)
            {
                case "list":
                    menu.ChooseSkill();
                    m.Expect("the list serves slot 0, the menu input is off", "True 0 False", Open(GameConstants.SkillPanelObject) + " " + list.partySlot + " " + PanelController.instance.menuAvailable);
                    list.Close();
                    break;
                case "closed":
                    m.Expect("a closed list brings the menu back", "True True False", Open(GameConstants.ActionPanelObject) + " " + PanelController.instance.menuAvailable + " " + s_Hero.actionDone);
                    menu.ChooseSkill();
                    list.PickSkill(0);
                    break;
                case "ally":
                    m.Expect("the ally prompt", "True Choose an ally | ", Open(GameConstants.PromptPanelObject) + " " + Prompt());
                    new MessageCall(0);
                    m.Expect("a living member does not suit a reviving skill", true, s_Hero.currentTarget == null);
                    new MessageCall(-1);
                    new MessageCall(1);
                    m.Expect("the fallen member does", "Fallen", s_Hero.currentTarget != null ? s_Hero.currentTarget.name : "none");
                    break;
                case "revived":
                    m.Expect("revived with 1 health", "False 1", s_Other.dead + " " + s_Other.health);
                    m.Expect("the cost paid after the cast", (s_Hero.GetMaxEnergy() - 5) + " True", s_Hero.energy + " " + s_Hero.actionDone);
                    m.Expect("unregistered from party taps", false, MessageSender.IsRegistered(MessageCall.Channel, s_Hero.gameObject));
                    break;
                case "next":
                    // The next turn: a skill whose radius is 6 or more targets the first enemy at once.
                    m.Expect("the first turn is over", false, s_Hero.acting);
                    StartTurn();
                    break;
                case "wide":
                    menu.ChooseSkill();
                    list.PickSkill(1);
                    break;
                case "wideCast":
                    m.Expect("the first enemy in slot order is the target", "Foe", s_Hero.currentTarget != null ? s_Hero.currentTarget.name : "none");
                    m.Expect("the prompt showed the damage text and closed", false, Open(GameConstants.PromptPanelObject));
                    break;
                case "ended":
                    m.Expect("paid again and done", (s_Hero.GetMaxEnergy() - 10) + " False", s_Hero.energy + " " + s_Hero.acting);
                    LanguageTables.tables = null;
                    CharacterSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        // ---- Items: a list closed without use brings the menu back; a use ends the turn ----

        private static Item s_Potion;

        public static string StartItemTurn()
        {
            Reset();
            s_Hero = Hero("Drinker", 0, 10);
            Enemy("Waiting", 0);
            s_Potion = CharacterSupport.New<Item>("Potion");
            s_Potion.kind = Item.ConsumableKind;
            s_Potion.restoreHealth = 3;
            GameHub.instance.AddItem(s_Potion);
            GameHub.instance.AddItem(s_Potion);
            StartTurn();
            return "";
        }

        public static string ItemTurnAt(string stage)
        {
            var m = new Mismatches();
            var list = MenuObject(GameConstants.ItemPanelObject).GetComponent<ListScreen224>();
            switch (stage)
            {
                case "open":
                    MenuObject(GameConstants.ActionPanelObject).GetComponent<CombatScreen>().ChooseItem();
                    m.Expect("the list serves slot 0, taps go nowhere", "True 0 False", Open(GameConstants.ItemPanelObject) + " " + list.partySlot + " " + s_Hero.awaitingAttackTarget);
                    MenuObject(GameConstants.ActionPanelObject).SetActiveRecursively(false);
                    list.Close();
                    break;
                case "closed":
                    m.Expect("closed without use: the menu is back, nothing spent", "True False True 2", Open(GameConstants.ActionPanelObject) + " " + s_Hero.actionDone + " " + s_Hero.awaitingAttackTarget + " " + GameHub.instance.GetItemCount(s_Potion));
                    s_Hero.health = 5;
                    MenuObject(GameConstants.ActionPanelObject).GetComponent<CombatScreen>().ChooseItem();
                    m.Expect("the list offers the potion, twice held", true, list.items.Count == 1 && list.entryContainer.GetComponentInChildren<UILabel>().text.EndsWith(" (2)"));
                    list.ShowItemPopup(0);
                    list.ConfirmUse();
                    break;
                case "used":
                    m.Expect("used on the hero", "8 1", s_Hero.health + " " + GameHub.instance.GetItemCount(s_Potion));
                    m.Expect("the use ends the action", "True False", s_Hero.actionDone + " " + s_Hero.itemUsed);
                    break;
                case "ended":
                    m.Expect("the turn is over", false, s_Hero.acting);
                    LanguageTables.tables = null;
                    CharacterSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        // ---- Hiding: grey until the next turn; the notice when everyone hides ----

        public static string StartHideTurn()
        {
            Reset();
            s_Hero = Hero("Hider", 0, 10);
            s_Other = Hero("Lurker", 2, 10);
            s_Other.hidden = true;
            s_Other.dead = true;
            Enemy("Watcher", 0);
            StartTurn();
            return "";
        }

        public static string HideTurnAt(string stage)
        {
            var m = new Mismatches();
            UISprite picture = s_Hero.GetComponentInChildren<UISprite>();
            switch (stage)
            {
                case "press":
                    s_Other.hidden = true;
                    MenuObject(GameConstants.ActionPanelObject).GetComponent<CombatScreen>().ChooseHide();
                    m.Expect("hidden, grey and translucent", "True " + HeroCharacter.HiddenColour, s_Hero.hidden + " " + picture.color);
                    m.Expect("everyone hides, the dead too", "Notice Hidden: Everyone hides", NeighbourFakes.PopupsJoined());
                    m.Expect("the turn's action is done", true, s_Hero.actionDone);
                    break;
                case "ended":
                    m.Expect("still hidden after the turn", "False True", s_Hero.acting + " " + s_Hero.hidden);
                    StartTurn();
                    break;
                case "next":
                    m.Expect("the next turn shows it again", "False " + Color.white, s_Hero.hidden + " " + picture.color);
                    LanguageTables.tables = null;
                    CharacterSupport.CleanUp();
                    break;
                // The fight ends while it hides (its last action): it has no next turn to show it.
                case "fightEnded":
                    s_Hero.SendMessage(ServiceTexts.FightEndedMessage, SendMessageOptions.DontRequireReceiver);
                    m.Expect("the fight's end shows it again", "False " + Color.white, s_Hero.hidden + " " + picture.color);
                    LanguageTables.tables = null;
                    CharacterSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        // ---- Berserk: no menu, the next living visible enemy after a random slot, 1.3 s ----

        public static string StartBerserkTurn()
        {
            Reset();
            s_Hero = Hero("Raging", 0, 10);
            Enemy("Gone", 0).dead = true;
            Enemy("Hiding", 1).hidden = true;
            Enemy("Standing", 2);
            s_Hero.berserkTurns = 2;
            StartTurn();
            return "";
        }

        public static string BerserkTurnAt(string stage)
        {
            var m = new Mismatches();
            float elapsed = Time.timeSinceLevelLoad - s_Start;
            switch (stage)
            {
                case "windUp":
                    m.Expect("no menu", false, Open(GameConstants.ActionPanelObject));
                    m.Expect("nobody hit before 0.4 s", "", Hits());
                    m.Expect("the only visible living enemy is aimed at", "Standing", s_Hero.currentTarget != null ? s_Hero.currentTarget.name : "none");
                    break;
                case "struck":
                    m.Expect("hit after 0.4 s", "Standing", Hits());
                    m.Expect("acting until 1.3 s", true, s_Hero.acting);
                    break;
                case "ended":
                    m.Expect("over after 1.3 s, one berserk turn left", "False 1", s_Hero.acting + " " + s_Hero.berserkTurns);
                    m.ExpectTrue("elapsed " + elapsed, elapsed > 1.3f);
                    CharacterSupport.CleanUp();
                    LanguageTables.tables = null;
                    break;
            }
            return m.ToString();
        }

        // ---- Flee: the roll comes from the whole seconds of level time ----

        // The roll a flee started now would make.
        private static int RollThisSecond()
        {
            Random.seed = (int)Time.timeSinceLevelLoad;
            return Random.Range(1, 21);
        }

        public static string PrepareFlee()
        {
            Reset();
            s_Hero = Hero("Runner", 0, 10);
            s_Hero.innateSkill.fleeBonus = 1;
            Enemy("Chaser", 0);
            GameObject root = CharacterSupport.NewObject("DiceRoot");
            var holder = new GameObject(GameConstants.DiceParentObject);
            holder.transform.parent = root.transform;
            var anchor = new GameObject(GameConstants.DiceParentChild);
            anchor.transform.parent = holder.transform;
            anchor.transform.position = new Vector3(3f, 0f, 0f);
            NeighbourFakes.Register(GameConstants.DiceParentObject, holder);
            return "";
        }

        // Starts the flee when this second's roll is the one wanted; "started" then.
        public static string FleeIfRollIs(string roll)
        {
            if (RollThisSecond() != int.Parse(roll, CultureInfo.InvariantCulture))
                return "";
            s_Hero.actionDone = false;
            PanelController.instance.slotDetailsEnabled = false;
            NeighbourFakes.ClosePopups();
            NeighbourFakes.sounds.lines.Clear();
            s_Start = Time.timeSinceLevelLoad;
            s_Hero.StartFleeAction();
            s_Hero.StartCoroutine(ActivateDice());
            return "started";
        }

        // The effect prefabs of these tables are inactive, and so are their copies: the dice is
        // activated as a prefab of the game's data would have it, so that its tween runs.
        private static System.Collections.IEnumerator ActivateDice()
        {
            for (int frame = 0; frame < 5 && Dice() == null; ++frame)
                yield return null;
            if (Dice() != null)
                Dice().SetActive(true);
        }

        private static GameObject Dice()
        {
            GameObject root = GameObject.Find("DiceRoot");
            Transform dice = root != null ? root.transform.Find(GameConstants.DiceEffectName + GameConstants.CloneSuffix) : null;
            return dice != null ? dice.gameObject : null;
        }

        public static string FleeAt(string stage)
        {
            var m = new Mismatches();
            GameObject dice = Dice();
            switch (stage)
            {
                case "success1s":
                    m.Expect("the dice roll shown", "7 8 1", string.Join("|", NeighbourFakes.diceRolls.lines.ToArray()));
                    m.Expect("the dice placed beside the holder, 70 up", "(3.0, 70.0, 0.0) DiceRoot", dice == null ? "none" : dice.transform.position + " " + dice.transform.parent.name);
                    m.Expect("fled at once: the fight ends early", true, PanelController.instance.slotDetailsEnabled);
                    m.Expect("the dice's tween", "translation/tovalue delay=2.2 duration=1.8 easing=Linear position=(-5.0, 2.5, 0.0)", TweenRecords.Describe(dice));
                    m.Expect("no flee sound before 1.1 s", 0, NeighbourFakes.sounds.lines.FindAll(s => s == GameConstants.FleeSoundName).Count);
                    break;
                case "success2s":
                    m.Expect("the flee sound after 1.1 s", 1, NeighbourFakes.sounds.lines.FindAll(s => s == GameConstants.FleeSoundName).Count);
                    m.Expect("not done before 3 s", false, s_Hero.actionDone);
                    break;
                case "success":
                    m.Expect("done after 3 s, no notice", "True ", s_Hero.actionDone + " " + NeighbourFakes.PopupsJoined());
                    m.Expect("the dice stays until 5 s", true, dice != null);
                    break;
                case "success4s":
                    m.Expect("the dice moved to its place in 2.2 + 1.8 s", "(-5.0, 2.5, 0.0) 0", dice == null ? "none" : dice.transform.position + " " + TweenEngine.CountTweens(dice));
                    break;
                case "successEnd":
                    m.Expect("the dice is gone after 5 s", true, dice == null);
                    NeighbourFakes.diceRolls.lines.Clear();
                    break;
                case "failure2s":
                    m.Expect("the dice roll shown", "6 8 1", string.Join("|", NeighbourFakes.diceRolls.lines.ToArray()));
                    m.Expect("not fled, no notice yet", "False ", PanelController.instance.slotDetailsEnabled + " " + NeighbourFakes.PopupsJoined());
                    m.Expect("no tween", 0, TweenEngine.CountTweens(dice));
                    break;
                case "failure":
                    m.Expect("the failure notice after 3 s", "Notice No escape: The way is blocked", NeighbourFakes.PopupsJoined());
                    m.Expect("the turn is used up", true, s_Hero.actionDone);
                    break;
                case "failureEnd":
                    m.Expect("the dice is gone at once", true, dice == null);
                    m.Expect("no flee sound", 0, NeighbourFakes.sounds.lines.FindAll(s => s == GameConstants.FleeSoundName).Count);
                    LanguageTables.tables = null;
                    CharacterSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }
    }
}
