using System;
using VezerEngine;

namespace VezerTests
{
    // The GameObject members as a script calls them; each answer is a value or "exception type|message".
    public static class GameObjectApiCalls
    {
        private static string Describe(Exception e)
        {
            return e.GetType().FullName + "|" + e.Message;
        }

        private static string Name(GameObject found)
        {
            return (object)found == null ? "none" : found.name;
        }

        // A new object's name and component count; it is destroyed again.
        public static string Made(string name)
        {
            GameObject made = name == null ? new GameObject() : new GameObject(name);
            string answer = made.name + "|" + made.GetComponents(typeof(Component)).Length + "|" + (made.GetComponent("Transform") != null);
            VezerEngine.Object.DestroyImmediate(made);
            return answer;
        }

        public static string Find(string path)
        {
            return Name(GameObject.Find(path));
        }

        public static string WithTag(string tag)
        {
            try
            {
                return Name(GameObject.FindWithTag(tag)) + "|" + GameObject.FindGameObjectsWithTag(tag).Length;
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        public static string Retag(GameObject target, string tag)
        {
            try
            {
                target.tag = tag;
                return target.tag + "|" + target.CompareTag(tag);
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        public static string CompareTag(GameObject target, string tag)
        {
            try
            {
                return target.CompareTag(tag).ToString();
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        public static int SetLayer(GameObject target, int layer)
        {
            target.layer = layer;
            return target.layer;
        }

        public static string Activation(GameObject target, bool active)
        {
            try
            {
                target.SetActive(active);
                return target.activeSelf + "|" + target.activeInHierarchy + "|" + target.active;
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        // AddComponent by type: "<class>|<awakened>|<found again>" of the added component (twice,
        // on two objects, so that the second add finds the first one's script), or "null".
        public static string AddByType(string which)
        {
            Type type = which == "script" ? typeof(AddedByTypeOnly) : which == "material" ? typeof(Material) : typeof(string);
            string text = "";
            for (int i = 0; i < 2; ++i)
            {
                GameObject holder = new GameObject("Holder");
                Component added = holder.AddComponent(type);
                if ((object)added == null)
                    text += (i == 0 ? "" : " ") + "null";
                else
                {
                    AddedByTypeOnly behaviour = added as AddedByTypeOnly;
                    text += (i == 0 ? "" : " ") + added.GetType().Name + "|" + (behaviour != null ? behaviour.awakened : -1) + "|" + (holder.GetComponent(type) == added);
                }
                VezerEngine.Object.DestroyImmediate(holder);
            }
            return text;
        }

        // The primitive's name and component count, or "none".
        public static string Primitive(int type)
        {
            GameObject made = GameObject.CreatePrimitive((PrimitiveType)type);
            if ((object)made == null)
                return "none";
            string text = made.name + "|" + made.GetComponents(typeof(Component)).Length;
            VezerEngine.Object.DestroyImmediate(made);
            return text;
        }

        // SampleAnimation with no clip, then the two members that only log.
        public static string Animations(GameObject target)
        {
            string sampled;
            try
            {
                target.SampleAnimation(null, 0.5f);
                sampled = "sampled";
            }
            catch (Exception e)
            {
                sampled = Describe(e);
            }
            target.PlayAnimation(null);
            target.StopAnimation();
            return sampled;
        }
    }

    // A behaviour class that no data's scripts name: only AddComponent by type reaches it.
    public class AddedByTypeOnly : MonoBehaviour
    {
        public int awakened;

        void Awake()
        {
            awakened++;
        }
    }
}
