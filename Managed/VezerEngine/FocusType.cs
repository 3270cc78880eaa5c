namespace VezerEngine
{
    // How a control takes part in keyboard focus: Normal controls are not in the tab order,
    // Keyboard controls are, Passive controls never take focus and are never named.
    public enum FocusType
    {
        Normal = 0,
        Keyboard = 1,
        Passive = 2,
    }
}
