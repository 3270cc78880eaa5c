using System;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Threading;
using VezerEngine;

namespace VezerTests
{
    [RequireComponent(typeof(Camera))]
    public class NeedsOne : MonoBehaviour
    {
    }

    [RequireComponent(typeof(Light), typeof(Camera))]
    public class NeedsMoreBelow : NeedsOne
    {
    }

    [RequireComponent(typeof(Light))]
    [RequireComponent(typeof(Camera), null, typeof(Rigidbody))]
    public class NeedsTwice : MonoBehaviour
    {
    }

    public class NeedsNothing : MonoBehaviour
    {
    }

    [ExecuteInEditMode]
    public class RunsInEditMode : MonoBehaviour
    {
    }

    public class InheritsEditMode : RunsInEditMode
    {
    }

    // The MonoBehaviour-side helpers as the engine calls them, and the script-facing members around
    // them; failures read "exception type|message".
    public static class MonoBehaviourApiCalls
    {
        private static readonly Type helper = typeof(MonoBehaviour).Assembly.GetType("VezerEngine.AttributeHelperEngine");

        private static string Try(Func<string> call)
        {
            try
            {
                return call();
            }
            catch (Exception e)
            {
                return e.GetType().FullName + "|" + e.Message;
            }
        }

        // The types GetRequiredComponents gives for the class ("null" for a null array or entry).
        public static string RequiredComponents(string className)
        {
            Type klass = Type.GetType("VezerTests." + className);
            var types = (Type[])helper.GetMethod("GetRequiredComponents").Invoke(null, new object[] { klass });
            if (types == null)
                return "null";
            var names = new string[types.Length];
            for (int i = 0; i < types.Length; i++)
                names[i] = types[i] == null ? "null" : types[i].Name;
            return string.Join(",", names);
        }

        public static bool IsEditorScript(string className)
        {
            Type klass = Type.GetType("VezerTests." + className);
            return (bool)helper.GetMethod("CheckIsEditorScript").Invoke(null, new object[] { klass });
        }

        public static void Print(string message)
        {
            MonoBehaviour.print(message);
        }

        public static string SetDirty(ScriptableObject target)
        {
            return Try(() => { target.SetDirty(); return "ok"; });
        }

        public static string WriteToConsole(string text)
        {
            Console.Write(text);
            Console.Write('!');
            Console.Out.Flush();
            return "written";
        }

        // The shared formatting routine under the named culture, the thread's culture restored.
        public static string FormatUnder(string culture)
        {
            CultureInfo previous = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo(culture);
                return VezerString.FormatString("({0:F1}, {1:F2})", 1.5f, -2.25f);
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = previous;
            }
        }
    }
}
