/*
 * Turns a light's stored settings into the values renderers read, and keeps its halo, flare and
 * manager entry up to date. Setters such as SetColor store a value, drop the cached vertex light,
 * call Precalc and then have the light manager score the light again. Precalc ends by refreshing
 * halo and flare, so both follow a recomputation. A non-null m_ListNext means the light is listed;
 * m_HaloHandle 0 and m_FlareHandle -1 mean nothing is held. World position and matrix are copies,
 * taken when the light is added, awakes while lit (except from disk) or moves while listed.
 */
#include "Runtime/Camera/Light.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferNode.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>

const char kSquareSpotCookieMessage[] = "Spotlight cookies must be square (width and height must be equal)";

namespace
{
void OnTransformChangedMessage(Object* receiver, int, MessageData&) { static_cast<Light*>(receiver)->OnTransformChanged(); }

Transform* TransformOf(const Light& light)
{
    GameObject* gameObject = light.GetGameObjectPtr();
    return gameObject != nullptr ? GetComponent<Transform>(*gameObject) : nullptr;
}

// Returns lower below the range and upper at or above its end. NaN fails both comparisons and so
// ends at upper.
float ClampBelow(float value, float lower, float upper)
{
    return value < lower ? lower : (value < upper ? value : upper);
}
} // namespace

Light::Light(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    m_WorldToLocal.SetIdentity();
}

Light::~Light()
{
    // A light still listed takes itself out of the manager's ring, which would otherwise keep a
    // pointer to freed memory. The manager's own destructor unlinks its lights, so a light that
    // outlives it skips this block.
    if (m_ListNext != nullptr)
    {
        if (LightManager* manager = GetLightManagerPtr())
            manager->RemoveLight(this);
    }
}

IMPLEMENT_OBJECT_SERIALIZE(Light)

template<class TransferFunction>
void Light::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    // A remap pass needs only the two references; the else branch is discarded for it at compile
    // time.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Cookie, "m_Cookie");
        transfer.Transfer(m_Flare, "m_Flare");
    }
    else
    {
        if constexpr (TransferFunction::IsTypeTreeTransfer())
            transfer.SetVersion(3);
        // The order of these calls is the stored layout, so moving a field breaks the match with
        // data already written.
        transfer.Transfer(m_Type, "m_Type", 0x800);
        transfer.Transfer(m_Color, "m_Color", 0x800);
        transfer.Transfer(m_Intensity, "m_Intensity");
        transfer.Transfer(m_Range, "m_Range", 0x800);
        transfer.Transfer(m_SpotAngle, "m_SpotAngle", 0x800);
        transfer.Transfer(m_CookieSize, "m_CookieSize");
        TransferNode(transfer, &m_Shadows, "m_Shadows", "ShadowSettings", 0, [&] {
            transfer.Transfer(m_Shadows.m_Type, "m_Type", 0x800);
            transfer.Transfer(m_Shadows.m_Resolution, "m_Resolution");
            transfer.Transfer(m_Shadows.m_Strength, "m_Strength");
            transfer.Transfer(m_Shadows.m_Bias, "m_Bias");
            transfer.Transfer(m_Shadows.m_Softness, "m_Softness");
            transfer.Transfer(m_Shadows.m_SoftnessFade, "m_SoftnessFade");
        });
        transfer.Transfer(m_Cookie, "m_Cookie");
        transfer.Transfer(m_DrawHalo, "m_DrawHalo", 0x800);
        transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped");
        // Pads after the two bools so that the flare reference starts at an aligned offset.
        transfer.Align();
        transfer.Transfer(m_Flare, "m_Flare");
        transfer.Transfer(m_RenderMode, "m_RenderMode");
        TransferNode(transfer, &m_CullingMask, "m_CullingMask", "BitField", 0, [&] { transfer.Transfer(m_CullingMask, "m_Bits"); });
        transfer.Transfer(m_Lightmapping, "m_Lightmapping");
    }
}

// The template's body is in this file, so the four transfer kinds are instantiated here for
// callers elsewhere.
template void Light::Transfer(BinaryWriteTransfer& transfer);
template void Light::Transfer(BinaryReadTransfer& transfer);
template void Light::Transfer(PPtrRemapTransfer& transfer);
template void Light::Transfer(TypeTreeTransfer& transfer);

// Sets stored settings only; the final colour, spot trigonometry and light texture follow at the
// next Precalc.
void Light::Reset()
{
    Behaviour::Reset();
    m_Type = kLightPoint;
    m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    m_Shadows = ShadowSettings();
    m_RenderMode = kLightRenderModeAuto;
    m_CullingMask = 0xFFFFFFFFu;
    m_Lightmapping = kLightmappingAuto;
}

void Light::CheckConsistency()
{
    Behaviour::CheckConsistency();
    if (Texture* cookie = m_Cookie)
    {
        const bool isCube = cookie->IsDerivedFrom(kClassCubemap);
        // A point light takes only a cubemap and the other types take anything but one, so a
        // mismatch either way drops the cookie.
        if ((m_Type == kLightPoint) != isCube)
            m_Cookie = PPtr<Texture>();
        else if (m_Type == kLightSpot && cookie->GetDataWidth() != cookie->GetDataHeight())
        {
            ErrorStringObject(kSquareSpotCookieMessage, GetInstanceID());
            m_Cookie = PPtr<Texture>();
        }
    }
    m_Range = m_Range < 0.0f ? 0.0f : m_Range;
    // With 1 to 179 degrees the half angle stays within 0.5 to 89.5, where neither the sine nor
    // the cosine that Precalc divides by is zero.
    m_SpotAngle = ClampBelow(m_SpotAngle, 1.0f, 179.0f);
    m_CookieSize = m_CookieSize < 0.0f ? 0.0f : m_CookieSize;
    m_Shadows.m_Bias = ClampBelow(m_Shadows.m_Bias, 0.0f, 10.0f);
    m_Shadows.m_Softness = ClampBelow(m_Shadows.m_Softness, 1.0f, 8.0f);
    m_Shadows.m_SoftnessFade = ClampBelow(m_Shadows.m_SoftnessFade, 0.1f, 5.0f);
}

bool Light::IsLit() const
{
    return GetEnabled() && IsActive();
}

// Without a transform the previous copies stay as they are.
void Light::CopyTransformData()
{
    if (Transform* transform = TransformOf(*this))
    {
        m_WorldToLocal = transform->GetWorldToLocalMatrixNoScale();
        m_WorldPosition = transform->GetPosition();
    }
}

// Reads the transform afresh instead of using the stored copy, and falls back to identity when
// there is none.
Matrix4x4f Light::GetLocalToWorldMatrix() const
{
    if (Transform* transform = TransformOf(*this))
        return transform->GetLocalToWorldMatrixNoScale();
    Matrix4x4f identity;
    identity.SetIdentity();
    return identity;
}

// Called after changes that can alter the light's main light score. An unlisted light is left out,
// or it could become the main light without being in the ring.
void Light::NotifyManager()
{
    if (m_ListNext != nullptr)
        if (LightManager* manager = GetLightManagerPtr())
            manager->ScoreMainLight(this);
}

void Light::AddToManager()
{
    // Moves made while the light was unlisted did not update the copies, so they are taken again
    // here.
    CopyTransformData();
    if (LightManager* manager = GetLightManagerPtr())
        manager->AddLight(this);
    RefreshHalo();
    RefreshFlare();
}

void Light::RemoveFromManager()
{
    if (m_ListNext != nullptr)
        if (LightManager* manager = GetLightManagerPtr())
            manager->RemoveLight(this);
    if (m_HaloHandle != 0)
        if (HaloManager* halos = GetHaloManager())
            halos->DeleteHalo(m_HaloHandle);
    // Zeroed even when there is no halo manager to ask, so the old handle is not used again.
    m_HaloHandle = 0;
    if (m_FlareHandle != -1)
        GetFlareManager().RemoveFlare(m_FlareHandle);
    m_FlareHandle = -1;
}

void Light::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeAfterLoad(mode);
    // A disk load skips this block, while the Precalc below runs in both cases. The transform is
    // copied first because the refreshes fall back on the stored position.
    if ((mode & kDidLoadFromDisk) == 0 && GetEnabled() && IsActive())
    {
        CopyTransformData();
        NotifyManager();
        RefreshHalo();
        RefreshFlare();
    }
    m_CachedVertexLightValid = false;
    Precalc();
}

void Light::OnTransformChanged()
{
    // Precalc also moves the halo and the flare. An unlisted light only loses its cached vertex
    // light; AddToManager copies the transform later.
    if (m_ListNext != nullptr)
    {
        CopyTransformData();
        Precalc();
    }
    m_CachedVertexLightValid = false;
}

Texture* Light::GetCookie() const
{
    return m_Cookie;
}

Texture* Light::GetLightTexture() const
{
    return m_LightTexture;
}

TextureID Light::GetLightTextureID() const
{
    if (Texture* texture = m_LightTexture)
        return texture->GetTextureID();
    // The ID is 0 for a directional light without a cookie, and for a spot light when there is no
    // default cookie either.
    return m_UsesLightLookup ? GetBuiltinTextureID(kBuiltinLightLookup) : TextureID(0);
}

void Light::Precalc()
{
    Texture* cookie = m_Cookie;
    switch (m_Type)
    {
    case kLightPoint:
        m_LightTexture = cookie;
        m_UsesLightLookup = cookie == nullptr;
        m_LightMatrixMode = kLightMatrixPoint;
        m_LightKeyword = cookie != nullptr ? 4 : 3;
        break;
    case kLightDirectional:
        m_LightTexture = cookie;
        m_UsesLightLookup = false;
        m_LightMatrixMode = cookie != nullptr ? kLightMatrixDirectionalCookie : kLightMatrixDirectional;
        m_LightKeyword = cookie != nullptr ? 2 : 1;
        break;
    case kLightSpot:
    {
        Texture* texture = cookie;
        // A spot light without its own cookie borrows the default of the render settings. m_Cookie
        // stays empty, so saving does not record the borrowed one.
        if (texture == nullptr)
            if (RenderSettings* settings = GetRenderSettingsPtr())
                texture = settings->GetDefaultSpotCookie();
        m_LightTexture = texture;
        m_UsesLightLookup = false;
        m_LightMatrixMode = kLightMatrixSpot;
        m_LightKeyword = 0;
        break;
    }
    // An area light keeps whatever texture, matrix mode and keyword were set before.
    default: break;
    }

    ColorRGBAf c = m_Color;
    // Conversion comes before the intensity factor: the gamma curve is not linear, so converting
    // the product would give another colour. Alpha is scaled by the intensity but not converted.
    if (GetActiveColorSpace() == kLinearColorSpace)
        c = ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a);
    m_FinalColor = ColorRGBAf(c.r * m_Intensity, c.g * m_Intensity, c.b * m_Intensity, c.a * m_Intensity);

    // A spot angle of 30 gives a half angle of 15 degrees or 0.2618 radians, hence a cotangent of
    // 3.732 and an inverse cosine of 1.0353, the fields' initial values.
    const float half = m_SpotAngle * 0.5f / 360.0f * 2.0f * float(M_PI);
    m_CotanHalfSpotAngle = std::cos(half) / std::sin(half);
    m_InvCosHalfSpotAngle = 1.0f / std::cos(half);

    // The refreshes come last because the flare is sent m_FinalColor, computed above.
    RefreshHalo();
    RefreshFlare();
}

void Light::RefreshHalo()
{
    GameObject* gameObject = GetGameObjectPtr();
    HaloManager* halos = GetHaloManager();
    if (m_DrawHalo && gameObject != nullptr && IsActive() && GetEnabled())
    {
        if (halos == nullptr)
            return;
        // The halo is added on the first refresh that needs it, and later refreshes update the
        // same handle.
        if (m_HaloHandle == 0)
            m_HaloHandle = halos->AddHalo();
        RenderSettings* settings = GetRenderSettingsPtr();
        const float strength = settings != nullptr ? settings->GetHaloStrength() : 0.5f;
        // Built from m_Color, not from the final colour. Alpha counts twice in the fourth channel:
        // with strength 0.5, intensity 1 and alpha 0.5, scale is 0.25 and the halo's alpha 0.125.
        const float scale = strength * m_Intensity * m_Color.a;
        const ColorRGBA32 color(ColorChannelToByte(m_Color.r * scale), ColorChannelToByte(m_Color.g * scale),
                                ColorChannelToByte(m_Color.b * scale), ColorChannelToByte(m_Color.a * scale));
        const Transform* transform = TransformOf(*this);
        const Vector3f position = transform != nullptr ? transform->GetPosition() : m_WorldPosition;
        halos->UpdateHalo(m_HaloHandle, position, color, strength * m_Range, HaloLayerMask(gameObject->GetLayer()));
    }
    else if (m_HaloHandle != 0)
    {
        if (halos != nullptr)
            halos->DeleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
}

void Light::RefreshFlare()
{
    Object* object = m_Flare;
    // m_Flare can refer to any kind of object, so the class ID is checked before the cast; another
    // kind counts as no flare.
    Flare* flare = object != nullptr && object->GetClassID() == kClassFlare ? static_cast<Flare*>(object) : nullptr;
    GameObject* gameObject = GetGameObjectPtr();
    if (flare != nullptr && gameObject != nullptr && IsActive() && GetEnabled())
    {
        const Transform* transform = TransformOf(*this);
        const bool directional = m_Type == kLightDirectional;
        // The stored position serves only when there is no transform. Otherwise a directional
        // light sends its forward axis and the other types their current position.
        Vector3f where = m_WorldPosition;
        if (transform != nullptr)
            where = directional ? transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)) : transform->GetPosition();
        FlareManager& flares = GetFlareManager();
        if (m_FlareHandle == -1)
            m_FlareHandle = flares.AddFlare();
        RenderSettings* settings = GetRenderSettingsPtr();
        flares.UpdateFlare(m_FlareHandle, flare, where, directional, settings != nullptr ? settings->GetFlareStrength() : 1.0f,
                           m_FinalColor, HaloLayerMask(gameObject->GetLayer()), 6u);
    }
    else if (m_FlareHandle != -1)
    {
        GetFlareManager().RemoveFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

int Light::GetShadowResolution() const
{
    // When the light defers to the quality level and there are no quality settings, the result is
    // 0.
    if (m_Shadows.m_Resolution != -1)
        return m_Shadows.m_Resolution;
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? quality->GetCurrent().shadowResolution : 0;
}

float Light::GetQuadAttenuation() const
{
    return 25.0f / (m_Range * m_Range);
}

float Light::AttenuateSquaredDistance(float squaredDistance) const
{
    // At range 10 and distance 5 this is 1 / (1 + 25 * 25 / 100) = 1 / 7.25, about 0.138. At the
    // full range it is still 1 / 26, as the curve has no cut-off.
    return 1.0f / (1.0f + squaredDistance * 25.0f / (m_Range * m_Range));
}

float Light::AttenuateNormalized(float x)
{
    // x is a squared distance, so 0.64 stands for 80% of the range. From there a linear factor
    // takes the curve down to 0 at the range: x = 0.82 gives 1 / 21.5 * 0.5, about 0.023.
    const float a = 1.0f / (1.0f + 25.0f * x);
    if (x < 0.64f)
        return a;
    if (x <= 1.0f)
        return a * (1.0f - (x - 0.64f) / 0.36f);
    return 0.0f;
}

void Light::SetType(int type)
{
    m_Type = type;
    m_CachedVertexLightValid = false;
    Precalc();
    NotifyManager();
}

void Light::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    m_CachedVertexLightValid = false;
    Precalc();
    NotifyManager();
}

void Light::SetIntensity(float intensity)
{
    m_Intensity = ClampBelow(intensity, 0.0f, 8.0f);
    m_CachedVertexLightValid = false;
    Precalc();
    NotifyManager();
}

void Light::SetRange(float range)
{
    // The comparison also turns NaN into 0. No manager call follows, because the main light score
    // does not depend on the range.
    m_Range = range > 0.0f ? range : 0.0f;
    m_CachedVertexLightValid = false;
    Precalc();
}

void Light::SetSpotAngle(float angle)
{
    m_SpotAngle = angle;
    // Clamps the angle before Precalc divides by its sine and cosine.
    CheckConsistency();
    m_CachedVertexLightValid = false;
    Precalc();
}

void Light::SetShadows(int type)
{
    m_Shadows.m_Type = type;
    // A shadow type other than 0 multiplies the main light score by 16, so the manager's choice
    // may change.
    NotifyManager();
}

void Light::SetCookie(Texture* cookie)
{
    const PPtr<Texture> value(cookie);
    if (value == m_Cookie)
        return;
    m_Cookie = value;
    // The check can drop the new cookie, so it runs before Precalc picks the light texture.
    CheckConsistency();
    Precalc();
}

void Light::SetFlare(PPtr<Object> flare)
{
    if (flare == m_Flare)
        return;
    m_Flare = flare;
    // An unlit light only stores the reference; AddToManager refreshes the flare later.
    if (IsLit())
        RefreshFlare();
}

void Light::SetRenderMode(int mode)
{
    m_RenderMode = mode;
    m_CachedVertexLightValid = false;
}

void Light::SetActuallyLightmapped(bool lightmapped)
{
    if (lightmapped == m_ActuallyLightmapped)
        return;
    m_ActuallyLightmapped = lightmapped;
    m_CachedVertexLightValid = false;
    // A baked-only light scores 0 once it is marked as lightmapped, so the main light may pass to
    // another.
    NotifyManager();
}

namespace
{
void InitializeLightClass()
{
    RegisterMessageHandler(Light::kClassID, kOnTransformChanged, &OnTransformChangedMessage, kMessageParamInt);
}
} // namespace

void RegisterLightClassID()
{
    RegisterClassCallbacks(Light::kClassID, [] { RegisterEngineClass<Light>(); }, InitializeLightClass, nullptr, nullptr);
}
