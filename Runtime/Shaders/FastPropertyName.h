#pragma once

// A shader property name held as an interned integer. The device's built-in properties keep their
// table position under a kind tag (vectors 0x40000000, matrices 0x80000000, textures 0xC0000000);
// every other name gets the next counter value, the same name always the same one; names are
// case-sensitive and an ID is never reused. Any thread: one mutex guards the table and the counter,
// since materials read on the loading thread intern their names.

#include <string>

struct FastPropertyName
{
    static constexpr int kBuiltinVectorTag = 0x40000000;
    static constexpr int kBuiltinMatrixTag = int(0x80000000u);
    static constexpr int kBuiltinTextureTag = int(0xC0000000u);
    static constexpr int kBuiltinKindMask = int(0xC0000000u);

    int index = -1; // -1: no name

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }
    explicit FastPropertyName(const std::string& name) { Init(name.c_str()); }

    // Interns the name and returns its ID.
    int Init(const char* name);
    bool IsValid() const { return index != -1; }
    // Built-in IDs have a kind tag in the top two bits.
    bool IsBuiltin() const { return index != -1 && (index & kBuiltinKindMask) != 0; }
    bool IsBuiltinVector() const { return index != -1 && (index & kBuiltinKindMask) == kBuiltinVectorTag; }
    bool IsBuiltinMatrix() const { return index != -1 && (index & kBuiltinKindMask) == kBuiltinMatrixTag; }
    bool IsBuiltinTexture() const { return index != -1 && (index & kBuiltinKindMask) == kBuiltinKindMask; }
    // The position in its built-in table.
    int BuiltinIndex() const { return index & ~kBuiltinKindMask; }
    // The interned name (a built-in's canonical name); "<noninit>" for -1 or an ID never given out.
    std::string GetName() const;

    // Stored as its name (a node "FastPropertyName" with one string child "name", then aligned to
    // 4 bytes), so files do not depend on the order of interning; reading interns the name.
    static const char* GetTypeString() { return "FastPropertyName"; }
    static constexpr bool kSerializeMightContainPPtr = false;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        std::string name = transfer.IsReading() ? std::string() : GetName();
        transfer.Transfer(name, "name");
        transfer.Align();
        if (transfer.IsReading())
            Init(name.c_str());
    }

    bool operator==(const FastPropertyName& other) const { return index == other.index; }
    bool operator<(const FastPropertyName& other) const { return index < other.index; }
};
