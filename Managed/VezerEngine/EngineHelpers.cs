using System;
using System.Collections.Generic;
using System.Reflection;

namespace VezerEngine
{
    // Calls by name that the engine makes into scripts when it has no method record of its own.
    internal static class SetupCoroutine
    {
        private const BindingFlags kAnyVisibility = BindingFlags.Public | BindingFlags.NonPublic;

        public static object InvokeMember(object behaviour, string name, object variable)
        {
            object[] args = variable != null ? new object[] { variable } : null;
            return behaviour.GetType().InvokeMember(name, BindingFlags.InvokeMethod | BindingFlags.Instance | kAnyVisibility,
                                                    null, behaviour, args, null, null, null);
        }

        public static object InvokeStatic(Type klass, string name, object variable)
        {
            object[] args = variable != null ? new object[] { variable } : null;
            return klass.InvokeMember(name, BindingFlags.InvokeMethod | BindingFlags.Static | kAnyVisibility,
                                      null, null, args, null, null, null);
        }
    }

    // Attribute queries the engine makes about script classes.
    internal static class AttributeHelperEngine
    {
        // Each class's answer, found once: a class's attributes do not change. The engine only reads
        // the arrays handed out. Any attached thread.
        private static readonly Dictionary<Type, Type[]> s_RequiredComponents = new Dictionary<Type, Type[]>();

        // The component types the class and its base classes require, base classes last; null when
        // there are none. A class right below MonoBehaviour with one requirement gets its three
        // slots as they are, nulls included.
        public static Type[] GetRequiredComponents(Type klass)
        {
            if (klass == null)
                return null;
            Type[] required;
            lock (s_RequiredComponents)
            {
                if (s_RequiredComponents.TryGetValue(klass, out required))
                    return required;
            }
            required = FindRequiredComponents(klass);
            lock (s_RequiredComponents)
                s_RequiredComponents[klass] = required;
            return required;
        }

        private static Type[] FindRequiredComponents(Type klass)
        {
            List<Type> required = null;
            for (Type type = klass; type != null && type != typeof(MonoBehaviour); type = type.BaseType)
            {
                object[] attributes = type.GetCustomAttributes(typeof(RequireComponent), false);
                if (required == null && attributes.Length == 1 && type.BaseType == typeof(MonoBehaviour))
                {
                    var only = (RequireComponent)attributes[0];
                    return new Type[] { only.m_Type0, only.m_Type1, only.m_Type2 };
                }
                foreach (object attribute in attributes)
                {
                    var requirement = (RequireComponent)attribute;
                    if (required == null)
                        required = new List<Type>();
                    if (requirement.m_Type0 != null)
                        required.Add(requirement.m_Type0);
                    if (requirement.m_Type1 != null)
                        required.Add(requirement.m_Type1);
                    if (requirement.m_Type2 != null)
                        required.Add(requirement.m_Type2);
                }
            }
            return required != null ? required.ToArray() : null;
        }

        // Whether the class or a base class below MonoBehaviour is marked to run in edit mode.
        public static bool CheckIsEditorScript(Type klass)
        {
            for (Type type = klass; type != null && type != typeof(MonoBehaviour); type = type.BaseType)
            {
                if (type.GetCustomAttributes(typeof(ExecuteInEditMode), false).Length > 0)
                    return true;
            }
            return false;
        }
    }
}
