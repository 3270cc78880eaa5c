#pragma once

// The saved property values of a material: textures with their placement, floats and colours, each
// an ordered map keyed by property ID (a key at most once per map). It is what material files store,
// it takes the defaults of the properties a shader declares, and it is copied into the material's
// run-time sheet, which holds only the properties its shader declares. Colours are kept as given
// (gamma space). Main thread, except that a loading thread reads one.

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include <map>

class PropertySheet;
class Texture;

// A saved texture property: the texture and its placement (scale (1, 1), offset (0, 0) by default).
struct VezerTexEnv
{
    DECLARE_SERIALIZE(VezerTexEnv)

    Vector2f m_Scale{1.0f, 1.0f};
    Vector2f m_Offset{0.0f, 0.0f};
    PPtr<Texture> m_Texture;

    // Stored as m_Texture, then m_Scale and m_Offset ("Vector2f" nodes with meta flag 0x200000).
    static constexpr uint32_t kSerializeMinimumEncodedSize = 24;
};

class VezerPropertySheet
{
public:
    DECLARE_SERIALIZE(VezerPropertySheet)

    typedef std::map<FastPropertyName, VezerTexEnv> TexEnvMap;
    typedef std::map<FastPropertyName, float> FloatMap;
    typedef std::map<FastPropertyName, ColorRGBAf> ColorMap;

    // Adds every property the shader's defaults declare that is not saved yet: floats, vectors
    // other than the "_ST" and "_TexelSize" companions of its textures, and textures (no texture,
    // the placement of the default environment's matrix). Saved values are never overwritten.
    void AddNewShaderscriptProps(const PropertySheet& defaults);
    // Copies the saved values of the properties the sheet has into it; declared colours are made
    // linear when the active colour space is. Saved values of other properties stay unused.
    void AssignDefinedPropertiesTo(PropertySheet& sheet) const;
    // Adds a copy of every float, colour and texture entry of other whose name is missing here.
    void CopyMissingFrom(const VezerPropertySheet& other);

    // Get-or-insert: a new texture entry holds the default placement, a new colour (0, 0, 0, 0).
    VezerTexEnv& GetTexEnv(FastPropertyName name) { return m_TexEnvs[name]; }
    float& GetFloat(FastPropertyName name) { return m_Floats[name]; }
    ColorRGBAf& GetColor(FastPropertyName name) { return m_Colors.try_emplace(name, 0.0f, 0.0f, 0.0f, 0.0f).first->second; }

    void Clear()
    {
        m_TexEnvs.clear();
        m_Floats.clear();
        m_Colors.clear();
    }

    TexEnvMap m_TexEnvs;
    FloatMap m_Floats;
    ColorMap m_Colors;
};

// The sheet's colour conversion: gamma to linear in r, g and b when the active colour space is
// linear and the sheet declares the property a colour; alpha never.
ColorRGBAf ColorToSheetSpace(const PropertySheet& sheet, FastPropertyName name, const ColorRGBAf& color);
