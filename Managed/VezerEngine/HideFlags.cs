namespace VezerEngine
{
    // The engine object's hide flags (four bits of its header); searches over scene objects skip
    // DontSave objects.
    public enum HideFlags
    {
        HideInHierarchy = 1,
        HideInInspector = 2,
        DontSave = 4,
        NotEditable = 8,
        HideAndDontSave = 13,
    }
}
