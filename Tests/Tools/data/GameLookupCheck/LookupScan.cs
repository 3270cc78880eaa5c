// One method read for its look-ups: its IL decoded, its tokens resolved, and the stack of known
// texts followed through it.
using System;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using System.Reflection.Emit;

public static partial class GameLookupCheck
{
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
}
