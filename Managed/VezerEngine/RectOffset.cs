using System;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // Left, right, top and bottom offsets of a GUI rectangle. An offset made by a script owns its
    // native record; one obtained from a style is a view into the style's record and holds the
    // style, so the record outlives the view. m_Ptr is the first field (read at its runtime offset).
    // The record is four 32-bit ints, left, right, top, bottom (the engine asserts it), so the
    // getters read it here without a call; an offset without a record takes the call, which raises.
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

        public int left
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { int* edges = (int*)m_Ptr; return edges != null ? edges[0] : INTERNAL_get_left(); } }
            set { INTERNAL_set_left(value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern int INTERNAL_get_left();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_left(int value);

        public int right
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { int* edges = (int*)m_Ptr; return edges != null ? edges[1] : INTERNAL_get_right(); } }
            set { INTERNAL_set_right(value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern int INTERNAL_get_right();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_right(int value);

        public int top
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { int* edges = (int*)m_Ptr; return edges != null ? edges[2] : INTERNAL_get_top(); } }
            set { INTERNAL_set_top(value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern int INTERNAL_get_top();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_top(int value);

        public int bottom
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { int* edges = (int*)m_Ptr; return edges != null ? edges[3] : INTERNAL_get_bottom(); } }
            set { INTERNAL_set_bottom(value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern int INTERNAL_get_bottom();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_bottom(int value);

        public int horizontal
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { int* edges = (int*)m_Ptr; return edges != null ? unchecked(edges[0] + edges[1]) : INTERNAL_get_horizontal(); } }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern int INTERNAL_get_horizontal();

        public int vertical
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { int* edges = (int*)m_Ptr; return edges != null ? unchecked(edges[2] + edges[3]) : INTERNAL_get_vertical(); } }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern int INTERNAL_get_vertical();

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
