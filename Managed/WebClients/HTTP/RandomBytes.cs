// Random bytes from an RC4-style stream generator, reseeded with 128 bytes of the system's
// cryptographic generator every 1,600,000 bytes; the WebSocket frames' masking keys come from it.
// The key schedule ends with both indices at 255, so the stream differs from standard RC4's. One
// shared instance, locked: every socket's send thread draws from it.
using System.Collections.Generic;
using System.Security.Cryptography;

public class RandomBytes
{
    public const int BytesPerSeed = 1600000;
    private static readonly RandomBytes shared = new RandomBytes();

    public PermutationGenerator state = new PermutationGenerator();
    public int remaining;

    public static int NextInt()
    {
        lock (shared)
            return shared.NextInt32();
    }

    public static void FillList(IList<byte> list, int offset, int count)
    {
        lock (shared)
            shared.Fill(list, offset, count);
    }

    public void KeySchedule(byte[] key)
    {
        PermutationGenerator g = state;
        g.i = (byte)(g.i - 1);
        for (int n = 0; n < 256; ++n)
        {
            g.i = (byte)(g.i + 1);
            byte t = g.S[g.i];
            g.j = (byte)(g.j + t + key[n % key.Length]);
            g.S[g.i] = g.S[g.j];
            g.S[g.j] = t;
        }
        g.j = g.i;
    }

    public byte NextByte()
    {
        PermutationGenerator g = state;
        g.i = (byte)(g.i + 1);
        byte t = g.S[g.i];
        g.j = (byte)(g.j + t);
        g.S[g.i] = g.S[g.j];
        g.S[g.j] = t;
        return g.S[(byte)(t + g.S[g.i])];
    }

    public void Reseed()
    {
        var seed = new byte[128];
        using (var generator = RandomNumberGenerator.Create())
            generator.GetBytes(seed);
        Reseed(seed);
    }

    // Reseeds from the given key (the fixed-key check of the generator).
    public void Reseed(byte[] seed)
    {
        KeySchedule(seed);
        for (int n = 0; n < 256; ++n)
            NextByte();
        remaining = BytesPerSeed;
    }

    public void EnsureSeeded()
    {
        if (remaining <= 0)
            Reseed();
    }

    public int NextInt32()
    {
        remaining -= 4;
        EnsureSeeded();
        int b0 = NextByte(), b1 = NextByte(), b2 = NextByte(), b3 = NextByte();
        return (b0 << 24) | (b1 << 16) | (b2 << 8) | b3;
    }

    // Fills positions offset + count - 1 down to offset.
    public void Fill(IList<byte> list, int offset, int count)
    {
        EnsureSeeded();
        for (int k = count - 1; k >= 0; --k)
        {
            --remaining;
            EnsureSeeded();
            list[offset + k] = NextByte();
        }
    }
}
