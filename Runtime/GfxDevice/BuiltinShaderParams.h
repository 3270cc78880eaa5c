#pragma once

// The built-in shader parameters: the per-object matrices the device computes at every draw and
// the global vectors, matrices and textures it holds, with their fixed numbering (the position in
// each table below is part of every built-in property identifier), and the per-program table of
// where a compiled program expects the per-object values.

#include <cstdint>

class GfxDevice;
class Matrix4x4f;

constexpr int kBuiltinPerObjectMatrixCount = 15;
constexpr int kBuiltinInstanceVectorCount = 1;
constexpr int kBuiltinVectorCount = 118;
constexpr int kBuiltinMatrixCount = 15;
constexpr int kBuiltinTextureCount = 14;

// Exact, case-sensitive lookups by name; aliases give the index of the name they stand for. True
// and the index when found.
bool FindBuiltinPerObjectMatrix(const char* name, int& index);
bool FindBuiltinInstanceVector(const char* name, int& index);
bool FindBuiltinVectorProperty(const char* name, int& index);
bool FindBuiltinMatrixProperty(const char* name, int& index);
bool FindBuiltinTextureProperty(const char* name, int& index);

// The names by index (never an alias); null out of range.
const char* GetBuiltinPerObjectMatrixName(int index);
const char* GetBuiltinVectorPropertyName(int index);
const char* GetBuiltinMatrixPropertyName(int index);
const char* GetBuiltinTexturePropertyName(int index);

// Where one compiled program stage reads the per-object values; -1: it does not.
struct BuiltinShaderParamIndices
{
    struct MatrixParam
    {
        int32_t location = -1;
        uint16_t rows = 0;
        uint16_t columns = 0;
    };
    struct VectorParam
    {
        int32_t location = -1;
        uint16_t dimension = 0;
    };
    MatrixParam matrices[kBuiltinPerObjectMatrixCount];
    VectorParam instanceVector;

    // For a per-object matrix name: records the location and shape and answers true; else false,
    // nothing changed.
    bool CheckMatrixParam(const char* name, int location, int rows, int columns);
    // The same for the instance vector.
    bool CheckVectorParam(const char* name, int location, int dimension);
};

// The values the device holds for the global built-in properties, indexed like their tables.
struct BuiltinShaderParamValues
{
    float vectors[kBuiltinVectorCount][4];
    float matrices[kBuiltinMatrixCount][16];
    float instanceVector[4]; // vezer_Scale: (0, 0, 0, inverse scale)

    // All zero, but the first component of vezer_LightPosition0 to 3.
    BuiltinShaderParamValues();
};

// The device's value of a built-in vector or matrix property by name (an exact name or an alias of
// the tables above): null when the name is no built-in of that kind. Each name's index is looked up
// once and kept. Main thread. The setters change nothing for a name that is no built-in.
float* FindBuiltinVectorValue(GfxDevice& device, const char* name);
float* FindBuiltinMatrixValue(GfxDevice& device, const char* name);
void SetBuiltinVector(GfxDevice& device, const char* name, const float value[4]);
void SetBuiltinVector(GfxDevice& device, const char* name, float x, float y, float z, float w);
// 16 floats, column-major.
void SetBuiltinMatrix(GfxDevice& device, const char* name, const Matrix4x4f& matrix);

// Indices of the vector table the device fills.
enum BuiltinVectorIndex
{
    kBuiltinVecLightColor0 = 0,
    kBuiltinVecLightPosition0 = 8,
    kBuiltinVecSpotDirection0 = 16,
    kBuiltinVecLightAtten0 = 24,
    kBuiltinVecLightModelAmbient = 32,
    kBuiltinVecFFColor = 101,
    kBuiltinVecTextureEnvColor0 = 102,
    kBuiltinVecFrontMaterialEmission = 110,
    kBuiltinVecFrontMaterialShininess = 114,
    kBuiltinVecAlphaTestReference = 115,
    kBuiltinVecFogColor = 116,
    kBuiltinVecFogParams = 117,
};
