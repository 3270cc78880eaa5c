/*
 * Walks the GUI style records field by field for serialization. One template per record lists its
 * fields in stored order, and the functions at the end instantiate it for the type tree, read,
 * write and pointer remap transfers. Sharing one walk keeps the layout described by the type tree
 * equal to the bytes read and written. A style nests its states and offsets by opening a node,
 * calling their template and closing the node.
 */
#include "Runtime/Scripting/GUIStyleTransfer.h"

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Scripting/TransferFieldHelpers.h"

namespace
{
// The order here is left, right, top, bottom. Changing it would change the stored layout for the
// type tree, reading and writing at once.
template<class TransferFunction>
void TransferRectOffsetFields(RectOffset& record, TransferFunction& transfer)
{
    TransferScalar(transfer, record.left, "m_Left", "int");
    TransferScalar(transfer, record.right, "m_Right", "int");
    TransferScalar(transfer, record.top, "m_Top", "int");
    TransferScalar(transfer, record.bottom, "m_Bottom", "int");
}

template<class TransferFunction>
void TransferStyleStateFields(GUIStyleState& record, TransferFunction& transfer)
{
    TransferInstanceIDPPtr(transfer, record.background, "m_Background", "PPtr<Texture2D>");
    // The colour's node is flagged as a vector type and its four channels as hidden.
    BeginFieldNode(transfer, "m_TextColor", "ColorRGBA", &record.textColor, kVectorTypeFlag);
    TransferScalar(transfer, record.textColor.r, "r", "float", kHiddenFieldFlag);
    TransferScalar(transfer, record.textColor.g, "g", "float", kHiddenFieldFlag);
    TransferScalar(transfer, record.textColor.b, "b", "float", kHiddenFieldFlag);
    TransferScalar(transfer, record.textColor.a, "a", "float", kHiddenFieldFlag);
    EndFieldNode(transfer);
}

// The remap pass visits references alone: the eight backgrounds, then the font. In the other
// passes the 308 bytes after the name split into 192 for the states (24 each), 64 for the offsets,
// 8 for the font and 44 for the remaining fields.
template<class TransferFunction>
void TransferStyleFields(GUIStyle& record, TransferFunction& transfer)
{
    // The names pair with record.states by index, so both must keep the same order.
    static const char* const kStateNames[GUIStyle::kStateCount] = {"m_Normal", "m_Hover", "m_Active", "m_Focused",
                                                                   "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(record.name, "m_Name");
        transfer.Align();
    }
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
    {
        BeginFieldNode(transfer, kStateNames[i], "GUIStyleState", &record.states[i], 0);
        TransferStyleStateFields(record.states[i], transfer);
        EndFieldNode(transfer);
    }
    // Offsets are plain integers, four of 4 bytes each, so a remap has nothing to do in them.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        RectOffset* offsets[] = {&record.border, &record.margin, &record.padding, &record.overflow};
        const char* const offsetNames[] = {"m_Border", "m_Margin", "m_Padding", "m_Overflow"};
        for (int i = 0; i < 4; ++i)
        {
            BeginFieldNode(transfer, offsetNames[i], "RectOffset", offsets[i], 0);
            TransferRectOffsetFields(*offsets[i], transfer);
            EndFieldNode(transfer);
        }
    }
    TransferInstanceIDPPtr(transfer, record.font, "m_Font", "PPtr<Font>");
    // The fields after the font sit in the else branch so that they are discarded at compile time
    // for the remap transfer; a bare return would still instantiate them.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        TransferScalar(transfer, record.fontSize, "m_FontSize", "int");
        TransferScalar(transfer, record.fontStyle, "m_FontStyle", "int");
        TransferScalar(transfer, record.alignment, "m_Alignment", "int");
        TransferScalar(transfer, record.wordWrap, "m_WordWrap", "bool");
        TransferScalar(transfer, record.richText, "m_RichText", "bool");
        // The two bools before this leave the position off a four-byte boundary; the padding is
        // part of the stored form, so it must stay in step with the fields around it.
        transfer.Align();
        TransferScalar(transfer, record.textClipping, "m_TextClipping", "int");
        TransferScalar(transfer, record.imagePosition, "m_ImagePosition", "int");
        BeginFieldNode(transfer, "m_ContentOffset", "Vector2f", &record.contentOffset, kVectorTypeFlag);
        TransferScalar(transfer, record.contentOffset.x, "x", "float");
        TransferScalar(transfer, record.contentOffset.y, "y", "float");
        EndFieldNode(transfer);
        TransferScalar(transfer, record.fixedWidth, "m_FixedWidth", "float");
        TransferScalar(transfer, record.fixedHeight, "m_FixedHeight", "float");
        TransferScalar(transfer, record.stretchWidth, "m_StretchWidth", "bool");
        TransferScalar(transfer, record.stretchHeight, "m_StretchHeight", "bool");
        transfer.Align();
    }
}
}

// These plain functions are what other code calls, so the header needs no template and only
// forward declarations of the transfer classes.
void TransferGUIStyleTypeTree(GUIStyle& record, TypeTreeTransfer& transfer) { TransferStyleFields(record, transfer); }
void TransferGUIStyleRead(GUIStyle& record, BinaryReadTransfer& transfer) { TransferStyleFields(record, transfer); }
void TransferGUIStyleWrite(GUIStyle& record, BinaryWriteTransfer& transfer) { TransferStyleFields(record, transfer); }
void TransferGUIStyleRemap(GUIStyle& record, PPtrRemapTransfer& transfer) { TransferStyleFields(record, transfer); }

void TransferGUIStyleStateTypeTree(GUIStyleState& record, TypeTreeTransfer& transfer) { TransferStyleStateFields(record, transfer); }

void TransferRectOffsetTypeTree(RectOffset& record, TypeTreeTransfer& transfer) { TransferRectOffsetFields(record, transfer); }
void TransferRectOffsetRead(RectOffset& record, BinaryReadTransfer& transfer) { TransferRectOffsetFields(record, transfer); }
void TransferRectOffsetWrite(RectOffset& record, BinaryWriteTransfer& transfer) { TransferRectOffsetFields(record, transfer); }
