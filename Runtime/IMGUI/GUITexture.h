#pragma once

// A texture on the screen (class 131): its rectangle from the transform's position and scale in
// viewport coordinates plus a pixel inset, with fixed pixel borders kept unstretched (always drawn
// as nine cells, sixteen vertices). Drawn for each camera whose GUI layer is enabled through the
// GUI texture shader with a property sheet of its own, rebuilt when the texture, the colour or the
// texture's size or applicable texture limit changes. Main thread.

#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/PPtr.h"

class PropertySheet;
class Texture;

class GUITexture : public GUIElement
{
public:
    static constexpr int kClassID = kClassGUITexture;

    GUITexture(MemoryLabel label, ObjectCreationMode mode);
    ~GUITexture() override;
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // The Behaviour's, then the sheet.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // The Behaviour fields, m_Texture (2048), m_Color (four floats, 2048), m_PixelInset ("Rectf"),
    // m_LeftBorder, m_RightBorder, m_TopBorder, m_BottomBorder. A colour or inset that is not
    // finite and a negative border are reported with the object and replaced by their defaults.
    DECLARE_OBJECT_SERIALIZE()

    void Draw(const Rectf& cameraRect) override;
    // (left, bottom, width, height) in pixels, y up; the camera rect's own position is not used.
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    Texture* GetTexture() const;
    // Stores the texture (null for none) with its size and applicable limit, then the sheet.
    void SetTexture(Texture* texture);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    // A new sheet for the GUI texture shader with the texture as "_MainTex" (nothing without one).
    void UpdateSheet();
    const PropertySheet* GetSheet() const { return m_Sheet; }

    int m_LeftBorder = 0;
    int m_RightBorder = 0;
    int m_TopBorder = 0;
    int m_BottomBorder = 0;
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    Rectf m_PixelInset = Rectf(0, 0, 0, 0);

private:
    void StoreTextureSize(Texture* texture);
    void ReplaceWildValues();

    PropertySheet* m_Sheet = nullptr;
    int m_TextureWidth = 0;
    int m_TextureHeight = 0;
    int m_TextureLimit = 0;
};

void RegisterGUITextureClassID();
