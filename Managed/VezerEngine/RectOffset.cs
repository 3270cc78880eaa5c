using System;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // Left, right, top and bottom offsets of a GUI rectangle. An offset made by a script owns its
    // native record; one obtained from a style is a view into the style's record and holds the
    // style, so the record outlives the view. m_Ptr is the first field (read at its runtime offset).
    [StructLayout(LayoutKind.Sequential)]
    [Serializable]
    public sealed partial class RectOffset
    {
        [NonSerialized]
        internal IntPtr m_Ptr;
        [NonSerialized]
        private readonly GUIStyle m_SourceStyle;

        public RectOffset()
        {
            Init();
        }

        public RectOffset(int left, int right, int top, int bottom)
        {
            Init();
            this.left = left;
            this.right = right;
            this.top = top;
            this.bottom = bottom;
        }

        internal RectOffset(GUIStyle sourceStyle, IntPtr source)
        {
            m_SourceStyle = sourceStyle;
            m_Ptr = source;
        }

        ~RectOffset()
        {
            if (m_SourceStyle == null)
                Cleanup();
        }

        public extern int left
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int right
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int top
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int bottom
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int horizontal
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int vertical
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The edges as the automatic layout reads them, several times a control a pass: straight from
        // the record, four 32-bit ints left, right, top, bottom (the engine asserts the layout). An
        // offset without a record takes the property's internal call, which raises.
        internal int leftEdge
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { int* edges = (int*)m_Ptr; return edges != null ? edges[0] : left; } }
        }

        internal int rightEdge
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { int* edges = (int*)m_Ptr; return edges != null ? edges[1] : right; } }
        }

        internal int topEdge
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { int* edges = (int*)m_Ptr; return edges != null ? edges[2] : top; } }
        }

        internal int bottomEdge
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { int* edges = (int*)m_Ptr; return edges != null ? edges[3] : bottom; } }
        }

        // The rectangle grown by the offsets.
        public Rect Add(Rect rect) { return INTERNAL_CALL_Add(this, ref rect); }

        // The rectangle shrunk by the offsets.
        public Rect Remove(Rect rect) { return INTERNAL_CALL_Remove(this, ref rect); }

        public override string ToString()
        {
            return string.Format(CultureInfo.InvariantCulture, "RectOffset (l:{0} r:{1} t:{2} b:{3})", left, right, top, bottom);
        }

        // Gives the offset a new record of four zeros.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Rect INTERNAL_CALL_Add(RectOffset self, ref Rect rect);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Rect INTERNAL_CALL_Remove(RectOffset self, ref Rect rect);
    }
}
