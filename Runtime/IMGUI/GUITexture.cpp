/*
 * Draws a texture over a camera-relative rectangle as a nine-slice grid whose borders keep their
 * pixel size while the middle stretches. The texture's shader properties are kept in a sheet that
 * is rebuilt on load, by the setters, and by drawing when the texture's size or mip limit no
 * longer matches the values stored with it. Those stored values must therefore be refreshed before
 * each rebuild that follows a texture change. The component holds one reference to the sheet and
 * releases it on replacement and destruction.
 */
#include "Runtime/IMGUI/GUITexture.h"

#include <cmath>
#include <string>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Serialize/RectAndColorTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr uint32_t kGUITextureFieldFlag = 2048;

// The global mip limit matters only to textures with mipmaps; the others report 0, so changing the
// limit does not rebuild their sheets.
int AppliedTextureLimit(const Texture& texture) { return texture.HasMipMap() ? GetMasterTextureLimit() : 0; }

// One NaN or infinite component is enough to reject the whole value.
bool IsFinite(const ColorRGBAf& c) { return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a); }
bool IsFinite(const Rectf& r) { return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height); }
} // namespace

// The limit starts at the value StoreTextureSize records for no texture.
GUITexture::GUITexture(MemoryLabel label, ObjectCreationMode mode) : GUIElement(label, mode), m_TextureLimit(GetMasterTextureLimit()) {}

GUITexture::~GUITexture()
{
    // Gives back the reference obtained in UpdateSheet; the sheet is null when none was ever made.
    if (m_Sheet != nullptr)
        m_Sheet->Release();
}

// The texture and its sheet are left alone, so the two still match afterwards.
void GUITexture::Reset()
{
    GUIElement::Reset();
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
    m_PixelInset = Rectf(0, 0, 0, 0);
}

IMPLEMENT_OBJECT_SERIALIZE(GUITexture)

template<class TransferFunction>
void GUITexture::Transfer(TransferFunction& transfer)
{
    GUIElement::Transfer(transfer);
    // The texture is the one object reference here, so remapping skips the plain values.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        transfer.Transfer(m_Texture, "m_Texture", kGUITextureFieldFlag);
    else
    {
        // The stored data follows the order of these calls, so they cannot be rearranged freely.
        transfer.Transfer(m_Texture, "m_Texture", kGUITextureFieldFlag);
        TransferFlaggedColor(transfer, m_Color, "m_Color", kGUITextureFieldFlag);
        TransferRectf(transfer, m_PixelInset, "m_PixelInset");
        transfer.Transfer(m_LeftBorder, "m_LeftBorder");
        transfer.Transfer(m_RightBorder, "m_RightBorder");
        transfer.Transfer(m_TopBorder, "m_TopBorder");
        transfer.Transfer(m_BottomBorder, "m_BottomBorder");
        if constexpr (TransferFunction::IsReading())
            ReplaceWildValues();
    }
}

// Other source files link against these instantiations, as the template is defined here.
template void GUITexture::Transfer(BinaryWriteTransfer& transfer);
template void GUITexture::Transfer(BinaryReadTransfer& transfer);
template void GUITexture::Transfer(PPtrRemapTransfer& transfer);
template void GUITexture::Transfer(TypeTreeTransfer& transfer);

void GUITexture::ReplaceWildValues()
{
    auto report = [this](const std::string& what) {
        ErrorStringObject(("The GUITexture's stored " + what + " is used instead").c_str(), GetInstanceID());
    };
    if (!IsFinite(m_Color))
    {
        report("colour is not a number; (0.5, 0.5, 0.5, 0.5)");
        m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    }
    if (!IsFinite(m_PixelInset))
    {
        report("pixel inset is not a number; (0, 0, 0, 0)");
        m_PixelInset = Rectf(0, 0, 0, 0);
    }
    // The pairs hold pointers to the members, so the assignment below changes the component itself
    // and not a copy.
    for (auto [border, name] : {std::pair{&m_LeftBorder, "left"}, {&m_RightBorder, "right"}, {&m_TopBorder, "top"}, {&m_BottomBorder, "bottom"}})
        if (*border < 0)
        {
            report(std::string(name) + " border " + std::to_string(*border) + " is negative; 0");
            *border = 0;
        }
}

// Runs once the fields are loaded: the size is recorded first, then the sheet is built, so the
// first Draw finds both matching if the texture is unchanged.
void GUITexture::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    GUIElement::AwakeAfterLoad(mode);
    StoreTextureSize(GetTexture());
    UpdateSheet();
}

Texture* GUITexture::GetTexture() const { return m_Texture; }

// Records what Draw compares against; no texture is stored as size 0 by 0.
void GUITexture::StoreTextureSize(Texture* texture)
{
    m_TextureWidth = texture != nullptr ? texture->GetDataWidth() : 0;
    m_TextureHeight = texture != nullptr ? texture->GetDataHeight() : 0;
    m_TextureLimit = texture != nullptr ? AppliedTextureLimit(*texture) : GetMasterTextureLimit();
}

// Passing null records a zero size and leaves the previous sheet in place, which Draw does not
// reach because it returns without a texture.
void GUITexture::SetTexture(Texture* texture)
{
    m_Texture = PPtr<Texture>(texture);
    StoreTextureSize(texture);
    UpdateSheet();
}

void GUITexture::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    UpdateSheet();
}

void GUITexture::UpdateSheet()
{
    Texture* texture = GetTexture();
    Shader* shader = texture != nullptr ? GetGUITextureShader() : nullptr;
    // Returning before the release keeps the old sheet when there is no texture or shader to build
    // a new one from.
    if (shader == nullptr)
        return;
    // The old reference is dropped first, otherwise the assignment below would leak it.
    if (m_Sheet != nullptr)
        m_Sheet->Release();
    m_Sheet = shader->MakeProperties();
    if (m_Sheet != nullptr)
        SetMainTexForGUITexture(*m_Sheet, texture);
}

// The position is the centre and the scale the size, both as fractions of the camera, with the
// inset added in pixels. At 800 wide, position 0.5, scale 0.5, inset x 10 and inset width 20, the
// left edge is 210, the right edge 630 and the width 420. With scale 0 the inset alone gives the
// size. The camera rect's own origin is not added.
Rectf GUITexture::GetScreenRect(const Rectf& cameraRect)
{
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? GetTransformOf(*gameObject) : nullptr;
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    const Vector3f scale = transform != nullptr ? transform->GetLossyScale() : Vector3f(1, 1, 1);
    const Rectf& inset = m_PixelInset;
    const float left = inset.x + cameraRect.width * (position.x - scale.x / 2.0f);
    const float width = cameraRect.width * (position.x + scale.x / 2.0f) + inset.x + inset.width - left;
    const float bottom = cameraRect.height * (position.y - scale.y / 2.0f) + inset.y;
    const float height = cameraRect.height * (position.y + scale.y / 2.0f) + inset.y + inset.height - bottom;
    return Rectf(left, bottom, width, height);
}

void GUITexture::Draw(const Rectf& cameraRect)
{
    Texture* texture = GetTexture();
    GfxDevice* device = GetGfxDevicePtr();
    if (texture == nullptr || device == nullptr)
        return;
    // A texture can be resized, or the global mip limit changed, without this component being
    // told, so the stored values are compared on every draw.
    if (texture->GetDataWidth() != m_TextureWidth || texture->GetDataHeight() != m_TextureHeight || AppliedTextureLimit(*texture) != m_TextureLimit)
    {
        StoreTextureSize(texture);
        UpdateSheet();
    }
    Shader* shader = GetGUITextureShader();
    // The sheet is null when none could be made; this exit comes before the matrices are touched.
    if (shader == nullptr || m_Sheet == nullptr)
        return;
    DeviceMatrices saved;
    SaveDeviceMatrices(*device, saved);
    // One unit is one camera pixel, matching the units GetScreenRect returns.
    LoadPixelMatrix(Rectf(0, 0, cameraRect.width, cameraRect.height), *device, 1, 0);
    device->SetWorldMatrix(Matrix4x4f::identity().GetPtr());
    const Rectf r = GetScreenRect(cameraRect);
    // Edges are snapped, not the size, so two textures that share an edge meet without a gap or
    // overlap.
    const float x0 = GUIPixelSnap(r.x), x1 = GUIPixelSnap(r.x + r.width);
    const float y0 = GUIPixelSnap(r.y), y1 = GUIPixelSnap(r.y + r.height);
    // A size of 0 becomes 1 to keep the divisions below defined.
    const float tw = float(m_TextureWidth > 0 ? m_TextureWidth : 1), th = float(m_TextureHeight > 0 ? m_TextureHeight : 1);
    const float left = float(m_LeftBorder), right = float(m_RightBorder), top = float(m_TopBorder), bottom = float(m_BottomBorder);
    // Positions use the border in pixels, and texture coordinates use it as a fraction of the
    // texture: a left border of 16 on a 64-wide texture ends at x0 + 16 and u 0.25. Rows run from
    // the bottom up, so the bottom border comes first.
    const GUINineSliceGrid grid = {{x0, x0 + left, x1 - right, x1},
                                   {0.0f, left / tw, 1.0f - right / tw, 1.0f},
                                   {y0, y0 + bottom, y1 - top, y1},
                                   {0.0f, bottom / th, 1.0f - top / th, 1.0f}};
    DrawGUINineSlice(grid, ColorRGBAfToColorRGBA32(m_Color), *shader, *m_Sheet);
    RestoreDeviceMatrices(*device, saved);
}

void RegisterGUITextureClassID()
{
    RegisterClassCallbacks(GUITexture::kClassID, [] { RegisterEngineClass<GUITexture>(); }, nullptr, nullptr, GUIForgetGUITextureMaterial);
}
