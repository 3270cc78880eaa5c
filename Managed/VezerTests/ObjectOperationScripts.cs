using System;
using VezerEngine;

namespace VezerTests
{
    // What the message and invoke scripts were called with, in call order: "label:method(argument);".
    public static class OperationLog
    {
        public static string text = "";
        // Set by a test: what DestroyingReceiver destroys.
        public static VezerEngine.Object doomed;

        public static void Clear()
        {
            text = "";
            doomed = null;
        }

        public static string Read() { return text; }
        public static void Doom(VezerEngine.Object target) { doomed = target; }

        public static void Add(string label, string method, object argument)
        {
            text += label + ":" + method + "(" + (argument == null ? "" : argument.ToString()) + ");";
        }
    }

    public class MessageReceiver : MonoBehaviour
    {
        public string label = "";

        void OnPing(object argument)
        {
            OperationLog.Add(label, "OnPing", argument);
        }

        void OnOnlyHere()
        {
            OperationLog.Add(label, "OnOnlyHere", null);
        }

        // Names the senders read other than in place: past their buffer, not ASCII.
        void OnAMessageWhoseNameRunsLongerThanTheSendersBufferForNamesReadInPlaceSoThatItIsReadThroughTheEngineTextAndStillFindsItsReceiverMethod()
        {
            OperationLog.Add(label, "Long", null);
        }

        void OnGr\u00fc\u00dfe()
        {
            OperationLog.Add(label, "OnGr\u00fc\u00dfe", null);
        }
    }

    public class DerivedReceiver : MessageReceiver
    {
    }

    public class OtherReceiver : MonoBehaviour
    {
        public string label = "";

        void OnPing(object argument)
        {
            OperationLog.Add(label, "OnPing", argument);
        }
    }

    // When pinged, first sends its game object 64 names no script has, each a new string: enough
    // to take over every name the senders remember.
    public class SendingReceiver : MonoBehaviour
    {
        void OnPing(object argument)
        {
            for (int i = 0; i < 64; ++i)
                gameObject.SendMessage("OnNoSuchName" + i, SendMessageOptions.DontRequireReceiver);
            OperationLog.Add("sender", "OnPing", argument);
        }
    }

    // Destroys OperationLog.doomed at once when pinged.
    public class DestroyingReceiver : MonoBehaviour
    {
        void OnPing(object argument)
        {
            OperationLog.Add("destroyer", "OnPing", argument);
            DestroyImmediate(OperationLog.doomed);
        }
    }

    // Makes a game object and destroys it at once when pinged: the object registry changes, its
    // own game object stays.
    public class MakingReceiver : MonoBehaviour
    {
        void OnPing(object argument)
        {
            OperationLog.Add("maker", "OnPing", argument);
            DestroyImmediate(new GameObject("Made"));
        }
    }

    // Destroys its own game object at once when pinged.
    public class SelfDestroyingReceiver : MonoBehaviour
    {
        void OnPing(object argument)
        {
            OperationLog.Add("self", "OnPing", argument);
            DestroyImmediate(gameObject);
        }
    }

    public class InvokeTarget : MonoBehaviour
    {
        void Tick()
        {
            OperationLog.Add("invoke", "Tick", null);
        }

        public static string TryInvoke(InvokeTarget target, string method, float time, float rate)
        {
            try
            {
                target.InvokeRepeating(method, time, rate);
                return "scheduled";
            }
            catch (Exception e)
            {
                return e.GetType().FullName + "|" + e.Message;
            }
        }

        public static void InvokeOnce(InvokeTarget target, string method) { target.Invoke(method, 0.0f); }
        public static void Cancel(InvokeTarget target, string method) { target.CancelInvoke(method); }
        public static void CancelAll(InvokeTarget target) { target.CancelInvoke(); }
        public static string Invoking(InvokeTarget target, string method)
        {
            return (target.IsInvoking(method) ? "yes" : "no") + "/" + (target.IsInvoking() ? "any" : "none");
        }
    }

    public class CreatedAsset : ScriptableObject
    {
        public int value = 7;
    }

    // Journals the messages a created instance hears.
    public class JournalledAsset : ScriptableObject
    {
        public static string journal = "";

        void Awake() { journal += "Awake "; }
        void OnEnable() { journal += "OnEnable "; }
    }

    // Script-side calls of the object operations.
    public static class ObjectOperationCalls
    {
        // The one call, then enabled and active asked apart: "one|apart", or the exception.
        public static string EnabledAndActive(Behaviour behaviour)
        {
            try
            {
                return behaviour.enabledAndActive + "|" + (behaviour.enabled && behaviour.active);
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        private static string Describe(Exception e)
        {
            return e.GetType().FullName + "|" + e.Message;
        }

        public static void Send(Component receiver, string method, object argument) { receiver.SendMessage(method, argument); }
        public static void Broadcast(Component receiver, string method, object argument) { receiver.BroadcastMessage(method, argument); }
        public static void Upwards(Component receiver, string method, object argument) { receiver.SendMessageUpwards(method, argument); }

        public static string ComponentOfType(Component on, Type type)
        {
            Component found = on.GetComponent(type);
            return found == null ? "none" : found.GetType().Name;
        }

        public static string ComponentByName(Component on, string name)
        {
            Component found = on.GetComponent(name);
            return found == null ? "none" : found.GetType().Name;
        }

        public static string ComponentsOfType(Component on, Type type, bool recursive, bool includeInactive)
        {
            Component[] found = recursive ? on.GetComponentsInChildren(type, includeInactive) : on.GetComponents(type);
            string text = found.GetType().GetElementType().Name + ":";
            foreach (Component component in found)
                text += " " + (component == null ? "null" : component.GetType().Name);
            return text;
        }

        public static string TypedReceivers(Component on)
        {
            MessageReceiver[] found = on.GetComponentsInChildren<MessageReceiver>(true);
            string text = found.GetType().GetElementType().Name + ":";
            foreach (MessageReceiver receiver in found)
                text += " " + receiver.label;
            return text;
        }

        public static string Find(Type type)
        {
            VezerEngine.Object[] found = VezerEngine.Object.FindObjectsOfType(type);
            if (found == null)
                return "null";
            string text = found.GetType().GetElementType().Name + ":";
            foreach (VezerEngine.Object item in found)
                text += " " + item.GetInstanceID();
            return text;
        }

        public static string CompareTag(Component on, string tag)
        {
            try
            {
                return on.CompareTag(tag) ? "same" : "different";
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        public static string BuiltinResource(Type type, string path)
        {
            try
            {
                VezerEngine.Object found = Resources.GetBuiltinResource(type, path);
                return (object)found == null ? "none" : found.GetType().Name;
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        public static void Destroy(VezerEngine.Object target, float delay) { VezerEngine.Object.Destroy(target, delay); }
        public static void DestroyNow(VezerEngine.Object target) { VezerEngine.Object.DestroyImmediate(target); }
        public static void Unload(VezerEngine.Object target) { Resources.UnloadAsset(target); }

        public static ScriptableObject CreateByName(string name) { return ScriptableObject.CreateInstance(name); }
        public static ScriptableObject CreateByType(Type type) { return ScriptableObject.CreateInstance(type); }
        public static int CreatedValue(ScriptableObject created)
        {
            CreatedAsset asset = created as CreatedAsset;
            return asset == null ? -1 : asset.value;
        }
        public static ScriptableObject CreateWithNew() { return new CreatedAsset(); }
        public static ScriptableObject CreateJournalledWithNew() { return new JournalledAsset(); }
        public static string TakeAssetJournal()
        {
            string text = JournalledAsset.journal;
            JournalledAsset.journal = "";
            return text;
        }
    }
}
