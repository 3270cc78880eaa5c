/*
 * Keeps one process-wide table of function pointers that subsystems fill piece by piece and the
 * loading code reads back by reference. Because an install merges member by member, several
 * subsystems can install in any order without wiping each other's entries. Nothing here takes a
 * lock, so an install must not overlap with another thread's use of the table.
 */
#include "Runtime/Serialize/LoadingServices.h"

namespace
{
LoadingServices gServices = {};

// The member pointer picks the same field in both tables, and Member is deduced per call, so one
// helper serves every signature.
template<class Member>
void Take(Member LoadingServices::*member, const LoadingServices& from)
{
    if (from.*member != nullptr)
        gServices.*member = from.*member;
}
}

void SetLoadingServices(const LoadingServices* services)
{
    if (services == nullptr)
    {
        // The only way to clear a member: a null inside a passed table counts as not supplied.
        gServices = LoadingServices{};
        return;
    }
    const LoadingServices& s = *services;
    // Each member of the struct needs its line here; one left out would be ignored without an
    // error.
    Take(&LoadingServices::uploadQueuedTextures, s);
    Take(&LoadingServices::advanceSubstanceLoadStamp, s);
    Take(&LoadingServices::isSubstanceSystemIdle, s);
    Take(&LoadingServices::substanceSystemUpdate, s);
    Take(&LoadingServices::waitForPendingSubstances, s);
    Take(&LoadingServices::collectUnusedAssets, s);
    Take(&LoadingServices::isGfxDeviceCreated, s);
    Take(&LoadingServices::gfxFinishRendering, s);
    Take(&LoadingServices::gfxInvalidateState, s);
    Take(&LoadingServices::createTempRenderTexturePool, s);
    Take(&LoadingServices::destroyTempRenderTexturePool, s);
    Take(&LoadingServices::releaseTempRenderTextures, s);
    Take(&LoadingServices::releaseAllRenderTextures, s);
    Take(&LoadingServices::createShaderRuntimeState, s);
    Take(&LoadingServices::releaseShaderRuntimeState, s);
    Take(&LoadingServices::createDefaultShader, s);
    Take(&LoadingServices::forgetGrabPassTextures, s);
    Take(&LoadingServices::clearTextGeneratorCache, s);
    Take(&LoadingServices::createGUIEventDispatcher, s);
    Take(&LoadingServices::destroyGUIEventDispatcher, s);
    Take(&LoadingServices::resetPhysicsScene, s);
    Take(&LoadingServices::getLightmapsMode, s);
    Take(&LoadingServices::getLightmapCount, s);
    Take(&LoadingServices::appendLightmaps, s);
    Take(&LoadingServices::getLightmapIndex, s);
    Take(&LoadingServices::setLightmapIndex, s);
}

const LoadingServices& GetLoadingServices()
{
    return gServices;
}
