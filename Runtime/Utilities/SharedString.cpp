/*
 * Keeps names as tagged words: Assign first looks the text up in a table of constants and
 * allocates a counted copy only when nothing matches. Copying goes through ShareFrom, which raises
 * the count stored in front of the text; Release lowers it and frees the block at zero. The table
 * is read without a lock, so it must not change while other threads search it, and its entries
 * must outlive the strings that point at them.
 */
#include "Runtime/Utilities/SharedString.h"

#include <cstring>

#include "Runtime/Utilities/AtomicOps.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/StaticInitList.h"
#include "Runtime/Utilities/dynamic_array.h"

static const uint32_t kCountMask = 0xFFFF;
static const int kLabelShift = 16;

// Entries are copies under kMemStaticString; the array under kMemDynamicArray; the table object
// itself under kMemString.
static dynamic_array<char*>* s_SharedStringTable = nullptr;

static char* CopyConstant(const char* text)
{
    size_t length = std::strlen(text);
    char* copy = static_cast<char*>(VEZER_MALLOC(kMemStaticString, length + 1));
    std::memcpy(copy, text, length + 1);
    return copy;
}

void SharedStringTableInitialize()
{
    if (s_SharedStringTable != nullptr)
        return;
    s_SharedStringTable = VEZER_NEW(dynamic_array<char*>, kMemString)(kMemDynamicArray);
    AddSharedStringConstant("");
    AddSharedStringConstant("TextMesh");
}

void SharedStringTableCleanup()
{
    if (s_SharedStringTable == nullptr)
        return;
    for (char* entry : *s_SharedStringTable)
        VEZER_FREE(kMemStaticString, entry);
    VEZER_DELETE(s_SharedStringTable, kMemString);
    s_SharedStringTable = nullptr;
}

// Does nothing while there is no table. Equal texts are not merged; a lookup returns the earliest
// entry.
void AddSharedStringConstant(const char* text)
{
    if (s_SharedStringTable != nullptr && text != nullptr)
        s_SharedStringTable->push_back(CopyConstant(text));
}

const char* FindSharedStringConstant(const char* text)
{
    if (s_SharedStringTable == nullptr || text == nullptr)
        return nullptr;
    // The first characters are compared before the rest: most texts match no entry.
    for (char* entry : *s_SharedStringTable)
        if (entry[0] == text[0] && std::strcmp(entry, text) == 0)
            return entry;
    return nullptr;
}

static StaticInitAndCleanupRegistration s_SharedStringTableRegistration(&SharedStringTableInitialize, &SharedStringTableCleanup);

void SharedString::Assign(const char* text, MemoryLabel label)
{
    if (text == nullptr)
        text = "";
    // Build the new word before releasing the old one: text may be this string's own.
    uintptr_t word;
    if (const char* constant = FindSharedStringConstant(text))
    {
        // The entry's address must be even, because bit 0 marks an owned copy.
        word = reinterpret_cast<uintptr_t>(constant);
    }
    else
    {
        size_t length = std::strlen(text);
        // Four header bytes, the text and its zero make length + 5, so "abc" takes 8. With the
        // block aligned to 16, block + 4 is even and bit 0 is free for the mark.
        char* block = static_cast<char*>(LabeledAlignedAlloc(length + 5, 16, label, kAllocateOptionNone, __FILE__, __LINE__));
        // A label of value 5 gives 0x00050001: count 1 in the low half, label in the high half.
        uint32_t header = 1u | (static_cast<uint32_t>(label) << kLabelShift);
        std::memcpy(block, &header, sizeof(header));
        std::memcpy(block + 4, text, length + 1);
        word = reinterpret_cast<uintptr_t>(block + 4) | 1;
    }
    Release();
    m_Word = word;
}

void SharedString::Release()
{
    if (IsOwned())
    {
        uint32_t* header = Header();
        // The result is used as the value after the addition: 0x00050001 becomes 0x00050000, so
        // the count is 0 and the label needed for the free can still be read from it.
        uint32_t after = AtomicAdd(header, static_cast<uint32_t>(-1));
        if ((after & kCountMask) == 0)
            LabeledFree(header, static_cast<MemoryLabel>(after >> kLabelShift));
    }
    m_Word = 0;
}

void SharedString::InitEmpty()
{
    Release();
    // If the table does not exist, the lookup gives null and the word becomes 0, which c_str also
    // reads as empty.
    m_Word = reinterpret_cast<uintptr_t>(FindSharedStringConstant(""));
}

const char* SharedString::c_str() const
{
    if (m_Word == 0)
        return "";
    // Clearing bit 0 gives the text's address for owned and constant words alike.
    return reinterpret_cast<const char*>(m_Word & ~uintptr_t(1));
}

int SharedString::GetReferenceCount() const
{
    return IsOwned() ? static_cast<int>(__atomic_load_n(Header(), __ATOMIC_SEQ_CST) & kCountMask) : 0;
}

MemoryLabel SharedString::GetLabel() const
{
    return IsOwned() ? static_cast<MemoryLabel>(__atomic_load_n(Header(), __ATOMIC_SEQ_CST) >> kLabelShift) : MemoryLabel(-1);
}

// Expects this string to hold no share: m_Word is overwritten without a release.
void SharedString::ShareFrom(const SharedString& other)
{
    if (!other.IsOwned())
    {
        m_Word = other.m_Word;
        return;
    }
    // Take a share unless the 16-bit count is full; then this string gets a copy of its own.
    uint32_t* header = other.Header();
    uint32_t current = __atomic_load_n(header, __ATOMIC_SEQ_CST);
    // A plain add on a full count would carry into the label bits, so the check and the increment
    // are tied together by the exchange. When another thread changes the header in between, the
    // value is read again.
    while ((current & kCountMask) < kCountMask)
    {
        if (AtomicCompareExchange(header, current + 1, current))
        {
            m_Word = other.m_Word;
            return;
        }
        current = __atomic_load_n(header, __ATOMIC_SEQ_CST);
    }
    m_Word = 0;
    Assign(other.c_str(), static_cast<MemoryLabel>(current >> kLabelShift));
}

SharedString::SharedString(const SharedString& other) : m_Word(0) { ShareFrom(other); }

SharedString& SharedString::operator=(const SharedString& other)
{
    // Equal words already stand for the same text, so no count needs to change.
    if (this != &other && m_Word != other.m_Word)
    {
        // The new share is taken before the old one is dropped. Its word then moves here, and
        // zeroing the copy keeps its destructor from giving that share back.
        SharedString copy(other);
        Release();
        m_Word = copy.m_Word;
        copy.m_Word = 0;
    }
    return *this;
}

SharedString& SharedString::operator=(SharedString&& other) noexcept
{
    if (this != &other)
    {
        Release();
        m_Word = other.m_Word;
        // The source gives up its share without a count change; left set, its word would be
        // released twice.
        other.m_Word = 0;
    }
    return *this;
}
