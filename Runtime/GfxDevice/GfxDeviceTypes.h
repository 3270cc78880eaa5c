#pragma once

// The value types of the graphics-device interface. The numeric values of the enumerations are
// part of the interface: callers store them in serialized shaders and pass them unchanged. The
// state descriptions are byte-compared cache keys, so every field is a 32-bit word and a
// description is zero-filled before its fields are set.

#include <cstdint>
#include <cstring>
#include <memory>

// A device-independent texture identifier; 0 is no texture.
typedef uint32_t TextureID;

enum CompareFunction
{
    kFuncDisabled = 0,
    kFuncNever = 1,
    kFuncLess = 2,
    kFuncEqual = 3,
    kFuncLEqual = 4,
    kFuncGreater = 5,
    kFuncNotEqual = 6,
    kFuncGEqual = 7,
    kFuncAlways = 8,
};

enum BlendMode
{
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendDstColor = 2,
    kBlendSrcColor = 3,
    kBlendOneMinusDstColor = 4,
    kBlendSrcAlpha = 5,
    kBlendOneMinusSrcColor = 6,
    kBlendDstAlpha = 7,
    kBlendOneMinusDstAlpha = 8,
    kBlendSrcAlphaSaturate = 9,
    kBlendOneMinusSrcAlpha = 10,
};

enum BlendOp
{
    kBlendOpAdd = 0,
    kBlendOpSub = 1,
    kBlendOpRevSub = 2,
    kBlendOpMin = 3,
    kBlendOpMax = 4,
};

enum StencilOp
{
    kStencilOpKeep = 0,
    kStencilOpZero = 1,
    kStencilOpReplace = 2,
    kStencilOpIncrSat = 3,
    kStencilOpDecrSat = 4,
    kStencilOpInvert = 5,
    kStencilOpIncrWrap = 6,
    kStencilOpDecrWrap = 7,
};

enum CullMode
{
    kCullOff = 0,
    kCullFront = 1,
    kCullBack = 2,
};

// Other values name no texture kind the GLES devices bind.
enum TextureDimension
{
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCUBE = 4,
};

// The program stages a pass binds, in slot order.
enum ShaderType
{
    kShaderVertex = 0,
    kShaderFragment = 1,
    kShaderTypeCount = 6,
};

enum TexGenMode
{
    kTexGenDisabled = 0,
    kTexGenSphereMap = 1,
    kTexGenObject = 2,
    kTexGenEyeLinear = 3,
    kTexGenCubeReflect = 4,
    kTexGenCubeNormal = 5,
};

enum TextureFilterMode
{
    kTexFilterNearest = 0,
    kTexFilterBilinear = 1,
    kTexFilterTrilinear = 2,
};

enum TextureWrapMode
{
    kTexWrapRepeat = 0,
    kTexWrapClamp = 1,
};

enum FogMode
{
    kFogUnknown = -1, // after state invalidation
    kFogDisabled = 0,
    kFogLinear = 1,
    kFogExp = 2,
    kFogExp2 = 3,
};

enum NormalizationMode
{
    kNormalizationDisabled = 0,
    kNormalizationScale = 1, // normals rescaled by the uniform inverse scale
    kNormalizationFull = 2,
};

enum ColorMaterialMode
{
    kColorMatDisabled = 0,
    kColorMatEmission = 1,
    kColorMatAmbientAndDiffuse = 2,
};

enum ImmediatePrimitive
{
    kImmediateTriangles = 0,
    kImmediateTriangleStrip = 1,
    kImmediateQuads = 2,
    kImmediateLines = 3,
};

enum GfxPrimitiveType
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

enum ClearFlags
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
    kGfxClearAll = 7,
};

// Primitives drawn from n indices (or vertices) of the type; integer division, 0 for an unknown
// type or too few indices.
inline int GetPrimitiveCount(int n, GfxPrimitiveType type)
{
    switch (type)
    {
    case kPrimitiveTriangles: return n / 3;
    case kPrimitiveTriangleStrip: return n > 2 ? n - 2 : 0;
    case kPrimitiveQuads: return (n / 4) * 2;
    case kPrimitiveLines: return n / 2;
    case kPrimitiveLineStrip: return n > 1 ? n - 1 : 0;
    case kPrimitivePoints: return n;
    }
    return 0;
}

// Blending is off when the four factors are One, Zero, One, Zero.
struct GfxBlendState
{
    uint32_t srcBlend;              // BlendMode, colour
    uint32_t dstBlend;              // BlendMode, colour
    uint32_t srcBlendAlpha;         // BlendMode
    uint32_t dstBlendAlpha;         // BlendMode
    uint32_t blendOp;               // BlendOp, colour
    uint32_t blendOpAlpha;          // BlendOp
    uint32_t renderTargetWriteMask; // bit 3 red, 2 green, 1 blue, 0 alpha; 15 = all
    uint32_t alphaTest;             // CompareFunction; kFuncDisabled = no alpha test
    uint32_t reserved;              // part of the key; the GLES devices do not apply it
};
static_assert(sizeof(GfxBlendState) == 36);

struct GfxDepthState
{
    uint32_t depthWrite; // bool, in the low byte
    uint32_t depthFunc;  // CompareFunction
};
static_assert(sizeof(GfxDepthState) == 8);

struct GfxStencilState
{
    uint8_t stencilEnable; // bool
    uint8_t readMask;
    uint8_t writeMask;
    uint8_t padding;       // zero: the description is a byte-compared key
    uint32_t stencilFuncFront; // CompareFunction
    uint32_t stencilPassOpFront; // StencilOp
    uint32_t stencilFailOpFront;
    uint32_t stencilZFailOpFront;
    uint32_t stencilFuncBack;
    uint32_t stencilPassOpBack;
    uint32_t stencilFailOpBack;
    uint32_t stencilZFailOpBack;
};
static_assert(sizeof(GfxStencilState) == 36);

struct GfxRasterState
{
    uint32_t cullMode;          // CullMode
    float depthBias;            // constant units
    float slopeScaledDepthBias;
};
static_assert(sizeof(GfxRasterState) == 12);

struct GfxFogParams
{
    int32_t mode; // FogMode
    float color[4]; // RGBA
    float start;
    float end;
    float density;
};
static_assert(sizeof(GfxFogParams) == 32);

// The per-frame counters. ResetFrameStats zeroes the counting part (leading to clearTime); the
// configuration words, the frame times and the trailing words survive it.
struct GfxFrameStats
{
    // The counting part.
    int32_t leading[5]; // [0]: screen grabs into render textures
    int32_t drawCalls;
    int32_t triangles;  // primitives drawn, by GetPrimitiveCount
    int32_t primitives; // same increments as triangles
    int32_t vertices;
    int32_t batches;
    int32_t batchedObjects;
    int32_t batchedTriangles;
    int32_t batchedVertices;
    uint64_t drawTime;     // ticks (monotonic nanoseconds) spent in draw calls
    uint64_t batchingTime; // ticks spent building and drawing batches
    int32_t further[3];
    uint64_t presentTicks; // read by the presentation statistics
    uint64_t clearTime;    // ticks spent in camera clears
    // Set once when the device is made, never reset.
    int32_t config[8];
    double frameStartTime; // seconds since start-up at BeginFrameStats
    float frameTime;       // seconds summed by EndFrameStats
    int32_t savedWord;     // carried by save and restore
    bool timing;           // between BeginFrameStats and EndFrameStats

    // Zeroes the counting part.
    void ResetCounters();
    // Copies the counting part, frameTime and savedWord from another record.
    void CopySavedPartFrom(const GfxFrameStats& other);

    // One draw call of indexCount indices (or vertices) of the type over vertexCount vertices.
    void AddDrawCall(GfxPrimitiveType type, int indexCount, int vertexCount, uint64_t ticks);
    // One batch of objects meshes.
    void AddBatch(int objects, int primitives, int vertexCount, uint64_t ticks);
};

// The configuration words every record carries.
constexpr int32_t kGfxFrameStatsConfig[8] = {64, 64, 4, 4, 4, 0, 64 * 64 * 4 * 3, 0};

// The device objects made from the state descriptions: one per distinct description, owned by the
// device for its whole life; callers keep plain pointers. The GL values are the converted
// enumerations (unsigned GL enum words).
struct DeviceBlendState
{
    GfxBlendState sourceState;
};

struct DeviceDepthState
{
    GfxDepthState sourceState;
    uint32_t glFunc;
};

struct DeviceStencilState
{
    GfxStencilState sourceState;
    uint32_t glFuncFront;
    uint32_t glFailFront;
    uint32_t glZFailFront;
    uint32_t glPassFront;
    uint32_t glFuncBack;
    uint32_t glFailBack;
    uint32_t glZFailBack;
    uint32_t glPassBack;
};

struct DeviceRasterState
{
    GfxRasterState sourceState;
};

// A light as the fixed-function state takes it.
struct GfxVertexLight
{
    float position[4];      // a direction for directional lights
    float spotDirection[4];
    float color[4];
    float range;
    float quadAtten;
    float spotAngle; // degrees; 0 or less: no spot
    int type;        // 1 directional
};

// Orders descriptions by their bytes, as the caches key them.
template<class T>
struct BytewiseLess
{
    bool operator()(const T& a, const T& b) const { return std::memcmp(&a, &b, sizeof(T)) < 0; }
};

// The device object of a description in a state-object map (description -> unique_ptr<Object>):
// the existing one, or a new default-made one (inserted true).
template<class Object, class Description, class Map>
Object* FindOrInsertStateObject(Map& map, const Description& description, bool& inserted)
{
    auto found = map.find(description);
    inserted = found == map.end();
    if (!inserted)
        return found->second.get();
    auto object = std::make_unique<Object>();
    Object* result = object.get();
    map.emplace(description, std::move(object));
    return result;
}
