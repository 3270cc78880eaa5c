namespace VezerEngine
{
    // A rectangle whose height follows its width: its width comes from its constraints and stretch
    // weight, its height is fixed to width / aspect in the height pass.
    internal sealed class GUIFixedRatioItem : GUILayoutItem
    {
        private float aspect;

        public GUIFixedRatioItem(float aspect, GUILayoutConstraint[] constraints)
            : base(0f, 0f, 0f, 0f, GUIStyle.none)
        {
            this.aspect = aspect;
            ApplyConstraints(constraints);
        }

        public override void CalcHeight()
        {
            minHeight = maxHeight = rect.width / aspect;
        }
    }
}
