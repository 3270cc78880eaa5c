// Every name the game's code looks up at run time, against the game's description.
//
//     mono GameLookupCheck.exe <Assembly-CSharp.dll> <Game.json> [--all]
//
// prints one line per name the content lacks, "<kind> '<name>' asked by <Type.Method>", sorted,
// then "checked <n> names"; with --all, every name found, each marked "ok" or "missing". The names come from the compiled code, not from a list: the scan walks
// the IL of every method with a small stack of known texts (string literals and constants, static
// readonly strings and string arrays, their concatenations, the string fields of the content's
// classes) into the look-ups below. A method that hands one of its own arguments to a look-up is a
// look-up itself, with the texts it adds, so the names its callers pass are checked too
// (SoundPlayer.PlaySound(name) is a resource "Sounds/" + name). Only methods that the game's
// content can reach are asked for names: those of the script classes its description uses, and
// what they call, create or read.
//
// The kinds and where a name must be:
//   object    an object below the game level's interface root (the scene object registry's index),
//             and only one of that name
//   resource  a resource path of the description
//   level     a level name of the description
//   sprite    a sprite of the game's atlas (art/sprites.json)
//   text      "<table>/<key>": an entry of the table's English text (Languages/en_<table>.txt)
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Reflection.Emit;
using System.Text;
using System.Text.RegularExpressions;

public static class GameLookupCheck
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
        Assembly engine = Assembly.LoadFrom(Path.Combine(Path.GetDirectoryName(s_Game.Location), "VezerEngine.dll"));
        Type resources = engine.GetType("VezerEngine.Resources");
        Type application = engine.GetType("VezerEngine.Application");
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

    // --- Reading the IL ---

    private static readonly Dictionary<short, OpCode> s_OpCodes = new Dictionary<short, OpCode>();

    private static void ReadOpCodes()
    {
        foreach (FieldInfo f in typeof(OpCodes).GetFields(BindingFlags.Public | BindingFlags.Static))
        {
            var op = (OpCode)f.GetValue(null);
            s_OpCodes[op.Value] = op;
        }
    }

    private struct Instruction
    {
        public int offset;
        public OpCode op;
        public int token;      // inline tokens and numbers
        public int[] targets;  // branches
        public int next;
    }

    private static List<Instruction> Decode(byte[] il)
    {
        var list = new List<Instruction>();
        int at = 0;
        while (at < il.Length)
        {
            var ins = new Instruction { offset = at };
            short code = il[at++];
            if (code == 0xFE)
                code = (short)(0xFE00 | il[at++]);
            OpCode op;
            if (!s_OpCodes.TryGetValue(code, out op))
                break;
            ins.op = op;
            switch (op.OperandType)
            {
                case OperandType.InlineNone: break;
                case OperandType.ShortInlineBrTarget: ins.targets = new[] { at + 1 + (sbyte)il[at] }; at += 1; break;
                case OperandType.ShortInlineI:
                case OperandType.ShortInlineVar: ins.token = op == OpCodes.Ldc_I4_S ? (int)(sbyte)il[at] : (int)il[at]; at += 1; break;
                case OperandType.InlineVar: ins.token = BitConverter.ToUInt16(il, at); at += 2; break;
                case OperandType.InlineBrTarget: ins.targets = new[] { at + 4 + BitConverter.ToInt32(il, at) }; at += 4; break;
                case OperandType.InlineSwitch:
                {
                    int n = BitConverter.ToInt32(il, at);
                    at += 4;
                    int end = at + 4 * n;
                    ins.targets = new int[n];
                    for (int i = 0; i < n; ++i)
                        ins.targets[i] = end + BitConverter.ToInt32(il, at + 4 * i);
                    at = end;
                    break;
                }
                case OperandType.InlineI8:
                case OperandType.InlineR: at += 8; break;
                case OperandType.ShortInlineR: at += 4; break;
                default: ins.token = BitConverter.ToInt32(il, at); at += 4; break;
            }
            ins.next = at;
            list.Add(ins);
        }
        return list;
    }

    private static MethodBase ResolveMethod(MethodBase within, int token)
    {
        try
        {
            return within.Module.ResolveMethod(token, within.DeclaringType != null && within.DeclaringType.IsGenericType ? within.DeclaringType.GetGenericArguments() : null,
                                               within.IsGenericMethod ? within.GetGenericArguments() : null);
        }
        catch (Exception)
        {
            return null;
        }
    }

    private static FieldInfo ResolveField(MethodBase within, int token)
    {
        try
        {
            return within.Module.ResolveField(token);
        }
        catch (Exception)
        {
            return null;
        }
    }

    private static Type ResolveType(MethodBase within, int token)
    {
        try
        {
            return within.Module.ResolveType(token);
        }
        catch (Exception)
        {
            return null;
        }
    }

    // A method whose body is "this.field" read back: its result is that field.
    private static void FindGetters(IEnumerable<MethodBase> methods)
    {
        foreach (MethodBase m in methods)
        {
            byte[] il = Body(m);
            if (il == null || m.IsStatic || m.GetParameters().Length != 0 || !(m is MethodInfo) || ((MethodInfo)m).ReturnType != typeof(string))
                continue;
            List<Instruction> code = Decode(il).Where(i => i.op != OpCodes.Nop).ToList();
            if (code.Count == 3 && code[0].op == OpCodes.Ldarg_0 && code[1].op == OpCodes.Ldfld && code[2].op == OpCodes.Ret)
            {
                FieldInfo f = ResolveField(m, code[1].token);
                if (f != null && f.FieldType == typeof(string))
                    s_Getters[m] = f;
            }
        }
    }

    private static byte[] Body(MethodBase m)
    {
        try
        {
            MethodBody body = m.GetMethodBody();
            return body != null ? body.GetILAsByteArray() : null;
        }
        catch (Exception)
        {
            return null;
        }
    }

    // A static readonly string or string array of the game, by running its class's initialiser;
    // null when that cannot run outside the engine.
    private static object StaticValue(FieldInfo f)
    {
        if (!f.IsStatic || !(f.IsInitOnly || f.IsLiteral) || (f.FieldType != typeof(string) && f.FieldType != typeof(string[])))
            return null;
        try
        {
            return f.GetValue(null);
        }
        catch (Exception)
        {
            return null;
        }
    }

    private static int Pops(OpCode op)
    {
        switch (op.StackBehaviourPop)
        {
            case StackBehaviour.Pop0: return 0;
            case StackBehaviour.Pop1:
            case StackBehaviour.Popi:
            case StackBehaviour.Popref: return 1;
            case StackBehaviour.Pop1_pop1:
            case StackBehaviour.Popi_pop1:
            case StackBehaviour.Popi_popi:
            case StackBehaviour.Popi_popi8:
            case StackBehaviour.Popi_popr4:
            case StackBehaviour.Popi_popr8:
            case StackBehaviour.Popref_pop1:
            case StackBehaviour.Popref_popi: return 2;
            case StackBehaviour.Popi_popi_popi:
            case StackBehaviour.Popref_popi_popi:
            case StackBehaviour.Popref_popi_popi8:
            case StackBehaviour.Popref_popi_popr4:
            case StackBehaviour.Popref_popi_popr8:
            case StackBehaviour.Popref_popi_popref:
            case StackBehaviour.Popref_popi_pop1: return 3;
            default: return 0;
        }
    }

    private static int Pushes(OpCode op)
    {
        switch (op.StackBehaviourPush)
        {
            case StackBehaviour.Push0: return 0;
            case StackBehaviour.Push1_push1: return 2;
            case StackBehaviour.Varpush: return 0;
            default: return 1;
        }
    }

    private sealed class Found
    {
        public string kind, name, where;
    }

    // One pass over a method: the look-ups it makes (when it is asked for names) and whether it
    // became a look-up itself.
    private static bool Scan(MethodBase m, bool reachable, List<Found> found)
    {
        byte[] il = Body(m);
        if (il == null)
            return false;
        List<Instruction> code = Decode(il);
        bool changed = false;
        var stack = new List<Value>();
        var locals = new Dictionary<int, Value>();
        var saved = new Dictionary<int, List<Value>>();
        bool fallsThrough = true;
        Func<Value> pop = () =>
        {
            if (stack.Count == 0)
                return Value.Unknown();
            Value v = stack[stack.Count - 1];
            stack.RemoveAt(stack.Count - 1);
            return v;
        };
        foreach (Instruction ins in code)
        {
            List<Value> incoming;
            if (saved.TryGetValue(ins.offset, out incoming))
            {
                if (!fallsThrough || stack.Count != incoming.Count)
                    stack = new List<Value>(incoming);
                else
                    for (int i = 0; i < stack.Count; ++i)
                        stack[i] = stack[i].Union(incoming[i]);
            }
            else if (!fallsThrough)
                stack = new List<Value>();
            fallsThrough = true;
            OpCode op = ins.op;
            if (op == OpCodes.Ldstr)
                stack.Add(Value.Of(Atom.Constant(m.Module.ResolveString(ins.token))));
            else if (op == OpCodes.Ldarg_0 || op == OpCodes.Ldarg_1 || op == OpCodes.Ldarg_2 || op == OpCodes.Ldarg_3)
                stack.Add(Value.Of(new Atom { what = 'p', number = op == OpCodes.Ldarg_0 ? 0 : op == OpCodes.Ldarg_1 ? 1 : op == OpCodes.Ldarg_2 ? 2 : 3 }));
            else if (op == OpCodes.Ldarg_S || op == OpCodes.Ldarg)
                stack.Add(Value.Of(new Atom { what = 'p', number = ins.token }));
            else if (op == OpCodes.Ldc_I4_S || op == OpCodes.Ldc_I4)
                stack.Add(Value.Of(new Atom { what = 'i', number = ins.token }));
            else if (op.Value >= OpCodes.Ldc_I4_M1.Value && op.Value <= OpCodes.Ldc_I4_8.Value)
                stack.Add(Value.Of(new Atom { what = 'i', number = op.Value - OpCodes.Ldc_I4_0.Value }));
            else if (op == OpCodes.Ldsfld)
            {
                FieldInfo f = ResolveField(m, ins.token);
                object value = f != null ? StaticValue(f) : null;
                if (value is string)
                    stack.Add(Value.Of(Atom.Constant((string)value)));
                else if (value is string[])
                    stack.Add(Value.Of(new Atom { what = 'a', array = (string[])value }));
                else
                    stack.Add(Value.Unknown());
            }
            else if (op == OpCodes.Ldfld)
            {
                Value holder = pop();
                FieldInfo f = ResolveField(m, ins.token);
                bool own = !m.IsStatic && holder.atoms.Count == 1 && holder.atoms[0].what == 'p' && holder.atoms[0].number == 0 && m.DeclaringType.IsSubclassOf(f != null ? f.DeclaringType : typeof(object));
                stack.Add(f != null && f.FieldType == typeof(string) && f.DeclaringType.Assembly == s_Game
                              ? Value.Of(new Atom { what = 'f', field = f, owner = own ? m.DeclaringType : f.DeclaringType })
                              : Value.Unknown());
            }
            else if (op == OpCodes.Ldelem_Ref)
            {
                Value index = pop(), array = pop();
                var v = new Value();
                foreach (Atom a in array.atoms.Where(a => a.what == 'a'))
                {
                    bool known = index.atoms.All(i => i.what == 'i');
                    foreach (string s in known ? index.atoms.Where(i => i.number >= 0 && i.number < a.array.Length).Select(i => a.array[i.number]) : a.array)
                        v = v.Union(Value.Of(Atom.Constant(s)));
                }
                stack.Add(v.atoms.Count > 0 ? v : Value.Unknown());
            }
            else if (op == OpCodes.Stloc_0 || op == OpCodes.Stloc_1 || op == OpCodes.Stloc_2 || op == OpCodes.Stloc_3 || op == OpCodes.Stloc_S || op == OpCodes.Stloc)
                locals[op == OpCodes.Stloc_S || op == OpCodes.Stloc ? ins.token : op.Value - OpCodes.Stloc_0.Value] = pop();
            else if (op == OpCodes.Ldloc_0 || op == OpCodes.Ldloc_1 || op == OpCodes.Ldloc_2 || op == OpCodes.Ldloc_3 || op == OpCodes.Ldloc_S || op == OpCodes.Ldloc)
            {
                Value v;
                stack.Add(locals.TryGetValue(op == OpCodes.Ldloc_S || op == OpCodes.Ldloc ? ins.token : op.Value - OpCodes.Ldloc_0.Value, out v) ? v : Value.Unknown());
            }
            else if (op == OpCodes.Dup)
            {
                Value v = pop();
                stack.Add(v);
                stack.Add(v);
            }
            else if (op == OpCodes.Call || op == OpCodes.Callvirt || op == OpCodes.Newobj)
            {
                MethodBase callee = ResolveMethod(m, ins.token);
                if (callee == null)
                {
                    stack = new List<Value>();
                    continue;
                }
                int count = callee.GetParameters().Length + (callee.IsStatic || op == OpCodes.Newobj ? 0 : 1);
                var args = new Value[count];
                for (int i = count - 1; i >= 0; --i)
                    args[i] = pop();
                Sink sink;
                if (op != OpCodes.Newobj && s_Sinks.TryGetValue(callee, out sink))
                    changed |= Apply(m, sink, args, reachable, found);
                FieldInfo getter;
                if (op == OpCodes.Newobj)
                    stack.Add(Value.Unknown());
                else if (callee.DeclaringType == typeof(string) && callee.Name == "Concat" && args.Length >= 2 && callee.GetParameters().All(p => p.ParameterType == typeof(string)))
                    stack.Add(Concat(args));
                else if (s_Getters.TryGetValue(callee, out getter))
                    stack.Add(Value.Of(new Atom { what = 'f', field = getter, owner = callee.DeclaringType }));
                else if (callee is MethodInfo && ((MethodInfo)callee).ReturnType != typeof(void))
                    stack.Add(Value.Unknown());
            }
            else
            {
                if (op == OpCodes.Ret && m is MethodInfo && ((MethodInfo)m).ReturnType != typeof(void))
                    pop();
                else
                    for (int i = Pops(op); i > 0; --i)
                        pop();
                for (int i = Pushes(op); i > 0; --i)
                    stack.Add(Value.Unknown());
            }
            if (ins.targets != null)
                foreach (int target in ins.targets)
                {
                    List<Value> there;
                    if (!saved.TryGetValue(target, out there) || there.Count != stack.Count)
                        saved[target] = new List<Value>(stack);
                    else
                        for (int i = 0; i < there.Count; ++i)
                            there[i] = there[i].Union(stack[i]);
                }
            if (op == OpCodes.Br || op == OpCodes.Br_S || op == OpCodes.Ret || op == OpCodes.Throw || op == OpCodes.Rethrow || op == OpCodes.Leave ||
                op == OpCodes.Leave_S || op == OpCodes.Endfinally)
                fallsThrough = false;
        }
        return changed;
    }

    private static Value Concat(Value[] args)
    {
        var result = Value.Of(Atom.Constant(""));
        foreach (Value arg in args)
        {
            var next = new Value();
            foreach (Atom left in result.atoms)
                foreach (Atom right in arg.atoms)
                {
                    // An empty piece (a guard's "nothing to show") names nothing with the rest.
                    if ((left.what == 'c' && left.text.Length == 0 && right.what == 'c' && result.atoms.Count > 1) ||
                        (right.what == 'c' && right.text.Length == 0 && arg.atoms.Count > 1))
                        continue;
                    Atom joined = Atom.Unknown;
                    if (left.what == 'c' && right.what != 'u')
                        joined = right.Around(left.text, "");
                    else if (right.what == 'c' && left.what != 'u')
                        joined = left.Around("", right.text);
                    next = next.Union(Value.Of(joined));
                }
            result = next;
        }
        return result;
    }

    // A call of a look-up: each part's value with the call's arguments put in; constant names are
    // found, parts made of the caller's own arguments make the caller a look-up too.
    private static bool Apply(MethodBase caller, Sink sink, Value[] args, bool reachable, List<Found> found)
    {
        var parts = new List<Value>();
        foreach (Value part in sink.parts)
        {
            var v = new Value();
            foreach (Atom a in part.atoms)
            {
                if (a.what == 'p')
                {
                    Value actual = a.number < args.Length ? args[a.number] : Value.Unknown();
                    foreach (Atom x in actual.atoms)
                        v = v.Union(Value.Of(x.Around(a.prefix, a.suffix)));
                }
                else
                    v = v.Union(Value.Of(a));
            }
            parts.Add(v);
        }
        if (reachable)
            foreach (string name in Names(parts))
                found.Add(new Found { kind = sink.kind, name = name, where = caller.DeclaringType.FullName + "." + caller.Name });
        bool forwards = parts.Any(p => p.atoms.Any(a => a.what == 'p'));
        if (!forwards || s_Sinks.ContainsKey(caller))
            return false;
        // Only the caller's arguments and constants go on; a part the caller cannot know is dropped.
        var own = parts.Select(p => {
            var v = new Value();
            foreach (Atom a in p.atoms.Where(a => a.what == 'p' || a.what == 'c' || a.what == 'f'))
                v = v.Union(Value.Of(a));
            return v;
        }).ToList();
        s_Sinks[caller] = new Sink { kind = sink.kind, parts = own };
        return true;
    }

    // The names of the parts' constant and content-field combinations ("<table>/<key>" for two).
    // Fields read from one object pair up: each component of their class gives one combination.
    private static IEnumerable<string> Names(List<Value> parts)
    {
        List<Atom> fields = parts.SelectMany(p => p.atoms).Where(a => a.what == 'f').ToList();
        if (parts.Count > 1 && fields.Count > 0 && fields.All(a => a.owner == fields[0].owner))
        {
            var names = new List<string>();
            foreach (Dictionary<string, object> component in Components().Where(c => Is(ScriptType(c), fields[0].owner)))
                names.AddRange(Combine(parts.Select(p => p.atoms.SelectMany(a => a.what == 'f' ? Field(component, a) : Texts(a)).ToList()).ToList(), 0));
            return names.Distinct();
        }
        return Combine(parts.Select(p => p.atoms.SelectMany(Texts).ToList()).ToList(), 0);
    }

    private static IEnumerable<string> Combine(List<List<string>> parts, int from)
    {
        if (from == parts.Count)
            return new string[] { null };
        List<string> rest = Combine(parts, from + 1).ToList();
        return parts[from].SelectMany(text => rest.Select(r => r == null ? text : text + "/" + r));
    }

    private static IEnumerable<string> Field(Dictionary<string, object> component, Atom a)
    {
        object value;
        var fields = (Dictionary<string, object>)component["fields"];
        if (fields.TryGetValue(a.field.Name, out value) && value is string && ((string)value).Length > 0)
            yield return a.prefix + (string)value + a.suffix;
    }

    private static bool Is(Type type, Type owner)
    {
        return type != null && (type == owner || type.IsSubclassOf(owner));
    }

    private static IEnumerable<string> Texts(Atom a)
    {
        if (a.what == 'c')
            return a.text.Length > 0 ? new[] { a.text } : new string[0];
        if (a.what == 'f')
            return Components().Where(c => Is(ScriptType(c), a.owner)).SelectMany(c => Field(c, a)).Distinct();
        return new string[0];
    }

    // --- The description ---

    private static object s_Description;
    private static string s_Folder;

    private static Dictionary<string, string> s_ScriptClasses;

    private static Type ScriptType(Dictionary<string, object> component)
    {
        object fields, script;
        if (!component.TryGetValue("fields", out fields) || !((Dictionary<string, object>)fields).TryGetValue("m_Script", out script) || !(script is string))
            return null;
        string name;
        string label = (string)script;
        if (!s_ScriptClasses.TryGetValue(label, out name) && !s_ScriptClasses.TryGetValue(label.Substring(label.IndexOf('/') + 1), out name))
            return null;
        return s_Game.GetType(name);
    }

    private static IEnumerable<Dictionary<string, object>> Walk(object node)
    {
        var d = node as Dictionary<string, object>;
        if (d != null)
        {
            yield return d;
            foreach (object v in d.Values)
                foreach (Dictionary<string, object> inner in Walk(v))
                    yield return inner;
        }
        var l = node as List<object>;
        if (l != null)
            foreach (object v in l)
                foreach (Dictionary<string, object> inner in Walk(v))
                    yield return inner;
    }

    private static IEnumerable<Dictionary<string, object>> Components()
    {
        return Walk(s_Description).Where(d => d.ContainsKey("fields") && d.ContainsKey("class") && (d["class"] as string) == "MonoBehaviour");
    }

    private static List<object> List(object node, string key)
    {
        var d = node as Dictionary<string, object>;
        object v;
        return d != null && d.TryGetValue(key, out v) && v is List<object> ? (List<object>)v : new List<object>();
    }

    private static string Text(object node, string key)
    {
        var d = node as Dictionary<string, object>;
        object v;
        return d != null && d.TryGetValue(key, out v) ? v as string : null;
    }

    // The objects the game level's scene object registry indexes, its object and all below, with
    // how often each name is there (a look-up finds the first of a name).
    private static Dictionary<string, int> RegistryNames()
    {
        var names = new Dictionary<string, int>();
        foreach (object level in List(s_Description, "levels"))
        {
            if (Text(level, "name") != "Game")
                continue;
            foreach (Dictionary<string, object> obj in Walk(level).Where(d => d.ContainsKey("components") && d.ContainsKey("name")))
                if (List(obj, "components").Any(c => { var t = ScriptType((Dictionary<string, object>)c); return t != null && t.Name == "SceneObjectRegistry"; }))
                    foreach (Dictionary<string, object> below in Walk(obj).Where(d => d.ContainsKey("components") && d.ContainsKey("name")))
                    {
                        int count;
                        names.TryGetValue(Text(below, "name"), out count);
                        names[Text(below, "name")] = count + 1;
                    }
        }
        return names;
    }

    private static HashSet<string> Sprites()
    {
        var art = (Dictionary<string, object>)Json.Parse(File.ReadAllText(Path.Combine(s_Folder, "art/sprites.json")));
        return new HashSet<string>(((Dictionary<string, object>)art["details"]).Keys);
    }

    private static readonly Dictionary<string, HashSet<string>> s_Tables = new Dictionary<string, HashSet<string>>();

    private static bool HasText(string name)
    {
        int cut = name.IndexOf('/');
        if (cut < 0)
            return false;
        string table = name.Substring(0, cut), key = name.Substring(cut + 1);
        HashSet<string> keys;
        if (!s_Tables.TryGetValue(table, out keys))
        {
            keys = new HashSet<string>();
            foreach (object resource in List(s_Description, "resources"))
                if (Text(resource, "path") == "Languages/en_" + table && Text(resource, "scriptFile") != null)
                    foreach (Match match in Regex.Matches(File.ReadAllText(Path.Combine(s_Folder, Text(resource, "scriptFile"))), "<entry key=\"([^\"]*)\""))
                        keys.Add(match.Groups[1].Value.Replace("&amp;", "&").Replace("&quot;", "\"").Replace("&lt;", "<").Replace("&gt;", ">"));
            s_Tables[table] = keys;
        }
        return keys.Contains(key);
    }

    // --- Reach ---

    private static HashSet<MethodBase> Reachable(List<Type> roots, List<MethodBase> all)
    {
        var reached = new HashSet<MethodBase>();
        var work = new Queue<MethodBase>();
        var typesSeen = new HashSet<Type>();
        Action<Type> reachType = null;
        reachType = t => {
            while (t != null && (t.HasElementType || t.IsGenericParameter))
                t = t.IsGenericParameter ? null : t.GetElementType();
            for (Type d = t; d != null && d.Assembly == s_Game; d = d.DeclaringType)
                if (typesSeen.Add(d))
                    foreach (MethodBase c in d.GetConstructors(BindingFlags.Static | BindingFlags.NonPublic))
                        work.Enqueue(c);
        };
        Action<Type> everything = t => {
            foreach (MethodBase x in all.Where(x => x.DeclaringType == t || (x.DeclaringType.DeclaringType == t && x.DeclaringType.Name.StartsWith("<"))))
                work.Enqueue(x);
        };
        foreach (Type root in roots)
            for (Type t = root; t != null && t.Assembly == s_Game; t = t.BaseType)
                everything(t);
        while (work.Count > 0)
        {
            MethodBase m = work.Dequeue();
            if (!reached.Add(m))
                continue;
            reachType(m.DeclaringType);
            byte[] il = Body(m);
            if (il == null)
                continue;
            foreach (Instruction ins in Decode(il))
            {
                OperandType kind = ins.op.OperandType;
                if (kind == OperandType.InlineMethod)
                {
                    MethodBase callee = ResolveMethod(m, ins.token);
                    if (callee == null || callee.DeclaringType == null || callee.DeclaringType.Assembly != s_Game)
                        continue;
                    work.Enqueue(callee);
                    // A compiler's routine or closure type: all of it runs (its MoveNext by the engine).
                    if (callee.DeclaringType.Name.StartsWith("<") || (callee.DeclaringType.DeclaringType != null && callee.DeclaringType.Name.Contains("<")))
                        everything(callee.DeclaringType);
                    if (callee.IsVirtual)
                        foreach (MethodBase o in all.Where(o => o.Name == callee.Name && o.DeclaringType.IsSubclassOf(callee.DeclaringType)))
                            work.Enqueue(o);
                }
                else if (kind == OperandType.InlineField)
                {
                    FieldInfo f = ResolveField(m, ins.token);
                    if (f != null && f.DeclaringType.Assembly == s_Game)
                        reachType(f.DeclaringType);
                }
                else if (kind == OperandType.InlineType || kind == OperandType.InlineTok)
                {
                    Type t = ResolveType(m, ins.token);
                    if (t != null && t.Assembly == s_Game)
                        reachType(t);
                }
            }
        }
        return reached;
    }

    public static int Main(string[] arguments)
    {
        if (arguments.Length < 2 || (arguments.Length == 3 && arguments[2] != "--all") || arguments.Length > 3)
        {
            Console.Error.WriteLine("usage: GameLookupCheck <Assembly-CSharp.dll> <Game.json> [--all]");
            return 2;
        }
        s_Game = Assembly.LoadFrom(arguments[0]);
        s_Folder = Path.GetDirectoryName(Path.GetFullPath(arguments[1]));
        s_Description = Json.Parse(File.ReadAllText(arguments[1]));
        s_ScriptClasses = new Dictionary<string, string>();
        foreach (Dictionary<string, object> asset in Walk(s_Description).Where(d => Text(d, "class") == "MonoScript"))
        {
            var fields = asset["fields"] as Dictionary<string, object>;
            if (Text(fields, "m_AssemblyName") == "Assembly-CSharp.dll" && Text(asset, "id") != null)
                s_ScriptClasses[Text(asset, "id")] = Text(fields, "m_ClassName");
        }
        ReadOpCodes();
        Type[] types;
        try
        {
            types = s_Game.GetTypes();
        }
        catch (ReflectionTypeLoadException e)
        {
            types = e.Types.Where(t => t != null).ToArray();
        }
        const BindingFlags all = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static | BindingFlags.Instance | BindingFlags.DeclaredOnly;
        List<MethodBase> methods = types.SelectMany(t => t.GetMethods(all).Cast<MethodBase>().Concat(t.GetConstructors(all))).ToList();
        SeedSinks();
        FindGetters(methods);
        // The look-ups spread to the methods that feed them until none is new.
        var none = new List<Found>();
        for (bool changed = true; changed;)
        {
            changed = false;
            foreach (MethodBase m in methods)
                changed |= Scan(m, false, none);
        }
        List<Type> roots = s_ScriptClasses.Values.Distinct().Select(n => s_Game.GetType(n)).Where(t => t != null).ToList();
        HashSet<MethodBase> reachable = Reachable(roots, methods);
        var found = new List<Found>();
        foreach (MethodBase m in methods.Where(reachable.Contains))
            Scan(m, true, found);

        Dictionary<string, int> objects = RegistryNames();
        var resources = new HashSet<string>(List(s_Description, "resources").Select(r => Text(r, "path")).Where(p => p != null));
        var levels = new HashSet<string>(List(s_Description, "levels").Select(l => Text(l, "name")).Where(n => n != null));
        HashSet<string> sprites = Sprites();
        var missing = new SortedSet<string>(StringComparer.Ordinal);
        var checkedNames = new HashSet<string>();
        foreach (Found f in found)
        {
            checkedNames.Add(f.kind + " " + f.name);
            int copies;
            if (f.kind == "object" && objects.TryGetValue(f.name, out copies) && copies > 1)
                missing.Add("object '" + f.name + "' is " + copies + " objects (the first is found) asked by " + f.where);
            bool there = f.kind == "object" ? objects.ContainsKey(f.name) : f.kind == "resource" ? resources.Contains(f.name) :
                         f.kind == "level" ? levels.Contains(f.name) : f.kind == "sprite" ? sprites.Contains(f.name) : HasText(f.name);
            if (!there || arguments.Length == 3)
                missing.Add(f.kind + " '" + f.name + "' asked by " + f.where + (arguments.Length == 3 ? (there ? ": ok" : ": missing") : ""));
        }
        foreach (string line in missing)
            Console.WriteLine(line);
        Console.WriteLine("checked " + checkedNames.Count + " names");
        return 0;
    }
}

// A small JSON reader: objects as dictionaries, arrays as lists, strings, numbers (double), true,
// false and null.
public static class Json
{
    public static object Parse(string text)
    {
        int at = 0;
        object value = Value(text, ref at);
        return value;
    }

    private static void Space(string s, ref int at)
    {
        while (at < s.Length && char.IsWhiteSpace(s[at]))
            ++at;
    }

    private static object Value(string s, ref int at)
    {
        Space(s, ref at);
        char c = s[at];
        if (c == '{')
        {
            var d = new Dictionary<string, object>();
            ++at;
            Space(s, ref at);
            if (s[at] == '}')
            {
                ++at;
                return d;
            }
            while (true)
            {
                Space(s, ref at);
                string key = String(s, ref at);
                Space(s, ref at);
                ++at;  // ':'
                d[key] = Value(s, ref at);
                Space(s, ref at);
                if (s[at++] == '}')
                    return d;
            }
        }
        if (c == '[')
        {
            var l = new List<object>();
            ++at;
            Space(s, ref at);
            if (s[at] == ']')
            {
                ++at;
                return l;
            }
            while (true)
            {
                l.Add(Value(s, ref at));
                Space(s, ref at);
                if (s[at++] == ']')
                    return l;
            }
        }
        if (c == '"')
            return String(s, ref at);
        int start = at;
        while (at < s.Length && ",}] \n\r\t".IndexOf(s[at]) < 0)
            ++at;
        string word = s.Substring(start, at - start);
        if (word == "true")
            return true;
        if (word == "false")
            return false;
        if (word == "null")
            return null;
        return double.Parse(word, System.Globalization.CultureInfo.InvariantCulture);
    }

    private static string String(string s, ref int at)
    {
        var b = new StringBuilder();
        ++at;
        while (s[at] != '"')
        {
            char c = s[at++];
            if (c != '\\')
            {
                b.Append(c);
                continue;
            }
            char e = s[at++];
            switch (e)
            {
                case 'n': b.Append('\n'); break;
                case 't': b.Append('\t'); break;
                case 'r': b.Append('\r'); break;
                case 'b': b.Append('\b'); break;
                case 'f': b.Append('\f'); break;
                case 'u': b.Append((char)Convert.ToInt32(s.Substring(at, 4), 16)); at += 4; break;
                default: b.Append(e); break;
            }
        }
        ++at;
        return b.ToString();
    }
}
