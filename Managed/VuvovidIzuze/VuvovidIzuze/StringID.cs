namespace VuvovidIzuze
{
// Texts of the binding that are not failure codes.
public enum StringID
{
    ServiceAlreadyStarted = 0,
}
}
