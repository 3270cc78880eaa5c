namespace VezerEngine
{
    // One sizing request passed to an automatic-layout call. The value is a boxed float for the
    // size kinds and a boxed int for the others; the item or group applying it unboxes it.
    public sealed class GUILayoutConstraint
    {
        public enum Kind
        {
            FixedWidth = 0,
            FixedHeight = 1,
            MinWidth = 2,
            MaxWidth = 3,
            MinHeight = 4,
            MaxHeight = 5,
            ExpandWidth = 6,
            ExpandHeight = 7,
            // 8 to 12 are never made and change nothing.
            Spacing = 13
        }

        internal object value;
        internal Kind kind;

        public GUILayoutConstraint(Kind kind, object value)
        {
            this.value = value;
            this.kind = kind;
        }
    }
}
