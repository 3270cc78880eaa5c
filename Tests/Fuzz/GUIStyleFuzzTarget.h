#pragma once

// The entry function of the style fuzz target: any bytes as one stored GUI style (the record of a
// script's GUIStyle field or a skin's style) are read and measured, and written back; what was
// written must read and write again to the same bytes. Background and font references that name
// nothing read as none. It must neither crash nor read or write outside the record.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Scripting/GUIStyleTransfer.h"

namespace GUIStyleFuzz
{
// The record with the stream functions the transfer helpers call.
struct StoredStyle
{
    GUIStyle style;
    void TransferRead(BinaryReadTransfer& transfer) { TransferGUIStyleRead(style, transfer); }
    void TransferWrite(BinaryWriteTransfer& transfer) { TransferGUIStyleWrite(style, transfer); }
};

inline int FuzzGUIStyleRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    StoredStyle first;
    RecordTransferTest::ReadObjectFromBytes(data, size, first);
    const Rectf padded = GUIRemoveRectOffset(Rectf(0, 0, 100, 40), first.style.padding);
    const std::vector<uint8_t> written = RecordTransferTest::WriteObjectToBytes(first);
    StoredStyle again;
    RecordTransferTest::ReadObjectFromBytes(written.data(), written.size(), again);
    if (RecordTransferTest::WriteObjectToBytes(again) != written)
        __builtin_trap();
    return padded.width == padded.width ? 0 : 0;
}
} // namespace GUIStyleFuzz
