using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Text;

namespace VezerGameTests
{
    // A mutation loop over the fixture corpus for the readers of outside text: JSON (the game's and
    // the web clients' readers) never throws
    // and a parsed map's text reads back to the same text; the markup parser, its paths and the
    // table loader never throw; the widget toolkit's localisation tables read from any bytes
    // without throwing, giving trimmed one-line keys and values. Native fuzzers cannot see the JIT-compiled code, so this mutates
    // with System.Random: syntax characters, escapes, splices, cuts and deep nesting.
    //
    // The tests run a fixed seed and count. With VEZER_GAME_FUZZ_SECONDS set, Run goes on for that
    // many seconds from a seed of the clock (or VEZER_GAME_FUZZ_SEED), and writes each failing
    // input into the corpus folder's found/ folder.
    public static class GameFuzz
    {
        internal const string SecondsVariable = "VEZER_GAME_FUZZ_SECONDS";
        private const string SeedVariable = "VEZER_GAME_FUZZ_SEED";

        private static readonly string[] pieces =
        {
            "{", "}", "[", "]", ":", ",", "\"", "\\", "\\u", "\\u00", "\\ud800", "\\\"", " ", "\n", "\t", "-", ".", "e", "E+", "0", "1e400",
            "true", "fals", "null", "nul", "-Infinity", "NaN", "\u0000", "\uD800", "\uFFFF", "\u00e9",
            "<", ">", "/", "/>", "?", "?>", "<?", "=", "!", "<!--", "-->", "<![CDATA[", "]]>", "]", "'", "&amp;", "&lt;", "&quot;",
            "<table>", "</table>", "<entry key=\"k\">", "</entry>", " key=", DataTable.TextKey, DataTable.NameKey,
        };

        // What a deep nesting repeats.
        private static readonly string[] nestings = { "{\"a\":", "[", "<a>", "<entry key=\"k\">", "<![CDATA[" };

        private static string summary = "";

        public static string Summary()
        {
            return summary;
        }

        public static string Run(string corpusFolder, int seed, int count)
        {
            var jsonCorpus = Read(Path.Combine(corpusFolder, "json"));
            var markupCorpus = Read(Path.Combine(corpusFolder, "markup"));
            markupCorpus.AddRange(Read(Path.Combine(corpusFolder, "../Languages")));
            var localisationCorpus = Read(Path.Combine(corpusFolder, "localisation"));
            var m = new Mismatches();
            if (jsonCorpus.Count == 0 || markupCorpus.Count == 0 || localisationCorpus.Count == 0)
            {
                m.Fail("no corpus under " + corpusFolder);
                return m.ToString();
            }
            double seconds = 0;
            string secondsText = Environment.GetEnvironmentVariable(SecondsVariable);
            string foundFolder = null;
            if (!string.IsNullOrEmpty(secondsText) && double.TryParse(secondsText, System.Globalization.NumberStyles.Float, System.Globalization.CultureInfo.InvariantCulture, out seconds) && seconds > 0)
            {
                string seedText = Environment.GetEnvironmentVariable(SeedVariable);
                if (string.IsNullOrEmpty(seedText) || !int.TryParse(seedText, out seed))
                    seed = Environment.TickCount;
                count = int.MaxValue;
                foundFolder = Path.Combine(corpusFolder, "found");
            }
            var random = new Random(seed);
            var clock = Stopwatch.StartNew();
            var parser = new TextParserState();
            int inputs = 0, parsed = 0;
            for (; inputs < count; ++inputs)
            {
                if (seconds > 0 && clock.Elapsed.TotalSeconds >= seconds)
                    break;
                int kind = inputs % 3;
                string input = Mutate(random, kind == 0 ? jsonCorpus : kind == 1 ? markupCorpus : localisationCorpus);
                string failure = kind == 0 ? CheckJson(input, ref parsed) : kind == 1 ? CheckMarkup(parser, input, random) : CheckLocalisation(input, random);
                if (failure == null)
                    continue;
                m.Fail("seed " + seed + " input " + inputs + ": " + failure + " for " + new JSONValue(input));
                if (foundFolder != null)
                {
                    Directory.CreateDirectory(foundFolder);
                    string prefix = kind == 0 ? "json-" : kind == 1 ? "markup-" : "localisation-";
                    File.WriteAllText(Path.Combine(foundFolder, prefix + seed + "-" + inputs + ".txt"), input, new UTF8Encoding(false));
                }
            }
            summary = "seed " + seed + ": " + inputs + " inputs, " + parsed + " JSON maps read back, " + clock.Elapsed.TotalSeconds.ToString("0.0") + " s";
            return m.ToString();
        }

        private static List<string> Read(string folder)
        {
            var texts = new List<string>();
            if (Directory.Exists(folder))
            {
                var files = new List<string>(Directory.GetFiles(folder));
                files.Sort(StringComparer.Ordinal);
                foreach (string file in files)
                    texts.Add(File.ReadAllText(file, Encoding.UTF8));
            }
            return texts;
        }

        private static string Mutate(Random random, List<string> corpus)
        {
            var text = new StringBuilder(corpus[random.Next(corpus.Count)]);
            int steps = 1 + random.Next(4);
            for (int step = 0; step < steps; ++step)
            {
                int at = random.Next(text.Length + 1);
                switch (random.Next(7))
                {
                case 0:
                case 1:
                    text.Insert(at, pieces[random.Next(pieces.Length)]);
                    break;
                case 2:
                    if (at < text.Length)
                        text.Remove(at, Math.Min(text.Length - at, 1 + random.Next(8)));
                    break;
                case 3:
                    if (at < text.Length)
                        text[at] = (char)random.Next(0x20, 0x7f);
                    break;
                case 4:
                    text.Length = at;  // a cut
                    break;
                case 5:
                {
                    string other = corpus[random.Next(corpus.Count)];
                    int from = random.Next(other.Length + 1);
                    text.Length = at;
                    text.Append(other, from, other.Length - from);  // a splice
                    break;
                }
                default:
                {
                    int levels = random.Next(2) == 0 ? 1 + random.Next(20) : 250 + random.Next(10);
                    string opener = nestings[random.Next(nestings.Length)];
                    var nest = new StringBuilder();
                    for (int i = 0; i < levels; ++i)
                        nest.Append(opener);
                    text.Insert(at, nest.ToString());
                    break;
                }
                }
            }
            return text.ToString();
        }

        private static string CheckJson(string input, ref int parsed)
        {
            try
            {
                // The web clients' three dialects never throw either.
                PluginJson.JsonDecode(input);
                RestJsonReader.Decode(input, false);
                RestJsonReader.Decode(input, true);
                JsonMapper.JsonDecode(input);
                JsonMap map = JsonMap.Parse(input);
                JsonList.Parse(input);
                if (map == null)
                    return null;
                ++parsed;
                string text = map.ToString();
                JsonMap again = JsonMap.Parse(text);
                if (again == null)
                    return "the written text " + new JSONValue(text) + " does not parse";
                if (again.ToString() != text)
                    return "the written text " + new JSONValue(text) + " reads back as " + new JSONValue(again.ToString());
                var copy = new JsonMap(map);
                if (copy.ToString() != text)
                    return "the copy writes " + new JSONValue(copy.ToString());
                return null;
            }
            catch (Exception e)
            {
                return "JSON threw " + e.GetType().Name + ": " + e.Message;
            }
        }

        // The text as UTF-8, with a few bytes made anything (control bytes, broken sequences).
        private static string CheckLocalisation(string input, Random random)
        {
            byte[] bytes = Encoding.UTF8.GetBytes(input);
            for (int n = random.Next(3); n > 0 && bytes.Length > 0; --n)
                bytes[random.Next(bytes.Length)] = (byte)random.Next(256);
            try
            {
                foreach (KeyValuePair<string, string> entry in new TextAssetLineReader(bytes).ReadDictionary())
                {
                    string key = entry.Key, value = entry.Value;
                    if (key.Length == 0 || key.IndexOf('=') >= 0 || key != key.Trim() || value != value.Trim())
                        return "the localisation table read the entry " + new JSONValue(key) + " = " + new JSONValue(value);
                    if (key.IndexOfAny(new[] { '\n', '\r' }) >= 0 || value.IndexOfAny(new[] { '\n', '\r' }) >= 0)
                        return "the localisation table read a line break into " + new JSONValue(key);
                }
                return null;
            }
            catch (Exception e)
            {
                return "the localisation table threw " + e.GetType().Name + ": " + e.Message;
            }
        }

        private static string CheckMarkup(TextParserState parser, string input, Random random)
        {
            try
            {
                DataTable root = parser.Parse(input);
                root.Get(LanguageTables.TableRootElement + ">0>" + LanguageTables.TableEntryElement + ">" + random.Next(3) + ">" + DataTable.TextKey);
                root.Get(pieces[random.Next(pieces.Length)] + ">" + pieces[random.Next(pieces.Length)]);
                using (var log = new LogCapture())
                {
                    LanguageTables.FillTable(new Dictionary<string, string>(), parser, input, "fuzz");
                    if (log.Count("error", "could not be read") > 0)
                        return "the table loader failed: " + log.Joined;
                }
                return null;
            }
            catch (Exception e)
            {
                return "markup threw " + e.GetType().Name + ": " + e.Message;
            }
        }
    }
}
