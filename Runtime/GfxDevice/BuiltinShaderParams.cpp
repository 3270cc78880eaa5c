/*
 * Translates built-in shader parameter names to fixed indices and uses those indices to reach
 * values held by the device. The name tables define the numbering: an entry's position is its
 * index, and aliases map further names onto existing positions. The Check methods record where a
 * program expects its per-object values, while the setters resolve a name through a per-kind cache
 * and write straight into the device's value arrays. The tables, the counts in the header and the
 * vector enum must stay in step, since lookups, value arrays and direct enum access share the same
 * numbering.
 */
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>

namespace
{
// A second name for an entry of a main table; index is the position of that entry, so moving the
// entry means changing the alias too.
struct BuiltinAlias
{
    const char* name;
    int index;
};

// CheckMatrixParam uses the position here as the index into matrices, so _Object2World, third in
// the list, fills matrices[2].
constexpr const char* kPerObjectMatrixNames[] = {
    "glstate_matrix_mvp",
    "glstate_matrix_modelview0",
    "_Object2World",
    "_World2Object",
    "glstate_matrix_transpose_modelview0",
    "glstate_matrix_invtrans_modelview0",
    "glstate_matrix_texture0",
    "glstate_matrix_texture1",
    "glstate_matrix_texture2",
    "glstate_matrix_texture3",
    "glstate_matrix_texture4",
    "glstate_matrix_texture5",
    "glstate_matrix_texture6",
    "glstate_matrix_texture7",
    "_glesNormalMatrix",
};

// BuiltinVectorIndex names some of these positions directly, such as 8 for vezer_LightPosition0
// and 101 for _glesFFColor. Inserting or swapping entries shifts those meanings without any name
// lookup failing.
constexpr const char* kVectorNames[] = {
    "vezer_LightColor0",
    "vezer_LightColor1",
    "vezer_LightColor2",
    "vezer_LightColor3",
    "vezer_LightColor4",
    "vezer_LightColor5",
    "vezer_LightColor6",
    "vezer_LightColor7",
    "vezer_LightPosition0",
    "vezer_LightPosition1",
    "vezer_LightPosition2",
    "vezer_LightPosition3",
    "vezer_LightPosition4",
    "vezer_LightPosition5",
    "vezer_LightPosition6",
    "vezer_LightPosition7",
    "glstate_light0_spotDirection",
    "glstate_light1_spotDirection",
    "glstate_light2_spotDirection",
    "glstate_light3_spotDirection",
    "glstate_light4_spotDirection",
    "glstate_light5_spotDirection",
    "glstate_light6_spotDirection",
    "glstate_light7_spotDirection",
    "vezer_LightAtten0",
    "vezer_LightAtten1",
    "vezer_LightAtten2",
    "vezer_LightAtten3",
    "vezer_LightAtten4",
    "vezer_LightAtten5",
    "vezer_LightAtten6",
    "vezer_LightAtten7",
    "glstate_lightmodel_ambient",
    "_WorldSpaceLightPos0",
    "_LightColor0",
    "_WorldSpaceCameraPos",
    "_ProjectionParams",
    "_ScreenParams",
    "_ZBufferParams",
    "_LightPositionRange",
    "vezer_Ambient",
    "vezer_LightmapFade",
    "_ShadowOffsets0",
    "_ShadowOffsets1",
    "_ShadowOffsets2",
    "_ShadowOffsets3",
    "_LightShadowData",
    "vezer_LightShadowBias",
    "_LightSplitsNear",
    "_LightSplitsFar",
    "vezer_ShadowSplitSpheres0",
    "vezer_ShadowSplitSpheres1",
    "vezer_ShadowSplitSpheres2",
    "vezer_ShadowSplitSpheres3",
    "vezer_ShadowSplitSqRadii",
    "vezer_ShadowFadeCenterAndType",
    "vezer_SHAr",
    "vezer_SHAg",
    "vezer_SHAb",
    "vezer_SHBr",
    "vezer_SHBg",
    "vezer_SHBb",
    "vezer_SHC",
    "_Time",
    "_SinTime",
    "_CosTime",
    "_PiTime",
    "vezer_DeltaTime",
    "vezer_4LightPosX0",
    "vezer_4LightPosY0",
    "vezer_4LightPosZ0",
    "vezer_4LightAtten0",
    "vezer_LightmapST",
    "vezer_FogStart",
    "vezer_FogEnd",
    "vezer_FogDensity",
    "vezer_FogColor",
    "vezer_ColorSpaceGrey",
    "vezer_NPOTScale",
    "vezer_CameraWorldClipPlanes0",
    "vezer_CameraWorldClipPlanes1",
    "vezer_CameraWorldClipPlanes2",
    "vezer_CameraWorldClipPlanes3",
    "vezer_CameraWorldClipPlanes4",
    "vezer_CameraWorldClipPlanes5",
    "white_TexelSize",
    "black_TexelSize",
    "red_TexelSize",
    "gray_TexelSize",
    "grey_TexelSize",
    "grayscaleRamp_TexelSize",
    "greyscaleRamp_TexelSize",
    "bump_TexelSize",
    "lightmap_TexelSize",
    "vezer_Lightmap_TexelSize",
    "vezer_LightmapInd_TexelSize",
    "vezer_LightmapThird_TexelSize",
    "_LightTextureB0_TexelSize",
    "_GUIClipTexture_TexelSize",
    "_DitherMaskLOD_TexelSize",
    "vezer_RandomRotation16_TexelSize",
    "_glesFFColor",
    "_glesTextureEnvColor0",
    "_glesTextureEnvColor1",
    "_glesTextureEnvColor2",
    "_glesTextureEnvColor3",
    "_glesTextureEnvColor4",
    "_glesTextureEnvColor5",
    "_glesTextureEnvColor6",
    "_glesTextureEnvColor7",
    "_glesFrontMaterial.emission",
    "_glesFrontMaterial.ambient",
    "_glesFrontMaterial.diffuse",
    "_glesFrontMaterial.specular",
    "_glesFrontMaterial.shininess",
    "_glesAlphaTestReference",
    "_glesFogColor",
    "_glesFogParams",
};

// Only lights 0 to 3 have aliases here. Each index is the start of a block plus the light number:
// glstate_light2_attenuation is 24 + 2 = 26, the slot of vezer_LightAtten2.
constexpr BuiltinAlias kVectorAliases[] = {
    {"glstate_light0_diffuse", 0},
    {"glstate_light1_diffuse", 1},
    {"glstate_light2_diffuse", 2},
    {"glstate_light3_diffuse", 3},
    {"glstate_light0_position", 8},
    {"glstate_light1_position", 9},
    {"glstate_light2_position", 10},
    {"glstate_light3_position", 11},
    {"glstate_light0_attenuation", 24},
    {"glstate_light1_attenuation", 25},
    {"glstate_light2_attenuation", 26},
    {"glstate_light3_attenuation", 27},
};

constexpr const char* kMatrixNames[] = {
    "vezer_MatrixV",
    "glstate_matrix_projection",
    "vezer_MatrixVP",
    "_WorldToCamera",
    "_CameraToWorld",
    "_World2Shadow",
    "_World2Shadow1",
    "_World2Shadow2",
    "_World2Shadow3",
    "vezer_LightmapMatrix",
    "_Projector",
    "_ProjectorDistance",
    "_ProjectorClip",
    "_GUIClipTextureMatrix",
    "_LightMatrix0",
};

// The unnumbered and the 0 spelling both reach _World2Shadow at 5, because the first shadow matrix
// carries no digit in the main table.
constexpr BuiltinAlias kMatrixAliases[] = {
    {"vezer_World2Shadow", 5},
    {"vezer_World2Shadow0", 5},
    {"vezer_World2Shadow1", 6},
    {"vezer_World2Shadow2", 7},
    {"vezer_World2Shadow3", 8},
};

constexpr const char* kTextureNames[] = {
    "white",
    "black",
    "red",
    "gray",
    "grey",
    "grayscaleRamp",
    "greyscaleRamp",
    "bump",
    "lightmap",
    "vezer_Lightmap",
    "vezer_LightmapInd",
    "vezer_LightmapThird",
    "_DitherMaskLOD",
    "vezer_RandomRotation16",
};

constexpr const char* kInstanceVectorNames[] = {"vezer_Scale"};

// The arrays take their length from their initialisers, so these checks catch an entry added or
// dropped without its count changing; two swapped entries still pass.
static_assert(std::size(kPerObjectMatrixNames) == kBuiltinPerObjectMatrixCount);
static_assert(std::size(kVectorNames) == kBuiltinVectorCount);
static_assert(std::size(kMatrixNames) == kBuiltinMatrixCount);
static_assert(std::size(kTextureNames) == kBuiltinTextureCount);

// Names are unique and aliases carry their target's index, so a linear search in index order gives
// the same answers as a sorted one.
template<size_t N>
bool FindName(const char* const (&names)[N], const char* name, int& index)
{
    // strcmp needs a real string, so null counts as not found; index keeps its old value on a
    // miss.
    if (name == nullptr)
        return false;
    for (size_t i = 0; i < N; ++i)
        if (std::strcmp(names[i], name) == 0)
        {
            index = int(i);
            return true;
        }
    return false;
}

template<size_t N>
bool FindAlias(const BuiltinAlias (&aliases)[N], const char* name, int& index)
{
    if (name == nullptr)
        return false;
    for (const BuiltinAlias& alias : aliases)
        if (std::strcmp(alias.name, name) == 0)
        {
            index = alias.index;
            return true;
        }
    return false;
}

template<size_t N>
const char* NameAt(const char* const (&names)[N], int index)
{
    return index >= 0 && size_t(index) < N ? names[index] : nullptr;
}
} // namespace

bool FindBuiltinPerObjectMatrix(const char* name, int& index) { return FindName(kPerObjectMatrixNames, name, index); }
bool FindBuiltinInstanceVector(const char* name, int& index) { return FindName(kInstanceVectorNames, name, index); }
bool FindBuiltinVectorProperty(const char* name, int& index)
{
    // Aliases are tried only after the main table misses: glstate_light1_position is absent there
    // and comes back as 9, the index of vezer_LightPosition1.
    return FindName(kVectorNames, name, index) || FindAlias(kVectorAliases, name, index);
}
bool FindBuiltinMatrixProperty(const char* name, int& index)
{
    return FindName(kMatrixNames, name, index) || FindAlias(kMatrixAliases, name, index);
}
bool FindBuiltinTextureProperty(const char* name, int& index) { return FindName(kTextureNames, name, index); }

const char* GetBuiltinPerObjectMatrixName(int index) { return NameAt(kPerObjectMatrixNames, index); }
const char* GetBuiltinVectorPropertyName(int index) { return NameAt(kVectorNames, index); }
const char* GetBuiltinMatrixPropertyName(int index) { return NameAt(kMatrixNames, index); }
const char* GetBuiltinTexturePropertyName(int index) { return NameAt(kTextureNames, index); }

bool BuiltinShaderParamIndices::CheckMatrixParam(const char* name, int location, int rows, int columns)
{
    int index = 0;
    if (!FindBuiltinPerObjectMatrix(name, index))
        return false;
    // A repeated name overwrites the earlier record, so the last location wins.
    matrices[index] = MatrixParam{location, uint16_t(rows), uint16_t(columns)};
    return true;
}

bool BuiltinShaderParamIndices::CheckVectorParam(const char* name, int location, int dimension)
{
    int index = 0;
    if (!FindBuiltinInstanceVector(name, index))
        return false;
    instanceVector = VectorParam{location, uint16_t(dimension)};
    return true;
}

BuiltinShaderParamValues::BuiltinShaderParamValues()
{
    // Clearing the whole object bytewise works because it holds only float arrays, and zero bits
    // read as 0.0f. It must run before the loop, whose values it would otherwise wipe out.
    std::memset(this, 0, sizeof(*this));
    // Slots 8 to 11 become (1, 0, 0, 0); light positions 4 to 7 stay all zero.
    for (int light = 0; light < 4; ++light)
        vectors[kBuiltinVecLightPosition0 + light][0] = 1.0f;
}

namespace
{
// The is_transparent alias, together with std::equal_to<>, lets the map be searched by
// string_view, so a repeated lookup builds no std::string. Stored keys hash through the same
// operator, which keeps both forms in agreement.
struct NameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

// The index of a name in one table, -1 when the name is none of it; found once per name.
template<bool (*Find)(const char*, int&)>
int CachedIndex(const char* name)
{
    // Each Find function gets its own map, as a static in a function template exists once per
    // instantiation; a name can therefore be -1 for vectors and valid for matrices. No lock guards
    // it.
    static std::unordered_map<std::string, int, NameHash, std::equal_to<>> indices;
    auto found = indices.find(std::string_view(name));
    if (found != indices.end())
        return found->second;
    int index = -1;
    if (!Find(name, index))
        index = -1;
    // Misses are stored too, as -1, so an unknown name costs one table search and not one per
    // call. The key is a copy of the name, so the caller's text need not outlive the call.
    indices.emplace(name, index);
    return index;
}
} // namespace

float* FindBuiltinVectorValue(GfxDevice& device, const char* name)
{
    const int index = CachedIndex<FindBuiltinVectorProperty>(name);
    // The pointer leads into the device's own array, so a write through it changes the stored
    // value at once.
    return index >= 0 && index < kBuiltinVectorCount ? device.GetBuiltinParamValues().vectors[index] : nullptr;
}

float* FindBuiltinMatrixValue(GfxDevice& device, const char* name)
{
    const int index = CachedIndex<FindBuiltinMatrixProperty>(name);
    return index >= 0 && index < kBuiltinMatrixCount ? device.GetBuiltinParamValues().matrices[index] : nullptr;
}

void SetBuiltinVector(GfxDevice& device, const char* name, const float value[4])
{
    if (float* v = FindBuiltinVectorValue(device, name))
        std::memcpy(v, value, sizeof(float) * 4);
}

void SetBuiltinVector(GfxDevice& device, const char* name, float x, float y, float z, float w)
{
    const float value[4] = {x, y, z, w};
    SetBuiltinVector(device, name, value);
}

void SetBuiltinMatrix(GfxDevice& device, const char* name, const Matrix4x4f& matrix)
{
    // Nothing is transposed: the 16 floats are copied in the order the matrix holds them.
    if (float* m = FindBuiltinMatrixValue(device, name))
        std::memcpy(m, matrix.GetPtr(), sizeof(float) * 16);
}
