#pragma once

// Text as geometry in the scene (class 102): the text laid out through the layout cache, scaled
// to world units (m_CharacterSize x the font's m_PixelScale a pixel, lines running toward -y),
// anchored at the object's origin, in a mesh of its own that the game object's MeshRenderer
// draws with the font's material. Every change of a property rebuilds the mesh. Main thread.

#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeMacros.h"

class Font;
class Mesh;

class TextMesh : public Component
{
public:
    static constexpr int kClassID = kClassTextMesh;

    TextMesh(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    ~TextMesh() override;
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // Version 3: m_GameObject, m_Text, m_OffsetZ, m_CharacterSize, m_LineSpacing, m_Anchor,
    // m_Alignment, m_TabSize, m_FontSize, m_FontStyle, m_RichText, align, m_Font, m_Color (one
    // UInt32 "rgba").
    DECLARE_OBJECT_SERIALIZE()

    // m_Font, or the built-in font when that is null or gone.
    Font* GetFont() const;
    void Rebuild();
    // The component's mesh, made on first use.
    Mesh* GetMesh();
    // Gives the game object's MeshRenderer the mesh.
    void HandToRenderer();

    void SetText(const std::string& text);
    void SetFont(int fontInstanceID);
    void SetFontSize(int size);
    void SetFontStyle(int style);
    void SetAlignment(int16_t alignment);
    void SetOffsetZ(float offset);
    void SetAnchor(int16_t anchor);
    void SetCharacterSize(float size);
    void SetLineSpacing(float spacing);
    void SetTabSize(float size);
    void SetRichText(bool richText);
    void SetColor(ColorRGBA32 color);

    std::string m_Text;
    PPtr<Font> m_Font;
    float m_OffsetZ = 0.0f;
    int16_t m_Alignment = 0;
    int16_t m_Anchor = 0;
    float m_CharacterSize = 1.0f;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    ColorRGBA32 m_Color = ColorRGBA32(255, 255, 255, 255);
    bool m_RichText = true;

private:
    Mesh* m_Mesh = nullptr;
};

// Rebuilds every loaded TextMesh (after a font load or a glyph texture rebuild).
void RebuildAllTextMeshes();

void RegisterTextMeshClassID();
