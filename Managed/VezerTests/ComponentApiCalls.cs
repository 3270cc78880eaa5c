using System;
using VezerEngine;

namespace VezerTests
{
    // The Component and Behaviour members as a script calls them; each answer is a value or
    // "exception type|message".
    public static class ComponentApiCalls
    {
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

        // gameObject, active, tag, SendMessage, CompareTag of the component, in that order.
        public static string Survey(Component target)
        {
            return Try(() => (object)target.gameObject == null ? "none" : target.gameObject.name) + ";" +
                   Try(() => target.active.ToString()) + ";" +
                   Try(() => target.tag) + ";" +
                   Try(() => { target.SendMessage("Nothing"); return "sent"; }) + ";" +
                   Try(() => target.CompareTag("Untagged").ToString());
        }

        public static string Enable(Behaviour target, bool value)
        {
            return Try(() => { target.enabled = value; return target.enabled.ToString(); });
        }
    }
}
