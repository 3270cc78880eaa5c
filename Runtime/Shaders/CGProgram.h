#pragma once

// A program source text kept as an asset. Files may contain such objects; the engine neither
// makes, finds nor reads one. Stored as its text-asset fields only.

#include "Runtime/Misc/TextAsset.h"

#include <string>

class CGProgram : public TextAsset
{
public:
    static constexpr int kClassID = kClassCGProgram;

    CGProgram(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}
    int GetClassID() const override { return kClassID; }

    // The program's name; empty unless set.
    const std::string& GetDefinedName() const override { return m_ProgramName; }

private:
    // The compiled form's source and the program's name; the player fills neither.
    std::string m_Source;
    std::string m_ProgramName;
};

void RegisterCGProgramClassID();
