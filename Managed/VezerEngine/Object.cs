using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // The managed wrapper of an engine object. The engine writes both fields: the object's instance
    // ID, and its native address while the engine object is alive (zero once it is destroyed or
    // before it is loaded). The engine reads their offsets from the runtime, so their names and
    // order are part of the contract with the native side. The engine classes are partial: members
    // of the scripting API are declared in files of their own.
    [StructLayout(LayoutKind.Sequential)]
    public partial class Object
    {
        private int m_InstanceID;
        internal IntPtr m_CachedPointer;
        // The last name read, handed back while the engine's name reads the same (no new string a
        // read). Not part of the engine's contract: the engine reads only the two fields above.
        [NonSerialized] private string m_LastName;

        public int GetInstanceID()
        {
            return m_InstanceID;
        }

        public override int GetHashCode()
        {
            return m_InstanceID;
        }

        // Anything that is not an engine object counts as null, so a destroyed object equals it.
        public override bool Equals(object other)
        {
            return CompareBaseObjects(this, other as Object);
        }

        // A destroyed engine object equals null, and two wrappers are equal when they stand for the
        // same instance ID.
        // Whether the wrapper holds a native address (the wrapper is not null). The pointer cast, not
        // ToInt64 or a comparison with IntPtr.Zero: the runtime compiles the cast to a plain load in
        // ahead-of-time images too, where those are calls into the class library through its table
        // (which cost more than the rest of a comparison).
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static unsafe bool HasNativeAddress(Object wrapper)
        {
            return (void*)wrapper.m_CachedPointer != null;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool CompareBaseObjectsInternal(Object lhs, Object rhs);

        // A count the engine moves on whenever any wrapper's object is linked, destroyed or released:
        // while it stays, every wrapper that stood for a live object still does. It wraps around.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int GetLinkChanges();

        // A wrapper with a native address stands for a live object (destruction clears the address),
        // so null references and live wrappers are compared here; only a wrapper without an address
        // (destroyed, or not loaded yet) asks the engine, which may load its object.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static bool CompareBaseObjects(Object lhs, Object rhs)
        {
            if ((object)rhs == null)
            {
                if ((object)lhs == null)
                    return true;
                if (HasNativeAddress(lhs))
                    return false;
            }
            else if ((object)lhs == null)
            {
                if (HasNativeAddress(rhs))
                    return false;
            }
            else if (HasNativeAddress(lhs) && HasNativeAddress(rhs))
                return lhs.m_InstanceID == rhs.m_InstanceID;
            return CompareBaseObjectsInternal(lhs, rhs);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static implicit operator bool(Object exists)
        {
            if ((object)exists != null && HasNativeAddress(exists))
                return true;
            return !CompareBaseObjects(exists, null);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static bool operator ==(Object x, Object y)
        {
            // A live object against null, the most common test, stays in the caller.
            if ((object)y == null && (object)x != null && HasNativeAddress(x))
                return false;
            return CompareBaseObjects(x, y);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static bool operator !=(Object x, Object y)
        {
            if ((object)y == null && (object)x != null && HasNativeAddress(x))
                return true;
            return !CompareBaseObjects(x, y);
        }

        private const string kInstantiateNullText = "The Object you want to instantiate is null.";
        private const string kInstantiatePlacedNullText = "The Object you want to instantiate at a position is null.";

        // The engine object's name; an object without a name of its own has the empty one.
        public string name
        {
            get { return m_LastName = Internal_GetName(m_LastName); }
            set { Internal_SetName(value); }
        }

        // The name, as kept when it holds the same text.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern string Internal_GetName(string kept);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_SetName(string name);

        public extern HideFlags hideFlags
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // A copy of the object (a game object or component with its whole hierarchy), named as the
        // original followed by "(Clone)".
        public static Object Instantiate(Object original)
        {
            CheckNullArgument(original, kInstantiateNullText);
            return Internal_CloneSingle(original);
        }

        // The same, with the copy's root transform placed at the world position and rotation.
        public static Object Instantiate(Object original, Vector3 position, Quaternion rotation)
        {
            CheckNullArgument(original, kInstantiatePlacedNullText);
            return INTERNAL_CALL_Internal_InstantiateSingle(original, ref position, ref rotation);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Object Internal_CloneSingle(Object data);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Object INTERNAL_CALL_Internal_InstantiateSingle(Object data, ref Vector3 pos, ref Quaternion rot);

        // A plain reference test, not the engine's equality: a destroyed object passes.
        private static void CheckNullArgument(object argument, string message)
        {
            if (argument == null)
                throw new ArgumentException(message);
        }

        // Keeps the object across the next level loads; a null or destroyed object is ignored.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DontDestroyOnLoad(Object target);

        // "name (type)"; "null" for a destroyed object.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public override extern string ToString();
    }
}
