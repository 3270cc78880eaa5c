using System;
using System.Collections.Generic;
using System.Globalization;
using System.Security.Cryptography;
using System.Threading;
using VezerEngine;

namespace VezerGameTests
{
    // The save layout written by the saver and read back by the slot loader: exact texts per key
    // kind, round trips through a fresh hub, the loader's defaults, the goodies and malformed saves.
    public static class SaverTables
    {
        // A content registry, a store and a hub saving into slot 1: one campaign (Home, Forest),
        // the Knight hero prefab, the Fighter class with two skills, a sword with modifier choices,
        // a potion, and six goodies (the five defaults and one more of type 9).
        public class World
        {
            public SaveLocation store;
            public ContentRegistry registry;
            public GameHub hub;
            public Campaign campaign;
            public Character knight;
            public CharacterClass fighter;
            public Item sword;
            public Item potion;
            public ItemModifier sharp;
            public ItemModifier ofFire;
        }

        public static T Template<T>(string name) where T : Component
        {
            T component = CharacterSupport.New<T>(name);
            component.gameObject.SetActive(false);
            return component;
        }

        public static World NewWorld()
        {
            var w = new World();
            w.store = SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder());
            w.hub = NeighbourFakes.NewHub();
            w.hub.saveSlot = 1;
            w.registry = CharacterSupport.New<ContentRegistry>("Registry");
            w.campaign = CharacterSupport.New<Campaign>("Campaign1");
            w.campaign.startPlaceName = "Home";
            foreach (string placeName in new[] { "Home", "Forest" })
                w.campaign.places.Add(Template<Place>(placeName));
            w.registry.campaigns.Add(w.campaign);
            w.fighter = CharacterSupport.NewClass(0);
            w.fighter.name = "Fighter";
            Skill slash = Template<Skill>("Slash");
            slash.identifier = "slash";
            w.fighter.skillPrefabs.Add(slash);
            w.fighter.skillPrefabs.Add(Template<Skill>("Parry"));
            w.registry.classes.Add(w.fighter);
            w.knight = Template<Character>("Knight");
            w.registry.heroPrefabs.Add(w.knight);
            w.sharp = CharacterSupport.New<ItemModifier>("Sharp");
            w.ofFire = CharacterSupport.New<ItemModifier>("OfFire");
            w.sword = Template<Item>("Sword");
            w.sword.level = 4;
            w.sword.prefixChoices.Add(w.sharp);
            w.sword.suffixChoices.Add(w.ofFire);
            w.potion = Template<Item>("Potion");
            w.potion.kind = Item.ConsumableKind;
            w.potion.sortValue = 1;
            Item bread = Template<Item>("Bread");
            bread.kind = Item.ConsumableKind;
            bread.sortValue = 2;
            w.registry.itemTemplates.Add(bread);
            w.registry.itemTemplates.Add(w.sword);
            w.registry.itemTemplates.Add(w.potion);
            string[] goodieNames = { "Lantern", "Compass", "Map", "Charm", "Banner", "Horn" };
            int[] goodieTypes = { 4, 3, 7, 9, 13, 9 };
            for (int i = 0; i < goodieNames.Length; ++i)
            {
                Goodie goodie = Template<Goodie>(goodieNames[i]);
                goodie.goodieType = (GoodieType)goodieTypes[i];
                goodie.sortValue = i;
                goodie.duration = 30;
                w.registry.goodieTemplates.Add(goodie);
            }
            w.registry.Awake();
            w.hub.currentCampaign = w.campaign;
            return w;
        }

        // A new hub in the world, saving into slot 1 and playing its campaign.
        public static GameHub NewWorldHub(World w)
        {
            w.hub = NeighbourFakes.NewHub();
            w.hub.saveSlot = 1;
            w.hub.currentCampaign = w.campaign;
            return w.hub;
        }

        public static void CleanUpWorld()
        {
            CleanUp();
        }

        private static void CleanUp()
        {
            foreach (LoadedCopy copy in LoadedCopy.All())
                copy.Destroy();
            CharacterSupport.CleanUp();
            SaveStoreSupport.CleanUp();
        }

        // Copies the loader and the hub made (heroes, skills, places, quests, goodies).
        private sealed class LoadedCopy
        {
            private readonly GameObject m_Object;

            private LoadedCopy(GameObject gameObject) { m_Object = gameObject; }

            public void Destroy() { if (m_Object != null) VezerEngine.Object.DestroyImmediate(m_Object); }

            public static List<LoadedCopy> All()
            {
                var copies = new List<LoadedCopy>();
                if (GameHub.instance == null)
                    return copies;
                foreach (Character member in GameHub.instance.GetPartyCopy())
                    if (member != null)
                        copies.Add(new LoadedCopy(member.gameObject));
                if (GameHub.instance.currentPlace != null)
                    copies.Add(new LoadedCopy(GameHub.instance.currentPlace.gameObject));
                if (GameHub.instance.activeQuest != null)
                    copies.Add(new LoadedCopy(GameHub.instance.activeQuest.gameObject));
                return copies;
            }
        }

        // A hero of the world's class at the slot, with the class's skills at the given levels.
        public static Character Hero(World w, int slot, int level, params int[] skillLevels)
        {
            Character hero = CharacterSupport.New<Character>("Knight");
            hero.characterClass = w.fighter;
            hero.level = level;
            hero.slot = slot;
            hero.isPartyMember = true;
            GameHub.AddClassSkills(hero);
            for (int i = 0; i < skillLevels.Length && i < hero.skills.Count; ++i)
                hero.skills[i].level = skillLevels[i];
            return hero;
        }

        private static string Key(World w, string text) { return GameSaverKeys.SlotKey(w.hub.saveSlot, text); }

        private static string Char(World w, int index, string suffix) { return GameSaverKeys.CharacterKey(w.hub.saveSlot, index, suffix); }

        // The party (slot, name, class, level, pools, experience, indices, points, defeated,
        // equipment, skills), the roster and the inventory, as the hub holds them.
        public static string Describe(GameHub hub)
        {
            var parts = new List<string>();
            var slots = new List<int>(hub.party.Keys);
            slots.Sort();
            foreach (int slot in slots)
                parts.Add(slot + ":" + DescribeHero(hub.party[slot]));
            foreach (Character hero in hub.roster)
                parts.Add("roster:" + DescribeHero(hero) + "@" + hero.transform.position.x.ToString(CultureInfo.InvariantCulture));
            var items = new List<string>();
            foreach (KeyValuePair<Item, int> entry in hub.inventory)
                items.Add(DescribeItem(entry.Key) + "x" + entry.Value);
            parts.Add("items " + string.Join(",", items.ToArray()));
            return string.Join(" ", parts.ToArray());
        }

        private static string DescribeItem(Item item)
        {
            if (item == null)
                return "-";
            return item.name + (item.prefix != null ? "+" + item.prefix.name : "") + (item.suffix != null ? "+" + item.suffix.name : "") + "/" + item.level;
        }

        private static string DescribeHero(Character hero)
        {
            var equipment = new List<string>();
            foreach (Item item in hero.equipment)
                equipment.Add(DescribeItem(item));
            var skills = new List<string>();
            foreach (Skill skill in hero.skills)
                skills.Add(skill.GetIdentifier() + skill.level);
            return hero.name + "/" + (hero.characterClass != null ? hero.characterClass.name : "?") + " L" + hero.level + " H" + hero.health +
                   " E" + hero.energy + " X" + hero.experience + " A" + hero.classItemIndexA + " B" + hero.classItemIndexB + " P" + hero.unspentPoints +
                   (hero.dead ? " defeated" : "") + " [" + string.Join(",", equipment.ToArray()) + "] (" + string.Join(",", skills.ToArray()) + ")";
        }

        // The world's game: two party members, a roster hero at slot 7 and three inventory keys.
        private static void PlayedGame(World w)
        {
            Character first = Hero(w, 0, 6, 3, 2);
            first.health = 30;
            first.energy = 9;
            first.experience = 77;
            first.classItemIndexA = 1;
            first.classItemIndexB = 2;
            first.dead = true;
            first.equipment[2] = w.sword.CreateRandom(5, null, "OfFire");
            Character second = Hero(w, 3, 2, 1);
            second.unspentPoints = 0;
            Character kept = Hero(w, 7, 1);
            w.hub.party[0] = first;
            w.hub.party[3] = second;
            w.hub.roster.Add(kept);
            w.hub.inventory[w.potion] = 2;
            w.hub.inventory[w.sword.CreateRandom(3, "Sharp", null)] = 1;
            w.hub.MarkPlaceVisited("Home");
            w.hub.MarkPlaceVisited("Forest");
            w.hub.currentPlaceName = "Forest";
            w.hub.stepCount = 12;
            w.hub.progressTier = 1;
            w.hub.progress = new ProfileData { level = 3, points = 40, shownPoints = 12 };
            w.hub.completedQuests.AddRange(new[] { "Q1", "Q2" });
            w.hub.money = 17;
        }

        private static void SaveAll()
        {
            GameSaver.SaveFlags();
            GameSaver.SaveMoney();
            GameSaver.SaveInventory();
            GameSaver.SaveCounter();
            GameSaver.SaveCharacter();
            GameSaver.SaveCompletedQuests();
            GameSaver.SaveActiveQuest();
        }

        // Each key kind's exact text, then the same game loaded into a new hub.
        public static string RoundTrip()
        {
            var m = new Mismatches();
            World w = NewWorld();
            PlayedGame(w);
            SaveAll();
            var expected = new[]
            {
                new[] { GameSaverKeys.SavedGameKey, "true" }, new[] { GameSaverKeys.LastSlotKey, "1" }, new[] { GameSaverKeys.SlotUsed(1), "1" },
                new[] { GameSaverKeys.MoneyKey, "17" }, new[] { Key(w, GameSaverKeys.CampaignKey), "Campaign1" },
                new[] { Key(w, GameSaverKeys.StepsKey), "12" }, new[] { Key(w, GameSaverKeys.TierKey), "1" },
                new[] { Key(w, GameSaverKeys.PlaceKey), "Forest" },
                new[] { Key(w, GameSaverKeys.InventoryKey), "Potion:2:0:pre::suf:|Sword:1:3:pre:Sharp:suf:" },
                new[] { Key(w, GameSaverKeys.ProgressLevelKey), "3" }, new[] { Key(w, GameSaverKeys.ProgressPointsKey), "40" },
                new[] { Key(w, GameSaverKeys.CompletedQuestsKey), "|Q1|Q2" },
                new[] { Char(w, 0, ""), "Knight" }, new[] { Char(w, 0, GameSaverKeys.ClassSuffix), "Fighter" },
                new[] { Char(w, 0, GameSaverKeys.LevelSuffix), "6" }, new[] { Char(w, 0, GameSaverKeys.HealthSuffix), "30" },
                new[] { Char(w, 0, GameSaverKeys.EnergySuffix), "9" }, new[] { Char(w, 0, GameSaverKeys.ExperienceSuffix), "77" },
                new[] { Char(w, 0, GameSaverKeys.ListIndexASuffix), "2" }, new[] { Char(w, 0, GameSaverKeys.ListIndexBSuffix), "1" },
                new[] { Char(w, 0, GameSaverKeys.PointsSuffix), "0" }, new[] { Char(w, 0, GameSaverKeys.DefeatedSuffix), "1" },
                new[] { GameSaverKeys.EquipmentKey(1, 0, 2), "Sword:5:pre::suf:OfFire" },
                new[] { Char(w, 0, GameSaverKeys.SkillsSuffix), "slash:3|Parry:2" },
                new[] { Char(w, 7, GameSaverKeys.SkillsSuffix), "slash:0|Parry:0" },
            };
            foreach (string[] pair in expected)
                m.Expect(pair[0], pair[1], w.store.GetString(pair[0]));
            foreach (string absent in new[] { GameSaverKeys.EquipmentKey(1, 0, 0), Char(w, 3, GameSaverKeys.DefeatedSuffix), Key(w, GameSaverKeys.QuestKey) })
                m.Expect("no " + absent, false, w.store.HasKey(absent));
            string saved = Describe(w.hub);

            foreach (LoadedCopy copy in LoadedCopy.All())
                copy.Destroy();
            GameHub loaded = NeighbourFakes.NewHub();
            loaded.saveSlot = 1;
            loaded.money = 17;
            using (var log = new LogCapture())
            {
                GameSaver.LoadGame();
                m.Expect("nothing logged", "", log.Joined);
            }
            m.Expect("the game loads as it was saved", saved.Replace("@0", "@1000"), Describe(loaded));
            m.Expect("place, steps, tier", "Forest 12 1", loaded.currentPlaceName + " " + loaded.stepCount + " " + loaded.progressTier);
            m.Expect("a copy of the place", "Forest", loaded.currentPlace != null ? loaded.currentPlace.name : "none");
            m.Expect("visited and completed", "Home|Forest Q1|Q2", string.Join("|", loaded.visitedPlaces.ToArray()) + " " + string.Join("|", loaded.completedQuests.ToArray()));
            m.Expect("progress (shown points start at 0)", "3 0 40", loaded.progress.level + " " + loaded.progress.shownPoints + " " + loaded.progress.points);
            m.Expect("campaign, game mode, money kept", "Campaign1 False 17", loaded.currentCampaign.name + " " + loaded.atMainMenu + " " + loaded.money);
            CleanUp();
            return m.ToString();
        }

        // The save file of a whole game, saved twice with a change between (a roster hero gone,
        // equipment taken off, a hero fallen, the inventory and the goodies rewritten), then a new
        // hero and the quest again: its bytes are pinned, so the texts, the keys, the scramble and
        // the order of the pairs (which the order of the removals and insertions decides) stay as
        // they were written.
        public static string FullSaveFileBytes()
        {
            var m = new Mismatches();
            World w = NewWorld();
            PlayedGame(w);
            for (int i = 0; i < 30; ++i)
                w.hub.inventory[w.sword.CreateRandom(1 + i % 7, i % 2 == 0 ? "Sharp" : null, i % 4 == 0 ? null : "OfFire")] = 1 + i % 4;
            w.hub.goodies = new List<Goodie>();
            for (int i = 0; i < 3; ++i)
            {
                Goodie goodie = CharacterSupport.New<Goodie>("Goodie" + i);
                goodie.active = i != 1;
                goodie.noticed = i == 2;
                goodie.expiresAt = new DateTime(2031, 2, 3 + i, 4, 5 + i, 0);
                w.hub.goodies.Add(goodie);
            }
            Quest quest = CharacterSupport.New<Quest>("Gather");
            quest.kind = QuestKind.Collect;
            quest.stage = QuestState.Active;
            quest.hasNews = true;
            quest.count = 4;
            w.hub.activeQuest = quest;
            SaveAll();
            GameSaver.SaveGoodies();

            w.hub.roster.Clear();
            w.hub.party[0].equipment = new Item[Character.EquipmentSlots];
            w.hub.party[3].dead = true;
            w.hub.party[3].equipment[1] = w.sword.CreateRandom(2, "Sharp", "OfFire");
            w.hub.inventory.Remove(w.potion);
            w.hub.goodies[0].active = false;
            w.hub.activeQuest = null;
            w.hub.money = 1234567;
            SaveAll();
            GameSaver.SaveGoodies();
            // New pairs after the removals take the places the removals freed.
            Character late = Hero(w, 9, 3, 1);
            late.equipment[3] = w.sword.CreateRandom(6, "Sharp", null);
            w.hub.roster.Add(late);
            w.hub.activeQuest = quest;
            quest.stage = QuestState.TurnIn;
            GameSaver.SaveCharacter();
            GameSaver.SaveActiveQuest();

            byte[] bytes = null;
            int length = SaveFileText.BuildFileBytes(w.store.values, ref bytes);
            string digest;
            using (SHA256 sha = SHA256.Create())
                digest = BitConverter.ToString(sha.ComputeHash(bytes, 0, length)).Replace("-", "").ToLowerInvariant();
            m.Expect("pairs", 53, w.store.values.Count);
            m.Expect("file bytes", 3491, length);
            m.Expect("their digest", "cc02b21199b5c4f6dbe5e7fa0462ad4ee99e8651aea50063dc266fae4d99d732", digest);
            w.hub.activeQuest = null;
            VezerEngine.Object.DestroyImmediate(quest.gameObject);
            CleanUp();
            return m.ToString();
        }

        // Removing heroes cleans their keys below index 20; index 20 is saved but never loaded;
        // empty equipment positions delete their keys; slot -1 keys begin with "-1".
        public static string CleaningAndSlots()
        {
            var m = new Mismatches();
            World w = NewWorld();
            PlayedGame(w);
            GameSaver.SaveCharacter();
            Character kept = w.hub.roster[0];
            w.hub.roster.Clear();
            w.hub.party[0].equipment = new Item[Character.EquipmentSlots];
            GameSaver.SaveCharacter();
            m.Expect("a removed hero loses every key", 0, CountKeys(w, 7));
            m.Expect("empty equipment has no keys", false, w.store.HasKey(GameSaverKeys.EquipmentKey(1, 0, 2)));
            kept.slot = 20;
            w.hub.roster.Add(kept);
            GameSaver.SaveCharacter();
            m.Expect("slot index 20 is saved", "Knight", w.store.GetString(Char(w, 20, "")));
            w.hub.roster.Clear();
            GameSaver.SaveCharacter();
            m.Expect("and never cleaned", "Knight", w.store.GetString(Char(w, 20, "")));
            foreach (LoadedCopy copy in LoadedCopy.All())
                copy.Destroy();
            GameHub loaded = NeighbourFakes.NewHub();
            loaded.saveSlot = 1;
            GameSaver.LoadGame();
            m.Expect("nor loaded", "0,3 0", string.Join(",", new List<int>(loaded.party.Keys).ConvertAll(k => k.ToString()).ToArray()) + " " + loaded.roster.Count);
            loaded.saveSlot = -1;
            GameSaver.SaveCurrentPlace();
            m.Expect("slot -1", "Campaign1", w.store.GetString("-1" + GameSaverKeys.CampaignKey));
            CleanUp();
            return m.ToString();
        }

        private static int CountKeys(World w, int index)
        {
            int count = 0;
            foreach (string key in GameSaverKeys.CharacterKeys(w.hub.saveSlot, index))
                if (w.store.HasKey(key))
                    ++count;
            return count;
        }

        // A slot with nothing but a hero: the defaults, each stored; an unmatched skill and a
        // points count that does not fit are corrected with a log.
        public static string LoaderDefaults()
        {
            var m = new Mismatches();
            World w = NewWorld();
            w.store.SetString(Char(w, 2, ""), "Knight");
            w.store.SetString(Char(w, 2, GameSaverKeys.ClassSuffix), "Fighter");
            w.store.SetString(Char(w, 2, GameSaverKeys.LevelSuffix), "5");
            w.store.SetString(Char(w, 2, GameSaverKeys.PointsSuffix), "4");
            w.store.SetString(Char(w, 2, GameSaverKeys.SkillsSuffix), "slash:1|Whirl:2");
            DateTime before = DateTime.Now.AddMinutes(-1);
            using (var log = new LogCapture())
            {
                GameSaver.LoadGame();
                m.Expect("the points are corrected", 1, log.Count("error", "unspent points 4"));
            }
            GameHub hub = w.hub;
            m.Expect("progress 1 and 0, tier 0, steps 0", "1 0 0 0", hub.progress.level + " " + hub.progress.points + " " + hub.progressTier + " " + hub.stepCount);
            m.Expect("defaults stored", "1 0 0", w.store.GetString(Key(w, GameSaverKeys.ProgressLevelKey)) + " " + w.store.GetString(Key(w, GameSaverKeys.ProgressPointsKey)) + " " +
                     w.store.GetString(Key(w, GameSaverKeys.TierKey)));
            m.ExpectTrue("the play time is the load time, stored", hub.lastPlayTime >= before.AddSeconds(-before.Second) && w.store.HasKey(Key(w, GameSaverKeys.PlayTimeKey)));
            m.Expect("only matched skills count", "2:Knight/Fighter L5 H0 E0 X0 A0 B0 P3 [-,-,-,-] (slash1,Parry0) items ", Describe(hub));
            m.Expect("no campaign stored: the first", "Campaign1", hub.currentCampaign.name);
            CleanUp();
            return m.ToString();
        }

        // A skill that starts at level 1 costs no point for that level: a level-2 hero with the
        // level-up's point unspent keeps it over a load, and one spent on the skill is counted.
        public static string LoaderStartingSkillLevels()
        {
            var m = new Mismatches();
            World w = NewWorld();
            w.fighter.skillPrefabs[0].level = 1;
            foreach (string[] row in new[] { new[] { "slash:1", "1" }, new[] { "slash:2|Parry:0", "0" } })
            {
                w.hub.party.Clear();
                w.store.SetString(Char(w, 0, ""), "Knight");
                w.store.SetString(Char(w, 0, GameSaverKeys.ClassSuffix), "Fighter");
                w.store.SetString(Char(w, 0, GameSaverKeys.LevelSuffix), "2");
                w.store.SetString(Char(w, 0, GameSaverKeys.PointsSuffix), row[1]);
                w.store.SetString(Char(w, 0, GameSaverKeys.SkillsSuffix), row[0]);
                using (var log = new LogCapture())
                {
                    GameSaver.LoadGame();
                    m.Expect(row[0] + ": nothing corrected", 0, log.Count("error", "unspent points"));
                }
                m.Expect(row[0] + ": the points as stored", int.Parse(row[1]), w.hub.party[0].unspentPoints);
            }
            CleanUp();
            return m.ToString();
        }

        // The goodie list: the five defaults without a key; the stored states with their times;
        // expiry; a default for each default type nobody fills; the separators.
        public static string Goodies()
        {
            var m = new Mismatches();
            World w = NewWorld();
            GameSaver.LoadGoodies();
            m.Expect("no key: the five defaults", "Lantern Compass Map Charm Banner", ActiveNames(w.hub));
            string saved = w.store.GetString(GameSaverKeys.GoodiesKey);
            m.Expect("six entries, five separators", 5, saved.Split('|').Length - 1);
            m.ExpectTrue("entry form", saved.StartsWith("Lantern#1#", StringComparison.Ordinal) && saved.Split('|')[5].StartsWith("Horn#0#", StringComparison.Ordinal));

            string past = DateTime.Now.AddDays(-2).ToString(GameSaverKeys.DateFormat, CultureInfo.InvariantCulture);
            string future = DateTime.Now.AddDays(2).ToString(GameSaverKeys.DateFormat, CultureInfo.InvariantCulture);
            w.store.SetString(GameSaverKeys.GoodiesKey, "Lantern#1#" + future + "#1|Compass#1#" + future + "#0|Map#1#x#0|Horn#1#" + past + "#0|Charm#0#" + future + "#0");
            GameSaver.LoadGoodies();
            // Horn expired, so nobody fills type 9 and the default Charm is switched on; Map's short
            // time means now; Banner has no entry and nobody fills type 13: it is switched on.
            m.Expect("stored states, expiry, defaults per type", "Lantern Compass Map Charm Banner", ActiveNames(w.hub));
            Goodie map = w.hub.goodies.Find(g => g.name == "Map");
            m.ExpectTrue("a short time means now", Math.Abs((map.expiresAt - DateTime.Now).TotalMinutes) < 2);
            w.store.SetString(GameSaverKeys.GoodiesKey, "Compass#1#" + past + "#0");
            foreach (Goodie template in w.registry.goodieTemplates)
                template.duration = template.name == "Compass" ? 0 : 30;
            GameSaver.LoadGoodies();
            m.Expect("an amount of 0 keeps its flag", true, w.hub.goodies.Find(g => g.name == "Compass").active);
            foreach (Goodie goodie in w.hub.goodies)
                VezerEngine.Object.DestroyImmediate(goodie.gameObject);
            CleanUp();
            return m.ToString();
        }

        private static string ActiveNames(GameHub hub)
        {
            var names = new List<string>();
            foreach (Goodie goodie in hub.goodies)
                if (goodie.active)
                    names.Add(goodie.name);
            return string.Join(" ", names.ToArray());
        }

        // Damaged entries, one key at a time: each is skipped with a log line naming its key, and
        // the rest of the slot loads.
        public static string MalformedSaves()
        {
            var m = new Mismatches();
            var cases = new[]
            {
                new[] { GameSaverKeys.InventoryKey, "Potion:2|Sword:1:x:pre::suf:", "items Potion/0x2" },
                new[] { GameSaverKeys.InventoryKey, "Potion:2|Sword:1:3:pre", "items Potion/0x2" },
                new[] { GameSaverKeys.InventoryKey, "Potion:two|Potion:1", "items Potion/0x1" },
                new[] { GameSaverKeys.InventoryKey, "Potion:1|Potion:3", "items Potion/0x1" },
                new[] { GameSaverKeys.InventoryKey, "Potion:0|::|:::::::::", "items " },
                new[] { "equip", "Sword:5:pre", "[-,-,-,-]" },
                new[] { "equip", "Sword:five:pre::suf:", "[-,-,-,-]" },
                new[] { "skills", "slash|slash:x|Parry:1", "(slash0,Parry1)" },
                new[] { GameSaverKeys.PlayTimeKey, "yesterday", "" },
                new[] { GameSaverKeys.QuestStateKey, "Dancing", "" },
                new[] { "level", "high", "L0" },
            };
            QuestTables.EmptyTexts();
            foreach (string[] c in cases)
            {
                World w = NewWorld();
                Quest quest = CharacterSupport.New<Quest>("Q1");
                quest.gameObject.SetActive(false);
                w.campaign.quests.Add(quest);
                w.store.SetString(Char(w, 0, ""), "Knight");
                w.store.SetString(Char(w, 0, GameSaverKeys.ClassSuffix), "Fighter");
                w.store.SetString(Char(w, 0, GameSaverKeys.LevelSuffix), "1");
                w.store.SetString(Key(w, GameSaverKeys.QuestKey), "Q1");
                w.store.SetString(Key(w, GameSaverKeys.QuestStateKey), "Active");
                w.store.SetString(Key(w, GameSaverKeys.CampaignKey), "Campaign1");
                string key = c[0] == "equip" ? GameSaverKeys.EquipmentKey(1, 0, 1) :
                             c[0] == "skills" ? Char(w, 0, GameSaverKeys.SkillsSuffix) :
                             c[0] == "level" ? Char(w, 0, GameSaverKeys.LevelSuffix) : Key(w, c[0]);
                w.store.SetString(key, c[1]);
                string described;
                using (var log = new LogCapture())
                {
                    try
                    {
                        GameSaver.LoadGame();
                        described = Describe(w.hub);
                    }
                    catch (Exception e)
                    {
                        described = "threw " + e.GetType().Name + ": " + e.Message;
                    }
                    m.ExpectTrue(c[0] + " '" + c[1] + "' is logged naming its key (" + log.Joined + ")", log.Count("error", key) > 0 || c[1] == "Potion:1|Potion:3" && log.Count("error", "twice") > 0);
                }
                m.ExpectTrue(c[0] + " '" + c[1] + "': the rest loads: " + described, described.StartsWith("0:Knight/Fighter", StringComparison.Ordinal) && described.Contains(c[2]));
                bool questKept = c[0] != GameSaverKeys.QuestStateKey;
                m.Expect(c[0] + " '" + c[1] + "': the quest", questKept ? "Q1" : "none", w.hub.activeQuest != null ? w.hub.activeQuest.name : "none");
                CleanUp();
            }
            QuestTables.ForgetTexts();
            return m.ToString();
        }

        // A name holding a separator, at either end or inside, cannot be read back: its entry is
        // left out and logged naming it, and the entries around it are written; other punctuation
        // is kept.
        public static string NamesHoldingSeparators()
        {
            var m = new Mismatches();
            World w = NewWorld();
            // Names of odd and even lengths: a separator first, inside, last.
            foreach (string name in new[] { "Pot:ion", "|Potion", "Potion#", "Tonic:", "Po-t.i on", "Potion" })
                w.hub.inventory[Template<Item>(name)] = 1;
            Item axe = Template<Item>("Axe");
            axe.suffix = CharacterSupport.New<ItemModifier>("Of|Fire");
            w.hub.inventory[axe] = 1;
            using (var log = new LogCapture())
            {
                GameSaver.SaveInventory();
                foreach (string bad in new[] { "Pot:ion", "|Potion", "Potion#", "Tonic:", "Of|Fire" })
                    m.Expect("'" + bad + "' is logged", 1, log.Count("error", "'" + bad + "'"));
                m.Expect("nothing else is logged", 5, log.Count("error", "holds a separator"));
            }
            m.Expect("the writable entries", "Po-t.i on:1:0:pre::suf:|Potion:1:0:pre::suf:", w.store.GetString(Key(w, GameSaverKeys.InventoryKey)));
            CleanUp();
            return m.ToString();
        }

        // Dates and numbers are written and read the same under a German current culture.
        public static string UnderAnotherCulture()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
            try
            {
                string roundTrip = RoundTrip();
                string goodies = Goodies();
                return roundTrip + goodies;
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }
    }
}
