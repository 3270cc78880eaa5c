using System;
using System.Globalization;
using System.Text;
using System.Threading;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerGameTests
{
    public static class JsonTables
    {
        // Text against the written map, or "null" and a fragment of the one error logged.
        private static readonly string[][] parseCases =
        {
            new[] { "{}", "{}", "" },
            new[] { "{\"a\":1} and more", "{\"a\":1}", "" },
            new[] { " \r\n\t{\"a\":1}", "{\"a\":1}", "" },
            new[] { "{\"a\":1,}", "{\"a\":1}", "" },
            new[] { "{\"b\":1,\"a\":2,\"b\":3}", "{\"b\":3,\"a\":2}", "" },
            new[] { "{\"a\":[1,2,],\"b\":{\"c\":null,},\"d\":[]}", "{\"a\":[1,2],\"b\":{\"c\":null},\"d\":[]}", "" },
            new[] { "{\"a\":\"x\\\\\"}", "{\"a\":\"x\\\\\"}", "" },
            new[] { "{\"a\":\"x\\\\\\\\\",\"b\":\"y\"}", "{\"a\":\"x\\\\\\\\\",\"b\":\"y\"}", "" },
            new[] { "{\"a\":\"q\\\"q\"}", "{\"a\":\"q\\\"q\"}", "" },
            new[] { "{\"a\":\"\\u0041\\n\\/\\t\\u00e9\"}", "{\"a\":\"A\\n/\\t\u00e9\"}", "" },
            new[] { "{\"\\u0022\":true}", "{\"\\\"\":true}", "" },
            new[] { "{\"a\":1e3,\"b\":-0.5E-2,\"c\": 7 ,\"d\":0.1}", "{\"a\":1000,\"b\":-0.005,\"c\":7,\"d\":0.1}", "" },
            new[] { "{\"a\":true,\"b\":false,\"c\":null}", "{\"a\":true,\"b\":false,\"c\":null}", "" },
            new[] { "{\"a\":\"\\x\"}", "null", "expected an escape" },
            new[] { "{\"a\":\"\\u12G4\"}", "null", "at position 6" },
            new[] { "{\"a\":tru}", "null", "expected true at position 5" },
            new[] { "{\"a\":fals", "null", "expected false at position 5" },
            new[] { "{\"a\":nul}", "null", "expected null at position 5" },
            new[] { "{\"a\":falsey}", "null", "expected ',', '}' or ']' at position 10" },
            new[] { "{\"a\":-}", "null", "expected a finite number at position 5" },
            new[] { "{\"a\":1 2}", "null", "expected a finite number" },
            new[] { "{\"a\":1e400}", "null", "expected a finite number" },
            new[] { "{\"a\":-Infinity}", "null", "expected a finite number" },
            new[] { "{\"a\":1", "null", "ended before the outermost map" },
            new[] { "{\"a\":{\"b\":1}  \n ", "null", "ended before the outermost map" },
            new[] { "[1,2]", "null", "expected { at position 0" },
            new[] { "{\"a\" 1}", "null", "expected : at position 5" },
            new[] { "{\"a\":1,2}", "null", "(reading a key)" },
            new[] { "{\"a\":\"open}", "null", "expected a closing quotation mark (reading a string value) at position 6" },
            new[] { "{\"a\":[1}}", "null", "expected ] at position 7" },
            new[] { "{\"a\":{\"b\":1]}", "null", "expected } at position 11" },
            new[] { "{\"a\":]}", "null", "a value before ']'" },
            new[] { "{\"a\":@}", "null", "expected a value at position 5" },
        };

        public static string Parse()
        {
            var m = new Mismatches();
            foreach (string[] c in parseCases)
            {
                using (var log = new LogCapture())
                {
                    JsonMap map = JsonMap.Parse(c[0]);
                    string written = map == null ? "null" : map.ToString();
                    m.Expect(c[0], c[1], written);
                    int errors = log.Count("error", "");
                    if (c[2] == "")
                        m.Expect(c[0] + " errors", 0, errors);
                    else
                    {
                        m.Expect(c[0] + " errors", 1, errors);
                        m.Expect(c[0] + " error names " + c[2], 1, log.Count("error", c[2]));
                    }
                }
            }
            using (var log = new LogCapture())
            {
                m.ExpectTrue("null text", JsonMap.Parse(null) == null && JsonMap.Parse("") == null);
                m.Expect("null and empty texts log nothing", "", log.Joined);
            }
            JsonMap escaped = JsonMap.Parse("{\"a\":\"x\\\\\"}");
            m.Expect("a backslash before the closing quote is decoded", "x\\", escaped.GetString("a"));
            m.Expect("one member", 1, escaped.Count);
            JsonMap quoted = JsonMap.Parse("{\"a\":\"say \\\"hi\\\"\"}");
            m.Expect("escaped quotes", "say \"hi\"", quoted.GetString("a"));
            m.ExpectTrue("finished values carry no parent", JsonMap.Parse("{\"a\":{\"b\":[1]}}").GetValue("a").parent == null);
            return m.ToString();
        }

        public static string Limits()
        {
            var m = new Mismatches();
            using (var log = new LogCapture())
            {
                string deepest = Nest(JsonLimits.MaxDepth);
                JsonMap parsed = JsonMap.Parse(deepest);
                m.ExpectTrue("256 levels parse", parsed != null);
                m.Expect("256 levels write back", deepest, parsed != null ? parsed.ToString() : null);
                m.Expect("256 levels log nothing", "", log.Joined);
                m.ExpectTrue("257 levels fail", JsonMap.Parse(Nest(JsonLimits.MaxDepth + 1)) == null);
                m.Expect("257 levels: one error", 1, log.Count("error", "nested deeper than 256"));
                log.Clear();
                var huge = new StringBuilder("{\"a\":\"");
                huge.Append('x', JsonLimits.MaxTextLength);
                huge.Append("\"}");
                m.ExpectTrue("over 8 MiB fails", JsonMap.Parse(huge.ToString()) == null);
                m.ExpectTrue("over 8 MiB as a list fails", JsonList.Parse(huge.ToString()) == null);
                m.Expect("over 8 MiB: one error each", 2, log.Count("error", "over the limit of 8388608"));
                m.Expect("nothing else", 2, log.lines.Count);

                log.Clear();
                var cycle = new JsonMap();
                cycle.Add("self", cycle);
                string written = cycle.ToString();
                m.Expect("a cycle writes down to the limit", Nest(JsonLimits.MaxDepth + 1).Replace("\"a\"", "\"self\"").Replace("{}", "null"), written);
                m.Expect("a cycle's write logs once", 1, log.Count("error", "JSON write stopped"));
                var copy = new JsonMap(cycle);
                m.Expect("a cycle's copy logs once", 1, log.Count("error", "JSON copy stopped"));
                m.Expect("the copy is cut at the limit", written, copy.ToString());
                m.ExpectTrue("the copy is not the cycle", copy.GetMap("self") != cycle);
                cycle.Clear();
            }
            return m.ToString();
        }

        // {"a":{"a":...{}...}} with levels maps.
        private static string Nest(int levels)
        {
            var text = new StringBuilder();
            for (int i = 1; i < levels; ++i)
                text.Append("{\"a\":");
            text.Append("{}");
            text.Append('}', levels - 1);
            return text.ToString();
        }

        public static string Write()
        {
            var m = new Mismatches();
            var map = new JsonMap();
            map.Add("n", 0.5);
            map.Add("b", true);
            map.Add("z", new JSONValue(JsonValueKind.Null));
            map.Add("s", "x");
            m.Expect("sample", "{\"n\":0.5,\"b\":true,\"z\":null,\"s\":\"x\"}", map.ToString());

            object[][] numbers =
            {
                new object[] { 123.0, "123" },
                new object[] { 0.1 + 0.2, "0.30000000000000004" },
                new object[] { 1e21, "1E+21" },
                new object[] { -1.5e-7, "-1.5E-07" },
                new object[] { double.NaN, "null" },
                new object[] { double.PositiveInfinity, "null" },
                new object[] { double.NegativeInfinity, "null" },
                new object[] { double.MaxValue, "1.7976931348623157E+308" },
            };
            CultureInfo culture = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                foreach (object[] c in numbers)
                {
                    double number = (double)c[0];
                    string written = new JSONValue(number).ToString();
                    m.Expect("number " + c[1], c[1], written);
                    if (written != "null")
                    {
                        JsonList back = JsonList.Parse("[" + written + "]");
                        m.ExpectTrue("number " + written + " reads back exactly", back != null && back[0].number.Equals(number));
                    }
                }
                m.Expect("a German culture reads the point", 0.25, JsonMap.Parse("{\"a\":0.25}").GetNumber("a"));
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = culture;
            }

            string[] texts = { "plain", "q\"uote", "back\\slash", "line\nfeed\r\t\b\f", "\u0001\u001f", "\\\"", "\ud800 broken", "" };
            foreach (string text in texts)
            {
                var holder = new JsonMap();
                holder.Add(text, text);
                string written = holder.ToString();
                JsonMap back = JsonMap.Parse(written);
                m.ExpectTrue("text " + written + " reads back", back != null && back.GetString(text) == text);
                m.Expect("text " + written + " writes again the same", written, back != null ? back.ToString() : null);
            }
            m.Expect("control characters", "\"\\u0001\\n\\u001f\"", new JSONValue("\u0001\n\u001f").ToString());

            m.Expect("null map value", JsonValueKind.Null, new JSONValue((JsonMap)null).kind);
            m.Expect("null map writes null", "null", new JSONValue((JsonMap)null).ToString());
            m.Expect("a null text writes null", "null", new JSONValue((string)null).ToString());
            m.Expect("unknown kind", "null", new JSONValue((JsonValueKind)9).ToString());
            m.Expect("map kind without a map", "null", new JSONValue(JsonValueKind.Map).ToString());
            var list = new JsonList();
            list.Add(1);
            list.Add("a");
            list.Add(null);
            list.Add(new JsonList());
            m.Expect("list", "[1,\"a\",null,[]]", list.ToString());
            m.Expect("empty map", "{}", new JsonMap().ToString());
            return m.ToString();
        }

        public static string Getters()
        {
            var m = new Mismatches();
            JsonMap map = JsonMap.Parse("{\"s\":\"text\",\"n\":2.5,\"b\":true,\"m\":{\"x\":1},\"l\":[1,2],\"z\":null}");
            using (var log = new LogCapture())
            {
                m.Expect("GetString", "text", map.GetString("s"));
                m.Expect("GetString of a number", null, map.GetString("n"));
                m.Expect("GetNumber", 2.5, map.GetNumber("n"));
                m.Expect("GetNumber of a string", 0.0, map.GetNumber("s"));
                m.Expect("GetBoolean", true, map.GetBoolean("b"));
                m.Expect("GetMap", "{\"x\":1}", map.GetMap("m").ToString());
                m.Expect("GetList", "[1,2]", map.GetList("l").ToString());
                m.Expect("GetMap of null", null, map.GetMap("z"));
                m.ExpectTrue("GetValue absent", map.GetValue("none") == null && map["none"] == null);
                m.Expect("present keys and GetValue log nothing", "", log.Joined);

                m.Expect("GetString absent", "", map.GetString("gone"));
                m.Expect("GetString absent logs", "error: gone string is null", log.Joined);
                log.Clear();
                m.ExpectTrue("GetNumber absent", double.IsNaN(map.GetNumber("gone")));
                m.Expect("GetMap absent", null, map.GetMap("gone"));
                m.Expect("GetBoolean absent", false, map.GetBoolean("gone"));
                m.Expect("GetList absent", null, map.GetList("gone"));
                m.Expect("the others log the key", "error: gone is null | error: gone is null | error: gone is null | error: gone is null", log.Joined);
            }

            var ordered = new JsonMap();
            ordered["c"] = 1;
            ordered.Add("a", 2);
            ordered.Add(new System.Collections.Generic.KeyValuePair<string, JSONValue>("b", 3));
            ordered["c"] = 4;
            m.Expect("replacing keeps the place", "{\"c\":4,\"a\":2,\"b\":3}", ordered.ToString());
            var keys = new StringBuilder();
            foreach (var member in ordered)
                keys.Append(member.Key).Append(member.Value.number);
            m.Expect("enumeration", "c4a2b3", keys.ToString());
            m.ExpectTrue("ContainsKey", ordered.ContainsKey("a") && !ordered.ContainsKey("A"));
            ordered.Remove("a");
            ordered.Remove("none");
            m.Expect("Remove", "{\"c\":4,\"b\":3}", ordered.ToString());
            ordered.Clear();
            m.Expect("Clear", "{}", ordered.ToString());
            return m.ToString();
        }

        public static string Lists()
        {
            var m = new Mismatches();
            using (var log = new LogCapture())
            {
                m.Expect("[]", "[]", JsonList.Parse("[]").ToString());
                m.Expect("[1,2,]", "[1,2]", JsonList.Parse("[1,2,]").ToString());
                m.Expect("nested", "[[1],{\"a\":[]},\"s\"]", JsonList.Parse(" [[1],{\"a\":[]},\"s\"] ").ToString());
                m.Expect("a map is not a list", null, JsonList.Parse("{}"));
                m.Expect("a number is not a list", null, JsonList.Parse("5"));
                m.Expect("null", null, JsonList.Parse(null));
                m.Expect("lists that parse log nothing", "", log.Joined);
                m.Expect("unclosed", null, JsonList.Parse("[1,2"));
                m.Expect("unclosed logs once", 1, log.lines.Count);
                log.Clear();

                JsonList list = JsonList.Parse("[1,2,3]");
                list.Remove(5);
                list.Remove(-1);
                m.Expect("bad indexes log the index and the count", "error: JsonList.Remove: index 5 is outside the list of 3 | error: JsonList.Remove: index -1 is outside the list of 3", log.Joined);
                list.Remove(1);
                m.Expect("Remove", "[1,3]", list.ToString());
                m.Expect("Count", 2, list.Count);
                list.Clear();
                m.Expect("Clear", "[]", list.ToString());
            }

            JsonList left = JsonList.Parse("[{\"a\":1}]");
            JsonList right = JsonList.Parse("[{\"b\":2}]");
            JsonList joined = left + right;
            m.Expect("Concat", "[{\"a\":1},{\"b\":2}]", joined.ToString());
            m.ExpectTrue("the left list is copied", joined[0] != left[0] && joined[0].map != left[0].map);
            m.ExpectTrue("the right list's elements are shared", joined[1] == right[0]);
            m.Expect("Concat with null", "[{\"a\":1}]", JsonList.Concat(left, null).ToString());
            return m.ToString();
        }

        public static string Copies()
        {
            var m = new Mismatches();
            JsonMap original = JsonMap.Parse("{\"m\":{\"l\":[1,{\"x\":\"y\"}]},\"s\":\"t\",\"n\":1,\"b\":true,\"z\":null}");
            var copy = new JsonMap(original);
            m.Expect("copy writes the same", original.ToString(), copy.ToString());
            copy.GetMap("m").GetList("l")[1].map.Add("x", "changed");
            copy.GetMap("m").GetList("l").Add(3);
            copy.Add("s", "u");
            m.Expect("the original is untouched", "{\"m\":{\"l\":[1,{\"x\":\"y\"}]},\"s\":\"t\",\"n\":1,\"b\":true,\"z\":null}", original.ToString());
            m.Expect("a null map copies empty", "{}", new JsonMap(null).ToString());

            var withParent = new JSONValue(new JsonMap());
            withParent.parent = new JSONValue(JsonValueKind.List);
            var valueCopy = new JSONValue(withParent);
            m.ExpectTrue("parent is not copied", valueCopy.parent == null);
            m.ExpectTrue("map is copied", valueCopy.map != null && valueCopy.map != withParent.map);
            var mapless = new JSONValue(new JSONValue(JsonValueKind.Map));
            m.ExpectTrue("a map value without a map stays without", mapless.kind == JsonValueKind.Map && mapless.map == null);
            var list = JsonList.Parse("[[1]]");
            list.Add(null);
            var listCopy = new JsonList(list);
            m.ExpectTrue("list copy is deep", listCopy[0] != list[0] && listCopy[0].list != list[0].list && listCopy[1] == null);

            JSONValue fromText = "t";
            JSONValue fromNumber = 3;
            JSONValue fromBool = false;
            JSONValue fromList = new JsonList();
            m.Expect("implicit conversions", "String Number Boolean List", fromText.kind + " " + fromNumber.kind + " " + fromBool.kind + " " + fromList.kind);
            return m.ToString();
        }

        // The console behaviour: an object to hide before its first frame.
        private static GameObject hidden;
        private static LogCapture consoleLog;

        public static string ConsoleArrange()
        {
            var console = (JsonTestConsole)Object.FindObjectOfType(typeof(JsonTestConsole));
            if (console == null)
                return "no console";
            hidden = new GameObject("Hidden");
            console.hiddenOnStart = hidden.transform;
            consoleLog = new LogCapture();
            return "";
        }

        public static string ConsoleCheck()
        {
            var m = new Mismatches();
            var console = (JsonTestConsole)Object.FindObjectOfType(typeof(JsonTestConsole));
            LogCapture log = consoleLog;
            m.ExpectTrue("hidden on start", !hidden.activeSelf);
            m.Expect("start-up logs no error", 0, log.Count("error", ""));
            m.Expect("members", 2, log.Count("log", "JsonTestConsole: count = 123 (Number)"));
            m.Expect("null member", 2, log.Count("log", "JsonTestConsole: nothing = null (Null)"));
            m.Expect("map", 1, log.Count("log", "JsonTestConsole: map {\"name\":\"first\",\"count\":123,\"done\":false,\"nothing\":null}"));
            m.Expect("after remove", 1, log.Count("log", "JsonTestConsole: without done {\"name\":\"second\",\"count\":123,\"nothing\":null}"));
            m.Expect("cleared", 2, log.Count("log", "JsonTestConsole: cleared {}"));
            log.Clear();
            console.ParseText();
            m.Expect("parse button", 1, log.Count("log", "JsonTestConsole: parsed {\"name\":\"Vezer\",\"level\":3,\"ratio\":0.5,\"tags\":[\"a\",\"b\"],\"seen\":true,\"none\":null}"));
            console.ClearText();
            m.Expect("clear button", "", console.jsonText);
            log.Clear();
            console.ParseText();
            m.Expect("an empty text fails", 1, log.Count("error", "the text is not a JSON map"));
            m.Expect("controls", "(x:0.00, y:0.00, width:490.00, height:955.00) (x:640.00, y:10.00, width:145.00, height:75.00) (x:640.00, y:95.00, width:145.00, height:75.00)",
                     JsonTestConsole.TextAreaRect(790, 960) + " " + JsonTestConsole.ParseButtonRect(790) + " " + JsonTestConsole.ClearButtonRect(790));
            log.Dispose();
            Object.Destroy(hidden);
            return m.ToString();
        }
    }
}
