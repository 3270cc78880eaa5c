#pragma once

#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/Serialize/SerializeMacros.h"
#include "Runtime/Utilities/SharedString.h"

// The base of the named assets (materials, textures, meshes, text assets, clips, fonts ...): one
// field, the name (m_Name), empty after construction.
class NamedObject : public EditorExtension
{
public:
    static constexpr int kClassID = kClassNamedObject;

    NamedObject(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    int GetClassID() const override { return kClassID; }

    const char* GetName() const override { return m_Name.c_str(); }
    // Assigns only when the text differs byte-wise from the current name.
    void SetName(const char* name) override;

    // The field walk, run by the four transfer operations (NamedObject.cpp): m_Name..
    DECLARE_OBJECT_SERIALIZE()

private:
    SharedString m_Name;  // under the object's memory label
};

void RegisterNamedObjectClassID();
