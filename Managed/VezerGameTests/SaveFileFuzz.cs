using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Text;
using VezerEngine;

namespace VezerGameTests
{
    // Mutates save file texts (separators, escape marks, hex digits, surrogate halves, splices and
    // cuts) with a seeded generator: parsing never throws, a parsed file written again parses to the
    // same pairs, and a store loading the bytes from disk never throws. The test runs a fixed seed
    // and count; VEZER_SAVE_FUZZ_SECONDS runs it that long with a printed seed.
    public static class SaveFileFuzz
    {
        private static readonly string[] s_Inserts =
        {
            "!", "#", "%", "%0021", "%D800", "%DC00", "%ZZZZ", "%12", "\uD800", "\uDC00", "\uD83D\uDE00", "\uFFFF", "\u0000",
            "!!", "##", "%%", "0", "F",
        };

        private static List<string> Corpus(SaveLocation store)
        {
            var corpus = new List<string>();
            corpus.Add(SaveStoreSupport.FileText(store, "gold", "1500", "hero", "Ada Lovelace", SaveLocation.SavedAtKey, "2020-05-01T10:00:00.0000000"));
            corpus.Add(SaveStoreSupport.FileText(store, "!#%", "\uD800\uDC00\uDC00", "\uFFFF", "\u0000\u0001", "k", ""));
            corpus.Add(SaveStoreSupport.FileText(store, "a", new string('x', 200)));
            corpus.Add("");
            corpus.Add("!#!#");
            return corpus;
        }

        private static string Mutate(System.Random random, string text, List<string> corpus)
        {
            var mutated = new StringBuilder(text);
            int steps = 1 + random.Next(4);
            for (int step = 0; step < steps; ++step)
            {
                int at = mutated.Length == 0 ? 0 : random.Next(mutated.Length + 1);
                switch (random.Next(4))
                {
                    case 0:
                        mutated.Insert(at, s_Inserts[random.Next(s_Inserts.Length)]);
                        break;
                    case 1:
                        if (mutated.Length > 0)
                            mutated.Remove(Math.Min(at, mutated.Length - 1), 1 + random.Next(Math.Max(1, Math.Min(8, mutated.Length - Math.Min(at, mutated.Length - 1)))));
                        break;
                    case 2:
                        string other = corpus[random.Next(corpus.Count)];
                        int from = other.Length == 0 ? 0 : random.Next(other.Length);
                        mutated.Insert(at, other.Substring(from, random.Next(other.Length - from + 1)));
                        break;
                    default:
                        mutated.Length = at;
                        break;
                }
            }
            return mutated.ToString();
        }

        public static string Run(string count)
        {
            var m = new Mismatches();
            string secondsText = Environment.GetEnvironmentVariable("VEZER_SAVE_FUZZ_SECONDS");
            double seconds;
            bool timed = double.TryParse(secondsText, System.Globalization.NumberStyles.Float, System.Globalization.CultureInfo.InvariantCulture, out seconds) && seconds > 0;
            int seed = timed ? Environment.TickCount : 26103;
            if (timed)
                Console.WriteLine("SaveFileFuzz: seed " + seed + ", " + seconds + " s");
            var random = new System.Random(seed);
            string folder = SaveStoreSupport.NewFolder();
            int iterations = int.Parse(count);
            int done = 0;
            var clock = Stopwatch.StartNew();
            using (var log = new LogCapture())
            {
                SaveLocation probe = SaveStoreSupport.NewStore(folder);
                List<string> corpus = Corpus(probe);
                string path = probe.filePath;
                while (timed ? clock.Elapsed.TotalSeconds < seconds : done < iterations)
                {
                    string text = Mutate(random, corpus[random.Next(corpus.Count)], corpus);
                    try
                    {
                        int damaged;
                        Dictionary<string, string> pairs = SaveFileText.Parse(text, out damaged);
                        int again;
                        Dictionary<string, string> back = SaveFileText.Parse(SaveFileText.Build(pairs), out again);
                        if (again != 0 || SaveStoreSupport.Decoded(probe, pairs) != SaveStoreSupport.Decoded(probe, back))
                            m.Fail("round trip of " + Convert.ToBase64String(Encoding.UTF8.GetBytes(text)));
                        if (done % 25 == 0)
                        {
                            File.WriteAllBytes(path, Encoding.UTF8.GetBytes(text));
                            SaveStoreSupport.NewStore(folder);
                        }
                    }
                    catch (Exception e)
                    {
                        m.Fail("threw " + e.GetType().Name + " for " + Convert.ToBase64String(Encoding.UTF8.GetBytes(text)));
                    }
                    ++done;
                    log.Clear();
                }
            }
            SaveStoreSupport.CleanUp();
            if (done == 0)
                m.Fail("no iterations");
            return m.ToString();
        }

        private static readonly string[] s_EntryInserts =
        {
            ":", "|", "#", "::", "||", "##", "-", "0", "9", "2147483648", "-2147483649", " ", "pre", "suf", "2026-13-45 25:61", "2026-12-19 10:00",
            "\u0000", "\uD800", "Sword", "Potion", "Lantern", "slash",
        };

        // The slot loader's entry readers (inventory, equipment, skills, goodies, name lists) over
        // mutated entries never throw, and every fifth input loads a whole slot holding it under
        // every key kind, which never throws either.
        public static string EntryReaders(string count)
        {
            var m = new Mismatches();
            var corpus = new List<string>
            {
                "Potion:2:0:pre::suf:|Sword:1:3:pre:Sharp:suf:", "Potion:2", "Sword:5:pre::suf:OfFire", "slash:3|Parry:2",
                "Lantern#1#2026-12-19 10:00#1|Compass#0#x#0", "|Q1|Q2", "Home|Forest", "",
            };
            var random = new System.Random(48121);
            int iterations = int.Parse(count);
            DateTime now = DateTime.Now;
            QuestTables.EmptyTexts();
            using (var log = new LogCapture())
            {
                for (int done = 0; done < iterations; ++done)
                {
                    string text = corpus[random.Next(corpus.Count)];
                    var mutated = new StringBuilder(text);
                    for (int step = 1 + random.Next(4); step > 0; --step)
                    {
                        int at = random.Next(mutated.Length + 1);
                        if (random.Next(3) == 0 && mutated.Length > 0)
                            mutated.Remove(Math.Min(at, mutated.Length - 1), 1);
                        else
                            mutated.Insert(at, s_EntryInserts[random.Next(s_EntryInserts.Length)]);
                    }
                    text = mutated.ToString();
                    try
                    {
                        foreach (string entry in GameSaver.Entries(text))
                        {
                            GameSaver.InventoryEntryFields fields;
                            string name, identifier;
                            int level;
                            bool active, noticed;
                            DateTime time;
                            GameSaver.ReadInventoryEntry("k", entry, out fields);
                            GameSaver.ReadEquipmentEntry("k", entry, out fields);
                            GameSaver.ReadSkillEntry("k", entry, out identifier, out level);
                            GameSaver.ReadGoodieEntry("k", entry, now, out name, out active, out time, out noticed);
                        }
                        GameSaver.ReadNameList(text);
                        if (done % 5 == 0)
                            LoadSlotHolding(text);
                    }
                    catch (Exception e)
                    {
                        m.Fail("threw " + e.GetType().Name + ": " + e.Message + " for '" + text + "'");
                    }
                    log.Clear();
                }
            }
            QuestTables.ForgetTexts();
            return m.ToString();
        }

        private static void LoadSlotHolding(string text)
        {
            SaverTables.World w = SaverTables.NewWorld();
            foreach (string key in new[] { GameSaverKeys.InventoryKey, GameSaverKeys.VisitedPlacesKey, GameSaverKeys.CompletedQuestsKey, GameSaverKeys.PlayTimeKey,
                                           GameSaverKeys.StepsKey, GameSaverKeys.ProgressLevelKey })
                w.store.SetString(GameSaverKeys.SlotKey(1, key), text);
            w.store.SetString(GameSaverKeys.CharacterKey(1, 0, ""), "Knight");
            foreach (string suffix in GameSaverKeys.CharacterSuffixes)
                w.store.SetString(GameSaverKeys.CharacterKey(1, 0, suffix), text);
            w.store.SetString(GameSaverKeys.CharacterKey(1, 0, GameSaverKeys.SkillsSuffix), text);
            w.store.SetString(GameSaverKeys.EquipmentKey(1, 0, 0), text);
            w.store.SetString(GameSaverKeys.GoodiesKey, text);
            GameSaver.LoadGame();
            GameSaver.LoadGoodies();
            SaverTables.CleanUpWorld();
        }
    }
}
