using System;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The toolkit list's enumerator: what each list shape produces, growth during a walk, a count
    // past the storage, disposal and reset; the same code for every element type.
    public static class FastListEnumeratorTables
    {
        private static string Walk(FastList<int> list, Action<FastList<int>, int> duringStep)
        {
            var produced = new List<string>();
            try
            {
                FastListEnumerator<int> walk = list.GetEnumerator();
                while (walk.MoveNext())
                {
                    produced.Add(walk.Current.ToString(System.Globalization.CultureInfo.InvariantCulture));
                    if (duringStep != null)
                        duringStep(list, walk.Current);
                }
                produced.Add("end");
            }
            catch (Exception e)
            {
                produced.Add(e.GetType().Name);
            }
            return string.Join(" ", produced.ToArray());
        }

        public static string Cases()
        {
            var m = new Mismatches();
            var rows = new[]
            {
                new { name = "no storage", items = (int[])null, count = 0, grow = false, expected = "end" },
                new { name = "storage, count 0", items = new int[4], count = 0, grow = false, expected = "end" },
                new { name = "up to the count only", items = new[] { 1, 2, 3, 4 }, count = 2, grow = false, expected = "1 2 end" },
                new { name = "count past the storage", items = new[] { 1, 2 }, count = 3, grow = false, expected = "1 2 IndexOutOfRangeException" },
                new { name = "added while walking", items = new[] { 1, 0, 0, 0 }, count = 1, grow = true, expected = "1 2 3 end" },
            };
            foreach (var row in rows)
            {
                var list = new FastList<int> { items = row.items, count = row.count };
                Action<FastList<int>, int> grow = null;
                if (row.grow)
                    grow = (l, value) => { if (value < 3) l.Add(value + 1); };
                m.Expect(row.name, row.expected, Walk(list, grow));
            }

            var some = new FastList<int>();
            some.Add(7);
            some.Add(8);
            FastListEnumerator<int> disposed = some.GetEnumerator();
            m.Expect("first step", true, disposed.MoveNext());
            disposed.Dispose();
            m.Expect("nothing after Dispose", false, disposed.MoveNext());
            m.Expect("current kept", 7, disposed.Current);
            FastListEnumerator<int> ended = some.GetEnumerator();
            while (ended.MoveNext()) { }
            m.Expect("an ended walk stays ended", false, ended.MoveNext());
            string reset;
            try
            {
                ended.Reset();
                reset = "no exception";
            }
            catch (NotSupportedException)
            {
                reset = "NotSupportedException";
            }
            m.Expect("reset", "NotSupportedException", reset);
            System.Collections.IEnumerator untyped = some.GetEnumerator();
            untyped.MoveNext();
            m.Expect("the untyped current is the element boxed", (object)7, untyped.Current);

            // The element types the game walks.
            var points = new FastList<Vector3>();
            points.Add(new Vector3(1f, 2f, 3f));
            var uvs = new FastList<Vector2>();
            uvs.Add(new Vector2(0.5f, 1f));
            var colours = new FastList<Color>();
            colours.Add(Color.green);
            var tangents = new FastList<Vector4>();
            tangents.Add(new Vector4(1f, 0f, 0f, -1f));
            var seen = new List<string>();
            foreach (Vector3 p in points) seen.Add(p.ToString());
            foreach (Vector2 uv in uvs) seen.Add(uv.ToString());
            foreach (Color c in colours) seen.Add(c.ToString());
            foreach (Vector4 t in tangents) seen.Add(t.ToString());
            m.Expect("element types", "(1.0, 2.0, 3.0)|(0.5, 1.0)|RGBA(0.000, 1.000, 0.000, 1.000)|(1.0, 0.0, 0.0, -1.0)", string.Join("|", seen.ToArray()));
            return m.ToString();
        }
    }
}
