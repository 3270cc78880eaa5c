// The look-ups and the texts the scan knows (GameLookupCheck.cs says what is checked).
using System;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;

public static partial class GameLookupCheck
{
    // --- The look-ups: a method and, for each of its name parts, the argument it takes. ---

    private sealed class Sink
    {
        public string kind;
        // One value set per part (a text's key and table); each in terms of the method's arguments.
        public List<Value> parts;
    }

    // A text the scan knows something about: a constant, an argument of the method being read with
    // a known prefix and suffix, a string field of a content class (its values in the description),
    // a string array, a small integer, or nothing known.
    private sealed class Value
    {
        public readonly List<Atom> atoms = new List<Atom>();
        public static Value Unknown() { var v = new Value(); v.atoms.Add(Atom.Unknown); return v; }
        public static Value Of(Atom atom) { var v = new Value(); v.atoms.Add(atom); return v; }
        public Value Union(Value other)
        {
            var v = new Value();
            foreach (Atom a in atoms.Concat(other.atoms))
                if (!v.atoms.Contains(a) && v.atoms.Count < 32)
                    v.atoms.Add(a);
            return v;
        }
    }

    private sealed class Atom : IEquatable<Atom>
    {
        public static readonly Atom Unknown = new Atom { what = 'u' };
        public char what;  // 'c' constant, 'p' argument, 'f' field, 'a' array, 'i' integer, 'u' unknown
        public string text = "";
        public int number;
        public FieldInfo field;
        // The class whose objects the field is read from (the method's own for "this").
        public Type owner;
        public string[] array;
        public string prefix = "", suffix = "";
        public static Atom Constant(string s) { return new Atom { what = 'c', text = s ?? "" }; }
        public bool Equals(Atom o)
        {
            return o != null && what == o.what && text == o.text && number == o.number && field == o.field && owner == o.owner && array == o.array &&
                   prefix == o.prefix && suffix == o.suffix;
        }
        public override bool Equals(object o) { return Equals(o as Atom); }
        public override int GetHashCode() { return what ^ text.GetHashCode() ^ number; }
        public Atom Around(string before, string after)
        {
            var a = (Atom)MemberwiseClone();
            if (what == 'c')
                a.text = before + text + after;
            else if (what == 'p' || what == 'f')
            {
                a.prefix = before + prefix;
                a.suffix = suffix + after;
            }
            else
                return Unknown;
            return a;
        }
    }

    private static readonly Dictionary<MethodBase, Sink> s_Sinks = new Dictionary<MethodBase, Sink>();
    private static readonly Dictionary<MethodBase, FieldInfo> s_Getters = new Dictionary<MethodBase, FieldInfo>();
    private static Assembly s_Game;

    private static Sink Seed(string kind, params int[] arguments)
    {
        return new Sink { kind = kind, parts = arguments.Select(a => Value.Of(new Atom { what = 'p', number = a })).ToList() };
    }

    private static void SeedSinks()
    {
        Type registry = s_Game.GetType("SceneObjectRegistry");
        Type tables = s_Game.GetType("LanguageTables");
        Type sprite = s_Game.GetType("UISprite");
        Type loader = s_Game.GetType("LevelLoader");
        Type resources = typeof(VezerEngine.Resources);
        Type application = typeof(VezerEngine.Application);
        foreach (MethodInfo m in registry.GetMethods(BindingFlags.Public | BindingFlags.Static | BindingFlags.Instance | BindingFlags.DeclaredOnly))
            if ((m.Name == "Lookup" || m.Name == "GetObject") && Strings(m) == 1)
                s_Sinks[m] = Seed("object", Index(m, 0));
        foreach (MethodInfo m in tables.GetMethods(BindingFlags.Public | BindingFlags.Static))
            if (m.Name == "GetText" && Strings(m) == 2)
                s_Sinks[m] = Seed("text", Index(m, 1), Index(m, 0));
        foreach (MethodInfo m in sprite.GetMethods(BindingFlags.Public | BindingFlags.Instance))
            if (m.Name == "SetSpriteName" && Strings(m) == 1)
                s_Sinks[m] = Seed("sprite", Index(m, 0));
        foreach (MethodInfo m in loader.GetMethods(BindingFlags.Public | BindingFlags.Static))
            if (m.Name == "Load" && Strings(m) == 1)
                s_Sinks[m] = Seed("level", Index(m, 0));
        foreach (MethodInfo m in resources.GetMethods(BindingFlags.Public | BindingFlags.Static))
            if (m.Name == "Load" && m.GetParameters().Length > 0 && m.GetParameters()[0].ParameterType == typeof(string))
                s_Sinks[m] = Seed("resource", 0);
        foreach (MethodInfo m in application.GetMethods(BindingFlags.Public | BindingFlags.Static))
            if ((m.Name == "LoadLevel" || m.Name == "LoadLevelAsync") && Strings(m) == 1)
                s_Sinks[m] = Seed("level", 0);
    }

    private static int Strings(MethodBase m)
    {
        return m.GetParameters().Count(p => p.ParameterType == typeof(string));
    }

    // The IL argument number of the method's parameter (the instance is argument 0).
    private static int Index(MethodBase m, int parameter)
    {
        return parameter + (m.IsStatic ? 0 : 1);
    }
}
