using System;
using VezerEngine;

namespace VezerTests
{
    // The Object members as a script calls them; each answer is a value or "exception type|message".
    public static class ObjectApiCalls
    {
        private static string Describe(Exception e)
        {
            return e.GetType().FullName + "|" + e.Message;
        }

        public static string NameOf(VezerEngine.Object target)
        {
            try
            {
                return target.name;
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        public static string Rename(VezerEngine.Object target, string name)
        {
            try
            {
                target.name = name;
                return target.name;
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        public static string HideFlagsAfterSetting(VezerEngine.Object target, int flags)
        {
            try
            {
                target.hideFlags = (HideFlags)flags;
                return ((int)target.hideFlags).ToString();
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        // The clone's name, then its clone's name.
        public static string CloneNames(VezerEngine.Object original)
        {
            try
            {
                VezerEngine.Object clone = VezerEngine.Object.Instantiate(original);
                VezerEngine.Object second = VezerEngine.Object.Instantiate(clone);
                return clone.name + "|" + second.name + "|" + (clone != original) + "|" + (clone.GetInstanceID() < 0);
            }
            catch (Exception e)
            {
                return Describe(e);
            }
        }

        public static string PlacedCloneOfNull()
        {
            try
            {
                VezerEngine.Object.Instantiate(null, new Vector3(1f, 2f, 3f), Quaternion.identity);
                return "returned";
            }
            catch (Exception e)
            {
                return e.GetType().FullName;
            }
        }

        public static VezerEngine.Object PlacedClone(VezerEngine.Object original, float x, float y, float z)
        {
            return VezerEngine.Object.Instantiate(original, new Vector3(x, y, z), Quaternion.identity);
        }

        public static string Text(VezerEngine.Object target)
        {
            return target.ToString();
        }

        public static bool EqualsText(VezerEngine.Object target)
        {
            return target.Equals("text");
        }

        public static void Keep(VezerEngine.Object target)
        {
            VezerEngine.Object.DontDestroyOnLoad(target);
        }
    }
}
