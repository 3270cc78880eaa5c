/*
 * Stores the text of an asset and decides which bytes survive: SetScriptText keeps well-formed
 * UTF-8 whole and filters anything else, unless told to keep it as it is. Transfer fills the
 * fields directly, without that check.
 */
#include "Runtime/Misc/TextAsset.h"

bool IsWellFormedUTF8(const char* bytes, size_t length)
{
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative numbers.
    const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < length)
    {
        const unsigned char lead = s[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        int trail;
        // The range allowed for the second byte. Some leads narrow it: E0 80 80 fails because 0x80
        // is below 0xA0.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
            trail = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            trail = 2;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            trail = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        }
        else
            return false;
        // With two bytes left and a trail of 2, the lead has only one byte after it, so the
        // sequence is cut off. Later reads rely on this test.
        if (length - i <= size_t(trail))
            return false;
        if (s[i + 1] < low || s[i + 1] > high)
            return false;
        for (int k = 2; k <= trail; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF)
                return false;
        i += size_t(trail) + 1;
    }
    return true;
}

bool TextAsset::SetScriptText(const std::string& text, bool keepAsIs)
{
    m_Script = text;
    if (keepAsIs || IsWellFormedUTF8(text.data(), text.size()))
        return true;
    m_Script.clear();
    // The bytes 63 61 66 E9 end in a cut-off sequence, so only 63 61 66 remain.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 126)
            m_Script.push_back(c);
    return true;
}

bool TextAsset::SetScript(const std::string& text) { return SetScriptText(text, false); }

const std::string& TextAsset::GetDefinedName() const
{
    // Lives to the end of the process, as the text every plain text asset answers.
    static const std::string kEmpty;
    return kEmpty;
}

IMPLEMENT_OBJECT_SERIALIZE(TextAsset)

template<class TransferFunction>
void TextAsset::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Script, "m_Script");
        transfer.Transfer(m_PathName, "m_PathName");
    }
}

template void TextAsset::Transfer(BinaryWriteTransfer& transfer);
template void TextAsset::Transfer(BinaryReadTransfer& transfer);
template void TextAsset::Transfer(PPtrRemapTransfer& transfer);
template void TextAsset::Transfer(TypeTreeTransfer& transfer);

void RegisterTextAssetClassID()
{
    RegisterClassCallbacks(kClassTextAsset, [] { RegisterEngineClass<TextAsset>(); }, nullptr, nullptr, nullptr);
}
