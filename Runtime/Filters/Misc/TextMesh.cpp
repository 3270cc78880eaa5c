/*
 * Keeps a component's own mesh in step with its text properties. A setter stores its value and,
 * only if that changed, calls Rebuild, which converts the text, gets a layout from the cache,
 * writes its quads into the mesh through a scaling and anchoring matrix and hands the mesh to the
 * renderer. Loading takes the same path for an active object. The layout is used only within
 * Rebuild, while the mesh lives as long as the component.
 */
#include "Runtime/Filters/Misc/TextMesh.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextGenerator.h"
#include "Runtime/Filters/Misc/TextGeneratorCache.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/UTF16String.h"
#include "Runtime/Utilities/UTF8.h"

namespace
{
// Only a hand-over, without a layout: a MeshRenderer that was not there at an earlier hand-over
// gets the mesh now. The cast holds because the handler is registered for this class ID.
void OnDidAddComponentMessage(Object* receiver, int, MessageData&)
{
    auto* text = static_cast<TextMesh*>(receiver);
    GameObject* gameObject = text->GetGameObjectPtr();
    if (gameObject != nullptr && IsActive(*gameObject))
        text->HandToRenderer();
}

void InitializeTextMeshClass()
{
    RegisterMessageHandler(TextMesh::kClassID, kOnDidAddComponent, &OnDidAddComponentMessage, kClassComponent);
}

// True only if the value changed, so a script setting the same text every frame costs one
// comparison and no layout.
template<class T>
bool Store(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

// The renderer is given only a PPtr to the mesh, so destroying it falls to the component. It is
// null if nothing ever asked for it.
TextMesh::~TextMesh()
{
    if (m_Mesh != nullptr)
        DestroyObjectNow(m_Mesh);
}

// Touches the placement fields only: text, font, size, style, colour and rich text keep their
// values, and the mesh is not rebuilt here.
void TextMesh::Reset()
{
    Component::Reset();
    m_OffsetZ = 0.0f;
    m_Alignment = 0;
    m_Anchor = 0;
    m_CharacterSize = 1.0f;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
}

IMPLEMENT_OBJECT_SERIALIZE(TextMesh)

template<class TransferFunction>
void TextMesh::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    transfer.SetVersion(3);
    // A remap pass is concerned with object references alone, and the font is the only one this
    // class adds.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        transfer.Transfer(m_Font, "m_Font");
    else
    {
        // The order of these calls is the order of the stored data, so a field moved or inserted
        // here changes the format.
        transfer.Transfer(m_Text, "m_Text");
        transfer.Transfer(m_OffsetZ, "m_OffsetZ");
        transfer.Transfer(m_CharacterSize, "m_CharacterSize");
        transfer.Transfer(m_LineSpacing, "m_LineSpacing");
        transfer.Transfer(m_Anchor, "m_Anchor");
        transfer.Transfer(m_Alignment, "m_Alignment");
        transfer.Transfer(m_TabSize, "m_TabSize");
        transfer.Transfer(m_FontSize, "m_FontSize");
        transfer.Transfer(m_FontStyle, "m_FontStyle");
        transfer.Transfer(m_RichText, "m_RichText");
        // The bool before it takes less than a full word; the padding puts the font reference back
        // on an aligned position.
        transfer.Align();
        transfer.Transfer(m_Font, "m_Font");
        transfer.Transfer(m_Color, "m_Color");
    }
}

// The template's body is in this .cpp, so the transfer kinds are instantiated here.
template void TextMesh::Transfer(BinaryWriteTransfer& transfer);
template void TextMesh::Transfer(BinaryReadTransfer& transfer);
template void TextMesh::Transfer(PPtrRemapTransfer& transfer);
template void TextMesh::Transfer(TypeTreeTransfer& transfer);

void TextMesh::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Component::AwakeAfterLoad(mode);
    GameObject* gameObject = GetGameObjectPtr();
    // A text on an inactive object gets no mesh on load.
    if (gameObject != nullptr && ::IsActive(*gameObject))
    {
        HandToRenderer();
        Rebuild();
    }
}

Font* TextMesh::GetFont() const
{
    Font* font = m_Font;
    return font != nullptr ? font : GetBuiltinFont();
}

Mesh* TextMesh::GetMesh()
{
    // If creation fails the pointer stays null: Rebuild gives up for this time, and the next call
    // tries again.
    if (m_Mesh == nullptr)
    {
        m_Mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        if (m_Mesh != nullptr)
        {
            // The mesh does not come from a file, so its defaults and its awake step are run by
            // hand. The flags then keep it out of saved scenes and the inspector.
            m_Mesh->Reset();
            m_Mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
            m_Mesh->SetHideFlags(kHideAndDontSave | kHideInspector);
        }
    }
    return m_Mesh;
}

void TextMesh::HandToRenderer()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    // The exact class's look-up answers a MeshRenderer or null.
    if (auto* renderer = static_cast<MeshRenderer*>(GetComponentExact(*gameObject, kClassMeshRenderer)))
        renderer->SetSharedMesh(PPtr<Mesh>(GetMesh()));
}

void TextMesh::Rebuild()
{
    Mesh* mesh = GetMesh();
    if (mesh == nullptr)
        return;
    Font* font = GetFont();
    TextGenerator* layout = nullptr;
    {
        // The text in UTF-16 for the cache's look-up, converted on the stack for a text of up to
        // kStackUnits bytes (a label or a score rebuilt every frame allocates nothing here); the
        // cache copies what it keeps. Never more units than bytes.
        constexpr size_t kStackUnits = 256;
        uint16_t stackUnits[kStackUnits];
        dynamic_array<uint16_t> heapUnits(kMemUTF16String);
        uint16_t* units = stackUnits;
        // Bytes bound the units: a three-byte character becomes one unit and a four-byte one two.
        // So 256 bytes still fit the stack buffer, and 257 go to the heap.
        if (m_Text.size() > kStackUnits)
        {
            heapUnits.resize_uninitialized(m_Text.size());
            units = heapUnits.data();
        }
        size_t count = 0;
        if (!m_Text.empty())
            UTF8ToUTF16(m_Text.data(), m_Text.size(), units, &count);
        UTF16String text;
        text.Borrow(units, int(count));
        // Width 0 turns wrapping off, so lines end only where the text breaks them. The borrowed
        // units must stay alive up to this call's return.
        layout = TextGeneratorCache(text, font, m_Anchor, m_Alignment, 0.0f, m_TabSize, m_LineSpacing, m_RichText, false, m_Color, m_FontSize,
                                    unsigned(m_FontStyle));
    }
    const float w = layout->bounds.width, h = layout->bounds.height;
    // The odd rectangle turns the anchor into a shift: x becomes 0, -w/2 or -w for left, centre or
    // right, and y becomes 0, h/2 or h for upper, middle or lower. As y is negated below, h/2 puts
    // a text 10 high between 5 and -5.
    Vector2f s = TextGeneratorGetTextOffset(*layout, Rectf(0, 0, -w, 2 * h));
    // Layout x counts from the alignment point, so centred lines span -w/2..w/2 and right-aligned
    // ones -w..0. This moves their left edge to 0 first: with w 40, anchor 4 and alignment 1, s.x
    // is -20 + 20 = 0 and the text is centred on the origin.
    if (m_Alignment == 1)
        s.x += w / 2.0f;
    else if (m_Alignment == 2)
        s.x += w;
    // Units per layout pixel: a character size of 2 and a pixel scale of 0.1 make 20 pixels 4
    // units. The scale is 1 when there is not even a built-in font.
    const float k = m_CharacterSize * (font != nullptr ? font->m_PixelScale : 1.0f);
    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix.Get(0, 0) = k;
    // Layout y runs down and the scene's y runs up. The shifts below are in pixels and so are
    // scaled by k too, but m_OffsetZ is already in the object's units.
    matrix.Get(1, 1) = -k;
    matrix.Get(2, 2) = k;
    matrix.Get(0, 3) = k * s.x;
    matrix.Get(1, 3) = k * s.y;
    matrix.Get(2, 3) = m_OffsetZ;
    TextGeneratorFillMesh(*mesh, *layout, matrix);
    HandToRenderer();
}

void TextMesh::SetText(const std::string& text)
{
    if (Store(m_Text, text))
        Rebuild();
}
// Compares references, not loaded fonts; ID 0 is the null reference and leads to the built-in
// font.
void TextMesh::SetFont(int fontInstanceID)
{
    if (Store(m_Font, PPtr<Font>(fontInstanceID)))
        Rebuild();
}
void TextMesh::SetFontSize(int size)
{
    if (Store(m_FontSize, size))
        Rebuild();
}
void TextMesh::SetFontStyle(int style)
{
    if (Store(m_FontStyle, style))
        Rebuild();
}
void TextMesh::SetAlignment(int16_t alignment)
{
    if (Store(m_Alignment, alignment))
        Rebuild();
}
// The offset is not among the layout's settings, so the rebuild can reuse the cached layout and
// only fills the mesh again. The same goes for the character size.
void TextMesh::SetOffsetZ(float offset)
{
    if (Store(m_OffsetZ, offset))
        Rebuild();
}
void TextMesh::SetAnchor(int16_t anchor)
{
    if (Store(m_Anchor, anchor))
        Rebuild();
}
void TextMesh::SetCharacterSize(float size)
{
    if (Store(m_CharacterSize, size))
        Rebuild();
}
void TextMesh::SetLineSpacing(float spacing)
{
    if (Store(m_LineSpacing, spacing))
        Rebuild();
}
void TextMesh::SetTabSize(float size)
{
    if (Store(m_TabSize, size))
        Rebuild();
}
void TextMesh::SetRichText(bool richText)
{
    if (Store(m_RichText, richText))
        Rebuild();
}
void TextMesh::SetColor(ColorRGBA32 color)
{
    if (Store(m_Color, color))
        Rebuild();
}

void RebuildAllTextMeshes()
{
    // The list is complete before the first Rebuild, which may itself create a Mesh object. Unlike
    // loading, this does not ask whether the game object is active.
    std::vector<Object*> meshes;
    FindAllObjectsOfClassAsObjects(TextMesh::kClassID, &meshes, false);
    for (Object* object : meshes)
        static_cast<TextMesh*>(object)->Rebuild();
}

void RegisterTextMeshClassID()
{
    // Passing InitializeTextMeshClass here is what gets the add-component handler registered.
    RegisterClassCallbacks(TextMesh::kClassID, [] { RegisterEngineClass<TextMesh>(); }, InitializeTextMeshClass, nullptr, nullptr);
}
