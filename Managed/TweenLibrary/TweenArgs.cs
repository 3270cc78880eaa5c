using System.Collections.Generic;
using K = TweenConstants;

// A tween's normalised argument table: a Hashtable like any other (same buckets, so the same order
// of enumeration), which also knows whether it holds each of the keys a running tween asks about
// every frame, and tells the components that read it, so that those questions touch neither the
// table nor a key's text. Every write goes through the table's own members, so the answers follow
// any change, by the library or by a caller holding the table. It also keeps the values under the
// update callback's key and its argument's key, which a value tween reads back every frame.
public sealed class TweenArgs : System.Collections.Hashtable
{
    internal const int UpdateCallbackKey = 1;
    internal const int IsChildKey = 2;
    internal const int FacingTargetKey = 4;
    internal const int UpdateCallbackTargetKey = 8;

    private int m_Held;
    private object m_UpdateCallback;
    private object m_UpdateCallbackArgument;
    // The components that took this table (one, but for a table taken twice).
    private List<TweenEngine> m_Readers;

    public TweenArgs(int capacity) : base(capacity) {}

    // The tracked keys held, as a set of the flags above.
    internal int Held { get { return m_Held; } }

    // What this[K.UpdateCallback] and this[K.UpdateCallbackArgument] return, without the lookup.
    internal object UpdateCallbackValue { get { return m_UpdateCallback; } }
    internal object UpdateCallbackArgumentValue { get { return m_UpdateCallbackArgument; } }

    internal void AddReader(TweenEngine reader)
    {
        if (m_Readers == null)
            m_Readers = new List<TweenEngine>(1);
        m_Readers.Add(reader);
        reader.OnTrackedKeysChanged(m_Held);
    }

    private static int FlagOf(object key)
    {
        var text = key as string;
        if (text == null)
            return 0;
        if (text == K.UpdateCallback)
            return UpdateCallbackKey;
        if (text == K.IsChild)
            return IsChildKey;
        if (text == K.UpdateCallbackTarget)
            return UpdateCallbackTargetKey;
        return text == K.FacingTarget ? FacingTargetKey : 0;
    }

    // Called after every write that reached the table; a removed key keeps null, as the table answers.
    private void KeepValue(object key, object value)
    {
        var text = key as string;
        if (text == null)
            return;
        if (text == K.UpdateCallbackArgument)
            m_UpdateCallbackArgument = value;
        else if (text == K.UpdateCallback)
            m_UpdateCallback = value;
    }

    private void SetHeld(int held)
    {
        if (held == m_Held)
            return;
        m_Held = held;
        if (m_Readers != null)
            foreach (TweenEngine reader in m_Readers)
                reader.OnTrackedKeysChanged(held);
    }

    // The hash of a text key is the one the table works out (its GetHashCode), kept for the texts
    // met last, found by reference: the library's keys are the same constant texts in every table,
    // a launch asks for each a few times and a running value tween writes its argument every frame.
    // The hashes being the same, so are the buckets and the order of enumeration. An entry is
    // replaced whole, so no reader pairs one text with another's hash.
    private sealed class KeyHash
    {
        public readonly string key;
        public readonly int hash;

        public KeyHash(string key, int hash)
        {
            this.key = key;
            this.hash = hash;
        }
    }

    private const int KeyHashSlots = 128;
    private static readonly KeyHash[] s_KeyHashes = new KeyHash[KeyHashSlots];

    protected override int GetHash(object key)
    {
        var text = key as string;
        if (text == null)
            return base.GetHash(key);
        int length = text.Length;
        int slot = (length == 0 ? 0 : length * 31 + text[0] * 7 + text[length - 1]) & (KeyHashSlots - 1);
        KeyHash kept = s_KeyHashes[slot];
        if (kept != null && (object)kept.key == (object)text)
            return kept.hash;
        int hash = base.GetHash(text);
        s_KeyHashes[slot] = new KeyHash(text, hash);
        return hash;
    }

    public override object this[object key]
    {
        get { return base[key]; }
        set
        {
            base[key] = value;
            KeepValue(key, value);
            SetHeld(m_Held | FlagOf(key));
        }
    }

    public override void Add(object key, object value)
    {
        base.Add(key, value);
        KeepValue(key, value);
        SetHeld(m_Held | FlagOf(key));
    }

    public override void Remove(object key)
    {
        base.Remove(key);
        KeepValue(key, null);
        SetHeld(m_Held & ~FlagOf(key));
    }

    public override void Clear()
    {
        base.Clear();
        m_UpdateCallback = null;
        m_UpdateCallbackArgument = null;
        SetHeld(0);
    }
}
