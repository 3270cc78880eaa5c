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
    }
}
