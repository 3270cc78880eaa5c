#pragma once

// Fuzz entries of the navigation classes' stored forms: each reads the bytes into a fresh object
// without a game object, awakes it as a load does (the mesh asset builds its mesh from what it
// read), writes it back and checks the written form reads and writes the same again.

#include <cstddef>
#include <cstdint>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"

namespace NavMeshClassesFuzz
{
template <class T>
int ReadStably(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    return RecordTransferTest::ReadStably<T>(data, size, true);
}

inline int FuzzNavMeshRead(const uint8_t* data, size_t size) { return ReadStably<NavMesh>(data, size); }
inline int FuzzNavMeshAgentRead(const uint8_t* data, size_t size) { return ReadStably<NavMeshAgent>(data, size); }
inline int FuzzNavMeshObstacleRead(const uint8_t* data, size_t size) { return ReadStably<NavMeshObstacle>(data, size); }
inline int FuzzOffMeshLinkRead(const uint8_t* data, size_t size) { return ReadStably<OffMeshLink>(data, size); }
inline int FuzzNavMeshLayersRead(const uint8_t* data, size_t size) { return ReadStably<NavMeshLayers>(data, size); }
inline int FuzzNavMeshSettingsRead(const uint8_t* data, size_t size) { return ReadStably<NavMeshSettings>(data, size); }
} // namespace NavMeshClassesFuzz
