using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A candidate player's compatibility: 24 bytes, the result code at 0, three counts at 4, 8 and 12,
// the candidate at 16.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct ComputeNewPlayerCompatibilityResult
{
    private readonly int result;
    private readonly int playersThatDontLikeCandidate;
    private readonly int playersThatCandidateDoesntLike;
    private readonly int clanPlayersThatDontLikeCandidate;
    private readonly SteamID candidate;

    public int Result { get { return result; } }
    public int PlayersThatDontLikeCandidate { get { return playersThatDontLikeCandidate; } }
    public int PlayersThatCandidateDoesntLike { get { return playersThatCandidateDoesntLike; } }
    public int ClanPlayersThatDontLikeCandidate { get { return clanPlayersThatDontLikeCandidate; } }
    public SteamID Candidate { get { return candidate; } }

    public static ComputeNewPlayerCompatibilityResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<ComputeNewPlayerCompatibilityResult>(data, dataSize); }
}
}
