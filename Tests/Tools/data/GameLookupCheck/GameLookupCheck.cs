// Every name the game's code looks up at run time, against the game's description. The files of
// this folder make one program:
//
//     mcs -out:GameLookupCheck.exe -lib:<Data/Managed> -r:Assembly-CSharp.dll -r:VezerEngine.dll *.cs
//     MONO_PATH=<Data/Managed> mono GameLookupCheck.exe <Game.json> [--all]
//
// (the game's assembly is the one the program is compiled against, found on MONO_PATH; it reads
// the JSON with the game's own reader, which runs outside the engine).
//
// It prints one line per name the content lacks, "<kind> '<name>' asked by <Type.Method>", sorted,
// then "checked <n> names"; with --all, every name found, each marked "ok" or "missing".
//
// The names come from the compiled code, not from a list: the scan walks the IL of every method
// with a small stack of known texts (string literals and constants, static readonly strings and
// string arrays, their concatenations, the string fields of the content's classes) into the
// look-ups below (LookupValues.cs seeds them). A method that hands one of its own arguments to a look-up is a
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
using System.Text.RegularExpressions;

public static partial class GameLookupCheck
{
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
        bool all = arguments.Length == 2 && arguments[1] == "--all";
        if (arguments.Length < 1 || (arguments.Length == 2 && !all) || arguments.Length > 2)
        {
            Console.Error.WriteLine("usage: GameLookupCheck <Game.json> [--all]");
            return 2;
        }
        s_Game = typeof(JsonMap).Assembly;
        s_Folder = Path.GetDirectoryName(Path.GetFullPath(arguments[0]));
        s_Description = Json.Parse(File.ReadAllText(arguments[0]));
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
        const BindingFlags declared = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static | BindingFlags.Instance | BindingFlags.DeclaredOnly;
        List<MethodBase> methods = types.SelectMany(t => t.GetMethods(declared).Cast<MethodBase>().Concat(t.GetConstructors(declared))).ToList();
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
            if (!there || all)
                missing.Add(f.kind + " '" + f.name + "' asked by " + f.where + (all ? (there ? ": ok" : ": missing") : ""));
        }
        foreach (string line in missing)
            Console.WriteLine(line);
        Console.WriteLine("checked " + checkedNames.Count + " names");
        return 0;
    }
}
