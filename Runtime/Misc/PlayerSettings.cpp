#include "Runtime/Misc/PlayerSettings.h"

#include <algorithm>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Misc/Cursor.h"
#include "Runtime/Misc/PlayerSettingsTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
void PlayerSettingsInitialize() { RegisterBuiltinFieldRenames("PlayerSettings"); }
} // namespace

PlayerSettings::PlayerSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

PlayerSettings::~PlayerSettings() = default;

void PlayerSettings::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, 0, 2);
    m_ActiveColorSpace = std::clamp(m_ActiveColorSpace, 0, 1);
}

void PlayerSettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeAfterLoad(mode);
    if (GetActiveColorSpace() == -1)
        SetActiveColorSpace(GetPlayerColorSpaceIfSupported(*this));
}

bool PlayerSettings::GetAutorotationAllowed(int orientation) const
{
    switch (orientation)
    {
    case 0:
        return m_AllowedAutorotateToPortrait;
    case 1:
        return m_AllowedAutorotateToPortraitUpsideDown;
    case 2:
        return m_AllowedAutorotateToLandscapeRight;
    case 3:
        return m_AllowedAutorotateToLandscapeLeft;
    default:
        ErrorString("orientation out of range");
        return false;
    }
}

int PlayerSettings::ScreenManagerOrientationFor(int defaultScreenOrientation)
{
    static const int kScreenOrientations[] = {1, 2, 4, 3, 5};
    if (defaultScreenOrientation < 0 || defaultScreenOrientation > 4)
        return 0;
    return kScreenOrientations[defaultScreenOrientation];
}

int PlayerSettings::GetAllowedOrientationMask() const
{
    return (m_AllowedAutorotateToPortrait ? 1 : 0) | (m_AllowedAutorotateToPortraitUpsideDown ? 2 : 0) |
           (m_AllowedAutorotateToLandscapeLeft ? 4 : 0) | (m_AllowedAutorotateToLandscapeRight ? 8 : 0);
}

IMPLEMENT_OBJECT_SERIALIZE(PlayerSettings)

template<class TransferFunction>
void PlayerSettings::Transfer(TransferFunction& transfer)
{
    TransferPlayerSettingsRecord(*this, transfer);
}

int PlayerSettings::ConvertOldTargetResolution(int value)
{
    if (value == 2)
        return 0;
    if (value == 1)
        return 6;
    return value;
}

int GetPlayerColorSpaceIfSupported(const PlayerSettings& settings)
{
    return GetGraphicsCaps().hasSRGBReadWrite ? settings.m_ActiveColorSpace : kGammaColorSpace;
}


namespace
{
int gActiveColorSpace = -1;
}

int GetActiveColorSpace() { return gActiveColorSpace; }
void SetActiveColorSpace(int colorSpace) { gActiveColorSpace = colorSpace; }

PlayerSettings* GetPlayerSettingsIfExists() { return static_cast<PlayerSettings*>(GetManagerInSlot(kPlayerSettingsSlot)); }
PlayerSettings& GetPlayerSettings() { return *GetPlayerSettingsIfExists(); }

void PlayerSettingsSetDefaultCursor()
{
    PlayerSettings* settings = GetPlayerSettingsIfExists();
    if (settings == nullptr)
        return;
    Object* texture = DereferencePPtr(settings->m_DefaultCursor.GetInstanceID());
    if (texture != nullptr && !texture->IsDerivedFrom(kClassTexture2D))
        texture = nullptr;
    SetDefaultCursor(texture, settings->m_CursorHotspot.x, settings->m_CursorHotspot.y);
}

void RegisterPlayerSettingsClassID()
{
    RegisterClassCallbacks(kClassPlayerSettings, [] { RegisterEngineClass<PlayerSettings>(); }, PlayerSettingsInitialize,
                           PlayerSettingsSetDefaultCursor, nullptr);
}
