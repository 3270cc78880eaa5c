using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // The item list and the skill list by touch: which items and skills are listed (usable only,
    // the excluded item never, items acting over time in battle only; no passive or powerless
    // skill), where entries stand, the scroll bound, a tapped entry's confirmation and use, the
    // member pick with fitting and unfitting picks and its cancel, and a greyed skill that cannot
    // be chosen.
    public static class ItemSkillListTables
    {
        private static readonly Vector2 s_Entry = new Vector2(120f, 40f);

        // An entry template: a message button with a collider, its icon child and its label.
        private static GameObject EntryTemplate(string name, bool flipbook)
        {
            GameObject entry = ScreenFixture.Template(name);
            entry.AddComponent<ParentFinder>();
            BoxCollider box = entry.AddComponent<BoxCollider>();
            box.isTrigger = true;
            box.size = new Vector3(s_Entry.x, s_Entry.y, 0f);
            var icon = new GameObject(ScreenTexts.ListIconChild);
            icon.transform.parent = entry.transform;
            UISprite sprite = icon.AddComponent<UISprite>();
            sprite.SetAtlas(ScreenFixture.atlas);
            sprite.SetSpriteName(ScreenFixture.AtlasSprite);
            if (flipbook)
                icon.AddComponent<UIFlipbook>();
            var label = new GameObject("Label");
            label.transform.parent = entry.transform;
            label.AddComponent<UILabel>();
            return entry;
        }

        private static ListScreen224 NewItemList()
        {
            QuestTables.EmptyTexts();
            LanguageTables.tables[ScreenTexts.InterfaceTable] = ScreenFixture.TextTable(ScreenTexts.ListUseTitleKey, "Use", ScreenTexts.ListUseQuestionKey, "Use the");
            ScreenFixture.AddSprite("potion", 20, 20);
            GameObject listObject = ScreenFixture.Node(GameConstants.ItemPanelObject, null, Vector3.zero);
            listObject.SetActive(false);
            ListScreen224 list = listObject.AddComponent<ListScreen224>();
            ScreenFixture.Node(ScreenTexts.ListBodyChild, listObject, Vector3.zero);
            list.entryContainer = ScreenFixture.Node("Entries", listObject, Vector3.zero);
            list.entryPrefab = EntryTemplate("ItemEntry", false);
            NeighbourFakes.Register(GameConstants.ItemPanelObject, listObject);
            return list;
        }

        private static Item Held(string name, int kind, int duration, int count)
        {
            Item item = CharacterSupport.New<Item>(name);
            item.kind = kind;
            item.duration = duration;
            item.iconSpriteName = "potion";
            LanguageTables.tables[GameConstants.ItemsTable][GameConstants.ItemNameKeyPrefix + name] = name;
            for (int i = 0; i < count; ++i)
                ScreenFixture.world.hub.AddItem(item);
            return item;
        }

        private static string Listed(ListScreen224 list)
        {
            var names = new List<string>();
            foreach (Item item in list.items)
                names.Add(item.name);
            return string.Join(" ", names.ToArray());
        }

        // The entries' labels and places in the container, lowest first.
        private static string Entries(GameObject container)
        {
            var entries = new List<string>();
            foreach (Transform entry in container.transform)
                entries.Add(entry.GetComponentInChildren<UILabel>().GetText() + "@" + entry.localPosition.y.ToString("0", CultureInfo.InvariantCulture) + "," +
                            entry.localPosition.z.ToString("0", CultureInfo.InvariantCulture));
            return string.Join(" ", entries.ToArray());
        }

        private static PanelController Panels(bool fight)
        {
            if (PanelController.instance == null)
            {
                GameObject holder = ScreenFixture.Node("Panels", null, Vector3.zero);
                holder.SetActive(false);
                PanelController.instance = holder.AddComponent<PanelController>();
                PanelController.instance.slotDetailsEnabled = true;
            }
            PanelController.instance.fightRunning = fight;
            return PanelController.instance;
        }

        public static IEnumerator ItemsListedPlacedAndScrolled()
        {
            Mismatches m = ScreenFixture.m;
            ListScreen224 list = NewItemList();
            LanguageTables.tables[GameConstants.ItemsTable] = new Dictionary<string, string>();
            Held("Potion", 1, 0, 2);
            Held("Elixir", 1, 3, 1);
            Held("Sword", 0, 0, 1);
            Held(ServiceTexts.ExcludedConsumableName, 1, 0, 1);
            Panels(false);
            list.gameObject.SetActiveRecursively(true);
            m.Expect("outside battle: the ready usable items", "Potion", Listed(list));
            m.Expect("the entry's text and place", "Potion (2)@-180,-1", Entries(list.entryContainer));
            list.gameObject.SetActiveRecursively(false);
            Panels(true);
            list.gameObject.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(1);
            m.Expect("in battle items acting over time too", "Potion Elixir", Listed(list));
            m.Expect("lowest first, 59 apart", "Potion (2)@-180,-1 Elixir (1)@-121,-1", Entries(list.entryContainer));
            ParentFinder button = list.entryContainer.transform.GetChild(1).GetComponent<ParentFinder>();
            m.Expect("the second entry's message", "1 " + GameConstants.ItemPanelObject + " " + ScreenTexts.ListShowPopupHandler,
                     button.numericValue + " " + button.targetName + " " + button.methodName);

            // Seven entries do not scroll; ten scroll between -180 and 0.
            foreach (int count in new[] { 7, 10 })
            {
                list.gameObject.SetActiveRecursively(false);
                ScreenFixture.world.hub.inventory.Clear();
                for (int i = 0; i < count; ++i)
                    Held("Draught" + i, 1, 0, 1);
                list.gameObject.SetActiveRecursively(true);
                yield return ScreenFixture.Frames(1);
                var reached = new List<string>();
                foreach (float y in new[] { 500f, -500f, -90f })
                {
                    Vector3 at = list.entryContainer.transform.localPosition;
                    list.entryContainer.transform.localPosition = new Vector3(at.x, y, at.z);
                    yield return ScreenFixture.Frames(1);
                    reached.Add(list.entryContainer.transform.localPosition.y.ToString("0", CultureInfo.InvariantCulture));
                }
                m.Expect(count + " entries: pushed up, down and half way the container stays at", count == 7 ? "0 0 0" : "0 -180 -90", string.Join(" ", reached.ToArray()));
            }
            list.gameObject.SetActiveRecursively(false);
            list.entryContainer.transform.localPosition = new Vector3(0f, -90f, 0f);
            list.gameObject.SetActiveRecursively(true);
            m.Expect("reopened at the top", 0f, list.entryContainer.transform.localPosition.y);
            PanelController.instance = null;
            CharacterSupport.CleanUp();
        }

        // Outside battle: the character panel's member; a tap, the confirmation, the use, saved.
        public static IEnumerator AnItemTappedConfirmedAndUsed()
        {
            Mismatches m = ScreenFixture.m;
            ListScreen224 list = NewItemList();
            LanguageTables.tables[GameConstants.ItemsTable] = new Dictionary<string, string>();
            Panels(false);
            HeroCharacter hero = HeroTables.Hero("Ada", 3, 10);
            hero.health = 10;
            Item potion = Held("Potion", 1, 0, 2);
            potion.restoreHealth = 5;
            GameObject slotPanel = ScreenFixture.Node(ScreenTexts.CharacterPanelObject, null, Vector3.zero);
            slotPanel.AddComponent<SlotPanel>().slotIndex = 3;
            SlotPanel.instance = slotPanel.GetComponent<SlotPanel>();
            list.gameObject.SetActiveRecursively(true);
            m.Expect("serves the character panel's member", 3, list.partySlot);
            yield return ScreenFixture.Frames(1);
            // Closed under its question: the question goes with the list, unanswered; nothing used.
            yield return ScreenFixture.Tap(list.entryContainer.transform.GetChild(0).gameObject);
            yield return ScreenFixture.Frames(1);
            list.Close();
            yield return ScreenFixture.Frames(1);
            m.Expect("closed under its question: no question left, the item kept", "True 0 2",
                     (NeighbourFakes.OpenChoice() == null) + " " + ConfirmPopup.openCount + " " + ScreenFixture.world.hub.GetItemCount(potion));
            list.gameObject.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(1);
            yield return ScreenFixture.Tap(list.entryContainer.transform.GetChild(0).gameObject);
            yield return ScreenFixture.Frames(1);
            ConfirmPopup choice = NeighbourFakes.OpenChoice();
            m.Expect("the tap asks first, with the item's stats", "Use the Potion?/" + potion.BuildStats().Replace("\n", "/"),
                     choice != null ? choice.bodyText.Replace("\n", "/") : "no popup");
            m.Expect("its chosen index", 0, list.chosenIndex);
            NeighbourFakes.Choose(true);
            m.Expect("confirmed: the body hides, the list stays", "False True", list.listBody.activeSelf + " " + list.gameObject.activeSelf);
            yield return ScreenFixture.Frames(2);
            m.Expect("used on the member: one unit less, the list closed", "1 False -1", ScreenFixture.world.hub.GetItemCount(potion) + " " + list.gameObject.activeSelf + " " + list.chosenIndex);
            m.Expect("the member healed and marked as having acted", true, hero.health > 10 && hero.itemUsed);
            SlotPanel.instance = null;
            PanelController.instance = null;
            CharacterSupport.CleanUp();
        }

        // In battle: a reviving item picked for a member; unfitting picks ignored; a cancelled pick.
        public static IEnumerator TheMemberPickAndItsCancel()
        {
            Mismatches m = ScreenFixture.m;
            ListScreen224 list = NewItemList();
            LanguageTables.tables[GameConstants.ItemsTable] = new Dictionary<string, string>();
            PanelController panels = Panels(true);
            panels.slotDetailsEnabled = false;
            HeroCharacter acting = HeroTables.Hero("Healer", 0, 10);
            HeroCharacter standing = HeroTables.Hero("Standing", 1, 10);
            HeroCharacter fallen = HeroTables.Hero("Fallen", 2, 10);
            fallen.dead = true;
            fallen.health = 0;
            Item feather = Held("Feather", 1, 0, 2);
            feather.revives = true;
            feather.picksTarget = true;
            GameObject promptObject = ScreenFixture.Node(GameConstants.PromptPanelObject, null, Vector3.zero);
            promptObject.SetActive(false);
            TargetPrompt prompt = promptObject.AddComponent<TargetPrompt>();
            promptObject.AddComponent<MessageScreen220>();
            GameObject cancel = ScreenFixture.Button("Cancel", promptObject, new Vector3(0f, -100f, 0f), s_Entry, promptObject, "CancelMemberPick");
            NeighbourFakes.Register(GameConstants.PromptPanelObject, promptObject);
            GameObject display = ScreenFixture.Node(ScreenTexts.CharacterDisplayObject, null, Vector3.zero);
            NeighbourFakes.Register(ScreenTexts.CharacterDisplayObject, display);

            for (int round = 0; round < 2; ++round)
            {
                string name = round == 0 ? "the pick: " : "the cancel: ";
                list.partySlot = 0;
                list.gameObject.SetActiveRecursively(true);
                acting.StartCoroutine(list.ItemUseSequence());
                yield return ScreenFixture.Frames(1);
                yield return ScreenFixture.Tap(list.entryContainer.transform.GetChild(0).gameObject);
                yield return ScreenFixture.Frames(1);
                NeighbourFakes.Choose(true);
                yield return ScreenFixture.Frames(1);
                m.Expect(name + "the prompt for a fallen member, the list waits for the pick message", "True " + ScreenTexts.ListPickDownMemberText + " True",
                         promptObject.activeSelf + " " + prompt.titleLabel.GetText() + " " + MessageSender.IsRegistered(MessageCall.Channel, list.gameObject));
                m.Expect(name + "the character display hidden, taps open no panel", "False False", display.activeSelf + " " + panels.slotDetailsEnabled);
                new MessageCall(1);
                yield return ScreenFixture.Frames(2);
                m.Expect(name + "a standing member does not fit", "True " + (2 - round), promptObject.activeSelf + " " + ScreenFixture.world.hub.GetItemCount(feather));
                if (round == 0)
                {
                    new MessageCall(2);
                    yield return ScreenFixture.Frames(2);
                    m.Expect(name + "the fallen member fits: revived, one used, the list closed", "False 1 1 False",
                             fallen.dead + " " + fallen.health + " " + ScreenFixture.world.hub.GetItemCount(feather) + " " + list.gameObject.activeSelf);
                    m.Expect(name + "the acting member has acted", true, acting.itemUsed);
                }
                else
                {
                    acting.itemUsed = false;
                    fallen.dead = true;
                    yield return ScreenFixture.Tap(cancel);
                    yield return ScreenFixture.Frames(2);
                    m.Expect(name + "nothing used, nobody marked, the list closed", "1 False False True",
                             ScreenFixture.world.hub.GetItemCount(feather) + " " + acting.itemUsed + " " + list.gameObject.activeSelf + " " + fallen.dead);
                }
                m.Expect(name + "the prompt gone, unregistered, the tap flag as it was", "False False False",
                         promptObject.activeSelf + " " + MessageSender.IsRegistered(MessageCall.Channel, list.gameObject) + " " + panels.slotDetailsEnabled);
                display.SetActive(true);
            }
            PanelController.instance = null;
            CharacterSupport.CleanUp();
        }

        public static IEnumerator SkillsListedGreyedAndPicked()
        {
            Mismatches m = ScreenFixture.m;
            QuestTables.EmptyTexts();
            LanguageTables.tables[GameConstants.SkillsTable] = ScreenFixture.TextTable(GameConstants.SkillNameKeyPrefix + "Bolt", "Bolt",
                                                                                         GameConstants.SkillNameKeyPrefix + "Storm", "Storm");
            GameObject listObject = ScreenFixture.Node(GameConstants.SkillPanelObject, null, Vector3.zero);
            listObject.SetActive(false);
            SkillListScreen list = listObject.AddComponent<SkillListScreen>();
            list.entryContainer = ScreenFixture.Node("Entries", listObject, Vector3.zero);
            list.entryPrefab = EntryTemplate("SkillEntry", true);
            ParentFinder message = list.entryPrefab.GetComponent<ParentFinder>();
            message.targetName = GameConstants.SkillPanelObject;
            message.methodName = "PickSkill";
            HeroCharacter hero = HeroTables.Hero("Mage", 1, 5);
            string[] names = { "Bolt", "Calm", "Weak", "Storm" };
            int[] kinds = { 0, 3, 0, 1 };
            int[] levels = { 1, 2, 0, 1 };
            int[] costs = { 4, 1, 1, 12 };
            for (int i = 0; i < names.Length; ++i)
            {
                Skill skill = CharacterSupport.New<Skill>(names[i]);
                skill.owner = hero;
                skill.kind = kinds[i];
                skill.level = levels[i];
                skill.costBase = costs[i];
                skill.iconName = "potion";
                hero.skills.Add(skill);
            }
            hero.energy = 10;
            hero.displayedEnergy = 10;
            ScreenFixture.AddSprite("potion", 20, 20);
            list.partySlot = 1;
            listObject.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(1);
            m.Expect("usable skills only, lowest first, 67 apart", "Bolt 4@-185,-1 Storm 12@-118,-1", Entries(list.entryContainer));
            Transform storm = list.entryContainer.transform.GetChild(1);
            m.Expect("the costly one greyed, without its button", SkillListScreen.UnaffordableColour + " False",
                     storm.GetComponentInChildren<UILabel>().color + " " + (storm.GetComponent<ParentFinder>() != null));
            m.Expect("an entry's index is the skill's place in the whole list", 0f, list.entryContainer.transform.GetChild(0).GetComponent<ParentFinder>().numericValue);
            m.Expect("the icon's frames", "potion", storm.Find(ScreenTexts.ListIconChild).GetComponent<UIFlipbook>().namePrefix);
            yield return ScreenFixture.Tap(storm.gameObject);
            yield return ScreenFixture.Frames(2);
            m.Expect("the greyed skill cannot be chosen", "True none", listObject.activeSelf + " " + (hero.pendingSkill != null ? hero.pendingSkill.name : "none"));
            yield return ScreenFixture.Tap(list.entryContainer.transform.GetChild(0).gameObject);
            yield return ScreenFixture.Frames(2);
            m.Expect("the chosen skill set, the list closed", "False Bolt", listObject.activeSelf + " " + (hero.pendingSkill != null ? hero.pendingSkill.name : "none"));
            CharacterSupport.CleanUp();
        }
    }
}
