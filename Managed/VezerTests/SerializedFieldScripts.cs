using System;
using System.Collections.Generic;
using VezerEngine;

// Script classes for the field serialization tests. Each holds the fields one test transfers;
// the values they start with are the ones the tests expect in the stream.
namespace VezerTests
{
    public enum ByteEnum : byte { Zero, One, Two }
    public enum IntEnum { Small = 1, Large = 100000 }
    public enum LongEnum : long { Big = 1L << 40 }

    public class WorkedExample : MonoBehaviour
    {
        public int number = 5;
        public bool flag = true;
        public string text = "abc";
        public Vector3 position = new Vector3(1f, 2f, 3f);
#pragma warning disable 414
        private int hidden = 7;
#pragma warning restore 414
        [SerializeField]
        private float ratio = 0.5f;

        public float Ratio { get { return ratio; } }
    }

    // A widget's keys as plain fields, and the same keys held by renamed backing fields behind
    // properties: the two serialize alike.
    public class PlainKeys : MonoBehaviour
    {
        public Color color = new Color(0.25f, 0.5f, 0.75f, 1f);
        public string spriteName = "wolf";
        public int depth = 3;
    }

    public class RenamedKeys : MonoBehaviour
    {
        [SerializeField, SerializeAs("color")]
        private Color m_Color = new Color(0.25f, 0.5f, 0.75f, 1f);
        [SerializeField, SerializeAs("spriteName")]
        private string m_SpriteName = "wolf";
        [SerializeAs("depth")]
        public int m_Depth = 3;
#pragma warning disable 414
        // Renamed but private without [SerializeField]: not serialized.
        [SerializeAs("hidden")]
        private int m_Hidden = 7;
#pragma warning restore 414

        public Color color { get { return m_Color; } }
        public string spriteName { get { return m_SpriteName; } }
    }

    public struct PlainStruct
    {
        public int a;
    }

    // Only the two markers are serialized.
    public class UnsupportedFields : MonoBehaviour
    {
        public int first = 0x11111111;
        public char letter = 'x';
        public sbyte signedByte = -1;
        public short shortValue = -2;
        public ushort ushortValue = 3;
        public uint uintValue = 4;
        public long longValue = 5;
        public ulong ulongValue = 6;
        public object anything = "boxed";
        public int[,] grid = new int[2, 2];
        public Action callback = () => { };
        public PlainStruct plain;
        public LongEnum longEnum = LongEnum.Big;
        public double[] doubles = { 1.0 };
        public Bounds[] boxes = new Bounds[1];
        public char[] letters = { 'a' };
        public long[] longs = { 1 };
        public int[][] jagged = { new int[] { 1 } };
        public List<List<int>> nestedLists = new List<List<int>>();
        public Dictionary<int, int> map = new Dictionary<int, int>();
        public HashSet<int> set = new HashSet<int>();
        public readonly int frozen = 8;
        public static int shared = 9;
        public const int constant = 10;
        [NonSerialized]
        public int skipped = 11;
        [SerializeField]
        public readonly int frozenMarked = 12;
        [SerializeField]
        [NonSerialized]
        public int skippedMarked = 13;
        public int last = 0x22222222;
    }

    public class AccessBase : MonoBehaviour
    {
#pragma warning disable 414
        private int basePrivate = 1;
        [SerializeField]
        private int basePrivateMarked = 2;
        protected int baseProtected = 3;
        [SerializeField]
        protected int baseProtectedMarked = 4;
        internal int baseInternal = 5;
#pragma warning restore 414
        public int basePublic = 6;
    }

    [SerializePrivateVariables]
    public class AccessDerived : AccessBase
    {
#pragma warning disable 414
        private int derivedPrivate = 7;
        protected int derivedProtected = 8;
#pragma warning restore 414
        public int derivedPublic = 9;
    }

    public class AlignedFields : MonoBehaviour
    {
        public bool flag = true;
        public double value = 1.5;
        public byte small = 7;
        public int after = 9;
    }

    public class ValueFields : MonoBehaviour
    {
        public Vector2 v2 = new Vector2(1f, 2f);
        public Vector3 v3 = new Vector3(3f, 4f, 5f);
        public Vector4 v4 = new Vector4(6f, 7f, 8f, 9f);
        public Quaternion rotation = new Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
        public Rect area = new Rect(10f, 20f, 30f, 40f);
        public Matrix4x4 matrix = new Matrix4x4 { e00 = 1f, e01 = 2f, e10 = 5f, e33 = 16f };
        public Bounds box = new Bounds(new Vector3(1f, 1f, 1f), new Vector3(4f, 6f, 8f));
        public Color tint = new Color(0.25f, 0.5f, 0.75f, 1f);
        public Color32 tint32 = new Color32(1, 2, 3, 4);
        public LayerMask layers = 0x00F0;
        public ByteEnum byteEnum = ByteEnum.Two;
        public IntEnum intEnum = IntEnum.Large;
    }

    public class ReferenceFields : MonoBehaviour
    {
        public TestLamp lamp;
        public VezerEngine.Object anything;
        public ReferenceFields other;
        public TestLamp[] lamps;
        public List<TestLamp> lampList;
    }

    [Serializable]
    public class Inner
    {
        public int x = 3;
        public string name = "in";
    }

    public class NotSerializableClass
    {
        public int x = 99;
    }

    [Serializable]
    public abstract class AbstractPart
    {
        public int a = 1;
    }

    [Serializable]
    public class ConcretePart : AbstractPart
    {
        public int b = 2;
    }

    public class NestedFields : MonoBehaviour
    {
        public Inner inner;
        public NotSerializableClass refused;
        public AbstractPart part;
        public int after = 9;
    }

    [Serializable]
    public class Leaf
    {
        public int leaf = 1;
    }

    // Refer to each other without end: the walk stops at the depth bound.
    [Serializable]
    public class PingNode
    {
        public int value = 1;
        public Leaf[] leaves = new Leaf[0];
        public int middle = 2;
        public PongNode pong;
        public int tail = 3;
    }

    [Serializable]
    public class PongNode
    {
        public int value = 1;
        public Leaf[] leaves = new Leaf[0];
        public int middle = 2;
        public PingNode ping;
        public int tail = 3;
    }

    [Serializable]
    public class SelfNode
    {
        public int value = 4;
        public SelfNode next;
        public int tail = 5;
    }

    public class DepthFields : MonoBehaviour
    {
        public PingNode root;
        public SelfNode self;
        public int after = 9;
    }

    public class ArrayFields : MonoBehaviour
    {
        public int[] ints = { 1, 2 };
        public bool[] bools = { true, false, true };
        public List<string> strings = new List<string> { "a" };
    }

    public class NullArrayFields : MonoBehaviour
    {
        public int[] ints;
        public List<int> list;
        public string[] texts = { "x", null };
    }

    public class ValueArrayFields : MonoBehaviour
    {
        public byte[] bytes = { 1, 2, 3, 4, 5 };
        public float[] floats = { 0.5f };
        public Vector2[] v2 = { new Vector2(1f, 2f) };
        public Vector3[] v3 = { new Vector3(1f, 2f, 3f), new Vector3(4f, 5f, 6f) };
        public Vector4[] v4 = { new Vector4(1f, 2f, 3f, 4f) };
        public Quaternion[] rotations = { new Quaternion(0f, 0f, 0f, 1f) };
        public Color[] colors = { new Color(1f, 0f, 0f, 1f) };
        public Color32[] colors32 = { new Color32(9, 8, 7, 6) };
        public Rect[] rects = { new Rect(1f, 2f, 3f, 4f) };
        public LayerMask[] masks = { 5 };
        public Matrix4x4[] matrices = { new Matrix4x4 { e00 = 1f, e01 = 2f, e10 = 5f, e33 = 16f } };
        public ByteEnum[] byteEnums = { ByteEnum.One, ByteEnum.Two };
        public List<IntEnum> intEnums = new List<IntEnum> { IntEnum.Small, IntEnum.Large };
        public LongEnum[] longEnums = { LongEnum.Big };
    }

    public class NestedArrayFields : MonoBehaviour
    {
        public Inner[] inners = { new Inner { x = 10 }, null };
        public List<Inner> innerList = new List<Inner> { new Inner { x = 20, name = "second" } };
        public AbstractPart[] parts = { new ConcretePart() };
        public int after = 9;
    }

    public class RecordFields : MonoBehaviour
    {
        public RectOffset offset;
        public GUIStyle style;
        public RectOffset[] offsets = { new RectOffset(), null };
        public GUIStyle[] styles = { null };
        public int after = 9;
    }

    public class CurveFields : MonoBehaviour
    {
        public AnimationCurve curve;
        public Gradient gradient;
        public int after = 9;
    }

    public class TextFields : MonoBehaviour
    {
        public string text = "h\u00e9llo \u65e5\u672c";
        public string nothing;
        public string[] texts = { "\u00fc", "" };
    }

    [Serializable]
    public class ThrowingPart
    {
        public int value = 1;

        public ThrowingPart()
        {
            value = 6;
            throw new InvalidOperationException("part refuses");
        }
    }

    public class ThrowingFields : MonoBehaviour
    {
        public ThrowingPart part;
    }

    // Fields that count bytes in a type tree built on a plain class walked as a script would be.
    public class Mixed : MonoBehaviour
    {
        public int number;
        public bool flag;
        public string text;
        public TestLamp lamp;
        public Inner inner;
        public List<Inner> inners;
        public RectOffset offset;
    }
}

namespace VezerTests
{
    [Serializable]
    public class EmptyPart
    {
    }

    public class EmptyElementFields : MonoBehaviour
    {
        public EmptyPart[] empties;
    }

    public class CountedFields : MonoBehaviour
    {
        public int[] ints;
        public List<Inner> inners;
        public string text;
    }
}

namespace VezerTests
{
    [Serializable]
    public class LampHolder
    {
        public TestLamp lamp;
    }

    public class NestedRefArrayFields : MonoBehaviour
    {
        public LampHolder[] holders = { new LampHolder(), null };
    }
}

namespace VezerTests
{
    // Elements whose fields need objects of their own: the array's type tree describes them
    // without any.
    [Serializable]
    public class RichElement
    {
        public int a = 1;
        public Inner inner;
        public RectOffset offset;
        public GUIStyle style;
        public List<int> numbers = new List<int> { 1, 2, 3 };
        public Inner[] inners = { new Inner() };
        public TestLamp lamp;
        public bool flag = true;
    }

    public class PrototypeFields : MonoBehaviour
    {
        public RichElement[] elements = { new RichElement(), new RichElement() };
        public int after = 9;
    }
}
