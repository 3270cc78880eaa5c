using System;

namespace VezerEngine
{
    // Serializes a private field of a script.
    [AttributeUsage(AttributeTargets.Field, Inherited = true)]
    public sealed class SerializeField : Attribute
    {
    }

    // Serializes the field under the given name in place of its own, so that a field renamed (a
    // backing field behind a property) keeps the key of the data written before. It makes no field
    // serialized that would not be.
    [AttributeUsage(AttributeTargets.Field, Inherited = true)]
    public sealed class SerializeAs : Attribute
    {
        public readonly string name;

        public SerializeAs(string name) { this.name = name; }
    }

    // Keeps a serialized field out of the inspector; it is still serialized.
    [AttributeUsage(AttributeTargets.Field, Inherited = true)]
    public sealed class HideInInspector : Attribute
    {
    }

    // Serializes every private field of the class it marks.
    [AttributeUsage(AttributeTargets.Class, Inherited = true)]
    public sealed class SerializePrivateVariables : Attribute
    {
    }

    // The components a script needs on its game object; the engine adds the missing ones first.
    [AttributeUsage(AttributeTargets.Class, AllowMultiple = true)]
    public sealed class RequireComponent : Attribute
    {
        public Type m_Type0;
        public Type m_Type1;
        public Type m_Type2;

        public RequireComponent(Type requiredComponent)
        {
            m_Type0 = requiredComponent;
        }

        public RequireComponent(Type requiredComponent, Type requiredComponent2)
        {
            m_Type0 = requiredComponent;
            m_Type1 = requiredComponent2;
        }

        public RequireComponent(Type requiredComponent, Type requiredComponent2, Type requiredComponent3)
        {
            m_Type0 = requiredComponent;
            m_Type1 = requiredComponent2;
            m_Type2 = requiredComponent3;
        }
    }

    // Marks a script that also runs in the editor; the player only asks whether it is there.
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class ExecuteInEditMode : Attribute
    {
    }

    /// <summary>
    /// Marks a script class that code adds to game objects while the game runs
    /// (<c>AddComponent&lt;T&gt;()</c> or <c>AddComponent(typeof(T))</c>) rather than one that only
    /// the data places. The player finds a script class only among the data's scripts, so the data
    /// builder writes a script for every marked class of the data's script assemblies, unless the
    /// data describes that script itself. A script class that the game's code adds naming it in
    /// the code, neither marked nor given a script by the data, fails the data's build. A subclass
    /// is not marked by its base class's mark.
    /// </summary>
    [AttributeUsage(AttributeTargets.Class, Inherited = false)]
    public sealed class AddedAtRunTime : Attribute
    {
    }

    // Two floats for the declaration it marks, kept as given (neither ordered nor checked).
    public class FloatPairAttribute : Attribute
    {
        public float firstFloat;
        public float secondFloat;

        public FloatPairAttribute(float first, float second)
        {
            firstFloat = first;
            secondFloat = second;
        }
    }

    // One integer for the declaration it marks; 3 when none is given.
    public class IntValueAttribute : Attribute
    {
        public int storedInt;

        public IntValueAttribute()
        {
            storedInt = 3;
        }

        public IntValueAttribute(int value)
        {
            storedInt = value;
        }
    }
}
