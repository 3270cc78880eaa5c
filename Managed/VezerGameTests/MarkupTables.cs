using System;
using System.Collections;
using System.Collections.Generic;
using System.Text;

namespace VezerGameTests
{
    public static class MarkupTables
    {
        // A parsed tree as text: ("text" /attribute=value child:(...)(...)), keys in ordinal order.
        public static string Describe(DataTable table)
        {
            var keys = new List<string>();
            foreach (object key in table.Keys)
                keys.Add((string)key);
            keys.Sort(StringComparer.Ordinal);
            var text = new StringBuilder("(\"").Append(table[DataTable.TextKey]).Append('"');
            foreach (string key in keys)
            {
                object value = table[key];
                if (key == DataTable.TextKey || key == DataTable.NameKey)
                    continue;
                var children = value as DataList;
                if (children == null)
                {
                    text.Append(' ').Append(key).Append('=').Append(value);
                    continue;
                }
                text.Append(' ').Append(key).Append(':');
                foreach (DataTable child in children)
                {
                    if ((string)child[DataTable.NameKey] != key)
                        text.Append("!name ").Append(child[DataTable.NameKey]);
                    text.Append(Describe(child));
                }
            }
            return text.Append(')').ToString();
        }

        private static readonly string[][] parseCases =
        {
            new[] { "<a>hello <b>x</b> world</a>", "(\"\" a:(\"hello  world\" b:(\"x\")))" },
            new[] { "<r>\n  <e>1</e>\n  <e>2</e>\n</r>", "(\"\" r:(\"\n  \n  \n\" e:(\"1\")(\"2\")))" },
            new[] { "<e k=\"a > b c\" u=plain w=\"2\">t</e>", "(\"\" e:(\"t\" /= /k=a > b c /u= /w=2))" },
            new[] { "<?xml version=\"1.0\"?><!DOCTYPE r><!-- a comment --><r>t</r>", "(\"\" r:(\"t\"))" },
            new[] { "<r>a<![CDATA[<b>&amp; <!-- x --> <?y?></b>]]>c</r>", "(\"\" r:(\"a<b>&amp; <!-- x --> <?y?></b>c\"))" },
            new[] { "<r><e/>text</r>", "(\"\" r:(\"\" e/:(\"text\")))" },
            new[] { "<r><e />text</r>", "(\"\" r:(\"text\" e:(\"\" /=)))" },
            new[] { "</x><r>1</r></r></r>", "(\"\" r:(\"1\"))" },
            new[] { "<r>&lt;&amp;</r>tail", "(\"\" r:(\"&lt;&amp;\"))" },
            new[] { "<r><e>open", "(\"\" r:(\"\" e:(\"\")))" },
            // A space after "<" is skipped; one after "</" leaves the rest of the tag an attribute.
            new[] { "< text>x</ text>< name>y</name>", "(\"\" /text= name:(\"y\") text:(\"x\"))" },
            new[] { "<r a=\"1\"\tb=\"2\">", "(\"\" r:(\"\" /= /\tb=2 /a=1))" },
            new[] { "<r q=\"say &quot;hi&quot;\" />", "(\"\" r:(\"\" /= /q=say &quot;hi&quot;))" },
            new[] { "<r>a</r><r>b</r>", "(\"\" r:(\"a\")(\"b\"))" },
            new[] { "", "(\"\")" },
            new[] { "<", "(\"\")" },
            new[] { "<!", "(\"\")" },
            new[] { "<![CDATA[", "(\"\")" },
            new[] { "<r x=\"", "(\"\" r:(\"\"))" },
        };

        public static string Parse()
        {
            var m = new Mismatches();
            var parser = new TextParserState();
            using (var log = new LogCapture())
            {
                foreach (string[] c in parseCases)
                    m.Expect(c[0], c[1], Describe(parser.Parse(c[0])));
                m.Expect("the parser logs nothing", "", log.Joined);
            }
            m.Expect("syntax characters", "<> \"/?=!-]", new string(new[] { parser.lessThan, parser.greaterThan, parser.space, parser.quotationMark, parser.slash,
                                                                        parser.questionMark, parser.equalsSign, parser.exclamationMark, parser.hyphen, parser.closingBracket }));
            return m.ToString();
        }

        public static string Paths()
        {
            var m = new Mismatches();
            DataTable root = new TextParserState().Parse("<r><e k=\"one\">1</e><e k=\"two\">2<s>deep</s></e></r>");
            using (var log = new LogCapture())
            {
                m.Expect("a list", 1, root.GetList("r").Count);
                m.Expect("an index", "r", root.GetTable("r>0")[DataTable.NameKey]);
                m.Expect("the second sibling's text", "2", root.GetString("r>0>e>1>" + DataTable.TextKey));
                m.Expect("an attribute", "two", root.GetString("r>0>e>1>" + DataTable.AttributePrefix + "k"));
                m.Expect("deeper", "deep", root.GetString("r>0>e>1>s>0>" + DataTable.TextKey));
                m.Expect("a missing name", null, root.Get("r>0>none"));
                m.Expect("a list that is not a string", null, root.GetString("r>0>e"));
                m.Expect("good paths log nothing", "", log.Joined);

                m.Expect("an index past the end", null, root.Get("r>0>e>2"));
                m.Expect("a name in place of an index", null, root.Get("r>x"));
                m.Expect("a negative index", null, root.Get("r>-1"));
                m.Expect("bad indexes log", 3, log.Count("log", "DataTable.Get(r"));
                m.Expect("naming the list", 1, log.Count("log", "DataTable.Get(r>0>e>2): no element 2 of r>0>e (2 there)"));
                log.Clear();
                m.Expect("a value before the end", "one", root.Get("r>0>e>0>/k>1"));
                m.Expect("logs the walked part", "log: DataTable.Get(r>0>e>0>/k>1): r>0>e>0>/k is not a list of elements", log.Joined);
                m.Expect("nothing before the end", null, root.Get("r>0>none>1"));
            }
            return m.ToString();
        }

        public static string Unescape()
        {
            var m = new Mismatches();
            string[][] cases =
            {
                new[] { "a &amp;lt; b", "a &lt; b" },
                new[] { "a &lt; b", "a < b" },
                new[] { "&apos;&quot;&gt;&lt;&amp;", "'\"><&" },
                new[] { "&amp;amp;", "&amp;" },
                new[] { "&unknown; & plain", "&unknown; & plain" },
                new[] { "", "" },
            };
            foreach (string[] c in cases)
                m.Expect(c[0], c[1], TextUtil.Unescape(c[0]));
            m.Expect("null", null, TextUtil.Unescape(null));
            return m.ToString();
        }
    }
}
