namespace VezerEngine
{
    // A slider's drag, kept per control ID in the GUI state-object cache: where along the slider
    // and at which value the drag began, and whether the thumb is being dragged.
    internal sealed class SliderState
    {
        public float dragOrigin;
        public float dragOriginValue;
        public bool draggingThumb;
    }
}
