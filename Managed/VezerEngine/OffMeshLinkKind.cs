namespace VezerEngine
{
    // The engine's number of an off-mesh link's kind, passed through unchanged.
    public enum OffMeshLinkKind
    {
        Manual = 0,
        Drop = 1,
        Jump = 2
    }
}
