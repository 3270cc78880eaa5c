#pragma once

#include <cstdint>

// Options word of a transfer, set when it is made and readable by every class's transfer routine.
// Bits not listed pass through from the serialized file's options; only the classes that test
// them give them meaning.
enum TransferOptions : uint32_t
{
    kNoTransferOptions = 0,
    // The bytes go to or come from a serialized file: persistent pointers are converted between
    // instance IDs and (m_FileID, m_PathID) pairs. Without it a pointer carries the bare instance ID.
    kTransferFileMode = 0x1,
    // Type-tree kind: nodes carrying kNoIndexFlag get index -1 and do not advance the counter.
    kTransferSkipIndexOfUnindexedNodes = 0x20,
    // Object copy: the fields that tie an object into its hierarchy (a game object's component
    // list, a component's game object, a transform's children and father) are skipped.
    kTransferObjectCopy = 0x4000,
    // The object is being read on the loading thread.
    kTransferThreadedLoad = 0x800000,
};

// Meta flags passed with every field. The type-tree kind stores them in the node (ORed with the
// parent's); the remap kind accumulates them and hands them to its functor.
enum TransferMetaFlags : uint32_t
{
    kNoMetaFlags = 0,
    // Set by the built-in transfers on the "Array" node of every string and on both halves of a
    // persistent pointer.
    kHiddenFieldFlag = 0x1,
    // Followed by the reference collector of object copies.
    kStrongReferenceFlag = 0x40,
    // On a "UInt8" node: the byte holds a bool.
    kByteHoldsBoolFlag = 0x100,
    // Under kTransferSkipIndexOfUnindexedNodes the node gets no index.
    kNoIndexFlag = 0x1000,
    // The stream is aligned to 4 after this field.
    kAlignBytesFlag = 0x4000,
    // Some descendant carries kAlignBytesFlag; never inherited downwards.
    kAnyChildUsesAlignBytesFlag = 0x8000,
};

// What every transfer kind has: the options word, and one pointer its caller sets for the class
// transfers it runs (an asset's constant walks take their allocator from it).
class TransferBase
{
public:
    explicit TransferBase(uint32_t options = 0) : m_Options(options) {}

    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* data) { m_UserData = data; }

    uint32_t GetOptions() const { return m_Options; }
    void SetOptions(uint32_t options) { m_Options = options; }
    bool HasOption(uint32_t option) const { return (m_Options & option) != 0; }

    bool IsFileMode() const { return HasOption(kTransferFileMode); }
    bool IsObjectCopy() const { return HasOption(kTransferObjectCopy); }

protected:
    uint32_t m_Options;
    void* m_UserData = nullptr;
};
