namespace VezerEngine
{
    // How much the network manager logs; errors always.
    public enum NetworkLogLevel
    {
        Off = 0,
        Informational = 1,
        Full = 2,
    }
}
