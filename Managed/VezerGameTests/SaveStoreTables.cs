using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;
using System.Threading;
using VezerEngine;

namespace VezerGameTests
{
    // The save store: scramble, file text, typed getters, files on disk and the conversion of the
    // previous format (whose download goes to the scripted peer).
    public static class SaveStoreTables
    {
        private static string Hex(string text)
        {
            var hex = new StringBuilder();
            foreach (char c in text)
                hex.Append(((int)c).ToString("X4")).Append(' ');
            return hex.ToString().TrimEnd();
        }

        // Texts of every kind of code unit, with sums that wrap past 65535, separators, the escape
        // mark, broken surrogate halves and whole pairs.
        private static readonly string[] s_Texts =
        {
            "", "a", "Hello, world", "100", "true", "\uFFFF\uFFE0\uFFDF", "\u0000\u0001\u001F",
            "!#%", "\uD800", "x\uDC00y", "\uDBFF\uDFFF", "\uD83D\uDE00 emoji", "\uD55C\uAE00 \uC138\uC774\uBE0C",
            "line\nbreak\ttab", new string('z', 70),
        };

        public static string ScrambleAndFileTextRoundTrip()
        {
            var m = new Mismatches();
            using (var log = new LogCapture())
            {
                SaveLocation store = SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder());
                foreach (string text in s_Texts)
                {
                    string scrambled = store.Scramble(text);
                    m.Expect("unscramble(scramble) of " + Hex(text), Hex(text), Hex(store.Unscramble(scrambled)));
                    m.Expect("length of " + Hex(text), text.Length, scrambled.Length);
                }
                // The key repeats from its first character, and a key and a value each start again.
                m.Expect("wrap of the key", Hex(store.Scramble("a")), Hex(store.Scramble(new string('a', 33)).Substring(32)));
                m.Expect("0xFFFF + key unit wraps", (int)(char)((0xFFFF + SaveStoreSupport.Key[0]) & 0xFFFF), (int)store.Scramble("\uFFFF")[0]);

                // Every text survives the file form, in a file with all of them as keys and values.
                var pairs = new Dictionary<string, string>();
                for (int i = 0; i < s_Texts.Length; ++i)
                    pairs[store.Scramble("k" + i + s_Texts[i])] = store.Scramble(s_Texts[i]);
                string file = SaveFileText.Build(pairs);
                string viaBytes = SaveFileText.Utf8.GetString(SaveFileText.Utf8.GetBytes(file));
                int damaged;
                Dictionary<string, string> back = SaveFileText.Parse(viaBytes, out damaged);
                m.Expect("damaged", 0, damaged);
                m.Expect("pairs back", SaveStoreSupport.Decoded(store, pairs), SaveStoreSupport.Decoded(store, back));

                // The file's bytes, built straight into a buffer, are the text's UTF-8: from no
                // buffer, from one too small that grows in the middle, and reused for a shorter one.
                pairs[store.Scramble("long")] = store.Scramble(string.Concat(s_Texts) + new string('\u00E9', 1500));
                byte[] expected = SaveFileText.Utf8.GetBytes(SaveFileText.Build(pairs));
                byte[] buffer = null;
                m.Expect("bytes from no buffer", "", ByteDifference(expected, pairs, ref buffer));
                buffer = new byte[7];
                m.Expect("bytes through growth", "", ByteDifference(expected, pairs, ref buffer));
                m.Expect("bytes in a reused buffer", "", ByteDifference(SaveFileText.Utf8.GetBytes(SaveFileText.Build(PlainPairs(store))), PlainPairs(store), ref buffer));

                // Ordinary text writes exactly key, "!", value, "#" with nothing escaped.
                var plain = new Dictionary<string, string>();
                plain[store.Scramble("gold")] = store.Scramble("1500");
                plain[store.Scramble("name")] = store.Scramble("Zoë ~ Ünal");
                string plainFile = SaveFileText.Build(plain);
                m.Expect("plain file", store.Scramble("gold") + "!" + store.Scramble("1500") + "#" +
                                       store.Scramble("name") + "!" + store.Scramble("Zoë ~ Ünal") + "#", plainFile);
                m.ExpectTrue("no escape mark in the plain file", plainFile.IndexOf('%') < 0);

                // Separators, the mark and broken halves are written as the mark and four hex digits.
                var special = new Dictionary<string, string>();
                special["!"] = "#%\uD800\uDC00\uDC00";
                m.Expect("escaped units", "%0021!%0023%0025\uD800\uDC00%DC00#", SaveFileText.Build(special));
                m.Expect("errors", 0, log.Count("error", ""));
            }
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }

        // "" when BuildBytes writes the expected bytes, else where they first differ.
        private static string ByteDifference(byte[] expected, Dictionary<string, string> pairs, ref byte[] buffer)
        {
            int length = SaveFileText.BuildBytes(pairs, ref buffer);
            for (int i = 0; i < Math.Min(length, expected.Length); ++i)
                if (buffer[i] != expected[i])
                    return "byte " + i + " is " + buffer[i] + ", not " + expected[i];
            return length == expected.Length ? "" : length + " bytes, not " + expected.Length;
        }

        private static Dictionary<string, string> PlainPairs(SaveLocation store)
        {
            var pairs = new Dictionary<string, string>();
            pairs[store.Scramble("gold")] = store.Scramble("1500");
            return pairs;
        }

        private static uint BitwiseCrc32(byte[] bytes, int start, int count)
        {
            uint crc = 0xFFFFFFFFu;
            for (int i = start; i < start + count; ++i)
            {
                crc ^= bytes[i];
                for (int bit = 0; bit < 8; ++bit)
                    crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320u : 0u);
            }
            return ~crc;
        }

        public static string FileRoundTrip()
        {
            var m = new Mismatches();
            using (var log = new LogCapture())
            {
                string folder = SaveStoreSupport.NewFolder();
                SaveLocation first = SaveStoreSupport.NewStore(folder);
                m.Expect("file path", folder + "/" + SaveLocation.SaveFileName, first.filePath);
                m.ExpectTrue("no file before a save", !File.Exists(first.filePath));
                foreach (string text in s_Texts)
                    first.SetString("key " + text, text);
                first.SetString("gold", "1500");
                first.Save();
                byte[] bytes = File.ReadAllBytes(first.filePath);
                // The header, the pairs' text and the trailer with the entry count and the CRC-32
                // of the bytes before it, all as UTF-8.
                string framed = SaveFileText.FileHeader + "#" + SaveFileText.Build(first.values);
                byte[] before = SaveFileText.Utf8.GetBytes(framed);
                string trailer = SaveFileText.TrailerStart + first.values.Count + " " + SaveFileText.Crc32(before, 0, before.Length).ToString("X8");
                m.ExpectTrue("the file is the framed text's UTF-8", Convert.ToBase64String(SaveFileText.Utf8.GetBytes(framed + trailer)) ==
                                                                     Convert.ToBase64String(bytes));
                m.Expect("CRC-32 of the check value's text", "CBF43926", SaveFileText.Crc32(Encoding.ASCII.GetBytes("123456789"), 0, 9).ToString("X8"));
                // Every stretch of a 40-byte block (each start, each length) against the CRC taken bit by bit.
                var block = new byte[40];
                for (int i = 0; i < block.Length; ++i)
                    block[i] = (byte)(i * 73 + 19);
                for (int start = 0; start < block.Length; ++start)
                    for (int count = 0; start + count <= block.Length; ++count)
                        m.Expect("CRC-32 of " + count + " bytes at " + start, BitwiseCrc32(block, start, count), SaveFileText.Crc32(block, start, count));
                m.ExpectTrue("no byte-order mark", bytes.Length < 3 || !(bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF));
                m.ExpectTrue("no temporary file left", !File.Exists(first.filePath + SaveLocation.TemporarySuffix));
                m.ExpectTrue("no plain value in the file", Encoding.UTF8.GetString(bytes).IndexOf("1500", StringComparison.Ordinal) < 0);

                SaveLocation second = SaveStoreSupport.NewStore(folder);
                foreach (string text in s_Texts)
                    m.Expect("read back " + Hex(text), Hex(text), Hex(second.GetString("key " + text)));
                m.Expect("gold", 1500, second.GetInt("gold"));
                m.Expect("device", SystemInfo.deviceName, second.GetString(SaveLocation.DeviceKey));
                DateTime savedAt;
                m.ExpectTrue("saved-at in round-trip form",
                             DateTime.TryParseExact(second.GetString(SaveLocation.SavedAtKey), "o", CultureInfo.InvariantCulture, DateTimeStyles.RoundtripKind, out savedAt));
                m.Expect("entries", second.values.Count, second.loadedEntries.Count);
                m.ExpectTrue("decoded entry", second.loadedEntries.Contains("gold = 1500"));
                m.Expect("instance", true, SaveLocation.instance == second);
                m.Expect("errors", 0, log.Count("error", ""));
            }
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }

        // Files that are damaged load what they can, log, and never throw.
        public static string DamagedFiles()
        {
            var m = new Mismatches();
            using (var log = new LogCapture())
            {
                string folder = SaveStoreSupport.NewFolder();
                SaveLocation probe = SaveStoreSupport.NewStore(folder);
                string path = probe.filePath;
                string good = SaveStoreSupport.FileText(probe, "a", "1", "b", "2");
                string a = probe.Scramble("a");

                // Name, file text, expected decoded store, expected error fragment (or "").
                object[][] table =
                {
                    new object[] { "entry without separator", good + "loose#", "a=1;b=2", "" },
                    new object[] { "extra parts ignored", a + "!" + probe.Scramble("1") + "!zzz#", "a=1", "" },
                    new object[] { "repeated key keeps the first", good + a + "!" + probe.Scramble("9") + "#", "a=1;b=2", "" },
                    new object[] { "broken escape", a + "!%12#" + SaveStoreSupport.FileText(probe, "b", "2"), "b=2", "1 damaged entries" },
                    new object[] { "bad hex digits", a + "!%+1AB#" + SaveStoreSupport.FileText(probe, "b", "2"), "b=2", "1 damaged entries" },
                    new object[] { "empty file", "", "", "it is empty or not a regular file" },
                    new object[] { "only separators", "!!##!#", "=", "" },
                };
                foreach (object[] row in table)
                {
                    File.WriteAllText(path, (string)row[1], SaveFileText.Utf8);
                    log.Clear();
                    SaveLocation store = SaveStoreSupport.NewStore(folder);
                    m.Expect((string)row[0], (string)row[2], SaveStoreSupport.Decoded(store, store.values));
                    string fragment = (string)row[3];
                    if (fragment.Length == 0)
                        m.Expect((string)row[0] + " errors", 0, log.Count("error", ""));
                    else
                        m.Expect((string)row[0] + " error", 1, log.Count("error", fragment));
                }

                // Bytes that are not UTF-8 read as replacement characters; the rest loads.
                byte[] bytes = SaveFileText.Utf8.GetBytes(good);
                var broken = new byte[bytes.Length + 3];
                Array.Copy(bytes, broken, bytes.Length);
                broken[bytes.Length] = 0xFF;
                broken[bytes.Length + 1] = 0xC3;
                broken[bytes.Length + 2] = (byte)'#';
                File.WriteAllBytes(path, broken);
                SaveLocation fromBytes = SaveStoreSupport.NewStore(folder);
                m.Expect("invalid UTF-8", "a=1;b=2", SaveStoreSupport.Decoded(fromBytes, fromBytes.values));

                // A folder where the file should be: logged, empty store.
                File.Delete(path);
                Directory.CreateDirectory(path);
                log.Clear();
                SaveLocation fromFolder = SaveStoreSupport.NewStore(folder);
                m.Expect("folder in the file's place", 0, fromFolder.values.Count);
                Directory.Delete(path);

                // Without a valid key nothing is read or written.
                File.WriteAllText(path, good, SaveFileText.Utf8);
                foreach (string key in new[] { "", "short", SaveStoreSupport.Key + "x", SaveStoreSupport.Key.Substring(1) + "\u00E9", SaveStoreSupport.Key.Substring(1) + "\n" })
                {
                    log.Clear();
                    SaveLocation keyless = SaveStoreSupport.NewStore(folder, key);
                    m.Expect("key " + Hex(key) + " refused", 1, log.Count("error", "scramble key"));
                    m.Expect("key " + Hex(key) + " reads nothing", 0, keyless.values.Count);
                    keyless.SetString("c", "3");
                    keyless.Save();
                    m.Expect("key " + Hex(key) + " writes nothing", good, File.ReadAllText(path, SaveFileText.Utf8));
                }
            }
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }

        // A save as the game writes it, damaged on the disk: each damage loads what could be read,
        // tells it in one line naming the file and where it is kept, keeps the damaged file as it
        // was beside the next save, and never hangs. A save of the unframed form loads as before.
        public static string FramedFilesDamaged()
        {
            var m = new Mismatches();
            using (var log = new LogCapture())
            {
                string folder = SaveStoreSupport.NewFolder();
                SaveLocation writer = SaveStoreSupport.NewStore(folder);
                string path = writer.filePath;
                writer.SetString("hero 1", "Ada");
                writer.SetString("hero 2", "Brom");
                writer.SetString("gold", "1500");
                writer.Save();
                string whole = File.ReadAllText(path, SaveFileText.Utf8);
                int saved = writer.values.Count;
                string bromPiece = writer.Scramble("hero 2") + "!" + writer.Scramble("Brom") + "#";
                int brom = whole.IndexOf(bromPiece, StringComparison.Ordinal);
                int ada = whole.IndexOf(writer.Scramble("Ada"), StringComparison.Ordinal);
                m.ExpectTrue("the pieces are found", brom > 0 && ada > 0);

                // Name, file text, entries expected back, fault in the line.
                object[][] table =
                {
                    new object[] { "cut in half", whole.Substring(0, whole.Length / 2), -1, "it was cut short" },
                    new object[] { "cut inside its trailer", whole.Substring(0, whole.Length - 3), saved, "its end is damaged" },
                    new object[] { "an entry gone", whole.Remove(brom, bromPiece.Length), saved - 1, "it holds " + (saved - 1) + " entries where its end counts " + saved },
                    new object[] { "a changed value", whole.Substring(0, ada) + "Q" + whole.Substring(ada + 1), saved, "its bytes do not match its checksum" },
                    new object[] { "empty", "", 0, "it is empty or not a regular file" },
                    new object[] { "one byte", "V", 0, "it ends inside an entry" },
                    new object[] { "ten bytes", whole.Substring(0, 10), 0, "it ends inside an entry" },
                };
                foreach (object[] row in table)
                {
                    string name = (string)row[0];
                    File.WriteAllText(path, (string)row[1], SaveFileText.Utf8);
                    log.Clear();
                    SaveLocation store = SaveStoreSupport.NewStore(folder);
                    string aside = path + SaveLocation.DamagedSuffix;
                    m.Expect(name + ": one line naming the file, the fault and where it is kept", 1,
                             log.Count("error", path + " is damaged (" + (string)row[3]));
                    m.Expect(name + ": the line", 1, log.Count("error", "and the damaged file is kept as " + aside));
                    m.Expect(name + ": lines", 1, log.lines.Count);
                    int expected = (int)row[2];
                    if (expected >= 0)
                        m.Expect(name + ": entries read", expected, store.values.Count);
                    else
                        m.ExpectTrue(name + ": some entries read, none cut", store.values.Count > 0 && store.values.Count < saved &&
                                                                              (store.GetString("hero 1") == "Ada" || !store.HasKey("hero 1")));
                    m.Expect(name + ": the damaged file kept as it was", (string)row[1], File.ReadAllText(aside, SaveFileText.Utf8));
                    store.SetString("hero 3", "Cid");
                    store.Save();
                    log.Clear();
                    SaveLocation next = SaveStoreSupport.NewStore(folder);
                    m.Expect(name + ": the next save reads whole", 0, log.lines.Count);
                    m.Expect(name + ": with what was read and the new", store.values.Count, next.values.Count);
                    m.Expect(name + ": and the new entry", "Cid", next.GetString("hero 3"));
                    m.Expect(name + ": the damaged file still kept", (string)row[1], File.ReadAllText(aside, SaveFileText.Utf8));
                    File.Delete(aside);
                }

                // A second damage keeps the first one's file.
                File.WriteAllText(path, "first damage", SaveFileText.Utf8);
                SaveStoreSupport.NewStore(folder);
                File.WriteAllText(path, "second damage", SaveFileText.Utf8);
                SaveStoreSupport.NewStore(folder);
                m.Expect("first kept", "first damage", File.ReadAllText(path + SaveLocation.DamagedSuffix, SaveFileText.Utf8));
                m.Expect("second kept beside it", "second damage", File.ReadAllText(path + SaveLocation.DamagedSuffix + "-2", SaveFileText.Utf8));
                File.Delete(path + SaveLocation.DamagedSuffix);
                File.Delete(path + SaveLocation.DamagedSuffix + "-2");

                // A FIFO in the save's place is never opened (a read would wait for a writer for
                // ever): told once and moved aside, still a FIFO.
                File.Delete(path);
                using (var mkfifo = System.Diagnostics.Process.Start("/usr/bin/mkfifo", "\"" + path + "\""))
                    mkfifo.WaitForExit();
                m.ExpectTrue("the FIFO is made", File.Exists(path));
                log.Clear();
                SaveLocation fromFifo = SaveStoreSupport.NewStore(folder);
                m.Expect("FIFO: one line", 1, log.Count("error", path + " is damaged (it is empty or not a regular file)"));
                m.Expect("FIFO: nothing read", 0, fromFifo.values.Count);
                m.ExpectTrue("FIFO: moved aside", !File.Exists(path) && File.Exists(path + SaveLocation.DamagedSuffix));
                File.Delete(path + SaveLocation.DamagedSuffix);

                // A folder in its place: one line, nothing read.
                Directory.CreateDirectory(path);
                log.Clear();
                SaveLocation fromFolder = SaveStoreSupport.NewStore(folder);
                m.Expect("folder: one line", 1, log.Count("error", path + " is a folder, not a save"));
                m.Expect("folder: lines", 1, log.lines.Count);
                m.Expect("folder: nothing read", 0, fromFolder.values.Count);
                Directory.Delete(path);

                // The unframed form of older saves loads whole, with no line.
                File.WriteAllText(path, SaveStoreSupport.FileText(writer, "hero 1", "Ada", "gold", "70"), SaveFileText.Utf8);
                log.Clear();
                SaveLocation old = SaveStoreSupport.NewStore(folder);
                m.Expect("older save: no line", 0, log.lines.Count);
                m.Expect("older save: read", "gold=70;hero 1=Ada", SaveStoreSupport.Decoded(old, old.values));
                m.ExpectTrue("older save: not moved", File.Exists(path) && !File.Exists(path + SaveLocation.DamagedSuffix));
            }
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }

        // Without a data folder (none known, or only a relative one) the store tells it once and
        // writes nothing anywhere: not at the filesystem's root, not in the working folder.
        public static string NoDataFolder()
        {
            var m = new Mismatches();
            using (var log = new LogCapture())
            {
                string working = Directory.GetCurrentDirectory();
                string scratch = SaveStoreSupport.NewFolder();
                Directory.SetCurrentDirectory(scratch);
                try
                {
                    foreach (string folder in new[] { "", "relative/data" })
                    {
                        log.Clear();
                        SaveLocation store = SaveStoreSupport.NewStore(folder);
                        store.SetString("gold", "10");
                        store.Save();
                        m.Expect("'" + folder + "': one line", 1, log.Count("error", "no data folder is known"));
                        m.Expect("'" + folder + "': lines", 1, log.lines.Count);
                        m.Expect("'" + folder + "': the value stays in memory", 10, store.GetInt("gold"));
                    }
                    m.ExpectTrue("nothing at the root", !File.Exists("/" + SaveLocation.SaveFileName) && !File.Exists("/" + SaveLocation.SaveFileName + SaveLocation.TemporarySuffix));
                    m.Expect("nothing in the working folder", 0, Directory.GetFileSystemEntries(scratch).Length);
                }
                finally
                {
                    Directory.SetCurrentDirectory(working);
                }
            }
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }

        public static string TypedGetters()
        {
            var m = new Mismatches();
            CultureInfo culture = Thread.CurrentThread.CurrentCulture;
            using (var log = new LogCapture())
            {
                SaveLocation store = SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder());
                m.Expect("GetInt absent", 0, store.GetInt("n"));
                m.Expect("GetInt absent stores nothing", false, store.HasKey("n"));
                m.Expect("GetIntOrInit absent", 7, store.GetIntOrInit("n", "7"));
                m.Expect("GetIntOrInit stored", "7", store.GetString("n"));
                m.Expect("GetIntOrInit present", 7, store.GetIntOrInit("n", "9"));
                m.Expect("GetString absent", "", store.GetString("none"));
                m.Expect("GetStringOrInit", "d", store.GetStringOrInit("s", "d"));
                m.Expect("GetStringOrInit present", "d", store.GetStringOrInit("s", "e"));
                m.Expect("GetFloat absent", 0f, store.GetFloat("f"));
                m.Expect("GetFloatOrInit", 2.5f, store.GetFloatOrInit("f", "2.5"));
                m.Expect("GetBoolOrInit", true, store.GetBoolOrInit("b", "true"));
                m.Expect("errors so far", 0, log.Count("error", ""));

                // Value, GetInt, GetFloat, GetBool, errors logged by the two number getters.
                object[][] table =
                {
                    new object[] { "", 0, 0f, false, 0 },
                    new object[] { "42", 42, 42f, false, 0 },
                    new object[] { "-2147483648", int.MinValue, -2.14748365E+09f, false, 0 },
                    new object[] { "2147483648", 0, 2.14748365E+09f, false, 1 },
                    new object[] { "1.5", 0, 1.5f, false, 1 },
                    new object[] { "abc", 0, 0f, false, 2 },
                    new object[] { "true", 0, 0f, true, 2 },
                    new object[] { "True", 0, 0f, false, 2 },
                    new object[] { "TRUE", 0, 0f, false, 2 },
                    new object[] { " true", 0, 0f, false, 2 },
                };
                foreach (string cultureName in new[] { "", "de-DE", "tr-TR" })
                {
                    try
                    {
                        Thread.CurrentThread.CurrentCulture = new CultureInfo(cultureName);
                    }
                    catch (Exception)
                    {
                        continue;
                    }
                    foreach (object[] row in table)
                    {
                        string value = (string)row[0];
                        string name = "\"" + value + "\" under \"" + cultureName + "\"";
                        store.SetString("v", value);
                        log.Clear();
                        m.Expect(name + " GetInt", row[1], store.GetInt("v"));
                        m.Expect(name + " GetFloat", row[2], store.GetFloat("v"));
                        m.Expect(name + " GetBool", row[3], store.GetBool("v"));
                        m.Expect(name + " errors", row[4], log.Count("error", "SaveLocation: the value under " + store.Scramble("v")));
                        if ((int)row[4] > 0)
                            m.Expect(name + " names the value", (int)row[4], log.Count("error", value));
                    }
                }
                // Value, GetLong, errors it logs.
                object[][] longs =
                {
                    new object[] { "", 0L, 0 }, new object[] { "42", 42L, 0 }, new object[] { "2147483648", 2147483648L, 0 },
                    new object[] { "-9223372036854775808", long.MinValue, 0 }, new object[] { "9223372036854775808", 0L, 1 },
                    new object[] { "1.5", 0L, 1 }, new object[] { "abc", 0L, 1 },
                };
                foreach (object[] row in longs)
                {
                    store.SetString("v", (string)row[0]);
                    log.Clear();
                    m.Expect("\"" + row[0] + "\" GetLong", row[1], store.GetLong("v"));
                    m.Expect("\"" + row[0] + "\" GetLong errors", row[2], log.Count("error", "SaveLocation: the value under " + store.Scramble("v")));
                }
                m.Expect("GetLongOrInit absent", 4294967296L, store.GetLongOrInit("l", "4294967296"));
                m.Expect("GetLongOrInit present", 4294967296L, store.GetLongOrInit("l", "1"));
                store.DeleteKey("v");
                m.Expect("DeleteKey", false, store.HasKey("v"));
                store.DeleteKey("v");
            }
            Thread.CurrentThread.CurrentCulture = culture;
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }

        // A save whose temporary file cannot be made (a folder in its place) keeps the old file.
        public static string InterruptedSaveKeepsTheOldFile()
        {
            var m = new Mismatches();
            using (var log = new LogCapture())
            {
                string folder = SaveStoreSupport.NewFolder();
                SaveLocation store = SaveStoreSupport.NewStore(folder);
                store.SetString("gold", "100");
                store.Save();
                byte[] before = File.ReadAllBytes(store.filePath);
                Directory.CreateDirectory(store.filePath + SaveLocation.TemporarySuffix);
                store.SetString("gold", "200");
                log.Clear();
                store.Save();
                m.Expect("logged", 1, log.Count("error", "could not write " + store.filePath));
                m.Expect("old file kept", Convert.ToBase64String(before), Convert.ToBase64String(File.ReadAllBytes(store.filePath)));
                m.Expect("old value read back", 100, SaveStoreSupport.NewStore(folder).GetInt("gold"));
                m.Expect("store keeps the new value", 200, store.GetInt("gold"));
                Directory.Delete(store.filePath + SaveLocation.TemporarySuffix);
                store.Save();
                m.Expect("next save writes", 200, SaveStoreSupport.NewStore(folder).GetInt("gold"));
            }
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }

        // Quitting or going to the background writes what changed since the last write, through the
        // engine's messages; with nothing changed nothing is written, so the saved-at time stays.
        public static string QuitAndPauseWriteWhatChanged()
        {
            var m = new Mismatches();
            using (var log = new LogCapture())
            {
                string folder = SaveStoreSupport.NewFolder();
                SaveLocation store = SaveStoreSupport.NewStore(folder);
                store.SendMessage("OnApplicationQuit");
                m.ExpectTrue("nothing changed: no file", !File.Exists(store.filePath));

                store.SetString("gold", "100");
                store.SendMessage("OnApplicationPause", false);
                m.ExpectTrue("resumed: no file", !File.Exists(store.filePath));
                store.SendMessage("OnApplicationQuit");
                m.Expect("quit wrote the change", 100, SaveStoreSupport.NewStore(folder).GetInt("gold"));

                byte[] written = File.ReadAllBytes(store.filePath);
                store.SendMessage("OnApplicationQuit");
                m.Expect("second quit without a change leaves the file", Convert.ToBase64String(written),
                         Convert.ToBase64String(File.ReadAllBytes(store.filePath)));

                store.DeleteKey("absent");
                m.ExpectTrue("deleting an absent key is no change", !store.SaveIfChanged());
                store.DeleteKey("gold");
                store.SendMessage("OnApplicationPause", true);
                m.ExpectTrue("paused wrote the removal", !SaveStoreSupport.NewStore(folder).HasKey("gold"));

                SaveLocation reopened = SaveStoreSupport.NewStore(folder);
                m.ExpectTrue("a store just read has nothing to write", !reopened.SaveIfChanged());
                m.Expect("errors", 0, log.Count("error", ""));
            }
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }

        // The previous format: listed keys found in the preferences are copied, the file is written,
        // the download goes out before the keys are deleted, and other preferences stay.
        public static string ConvertsThePreviousFormat()
        {
            var m = new Mismatches();
            using (var log = new LogCapture())
            {
                string folder = SaveStoreSupport.NewFolder();
                SaveLocation scrambler = SaveStoreSupport.NewStore(folder);
                List<string> keys = SaveLocation.LegacyKeys();
                m.Expect("listed keys", GameSaverKeys.GlobalKeys().Count + GameSaverKeys.SlotCount * GameSaverKeys.SlotKeys(0).Count, keys.Count);
                m.Expect("distinct keys", keys.Count, new HashSet<string>(keys).Count);
                string[] chosen = { GameSaverKeys.MoneyKey, GameSaverKeys.SlotKey(1, GameSaverKeys.InventoryKey),
                                    GameSaverKeys.CharacterKey(2, 4, GameSaverKeys.SkillsSuffix), GameSaverKeys.SlotUsed(0),
                                    AchievementReporter.ProgressKey };
                foreach (string key in chosen)
                    m.ExpectTrue("listed " + key, keys.Contains(key));
                foreach (string key in chosen)
                    PlayerPrefs.SetString(scrambler.Scramble(key), scrambler.Scramble("value of " + key));
                PlayerPrefs.SetString(scrambler.Scramble("notListed"), "x");
                PlayerPrefs.SetString("musicVolume", "0.5");
                PlayerPrefs.SetString(scrambler.Scramble(SaveLocation.LegacyMarkerKey), "1");
                SaveStoreSupport.SignIn();
                ScriptedPeer peer = ScriptedPeer.Reset();
                peer.ThenHeld(200, "{\"status\":\"ok\",\"message\":\"empty\",\"data\":\"\"}");
                // The download's wait notice goes up as soon as the request is sent.
                bool keysPresentAtDownload = false;
                // (Each popup's keys as it woke, then the one that turned out to be the wait notice.)
                var opened = new List<KeyValuePair<NoticePopup, bool>>();
                PopupProbe.opened = popup => opened.Add(new KeyValuePair<NoticePopup, bool>(
                    popup.GetComponent<NoticePopup>(),
                    PlayerPrefs.HasKey(scrambler.Scramble(GameSaverKeys.MoneyKey)) && PlayerPrefs.HasKey(scrambler.Scramble(SaveLocation.LegacyMarkerKey))));
                log.Clear();
                SaveLocation store = SaveStoreSupport.NewStore(folder, SaveStoreSupport.Key, ScriptedPeer.Endpoint);
                PopupProbe.opened = null;
                foreach (KeyValuePair<NoticePopup, bool> popup in opened)
                    if ((object)popup.Key != null && popup.Key.titleText == SaveLocation.WaitTitle && popup.Key.bodyText == SaveLocation.DownloadWaitText)
                        keysPresentAtDownload = popup.Value;
                m.Expect("keys present when the download went", true, keysPresentAtDownload);
                m.Expect("download arrived", true, peer.WaitForRequests(1, 20));
                m.Expect("logged", 1, log.Count("log", "converting"));
                foreach (string key in chosen)
                {
                    m.Expect("converted " + key, "value of " + key, store.GetString(key));
                    m.Expect("preference deleted " + key, false, PlayerPrefs.HasKey(store.Scramble(key)));
                }
                m.Expect("unlisted not copied", false, store.HasKey("notListed"));
                m.Expect("download sent", "GET", peer.Methods);
                m.Expect("marker deleted", false, PlayerPrefs.HasKey(store.Scramble(SaveLocation.LegacyMarkerKey)));
                m.Expect("other preference kept", "0.5", PlayerPrefs.GetString("musicVolume"));
                m.Expect("unlisted preference kept", "x", PlayerPrefs.GetString(store.Scramble("notListed")));
                m.Expect("account kept", SaveStoreSupport.Account, PlayerPrefs.GetString(AccountSession.AccountNameKey));
                m.Expect("file written", "value of " + GameSaverKeys.MoneyKey, SaveStoreSupport.NewStore(folder).GetString(GameSaverKeys.MoneyKey));
                PlayerPrefs.DeleteKey(store.Scramble("notListed"));
                PlayerPrefs.DeleteKey("musicVolume");
            }
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }
    
        // The conversion list is the saver's key table, with the recruitment keys of the content's
        // heroes and classes.
        public static string LegacyKeysAreTheKeyTable()
        {
            var m = new Mismatches();
            ContentRegistry registry = CharacterSupport.New<ContentRegistry>("Registry");
            registry.heroPrefabs.Add(CharacterSupport.New<Character>("Knight"));
            registry.heroPrefabs.Add(CharacterSupport.New<Character>("Archer"));
            registry.classes.Add(CharacterSupport.New<CharacterClass>("Fighter"));
            List<string> keys = SaveLocation.LegacyKeys();
            int perCharacter = 1 + GameSaverKeys.CharacterSuffixes.Length + GameSaverKeys.EquipmentPositions + 2;
            m.Expect("listed keys", 9 + 3 + GameSaverKeys.SlotCount * (17 + 1 + GameSaverKeys.CharacterSlots * perCharacter), keys.Count);
            foreach (string key in new[] { GameSaverKeys.MoneyKey, GameSaverKeys.LaunchKey, "Knight", "Fighter", GameSaverKeys.SlotUsed(2),
                                           GameSaverKeys.SlotKey(1, GameSaverKeys.QuestChatKey), GameSaverKeys.EquipmentKey(2, 19, 3),
                                           GameSaverKeys.CharacterKey(0, 7, GameSaverKeys.DefeatedSuffix), AchievementReporter.ProgressKey })
                m.ExpectTrue("lists " + key, keys.Contains(key));
            m.Expect("no key of slot index 20", false, keys.Contains(GameSaverKeys.CharacterKey(0, 20, "")));
            m.Expect("distinct keys", keys.Count, new HashSet<string>(keys).Count);
            CharacterSupport.CleanUp();
            return m.ToString();
        }
    }
}
