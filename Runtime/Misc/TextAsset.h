#pragma once

#include <string>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/SerializeUtility.h"

// An asset that carries a text, or any bytes (zero bytes included), read from the game's data
// files: language tables and other text data. Also the base of the script asset (MonoScript) and
// of the shader classes, which keep their source text in the same field and override the three
// text operations. Main thread, except that a loading thread reads it.
class TextAsset : public NamedObject
{
public:
    static constexpr int kClassID = kClassTextAsset;

    TextAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassID() const override { return kClassID; }

    // The field walk: m_Name, then m_Script and m_PathName (each a string aligned to 4 after it;
    // m_Script comes first in the data although it follows m_PathName in memory). The pointer
    // remap visits the named-object part only: a text holds no references.
    DECLARE_OBJECT_SERIALIZE()

    // Stores the text. Text that is not well-formed UTF-8 keeps only its bytes up to 126 unless
    // keepAsIs is set. Always true.
    virtual bool SetScriptText(const std::string& text, bool keepAsIs);
    // SetScriptText(text, false).
    virtual bool SetScript(const std::string& text);
    // The name of what the text defines; the empty text for a plain text asset.
    virtual const std::string& GetDefinedName() const;

    // Copies the text in without any check.
    void AssignScriptText(const std::string& text) { m_Script = text; }
    const std::string& GetScriptText() const { return m_Script; }
    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& pathName) { m_PathName = pathName; }

private:
    std::string m_PathName;
    std::string m_Script;
};

// Strict UTF-8: lead bytes 0xC2..0xF4 with the narrowed second-byte ranges after 0xE0, 0xED, 0xF0
// and 0xF4, and no sequence cut off by the end. The test TextAsset::SetScriptText applies.
bool IsWellFormedUTF8(const char* bytes, size_t length);

void RegisterTextAssetClassID();
