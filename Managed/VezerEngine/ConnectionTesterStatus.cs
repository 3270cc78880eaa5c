namespace VezerEngine
{
    // What Network.TestConnection answers: whether this machine can host, and behind which kind of router.
    public enum ConnectionTesterStatus
    {
        Error = -2,
        Undetermined = -1,
        PublicAddressReachable = 2,
        PublicAddressPortBlocked = 3,
        PublicAddressNoServer = 4,
        PortRestrictedCone = 5,
        Symmetric = 6,
        FullCone = 7,
        AddressRestrictedCone = 8,
    }
}
