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
        private IntPtr m_CachedPointer;

        public int GetInstanceID()
        {
            return m_InstanceID;
        }

        public override int GetHashCode()
        {
            return m_InstanceID;
        }

        public override bool Equals(object other)
        {
            Object otherObject = other as Object;
            if (otherObject == null && other != null)
                return false;
            return CompareBaseObjects(this, otherObject);
        }

        // A destroyed engine object equals null, and two wrappers are equal when they stand for the
        // same instance ID.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool CompareBaseObjectsInternal(Object lhs, Object rhs);

        private static bool CompareBaseObjects(Object lhs, Object rhs)
        {
            return CompareBaseObjectsInternal(lhs, rhs);
        }

        public static implicit operator bool(Object exists)
        {
            return !CompareBaseObjects(exists, null);
        }

        public static bool operator ==(Object x, Object y)
        {
            return CompareBaseObjects(x, y);
        }

        public static bool operator !=(Object x, Object y)
        {
            return !CompareBaseObjects(x, y);
        }
    }
}
