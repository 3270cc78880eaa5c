#pragma once

#include "Runtime/BaseClasses/BaseObject.h"

// The base of game objects, components and named assets. No fields of its own.
class EditorExtension : public Object
{
public:
    static constexpr int kClassID = kClassEditorExtension;

    EditorExtension(MemoryLabel label, ObjectCreationMode mode) : Object(label) {}
    int GetClassID() const override { return kClassID; }

    // No object of this system is a prefab asset.
    virtual bool IsPrefabAsset() const { return false; }
};

void RegisterEditorExtensionClassID();
