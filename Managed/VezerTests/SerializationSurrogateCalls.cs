using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using VezerEngine.Serialization;

namespace VezerTests
{
    // Generic lists and dictionaries through the collection surrogates, by the binary formatter
    // and by hand; returns the mismatches, one a line.
    public static class SerializationSurrogateCalls
    {
        private static readonly StreamingContext kContext = new StreamingContext(StreamingContextStates.All);

        [Serializable]
        public class Holder
        {
            public List<string> names;
            public Dictionary<string, int> counts;
            public List<List<int>> rows;
        }

        private static T RoundTrip<T>(T value)
        {
            var formatter = new BinaryFormatter { SurrogateSelector = new CollectionSurrogateSelector() };
            using (var stream = new MemoryStream())
            {
                formatter.Serialize(stream, value);
                stream.Position = 0;
                return (T)formatter.Deserialize(stream);
            }
        }

        private static string Join<T>(IEnumerable<T> items) { return string.Join(",", items); }

        public static string RoundTrips()
        {
            var log = new MathCheck();
            var names = RoundTrip(new List<string> { "alpha", "beta", "gamma" });
            log.Equal("list of strings", Join(names), "alpha,beta,gamma");
            log.Equal("empty list", RoundTrip(new List<int>()).Count, 0);

            var counts = new Dictionary<string, int>(StringComparer.OrdinalIgnoreCase) { { "one", 1 }, { "Two", 2 } };
            var read = RoundTrip(counts);
            log.Equal("dictionary", read.Count + " " + read["one"] + " " + read["TWO"], "2 1 2");
            log.Equal("dictionary keeps its comparer", read.Comparer, (IEqualityComparer<string>)StringComparer.OrdinalIgnoreCase);
            var empty = RoundTrip(new Dictionary<string, int>(StringComparer.OrdinalIgnoreCase));
            log.Equal("empty dictionary", empty.Count + " " + empty.Comparer.Equals(StringComparer.OrdinalIgnoreCase), "0 True");

            var holder = RoundTrip(new Holder
            {
                names = new List<string> { "x", null, "z" },
                counts = new Dictionary<string, int> { { "a", 5 } },
                rows = new List<List<int>> { new List<int> { 1, 2 }, new List<int>(), new List<int> { 3 } },
            });
            log.Equal("list in an object, null element kept", Join(holder.names), "x,,z");
            log.Equal("dictionary in an object", holder.counts["a"], 5);
            var rows = new List<string>();
            foreach (List<int> row in holder.rows)
                rows.Add("[" + Join(row) + "]");
            log.Equal("lists of lists", Join(rows), "[1,2],[],[3]");
            return log.Result();
        }

        // The surrogates' members by hand: what they write and how they read.
        public static string SurrogateMembers()
        {
            var log = new MathCheck();
            var selector = new CollectionSurrogateSelector();
            ISurrogateSelector chosen;
            log.Equal("list surrogate", ReferenceEquals(selector.GetSurrogate(typeof(List<int>), kContext, out chosen), ListSurrogate.Default) && chosen == selector, true);
            log.Equal("dictionary surrogate", selector.GetSurrogate(typeof(Dictionary<int, string>), kContext, out chosen) is DictionarySurrogate<int, string> && chosen == selector, true);
            foreach (Type other in new[] { typeof(string), typeof(ArrayList), typeof(HashSet<int>), typeof(KeyValuePair<int, int>) })
            {
                chosen = selector;
                log.Equal(other.Name + ": no surrogate", selector.GetSurrogate(other, kContext, out chosen) == null && chosen == null, true);
            }
            log.Raises<NotImplementedException>("chain", () => selector.ChainSelector(null));
            log.Raises<NotImplementedException>("next", () => selector.GetNextSelector());

            var info = new SerializationInfo(typeof(List<string>), new FormatterConverter());
            ListSurrogate.Default.GetObjectData(new List<string> { "a", "b", "c" }, info, kContext);
            var members = new List<string>();
            foreach (SerializationEntry entry in info)
                members.Add(entry.Name + ":" + entry.ObjectType.Name);
            log.Equal("list members in order", Join(members), "_size:Int32,_items:String[],_version:Int32");
            log.Equal("items exactly count long", ((string[])info.GetValue("_items", typeof(string[]))).Length, 3);

            var target = new List<string>();
            var rebuilt = (List<string>)ListSurrogate.Default.SetObjectData(target, info, kContext, selector);
            log.Equal("rebuilt list", Join(rebuilt), "a,b,c");
            log.Equal("the object passed in stays empty", target.Count == 0 && !ReferenceEquals(rebuilt, target), true);

            var zero = new SerializationInfo(typeof(List<int>), new FormatterConverter());
            zero.AddValue("_size", 0);
            log.Equal("count 0 reads no items", ((List<int>)ListSurrogate.Default.SetObjectData(new List<int>(), zero, kContext, selector)).Count, 0);

            var short_ = new SerializationInfo(typeof(List<int>), new FormatterConverter());
            short_.AddValue("_size", 3);
            short_.AddValue("_items", new[] { 1, 2 });
            short_.AddValue("_version", 0);
            log.Raises<InvalidOperationException>("fewer items than the size", () => ListSurrogate.Default.SetObjectData(new List<int>(), short_, kContext, selector));
            log.Raises<InvalidCastException>("not a list", () => ListSurrogate.Default.GetObjectData("text", info, kContext));

            var pairs = new SerializationInfo(typeof(Dictionary<string, int>), new FormatterConverter());
            pairs.AddValue("Version", 0);
            pairs.AddValue("Comparer", EqualityComparer<string>.Default, typeof(IEqualityComparer<string>));
            pairs.AddValue("HashSize", 3);
            pairs.AddValue("KeyValuePairs", new[] { new KeyValuePair<string, int>("k", 1), new KeyValuePair<string, int>("k", 2) });
            log.Raises<ArgumentException>("duplicate key", () => new DictionarySurrogate<string, int>().SetObjectData(new Dictionary<string, int>(), pairs, kContext, selector));
            log.Raises<InvalidCastException>("not the dictionary type", () => new DictionarySurrogate<string, int>().GetObjectData(new Dictionary<string, long>(), pairs, kContext));
            return log.Result();
        }
    }
}
