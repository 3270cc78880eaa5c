#pragma once

// The property values of one material, and the global sheet every lookup falls back to. Values
// are found by property ID: the device's built-in values for built-in IDs, then the sheet, then
// the global sheet; a missing value answers a default (zeros, the identity matrix). Programs read
// a sheet through its ShaderPropertySource side, by name. Main thread.

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/TexEnv.h"

#include <array>
#include <map>

class PropertySheet : public ShaderPropertySource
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

    void SetFloat(FastPropertyName name, float value);
    void SetVector(FastPropertyName name, const float value[4]);
    // One component (0-3) of a vector, the others kept (zero when new).
    void SetVectorComponent(FastPropertyName name, int component, float value);
    void SetMatrix(FastPropertyName name, const float value[16]);
    // The environment of a texture property, made on first use; its texture becomes the one given.
    TexEnv& SetTexture(FastPropertyName name, TextureID texture, int dimension);
    // The environment of a texture property, or null.
    TexEnv* GetTexEnv(FastPropertyName name);
    const TexEnv* GetTexEnv(FastPropertyName name) const;
    // The environment of the sheet, else of the global sheet; null when neither has it.
    const TexEnv* FindTexEnv(FastPropertyName name) const;
    void Clear();

    Source GetFloat(FastPropertyName name, float& value) const;
    Source GetVector(FastPropertyName name, float value[4]) const;
    Source GetMatrix(FastPropertyName name, float value[16]) const;
    // Where the value GetVector (or, with matrix, GetMatrix) reads lives: the device's built-ins,
    // this sheet or the global sheet; null when it is found nowhere.
    const float* FindValueAddress(FastPropertyName name, bool matrix) const;

    // ShaderPropertySource: by name.
    bool GetVector(const std::string& name, float value[4]) override;
    bool GetMatrix(const std::string& name, float value[16]) override;
    bool GetVectorByID(int id, const std::string& name, float value[4]) override;
    bool GetMatrixByID(int id, const std::string& name, float value[16]) override;

private:
    bool IsGlobal() const;

    std::map<int, std::array<float, 4>> m_Vectors; // floats are vectors (x, 0, 0, 0)
    std::map<int, std::array<float, 16>> m_Matrices;
    std::map<int, TexEnv> m_TexEnvs;
};

// The sheet of global shader properties.
PropertySheet& GetGlobalProperties();
