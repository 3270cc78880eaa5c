/*
 * Holds the built-in messages as a single macro list that is expanded once per use, each time with
 * a different row macro. Here a row becomes an extern declaration; in EngineMessages.cpp the same
 * row becomes the definition, so a row added to the list gets both and the two can't drift apart.
 * The parameter column mixes class IDs, such as kClassCollider, with kMessageParam constants.
 * Since the records are built during static initialisation, a static initialiser in another source
 * file can't count on them being constructed yet.
 */
#pragma once

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/MessageHandler.h"

// The built-in engine messages, one row each: the variable, the name (also the script method
// name), the parameter type, the options and the managed parameter class (or none). The records
// are defined at static initialisation in this order (EngineMessages.cpp); the registry numbers
// them by name, so "ForceRecreateCollider" is 0 and "ShiftLightmapIndex" 49.
#define VEZER_ENGINE_MESSAGES(X) \
    X(kOnTriggerEnter, "OnTriggerEnter", kClassCollider, 1, nullptr) \
    X(kOnTriggerExit, "OnTriggerExit", kClassCollider, 1, nullptr) \
    X(kOnTriggerStay, "OnTriggerStay", kClassCollider, 1, nullptr) \
    X(kOnCollisionEnter, "OnCollisionEnter", kMessageParamCollision, 1, nullptr) \
    X(kOnCollisionExit, "OnCollisionExit", kMessageParamCollision, 1, nullptr) \
    X(kOnCollisionStay, "OnCollisionStay", kMessageParamCollision, 1, nullptr) \
    X(kOnCollision2DEnter, "OnCollision2DEnter", kMessageParamCollision2D, 1, nullptr) \
    X(kOnCollision2DExit, "OnCollision2DExit", kMessageParamCollision2D, 1, nullptr) \
    X(kOnCollision2DStay, "OnCollision2DStay", kMessageParamCollision2D, 1, nullptr) \
    X(kOnJointBreak, "OnJointBreak", kMessageParamFloat, 1, nullptr) \
    X(kOnTransformChanged, "OnTransformChanged", kMessageParamInt, 0, nullptr) \
    X(kOnParticleCollision, "OnParticleCollision", kClassGameObject, 1, nullptr) \
    X(kOnDidModifyMeshValidity, "OnDidModifyMeshValidity", kMessageParamNone, 0, nullptr) \
    X(kOnDidModifyMeshDelete, "OnDidModifyMeshDelete", kMessageParamNone, 0, nullptr) \
    X(kOnDidModifyMeshBounds, "OnDidModifyMeshBounds", kMessageParamNone, 0, nullptr) \
    X(kOnDidModifyMesh, "OnDidModifyMesh", kMessageParamNone, 0, nullptr) \
    X(kOnDidModifyMeshBlendShapeCount, "OnDidModifyMeshBlendShapeCount", kMessageParamNone, 0, nullptr) \
    X(kOnLayersChanged, "OnLayersChanged", kMessageParamNone, 0, nullptr) \
    X(kOnDestroyedComponent, "OnDestroyedComponent", kMessageParamNone, 2, nullptr) \
    X(kOnDidAddComponent, "OnDidAddComponent", kClassComponent, 0, nullptr) \
    X(kOnBecameVisible, "OnBecameVisible", kMessageParamNone, 1, nullptr) \
    X(kOnBecameInvisible, "OnBecameInvisible", kMessageParamNone, 1, nullptr) \
    X(kOnWillRenderObject, "OnWillRenderObject", kMessageParamNone, 5, nullptr) \
    X(kOnPreCull, "OnPreCull", kMessageParamNone, 5, nullptr) \
    X(kOnPostRender, "OnPostRender", kMessageParamNone, 5, nullptr) \
    X(kOnPreRender, "OnPreRender", kMessageParamNone, 5, nullptr) \
    X(kOnControllerColliderHit, "OnControllerColliderHit", kMessageParamScriptObject, 1, nullptr) \
    X(kOnAnimatorMove, "OnAnimatorMove", kMessageParamNone, 5, nullptr) \
    X(kOnAnimatorMoveBuiltin, "OnAnimatorMoveBuiltin", kMessageParamRootMotion, 0, nullptr) \
    X(kOnAnimatorIK, "OnAnimatorIK", kMessageParamInt, 5, nullptr) \
    X(kForceRecreateCollider, "ForceRecreateCollider", kMessageParamNone, 0, nullptr) \
    X(kShiftLightmapIndex, "ShiftLightmapIndex", kMessageParamInt, 1, nullptr) \
    X(kOnServerInitialized, "OnServerInitialized", kMessageParamInt, 1, "NetworkPlayer") \
    X(kOnPlayerConnected, "OnPlayerConnected", kMessageParamInt, 1, "NetworkPlayer") \
    X(kOnConnectedToServer, "OnConnectedToServer", kMessageParamNone, 1, nullptr) \
    X(kOnPlayerDisconnected, "OnPlayerDisconnected", kMessageParamInt, 1, "NetworkPlayer") \
    X(kOnDisconnectedFromServer, "OnDisconnectedFromServer", kMessageParamInt, 1, "NetworkDisconnection") \
    X(kOnFailedToConnect, "OnFailedToConnect", kMessageParamInt, 1, "NetworkConnectionError") \
    X(kOnFailedToConnectToMasterServer, "OnFailedToConnectToMasterServer", kMessageParamInt, 1, "NetworkConnectionError") \
    X(kOnDisconnectedFromMasterServer, "OnDisconnectedFromMasterServer", kMessageParamInt, 1, "NetworkDisconnection") \
    X(kOnMasterServerEvent, "OnMasterServerEvent", kMessageParamInt, 1, "MasterServerEvent") \
    X(kOnLevelWasLoaded, "OnLevelWasLoaded", kMessageParamInt, 1, nullptr) \
    X(kOnApplicationPause, "OnApplicationPause", kMessageParamBool, 1, nullptr) \
    X(kOnApplicationFocus, "OnApplicationFocus", kMessageParamBool, 1, nullptr) \
    X(kOnApplicationQuit, "OnApplicationQuit", kMessageParamNone, 1, nullptr) \
    X(kOnTerrainChanged, "OnTerrainChanged", kMessageParamInt, 1, "TerrainChangedFlags") \
    X(kSetLightmapIndex, "SetLightmapIndex", kMessageParamInt, 1, nullptr) \
    X(kOnDidModifyAnimatorController, "OnDidModifyAnimatorController", kMessageParamNone, 0, nullptr) \
    X(kOnDidModifyMotion, "OnDidModifyMotion", kMessageParamNone, 0, nullptr) \
    X(kOnDidVelocityChange, "OnDidVelocityChange", kMessageParamVector3, 4, nullptr) \
    X(kOnDidModifyAvatar, "OnDidModifyAvatar", kMessageParamNone, 0, nullptr)

// Uses the variable column alone: the kOnJointBreak row becomes "extern EngineMessage
// kOnJointBreak;", while its name, kMessageParamFloat, 1 and nullptr are dropped. Those four reach
// the constructor through the defining macro, which passes options before the parameter type, the
// reverse of their order in a row. Without extern, every source file that includes this header
// would define its own records and the link would fail on duplicates. The semicolon belongs in the
// macro because the rows follow one another with no separator. A new column has to be added to
// this macro and to the defining one alike.
#define VEZER_DECLARE_ENGINE_MESSAGE(variable, name, parameterType, options, scriptClass) extern EngineMessage variable;
// Each row's trailing backslash joins the list into one logical line, so an error in a row tends
// to be reported here. The row macro is dropped right after this use, but VEZER_ENGINE_MESSAGES
// has to stay defined, because EngineMessages.cpp expands it again after including this header.
VEZER_ENGINE_MESSAGES(VEZER_DECLARE_ENGINE_MESSAGE)
#undef VEZER_DECLARE_ENGINE_MESSAGE

// Referenced by start-up code so that the built-in records are linked into every program.
void RegisterBuiltinMessages();
