using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;

namespace VezerTests
{
    // The class the liveness tests report, and one derived from it.
    public class LivenessLeaf
    {
        public int number;

        public LivenessLeaf(int number)
        {
            this.number = number;
        }
    }

    public class LivenessLeafDerived : LivenessLeaf
    {
        public LivenessLeafDerived(int number) : base(number)
        {
        }
    }

    public interface ILivenessMarker
    {
    }

    // Implements the marker interface without deriving from the leaf class.
    public class LivenessMarked : ILivenessMarker
    {
        public int number;
    }

    // A node of managed graphs: references in fields, arrays, lists and an embedded value.
    public class LivenessNode
    {
        public LivenessNode next;
        public object payload;
        public object[] items;
        public List<object> list;
        public LivenessPair pair;
        public string text = "not followed";
        public DayOfWeek day = DayOfWeek.Friday;
    }

    public struct LivenessPair
    {
        public int key;
        public object value;
    }

    public class LivenessGeneric<T>
    {
        public static T held;
    }

    // Static roots of the scan.
    public static class LivenessStatics
    {
        public static object held;
        public static LivenessPair pairHeld;
        public static LivenessNode chain;
        public static string text;

        public static void Clear()
        {
            held = null;
            pairHeld = default(LivenessPair);
            chain = null;
            text = null;
            LivenessGeneric<LivenessLeaf>.held = null;
        }

        public static void HoldInField(object value) { held = value; }
        public static void HoldInValue(object value) { pairHeld.value = value; }
        public static void HoldInGeneric(LivenessLeaf value) { LivenessGeneric<LivenessLeaf>.held = value; }

        // A cycle whose members reach the value twice.
        public static void HoldInCycle(object value)
        {
            LivenessNode a = new LivenessNode();
            LivenessNode b = new LivenessNode();
            a.next = b;
            b.next = a;
            a.payload = value;
            b.items = new object[] { value, value };
            chain = a;
        }

        private sealed class CapturingWriter : StringWriter
        {
            public object kept;
        }

        private static TextWriter s_SavedOut;

        // The core library's console keeps the writer in its own static field.
        public static void HoldInCoreLibrary(object value)
        {
            s_SavedOut = Console.Out;
            Console.SetOut(new CapturingWriter { kept = value });
        }

        public static void RestoreCoreLibrary()
        {
            if (s_SavedOut != null)
                Console.SetOut(s_SavedOut);
            s_SavedOut = null;
        }
    }

    public static class LivenessGraphs
    {
        public static LivenessLeaf Leaf(int number) { return new LivenessLeaf(number); }
        public static LivenessLeaf DerivedLeaf(int number) { return new LivenessLeafDerived(number); }
        public static object Marked(int number) { return new LivenessMarked { number = number }; }
        public static int NumberOf(object leaf)
        {
            var asLeaf = leaf as LivenessLeaf;
            if (asLeaf != null)
                return asLeaf.number;
            var marked = leaf as LivenessMarked;
            return marked != null ? marked.number : -1;
        }

        // A node reaching a and b through every kind of reference it has, each twice.
        public static LivenessNode Everywhere(object a, object b)
        {
            LivenessNode root = new LivenessNode();
            root.payload = a;
            root.items = new object[] { b, a, null };
            root.list = new List<object> { a, b };
            root.pair.value = b;
            root.next = new LivenessNode { next = root, payload = a };
            return root;
        }

        public static LivenessNode Holding(object value)
        {
            return new LivenessNode { payload = value };
        }

        public static object[] ManyLeaves(int count, int firstNumber)
        {
            object[] leaves = new object[count];
            for (int i = 0; i < count; i++)
                leaves[i] = new LivenessLeaf(firstNumber + i);
            return leaves;
        }

        public static LivenessPair[] PairsHolding(object value)
        {
            return new LivenessPair[] { new LivenessPair { key = 1 }, new LivenessPair { key = 2, value = value } };
        }

        // Garbage, so that a collection has something to do.
        public static void Churn(int count)
        {
            for (int i = 0; i < count; i++)
            {
                var garbage = new LivenessNode();
                garbage.payload = garbage;
            }
        }
    }
}
