#pragma once

// The terrain area's object model, with a recorder of "OnTerrainChanged".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/GameObject.h"

enum TerrainTestClassID
{
    kClassTerrainChangeRecorder = 219,
};

// Registers the test classes; the object model started with them, once per process.
void StartTerrainTestEngine();

// Records every "OnTerrainChanged" flags value its game object receives into Changes().
class TerrainChangeRecorder : public Component
{
public:
    static constexpr int kClassID = kClassTerrainChangeRecorder;
    TerrainChangeRecorder(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
};

std::vector<std::string>& Changes();
