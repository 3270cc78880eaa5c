using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // What the place's screens' tables share: language tables with the texts the screens read,
    // achievements to count, items and party members, and the seeds that make a roll win or lose.
    public static class PlaceScreenSupport
    {
        // A scenario's start: the screens', items' and characters' tables, holding these key/text
        // pairs (screens' keys; items as "item_<name>"; characters as "@<name>"); other keys read
        // as missing. No popup has been taken yet.
        public static void Texts(params string[] keysAndTexts)
        {
            s_PopupsTaken = 0;
            var screens = new Dictionary<string, string>();
            var items = new Dictionary<string, string>();
            var characters = new Dictionary<string, string>();
            for (int i = 0; i + 1 < keysAndTexts.Length; i += 2)
            {
                string key = keysAndTexts[i];
                if (key.StartsWith(GameConstants.ItemNameKeyPrefix, System.StringComparison.Ordinal) ||
                    key.StartsWith(GameConstants.DescriptionKeyPrefix, System.StringComparison.Ordinal))
                    items[key] = keysAndTexts[i + 1];
                else if (key.StartsWith("@", System.StringComparison.Ordinal))
                    characters[key.Substring(1)] = keysAndTexts[i + 1];
                else
                    screens[key] = keysAndTexts[i + 1];
            }
            LanguageTables.tables = new Dictionary<string, Dictionary<string, string>>
            {
                { ScreenTexts.InterfaceTable, screens },
                { GameConstants.ItemsTable, items },
                { GameConstants.CharacterNameTable, characters },
                { GameConstants.StatsLabelTable, new Dictionary<string, string>() },
            };
            if (!screens.ContainsKey(ScreenTexts.LevelPrefixKey))
                ScreenFixture.LevelPrefixText("Lv");
        }

        // The sounds and music the sound player was asked for reach NeighbourFakes' recorders.
        public static void HearSounds()
        {
            Application.RegisterLogCallback(NeighbourFakes.OnLog);
        }

        public static void NoTexts()
        {
            LanguageTables.tables = null;
        }

        // Achievements to count, none reached, each with a target of 1000.
        public static void Achievements(params string[] ids)
        {
            NeighbourFakes.ResetAchievements();
            foreach (string id in ids)
            {
                AchievementReporter.currentIds.Add(id);
                AchievementReporter.currentProgress.Add(0);
                AchievementReporter.currentTargets.Add(1000);
                AchievementReporter.currentReported.Add(false);
            }
        }

        public static int Progress(string id)
        {
            int i = AchievementReporter.currentIds.IndexOf(id);
            return i >= 0 ? AchievementReporter.currentProgress[i] : -1;
        }

        // An inactive item template with its icon and required level.
        public static Item NewItem(string name, string icon, int level)
        {
            Item item = CharacterSupport.New<Item>(name);
            item.gameObject.SetActive(false);
            item.iconSpriteName = icon;
            item.level = level;
            return item;
        }

        // A character in the hub's party at the slot.
        public static Character Member(string name, CharacterClass characterClass, int slot)
        {
            Character member = CharacterSupport.NewCharacter(name, characterClass, 1, false);
            member.slot = slot;
            ScreenFixture.world.hub.party[slot] = member;
            return member;
        }

        // A whole second s at or above `from` whose first d20 roll, for both s and s + 1 as the
        // seed (a frame may pass a second boundary), is at least `atLeast` (or below it when
        // `below`).
        public static int Seed(int from, int atLeast, bool below)
        {
            for (int s = from; s < from + 10000; ++s)
            {
                bool fits = true;
                for (int k = 0; k < 2 && fits; ++k)
                {
                    Random.seed = s + k;
                    int roll = Random.Range(1, 21);
                    fits = below ? roll < atLeast : roll >= atLeast;
                }
                if (fits)
                    return s;
            }
            return from;
        }

        // The popups shown since the last call, one line each ("<kind> <title>: <text>").
        private static int s_PopupsTaken;

        public static string Popups()
        {
            List<string> shown = NeighbourFakes.Popups();
            if (s_PopupsTaken > shown.Count)
                s_PopupsTaken = 0;
            string text = string.Join(" | ", shown.GetRange(s_PopupsTaken, shown.Count - s_PopupsTaken).ToArray());
            s_PopupsTaken = shown.Count;
            return text;
        }

        // The player's answer to the open two-choice popup.
        public static bool Answer(bool confirm)
        {
            return NeighbourFakes.Choose(confirm);
        }

        // The title banner's values since the last call ("<roll> <target> <bonus>").
        public static string Rolls()
        {
            string text = string.Join(" | ", NeighbourFakes.diceRolls.lines.ToArray());
            NeighbourFakes.diceRolls.lines.Clear();
            return text;
        }
    }
}
