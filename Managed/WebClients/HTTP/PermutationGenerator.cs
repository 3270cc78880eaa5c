// The state of RandomBytes' stream generator: a permutation of the 256 byte values and two indices.
public class PermutationGenerator
{
    public byte[] S = new byte[256];
    public byte i;
    public byte j;

    public PermutationGenerator()
    {
        for (int n = 0; n < 256; ++n)
            S[n] = (byte)n;
    }
}
