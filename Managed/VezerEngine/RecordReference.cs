using System;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A managed handle of an engine record (an animation state, ...). m_Ptr, the first field, points
    // to the record; the engine clears it when the record goes, so the handle then equals null.
    [StructLayout(LayoutKind.Sequential)]
    public class RecordReference
    {
        internal IntPtr m_Ptr;

        protected RecordReference()
        {
        }

        public static bool operator ==(RecordReference x, RecordReference y)
        {
            object xo = x;
            object yo = y;
            if (yo == null && xo == null)
                return true;
            if (yo == null)
                return x.m_Ptr == IntPtr.Zero;
            if (xo == null)
                return y.m_Ptr == IntPtr.Zero;
            return x.m_Ptr == y.m_Ptr;
        }

        public static bool operator !=(RecordReference x, RecordReference y)
        {
            return !(x == y);
        }

        public override bool Equals(object o)
        {
            return (o as RecordReference) == this;
        }

        public override int GetHashCode()
        {
            return (int)m_Ptr;
        }

        public static implicit operator bool(RecordReference exists)
        {
            return exists != null;
        }
    }
}
