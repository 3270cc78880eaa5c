#pragma once

// The navigation service as the player loop sees it: stepped once per frame, just before the
// scripts' Update. The program's one implementation is published here while the navigation
// settings class is initialised. Main thread.
class INavMeshManager
{
public:
    virtual ~INavMeshManager() = default;
    virtual void Update() = 0;
};

// The published manager, or null.
INavMeshManager* GetNavMeshManagerInterface();
void SetNavMeshManagerInterface(INavMeshManager* manager);
