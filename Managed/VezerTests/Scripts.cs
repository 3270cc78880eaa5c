using System;

namespace VezerTests
{
    // Classes for the method and invocation tests.
    public class RegistryBase
    {
        public int updates;

        public void Update()
        {
            updates++;
        }

        public string Overloaded()
        {
            return "instance";
        }

        public static string Overloaded(int value)
        {
            return "static " + value;
        }

        public virtual string Describe()
        {
            return "base";
        }

        public static int StaticCount;

        public static void CountUp()
        {
            StaticCount++;
        }

        public static bool Truth(bool value)
        {
            return value;
        }

        public static bool Fails()
        {
            throw new InvalidOperationException("no truth here");
        }

        public static string Concat(string a, int b, float c, bool d)
        {
            return a + " " + b + " " + c.ToString(System.Globalization.CultureInfo.InvariantCulture) + " " + d;
        }

        public static string TakesComponent(VezerEngine.Component component)
        {
            return "component";
        }
    }

    public class RegistryDerived : RegistryBase
    {
        public override string Describe()
        {
            return "derived";
        }
    }

    public class RegistryEmpty : RegistryDerived
    {
    }

    // One-argument methods: each records what it was given as text, so a value passed the wrong
    // way (a float's bits read as an int, a reference as a number) shows.
    public class OneArgument
    {
        public string got = "";

        public void TakeFloat(float value)
        {
            got = "float " + value.ToString("R", System.Globalization.CultureInfo.InvariantCulture);
        }

        public void TakeInt(int value)
        {
            got = "int " + value;
        }

        public void TakeText(string value)
        {
            got = "text " + (value ?? "null");
        }

        public void TakeObject(object value)
        {
            got = "object " + (value == null ? "null" : value.GetType().Name + " " + value);
        }

        public void RefuseFloat(float value)
        {
            got = "refused " + value.ToString("R", System.Globalization.CultureInfo.InvariantCulture);
            throw new ArgumentException("not this one");
        }

        public void RefuseNegative(float value)
        {
            got = "kept " + value.ToString("R", System.Globalization.CultureInfo.InvariantCulture);
            if (value < 0)
                throw new ArgumentOutOfRangeException("value");
        }

        public virtual void TakeFloatOverridable(float value)
        {
            got = "overridable " + value.ToString("R", System.Globalization.CultureInfo.InvariantCulture);
        }

        public float ReturnFloat(float value)
        {
            return value;
        }

        public void TakeDouble(double value)
        {
            got = "double " + value.ToString("R", System.Globalization.CultureInfo.InvariantCulture);
        }
    }

    public class Constructed
    {
        public int value = 1;

        public Constructed()
        {
            value = 42;
        }
    }

    public class ConstructorThrows
    {
        public ConstructorThrows()
        {
            throw new NotSupportedException("not made here");
        }
    }

    // Script classes for the class-mapping tests.
    public class UserBehaviour : VezerEngine.MonoBehaviour
    {
    }

    public class UserAsset : VezerEngine.ScriptableObject
    {
    }

    // Named like an engine class, outside the engine namespace.
    public class Transform : VezerEngine.Component
    {
    }

    // A wrapper for records that are not engine objects: the record's address is its first field.
    public class TrackedThing
    {
        internal IntPtr m_Ptr;
    }
}

namespace VezerEngine
{
    // In the engine namespace and named like a test engine class, but not derived from Object.
    public class TestNotAnObject
    {
    }

    // The managed class of a test engine class.
    public class TestLamp : Behaviour
    {
    }
}
