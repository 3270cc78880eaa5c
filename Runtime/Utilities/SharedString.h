#pragma once

#include <cstdint>

#include "Runtime/Utilities/MemoryLabels.h"

// An object name in one word:
// - 0: no string (reads as empty);
// - an even value: the text of a constant-table entry (not owned);
// - an odd value: bit 0 set on the text of an owned copy. The copy is one allocation: a 4-byte
//   header (low 16 bits the reference count, high 16 bits the memory label it was allocated with),
//   then the text and its terminating zero.
// Texts equal to a table constant (the empty text and "TextMesh" to begin with) cost no allocation.
// Copies of a SharedString share the owned text; counts change atomically, so copies may be made and
// dropped on any thread.
class SharedString
{
public:
    SharedString() : m_Word(0) {}
    SharedString(const char* text, MemoryLabel label) : m_Word(0) { Assign(text, label); }
    SharedString(const SharedString& other);
    SharedString(SharedString&& other) noexcept : m_Word(other.m_Word) { other.m_Word = 0; }
    ~SharedString() { Release(); }
    SharedString& operator=(const SharedString& other);
    SharedString& operator=(SharedString&& other) noexcept;

    // The table's entry for an equal text, else an owned copy allocated under label.
    void Assign(const char* text, MemoryLabel label);
    // Drops this string's share (freeing the owned copy with its last share); the string becomes 0.
    void Release();
    // Releases, then points at the table's empty text.
    void InitEmpty();

    const char* c_str() const;
    bool IsOwned() const { return (m_Word & 1) != 0; }
    // Of an owned copy: its shares and the label it was allocated under; 0 and -1 otherwise.
    int GetReferenceCount() const;
    MemoryLabel GetLabel() const;

private:
    uint32_t* Header() const { return reinterpret_cast<uint32_t*>((m_Word & ~uintptr_t(1)) - sizeof(uint32_t)); }
    void ShareFrom(const SharedString& other);

    uintptr_t m_Word;
};

// The table of constant texts. It exists between the static initialisers and the clean-ups (created
// with the entries "" and "TextMesh"); it is written only then, on the main thread.
void AddSharedStringConstant(const char* text);
// The table's text equal to text, or null.
const char* FindSharedStringConstant(const char* text);
// The static initialisation pair of the table; creating an existing table does nothing.
void SharedStringTableInitialize();
void SharedStringTableCleanup();
