#pragma once

// The property values of one shader's defaults or one material, and the global sheet every lookup
// falls back to: floats, vectors, matrices (and float arrays), texture environments, compute-buffer
// handles, and the names the shader declared as colours. Values are found by property ID: the
// device's built-in values for built-in IDs, then the sheet, then the global sheet; a missing value
// answers a default (zeros, the identity matrix, handle 0).
//
// Every texture property owns its environment and two companion vectors, "<name>_ST" (scale x and
// y times the texture's UV scale, offset x and y) and "<name>_TexelSize" (texel width and height,
// width and height); the sheet keeps them current. A companion whose name is a built-in vector
// writes the device's built-in value instead of a sheet entry.
//
// Sheets are shared by reference count (the count alone is thread-safe); everything else is main
// thread. Programs read a sheet through its ShaderPropertySource side, by name.

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Utilities/ThreadSharedObject.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

class Material;
class Texture;

class PropertySheet : public ThreadSharedObject, public ShaderPropertySource
{
public:
    // Where a value came from.
    enum Source
    {
        kSourceSheet = 0,
        kSourceGlobal = 1,
        kSourceBuiltin = 2, // the current device's built-in values
        kSourceInvalid = 3, // no property ID
        kSourceNotFound = 4,
    };

    // One texture property: its environment and its companions' values. A companion is either a
    // vector of this sheet or, for a built-in name, the device's built-in vector of that index.
    struct TexEnvEntry
    {
        std::unique_ptr<TexEnv> texEnv;
        std::array<float, 4>* st = nullptr;
        std::array<float, 4>* texelSize = nullptr;
        int stBuiltin = -1;
        int texelSizeBuiltin = -1;
    };

    PropertySheet() = default;
    // Every value copied; texture environments are copies that belong to the new sheet (their
    // companions are the new sheet's). No owner material.
    PropertySheet(const PropertySheet& other);
    PropertySheet& operator=(const PropertySheet&) = delete;
    ~PropertySheet() override;

    void SetFloat(FastPropertyName name, float value);
    float& GetOrInsertFloat(FastPropertyName name);
    // 1 when the vector was inserted, 0 when an existing one was overwritten.
    int SetVector(FastPropertyName name, const float value[4]);
    int SetVectorComponents(FastPropertyName name, float x, float y, float z, float w);
    // One component (0-3) of a vector, the others kept (zero when new).
    void SetVectorComponent(FastPropertyName name, int component, float value);
    // count floats (a matrix is 16, column-major). A longer value than the stored one moves to a
    // new region at the end of the float store.
    void SetMatrix(FastPropertyName name, int count, const float* values);
    void SetMatrix(FastPropertyName name, const float value[16]) { SetMatrix(name, 16, value); }
    // The sheet's own floats of a matrix or array and their count; null when absent.
    const float* GetMatrix(FastPropertyName name, int& count) const;

    // Texture properties. Each makes the entry and its companions when absent. A texture whose
    // dimension the property does not accept is logged and stays bound.
    TexEnv& SetTexture(FastPropertyName name, Texture* texture);
    // A 2D texture known only by its device ID (render textures, light buffers); 0 unbinds.
    TexEnv& SetTextureByID(FastPropertyName name, TextureID texture, int width, int height, float texelWidth,
                           float texelHeight, float uvScaleX, float uvScaleY);
    // A texture ID of the given dimension with no texture object (texel size and "_ST" as for a
    // 1x1 texture); kept for device code and tests that bind device textures directly.
    TexEnv& SetTexture(FastPropertyName name, TextureID texture, int dimension);
    TexEnv& SetTextureWithPlacement(FastPropertyName name, Texture* texture, float scaleX, float scaleY,
                                    float offsetX, float offsetY);
    void SetTextureOffset(FastPropertyName name, float x, float y);
    void SetTextureScale(FastPropertyName name, float x, float y);
    // 0 scale x, 1 scale y, 2 offset x, 3 offset y.
    void SetTexEnvComponent(FastPropertyName name, int index, float value);
    // The environment of a texture property, or null.
    TexEnv* GetTexEnv(FastPropertyName name);
    const TexEnv* GetTexEnv(FastPropertyName name) const;
    // The environment of the sheet, else of the global sheet; null when neither has it.
    const TexEnv* FindTexEnv(FastPropertyName name) const;
    const TexEnvEntry* FindTexEnvEntry(FastPropertyName name) const;
    TexEnvEntry* FindTexEnvEntry(FastPropertyName name);
    TexEnvEntry& GetOrCreateTexEnvEntry(FastPropertyName name);
    // Binds missing companions of the entry (values already in the sheet are kept).
    void EnsureTexEnvCompanions(FastPropertyName name, TexEnvEntry& entry);
    // Inserts a new entry holding texEnv (owned from now on), with its companions; their values are
    // copied from source when given. A property that already has an entry keeps it.
    TexEnvEntry& AddTexEnv(FastPropertyName name, std::unique_ptr<TexEnv> texEnv, const TexEnvEntry* source);
    const std::map<int, TexEnvEntry>& GetTexEnvs() const { return m_TexEnvs; }

    void AddColorProperty(FastPropertyName name) { m_ColorNames.insert(name.index); }
    bool IsColorProperty(FastPropertyName name) const { return m_ColorNames.count(name.index) != 0; }
    // A float, vector, matrix, texture or buffer of the name (colour names do not count).
    bool HasProperty(FastPropertyName name) const;
    void SetBuffer(FastPropertyName name, uint32_t handle);
    // The handle, or the shared 0 (read only).
    const uint32_t& GetBuffer(FastPropertyName name) const;

    // For every float and vector of start: (1 - t) * start + t * end (end's missing values are 0).
    void LerpProperties(const PropertySheet& start, const PropertySheet& end, float t);
    // A byte estimate of the sheet.
    size_t GetMemorySize() const;
    void Clear();

    // The material that owns the sheet (not owned); it hears of texture changes through the
    // changed flag, which it reads and clears.
    void SetOwnerMaterial(Material* material) { m_OwnerMaterial = material; }
    Material* GetOwnerMaterial() const { return m_OwnerMaterial; }
    void NotifyOwnerChanged() { m_OwnerChanged = true; }
    bool IsOwnerChanged() const { return m_OwnerChanged; }
    void ClearOwnerChanged() { m_OwnerChanged = false; }

    // A property's own values in this sheet (float, vector and matrix), kept while an override
    // replaces them for a while.
    struct SavedValue
    {
        int name = -1;
        bool hadFloat = false, hadVector = false, hadMatrix = false;
        float floatValue = 0.0f;
        std::array<float, 4> vector{};
        std::vector<float> matrix;
    };
    SavedValue SaveValue(FastPropertyName name) const;
    // Puts the saved values back; a kind the sheet did not have is removed again (a vector that a
    // texture environment's companion points at stays, holding the value the lookups found then).
    void RestoreValue(const SavedValue& saved);

    // The sheet's own maps, by property ID.
    const std::map<int, float>& GetFloats() const { return m_Floats; }
    const std::map<int, std::array<float, 4>>& GetVectors() const { return m_Vectors; }

    // Value reads with their source; a float stored as a vector reads its x, a vector read of a
    // float gives (f, 0, 0, 0).
    Source GetFloat(FastPropertyName name, float& value) const;
    Source GetVector(FastPropertyName name, float value[4]) const;
    Source GetMatrix(FastPropertyName name, float value[16]) const;
    // Where the value GetVector (or, with matrix, GetMatrix) reads lives: the device's built-ins,
    // this sheet or the global sheet; null when it is found nowhere.
    const float* FindValueAddress(FastPropertyName name, bool matrix) const;
    // The sheet's own value of the kind, without falling back; null when absent.
    const float* FindOwnFloat(FastPropertyName name) const;
    const float* FindOwnVector(FastPropertyName name) const;

    // ShaderPropertySource: by name.
    bool GetVector(const std::string& name, float value[4]) override;
    bool GetMatrix(const std::string& name, float value[16]) override;
    bool GetVectorByID(int id, const std::string& name, float value[4]) override;
    bool GetMatrixByID(int id, const std::string& name, float value[16]) override;
    // The texture environment found for the property (FindTexEnv), prepared against this sheet.
    bool GetTexture(int id, TexEnvData& data) override;
    bool GetStageTexture(int textureID, int matrixID, bool plain, TexEnvData& data) const override;

private:
    struct MatrixRegion
    {
        int offset;
        int count;
    };

    bool IsGlobal() const;
    void WriteCompanion(std::array<float, 4>* own, int builtin, const float value[4]);
    void UpdateST(const TexEnvEntry& entry);
    void SetTexelSize(const TexEnvEntry& entry, const float value[4]);
    void CheckDimension(FastPropertyName name, const TexEnv& env, const Texture* texture) const;

    std::map<int, float> m_Floats;
    std::map<int, std::array<float, 4>> m_Vectors;
    std::map<int, MatrixRegion> m_Matrices;
    std::vector<float> m_FloatStore;
    std::map<int, TexEnvEntry> m_TexEnvs;
    std::set<int> m_ColorNames;
    std::map<int, uint32_t> m_Buffers;
    Material* m_OwnerMaterial = nullptr;
    bool m_OwnerChanged = false;
};

// The sheet of global shader properties.
PropertySheet& GetGlobalProperties();
// Drops one reference of a shared sheet; the last one destroys it (null: nothing).
void ReleasePropertySheet(PropertySheet* sheet);

// Value lookups for drawing: for a non-built-in ID the sheet (null: none), then the global sheet,
// then the default; built-in IDs read the device's values. Each tells the source.
const float* LookupFloat(const PropertySheet* sheet, FastPropertyName name, PropertySheet::Source* source = nullptr);
const float* LookupVector(const PropertySheet* sheet, FastPropertyName name, PropertySheet::Source* source = nullptr);
// Matrix or float-array data for at most 16 wanted floats; count gets how many may be read. An
// entry holding fewer than the wanted floats is passed over; nothing found gives the identity.
const float* GetValueProperty(const PropertySheet* sheet, FastPropertyName name, int wanted, int& count,
                              PropertySheet::Source* source = nullptr);
// A handle of 0 counts as absent.
const uint32_t* LookupBuffer(const PropertySheet* sheet, FastPropertyName name, PropertySheet::Source* source = nullptr);
// The environment that a stage of the wanted dimension (kTexDimAny: any) samples: a bound one of the
// device's built-ins, the sheet, the default texture of the sheet's entry, or the global sheet;
// else the default environment of that dimension.
const TexEnv* LookupTexEnv(const PropertySheet* sheet, FastPropertyName name, int dimension,
                           PropertySheet::Source* source = nullptr);
// Dimension and generation mode of the environment of the name (the sheet's, else the global
// sheet's; a built-in's for built-in IDs); -1 and -1 when none exists.
void GetTexEnvInfo(const PropertySheet* sheet, FastPropertyName name, int& dimension, int& texGen);
// The empty environment of a dimension 0-5 (texture and declared dimension both that one).
const TexEnv& GetDefaultTexEnv(int dimension);
