#pragma once

struct GUIStyle;
struct GUIStyleState;
struct RectOffset;
class BinaryReadTransfer;
class BinaryWriteTransfer;
class PPtrRemapTransfer;
class TypeTreeTransfer;

// The serialized form of the GUI's style records (Runtime/IMGUI/GUIStyle.h), used where script
// fields and array elements hold a GUIStyle or RectOffset. The caller makes the enclosing node
// ("GUIStyle" or "RectOffset", named after the field or "data"); these make the nodes inside.
//
// A style is stored in this order, which is not its memory order: m_Name (aligned twice), the
// eight states (m_Background, m_TextColor), m_Border, m_Margin, m_Padding, m_Overflow, m_Font,
// m_FontSize, m_FontStyle, m_Alignment, m_WordWrap, m_RichText (aligned), m_TextClipping,
// m_ImagePosition, m_ContentOffset, m_FixedWidth, m_FixedHeight, m_StretchWidth, m_StretchHeight
// (aligned): 308 bytes besides the name. The clip offset is not stored.

void TransferGUIStyleTypeTree(GUIStyle& record, TypeTreeTransfer& transfer);
// Backgrounds and font through the pointer read; unresolvable ones read as 0.
void TransferGUIStyleRead(GUIStyle& record, BinaryReadTransfer& transfer);
void TransferGUIStyleWrite(GUIStyle& record, BinaryWriteTransfer& transfer);
// The eight backgrounds in state order, then the font, under the flags the caller pushed.
void TransferGUIStyleRemap(GUIStyle& record, PPtrRemapTransfer& transfer);

void TransferGUIStyleStateTypeTree(GUIStyleState& record, TypeTreeTransfer& transfer);

// m_Left, m_Right, m_Top, m_Bottom, four int32. An offset holds no reference, so it has no remap.
void TransferRectOffsetTypeTree(RectOffset& record, TypeTreeTransfer& transfer);
void TransferRectOffsetRead(RectOffset& record, BinaryReadTransfer& transfer);
void TransferRectOffsetWrite(RectOffset& record, BinaryWriteTransfer& transfer);
