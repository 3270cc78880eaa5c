using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // The combat command panel by touch: opened by the member's turn with the pointer over it and
    // its class item's icon, the skill and item commands greyed by a table of skills, energies and
    // inventories, and each command's tap starting the member's action (or doing nothing when its
    // condition fails); the flee asks first.
    public static class CombatScreenTables
    {
        private static readonly Vector2 s_Button = new Vector2(60f, 30f);

        private struct Panel
        {
            public CombatScreen screen;
            public GameObject attack, skill, item, hide, flee;
        }

        private static Panel NewPanel()
        {
            ScreenFixture.AddSprite("classSword", 24, 12);
            GameObject panelObject = ScreenFixture.Node("CombatPanel", null, Vector3.zero);
            panelObject.SetActive(false);
            var p = new Panel { screen = panelObject.AddComponent<CombatScreen>() };
            p.screen.pointer = ScreenFixture.Node("Pointer", panelObject, new Vector3(0f, 120f, 0f)).transform;
            p.attack = ScreenFixture.Button("Attack", panelObject, new Vector3(-100f, -150f, 0f), s_Button, panelObject, "ChooseAttack");
            p.skill = ScreenFixture.Button("Skill", panelObject, new Vector3(-30f, -150f, 0f), s_Button, panelObject, "ChooseSkill");
            p.item = ScreenFixture.Button("Item", panelObject, new Vector3(40f, -150f, 0f), s_Button, panelObject, "ChooseItem");
            p.hide = ScreenFixture.Button("Hide", panelObject, new Vector3(110f, -150f, 0f), s_Button, panelObject, "ChooseHide");
            p.flee = ScreenFixture.Button("Flee", panelObject, new Vector3(0f, -200f, 0f), s_Button, panelObject, "AskFlee");
            p.screen.skillCommand = p.skill.GetComponent<UIWidget>();
            p.screen.itemCommand = p.item.GetComponent<UIWidget>();
            p.screen.classItemIcon = ScreenFixture.Sprite("ClassItem", panelObject, ScreenFixture.AtlasSprite, new Vector3(0f, -100f, 0f), new Vector2(8f, 8f));
            NeighbourFakes.Register(GameConstants.ActionPanelObject, panelObject);
            // What the member's actions open: plain objects the tables watch.
            foreach (string name in new[] { GameConstants.PromptPanelObject, GameConstants.SkillPanelObject, GameConstants.ItemPanelObject })
            {
                GameObject opened = ScreenFixture.Node(name, null, Vector3.zero);
                opened.SetActive(false);
                NeighbourFakes.Register(name, opened);
            }
            return p;
        }

        private static bool Open(string name)
        {
            GameObject shown = SceneObjectRegistry.Lookup(name);
            return shown != null && shown.activeSelf;
        }

        private static Skill OwnSkill(HeroCharacter hero, int kind, int level, int cost)
        {
            Skill skill = CharacterSupport.New<Skill>("Skill" + hero.skills.Count);
            skill.owner = hero;
            skill.kind = kind;
            skill.level = level;
            skill.costBase = cost;
            hero.skills.Add(skill);
            return skill;
        }

        private static Item Held(string name, int kind)
        {
            Item item = CharacterSupport.New<Item>(name);
            item.kind = kind;
            ScreenFixture.world.hub.AddItem(item);
            return item;
        }

        private static string Alpha(GameObject command)
        {
            return command.GetComponent<UIWidget>().color.a.ToString("0.0", CultureInfo.InvariantCulture);
        }

        private struct Case
        {
            public string name;
            // Skills as kind:level:cost.
            public string[] skills;
            public int energy;
            public int itemKind;
            public string itemName;
            public string flags, alphas, skillTap, itemTap;
        }

        private static readonly Case[] s_Cases =
        {
            new Case { name = "a usable skill paid and a potion", skills = new[] { "0:1:5" }, energy = 10, itemKind = 1, itemName = "Potion",
                       flags = "True True True", alphas = "1.0 1.0", skillTap = "skill list", itemTap = "item list" },
            new Case { name = "the only damaging skill costs more than the energy", skills = new[] { "0:1:12" }, energy = 10, itemKind = 1, itemName = "Potion",
                       flags = "True False True", alphas = "0.5 1.0", skillTap = "skill list", itemTap = "item list" },
            new Case { name = "a passive skill and one of no power", skills = new[] { "3:2:1", "0:0:1" }, energy = 10, itemKind = 0, itemName = "Sword",
                       flags = "False False False", alphas = "0.5 0.5", skillTap = "still open", itemTap = "still open" },
            new Case { name = "only the excluded usable item", skills = new string[0], energy = 10, itemKind = 1, itemName = ServiceTexts.ExcludedConsumableName,
                       flags = "False False False", alphas = "0.5 0.5", skillTap = "still open", itemTap = "still open" },
        };

        // What a tap on a command led to.
        private static string After(Panel p)
        {
            if (p.screen.gameObject.activeSelf)
                return "still open";
            if (Open(GameConstants.SkillPanelObject))
                return "skill list";
            if (Open(GameConstants.ItemPanelObject))
                return "item list";
            return "closed";
        }

        private static void CloseAll()
        {
            foreach (string name in new[] { GameConstants.PromptPanelObject, GameConstants.SkillPanelObject, GameConstants.ItemPanelObject })
                SceneObjectRegistry.Lookup(name).SetActiveRecursively(false);
        }

        public static IEnumerator GreyedCommandsAndTheirTaps()
        {
            Mismatches m = ScreenFixture.m;
            Panel p = NewPanel();
            foreach (Case c in s_Cases)
            {
                ScreenFixture.world.hub.inventory.Clear();
                HeroCharacter hero = HeroTables.Hero("Ada", 2, 10);
                hero.characterClass.defaultItemsA[0].iconSpriteName = "classSword";
                hero.transform.position = new Vector3(0.25f, -0.5f, 0f);
                foreach (string skill in c.skills)
                {
                    string[] parts = skill.Split(':');
                    OwnSkill(hero, int.Parse(parts[0]), int.Parse(parts[1]), int.Parse(parts[2]));
                }
                hero.energy = c.energy;
                hero.displayedEnergy = c.energy;
                Held(c.itemName, c.itemKind);
                foreach (string tap in new[] { "skill", "item" })
                {
                    hero.ShowActionPanel(true);
                    m.Expect(c.name + ": serves the member's slot", 2, p.screen.memberIndex);
                    m.Expect(c.name + ": the flags", c.flags, p.screen.hasUsableSkill + " " + p.screen.canPaySkill + " " + p.screen.hasUsableItems);
                    m.Expect(c.name + ": skill and item command alphas", c.alphas, Alpha(p.skill) + " " + Alpha(p.item));
                    yield return ScreenFixture.Tap(tap == "skill" ? p.skill : p.item);
                    yield return ScreenFixture.Frames(1);
                    m.Expect(c.name + ": a tap on the " + tap + " command", tap == "skill" ? c.skillTap : c.itemTap, After(p));
                    hero.StopAllCoroutines();
                    CloseAll();
                    p.screen.gameObject.SetActiveRecursively(false);
                }
                m.Expect(c.name + ": the pointer follows the member across only",
                         new Vector3(0.25f, p.screen.transform.TransformPoint(new Vector3(0f, 120f, 0f)).y, 0f).ToString(), p.screen.pointer.position.ToString());
                m.Expect(c.name + ": the class item's icon", "classSword", p.screen.classItemIcon.GetSpriteName());
                ScreenFixture.world.hub.party.Clear();
                hero.gameObject.SetActive(false);
            }
            CharacterSupport.CleanUp();
        }

        public static IEnumerator AttackHideAndTheAskedFlee()
        {
            Mismatches m = ScreenFixture.m;
            Panel p = NewPanel();
            HeroCharacter hero = HeroTables.Hero("Brom", 0, 10);

            hero.ShowActionPanel(true);
            yield return ScreenFixture.Tap(p.attack);
            m.Expect("the attack: no foe to hit, the action is over and the panel closed", "True False", hero.actionDone + " " + p.screen.gameObject.activeSelf);

            hero.ShowActionPanel(true);
            yield return ScreenFixture.Tap(p.hide);
            m.Expect("hiding", "True False", hero.hidden + " " + p.screen.gameObject.activeSelf);

            hero.ShowActionPanel(true);
            yield return ScreenFixture.Tap(p.flee);
            yield return ScreenFixture.Frames(1);
            m.Expect("the flee asks first and the panel stays", "True True", (NeighbourFakes.OpenChoice() != null) + " " + p.screen.gameObject.activeSelf);
            m.Expect("no roll yet", 0, NeighbourFakes.diceRolls.lines.Count);
            NeighbourFakes.Choose(false);
            yield return ScreenFixture.Frames(2);
            m.Expect("cancelled: still open, nothing rolled", "True 0", p.screen.gameObject.activeSelf + " " + NeighbourFakes.diceRolls.lines.Count);
            yield return ScreenFixture.Tap(p.flee);
            yield return ScreenFixture.Frames(1);
            NeighbourFakes.Choose(true);
            yield return ScreenFixture.Frames(2);
            m.Expect("confirmed: the flee rolls against 8 and the panel closes", "True False",
                     (NeighbourFakes.diceRolls.lines.Count == 1 && NeighbourFakes.diceRolls.lines[0].Contains(" 8 ")) + " " + p.screen.gameObject.activeSelf);

            // Asked, then another command: the question goes with the panel and rolls nothing.
            hero.ShowActionPanel(true);
            yield return ScreenFixture.Tap(p.flee);
            yield return ScreenFixture.Frames(1);
            yield return ScreenFixture.Tap(p.hide);
            yield return ScreenFixture.Frames(1);
            m.Expect("hidden under the question: no question left, no second roll", "True 0 1",
                     (NeighbourFakes.OpenChoice() == null) + " " + ConfirmPopup.openCount + " " + NeighbourFakes.diceRolls.lines.Count);
            hero.StopAllCoroutines();
            hero.CancelInvoke();
            CharacterSupport.CleanUp();
        }
    }
}
