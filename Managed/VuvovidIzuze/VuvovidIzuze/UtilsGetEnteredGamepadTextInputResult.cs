namespace VuvovidIzuze
{
// The record form of Utils.GetEnteredGamepadTextInput.
public struct UtilsGetEnteredGamepadTextInputResult
{
    public bool Result;
    public string Text;
}
}
