#pragma once

// GPU program objects: a shader sub-program's GPU code, recognised by the prefix of its text, as a
// program of the active device, with the tables of what it reads (GpuProgramParameters). Program
// texts come from loaded assets and are code: a text that does not compile leaves the program
// unsupported, never a crash.

#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ChannelBindings;

struct TexEnvData;

// Where a program's values and textures come from, resolved by the shader side (a pass's property
// sheet over the global one); tests give their own. The base has no values. False: the property
// has no value (zero is sent) or no texture (the unit keeps what it has).
class ShaderPropertySource
{
public:
    virtual ~ShaderPropertySource() = default;
    virtual bool GetVector(const std::string& name, float value[4]) { return false; }
    virtual bool GetMatrix(const std::string& name, float value[16]) { return false; }
    // The same by property ID (FastPropertyName) and name; a source that keeps IDs skips the name.
    virtual bool GetVectorByID(int id, const std::string& name, float value[4]) { return GetVector(name, value); }
    virtual bool GetMatrixByID(int id, const std::string& name, float value[16]) { return GetMatrix(name, value); }
    // The stage record of the texture property with this ID.
    virtual bool GetTexture(int id, TexEnvData& data) { return false; }
    // The record of a fixed-function stage's texture property (false: none). matrixID: a matrix
    // property replacing the texture's own matrix (-1: none). plain: the texture's own record, its
    // matrix properties unresolved and without coordinate generation (the 1.1 units take it so).
    virtual bool GetStageTexture(int textureID, int matrixID, bool plain, TexEnvData& data) const { return false; }
};

// The properties a shader's programs read, for the shader's own bookkeeping: property IDs (the
// device's built-in ones are left out) and the bytes their values take (16 per vector, 68 per
// matrix, 80 per texture, 4 per buffer), each property counted once.
struct UsedPropertyCollector
{
    std::set<int> ids;
    int byteCount = 0;
};

// What one linked GL program reads, besides the per-object built-ins. Parameters are kept by
// property ID (FastPropertyName): added in any order, sorted by ID with a name index on first
// read after a change, and found by binary search.
class GpuProgramParameters
{
public:
    static constexpr int kVectorValueSize = 16;
    static constexpr int kMatrixValueSize = 68;
    static constexpr int kTextureValueSize = 80;
    static constexpr int kBufferValueSize = 4;
    // Property IDs from here on are the device's built-in properties.
    static constexpr int kFirstBuiltinID = 0x40000000;

    struct ValueParameter
    {
        int id; // property ID
        std::string name;
        int location;
        int arraySize;   // 1: array uniforms are registered element by element
        uint8_t rows;    // 1 for vectors
        uint8_t columns; // vector width 1-4, or matrix columns
    };
    struct TextureParameter
    {
        int id;
        std::string name;
        int location;
        int samplerIndex; // -1
        int dimension;    // TextureDimension; the texture unit is the position in the list
    };
    struct BufferParameter
    {
        int id;
        int index;
    };
    // Property ID -> (kind: low 16 bits, -1 for value parameters) | (position << 16).
    struct NameIndexEntry
    {
        int id;
        int kindAndPosition;
    };

    // A per-object built-in only records its location in the built-in table.
    void AddVectorParam(const std::string& name, int location, int width);
    void AddMatrixParam(const std::string& name, int location, int rows, int columns);
    void AddTextureParam(const std::string& name, int location, int dimension);
    void AddBufferParam(const std::string& name, int index);

    // Value parameters in property-ID order.
    const std::vector<ValueParameter>& GetValueParams() const
    {
        MakeReady();
        return m_Values;
    }
    const std::vector<TextureParameter>& GetTextureParams() const { return m_Textures; }
    const std::vector<BufferParameter>& GetBufferParams() const { return m_Buffers; }
    const std::vector<NameIndexEntry>& GetNameIndex() const
    {
        MakeReady();
        return m_NameIndex;
    }
    const BuiltinShaderParamIndices& GetBuiltinParams() const { return m_Builtins; }
    // The value parameter of the property; null when the program has none.
    const ValueParameter* FindParam(int propertyID) const;
    const ValueParameter* FindParam(const std::string& name) const;
    // Bytes the values of all parameters added take.
    int GetValueSize() const { return m_ValueSize; }
    // Parameters added from now on are reported to the collector (null: none).
    void SetCollector(UsedPropertyCollector* collector) { m_Collector = collector; }

private:
    enum
    {
        kStateChanged = 1,
        kStateReady = 2,
    };
    void Report(int id, int size);
    void Changed() { m_State = kStateChanged; }
    void MakeReady() const;

    mutable std::vector<ValueParameter> m_Values;
    mutable std::vector<NameIndexEntry> m_NameIndex;
    mutable int m_State = kStateReady;
    std::vector<TextureParameter> m_Textures;
    std::vector<BufferParameter> m_Buffers;
    BuiltinShaderParamIndices m_Builtins;
    int m_ValueSize = 0;
    UsedPropertyCollector* m_Collector = nullptr;
};

class GpuProgram
{
public:
    virtual ~GpuProgram() = default;
    // Sets the program's values from the source (null: none) before a draw.
    virtual void ApplyGpuProgram(ShaderPropertySource* values) = 0;
    // -1 until a kind is set; 6 for GLSL programs of the OpenGL ES 2.0 device.
    int GetKind() const { return m_Kind; }
    bool IsSupported() const { return !m_NotSupported; }

protected:
    int m_Kind = -1;
    bool m_NotSupported = false;
};

// A program of the GL devices: its text and its linked GL programs, one per variant (name 0: not
// made). A variant is a fog mode (0 none, 1 linear, 2 exponential, 3 exponential squared) and an
// alpha test the program makes itself (0 none, else the CompareFunction from Never to GEqual):
// index fog + kFogVariantCount x alpha test, so indices below kFogVariantCount are fog only.
class GpuProgramGL : public GpuProgram
{
public:
    static constexpr int kFogVariantCount = 4;
    static constexpr int kAlphaTestVariantCount = 8;
    static constexpr int kVariantCount = kFogVariantCount * kAlphaTestVariantCount;
    static constexpr int VariantIndex(int fogMode, int alphaTest) { return fogMode + kFogVariantCount * alphaTest; }

    const std::string& GetSourceText() const { return m_Source; }
    uint32_t GetGLProgram(int variant = 0) const { return variant >= 0 && variant < kVariantCount ? m_Programs[variant] : 0; }

protected:
    std::string m_Source;
    uint32_t m_Programs[kVariantCount] = {};
};

// Whether the shader parser keeps a sub-program of this text on the active device.
bool IsGpuProgramSupported(const std::string& text);

// The program of the text for the active device, or null: texts of other APIs silently; "!!error"
// with a console line; an empty or unknown text with an entry in errors. A "!!GLES" text on the
// OpenGL ES 2.0 device always gives a program, marked unsupported when it does not compile.
// parameterSets: the four sets (one per fog variant) a shader's sub-program keeps for the
// program; null: the program keeps its own. channels (optional): the sub-program's bindings, into
// which the program binds the source channels its vertex inputs read.
std::unique_ptr<GpuProgram> CreateGpuProgram(const std::string& text, std::vector<std::string>& errors,
                                             GpuProgramParameters* parameterSets = nullptr,
                                             ChannelBindings* channels = nullptr);
