/*
 * Connects the script classes for navigation (agents, the scene's mesh, paths, off-mesh links and
 * obstacles) to their engine objects. A call on an agent, link or obstacle looks up its receiver
 * with RequireNativeObject, which raises for a dead one, and then forwards; the static mesh
 * queries go through SceneNavMesh and raise nothing when there is no mesh. Managed paths carry a
 * native record, reached through RequirePath, that the agent and mesh operations fill or read in
 * place. Plain agent properties are generated from two macro lists, and the same lists feed the
 * call table at the end, so functions and entries stay in step.
 */
#include "Runtime/ExportGenerated/NavMeshBindings.h"

#include <vector>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RecordBindings.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshHit.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshPath.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/NavMesh/OffMeshLinkData.h"
#include "Runtime/NavMesh/PathFilter.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The path record of a managed NavMeshPath; a null path raises NullReferenceException "(null)".
NavMeshPath* RequirePath(MonoObject* path)
{
    // The cast is unchecked: the pointer is taken to be a NavMeshPath record because
    // NavMeshPath_ctor set it up as one.
    NavMeshPath* record = path != nullptr ? static_cast<NavMeshPath*>(ManagedRecordPointer(path)) : nullptr;
    // A path object whose record pointer is null raises just as a null path does.
    if (record == nullptr)
        RaiseNullReferenceException("(null)");
    // Still null after the raise, so callers must test the result before using it and return a
    // neutral value.
    return record;
}

// Null when there is no settings object and equally when the settings hold no mesh; callers need
// not tell the two apart. It raises nothing, which lets static queries fail quietly in a scene
// without navigation data.
NavMesh* SceneNavMesh()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    return settings != nullptr ? settings->GetNavMesh() : nullptr;
}

// Script booleans cross the boundary as ManagedBoolean, so results are written as exactly 1 or 0.
// In the other direction the setters compare with 0, which makes any non-zero value true.
ManagedBoolean Bool(bool value) { return value ? 1 : 0; }
} // namespace

// NavMeshAgent ----------------------------------------------------------------------------------

#define VEZER_NAV_DEFINE_PROPERTY(type, name, Name)                                                                                              \
    type NavMeshAgent_get_##name(MonoObject* self)                                                                                               \
    {                                                                                                                                            \
        NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self);                                                                           \
        return agent != nullptr ? type(agent->Get##Name()) : type();                                                                             \
    }                                                                                                                                            \
    void NavMeshAgent_set_##name(MonoObject* self, type value)                                                                                   \
    {                                                                                                                                            \
        if (NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self))                                                                       \
            agent->Set##Name(value);                                                                                                             \
    }
// Flags need a generator of their own because they convert both ways between ManagedBoolean and
// bool, where the property macro above passes its type straight through.
#define VEZER_NAV_DEFINE_FLAG(name, Name)                                                                                                        \
    ManagedBoolean NavMeshAgent_get_##name(MonoObject* self)                                                                                     \
    {                                                                                                                                            \
        NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self);                                                                           \
        return agent != nullptr ? Bool(agent->Get##Name()) : 0;                                                                                  \
    }                                                                                                                                            \
    void NavMeshAgent_set_##name(MonoObject* self, ManagedBoolean value)                                                                         \
    {                                                                                                                                            \
        if (NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self))                                                                       \
            agent->Set##Name(value != 0);                                                                                                        \
    }
// Each list calls the macro it is given once per entry. An entry (float, foo, Foo) would become
// NavMeshAgent_get_foo, which calls GetFoo, and NavMeshAgent_set_foo, which calls SetFoo. With a
// dead agent the property getter returns type(), which is zero for a number. The generator macros
// are dropped right after use, but the lists are expanded again for the call table.
VEZER_NAV_AGENT_PROPERTIES(VEZER_NAV_DEFINE_PROPERTY)
VEZER_NAV_AGENT_FLAGS(VEZER_NAV_DEFINE_FLAG)
#undef VEZER_NAV_DEFINE_PROPERTY
#undef VEZER_NAV_DEFINE_FLAG

// The agent's operations of one shape: a vector out, a bool out.
#define VEZER_NAV_AGENT_VECTOR_GETTER(name, call)                                                                                                \
    void NavMeshAgent_INTERNAL_get_##name(MonoObject* self, Vector3f* value)                                                                     \
    {                                                                                                                                            \
        if (NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self))                                                                       \
            *value = agent->call();                                                                                                              \
    }
#define VEZER_NAV_AGENT_BOOL_GETTER(name, call)                                                                                                  \
    ManagedBoolean NavMeshAgent_get_##name(MonoObject* self)                                                                                     \
    {                                                                                                                                            \
        NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self);                                                                           \
        return agent != nullptr ? Bool(agent->call()) : 0;                                                                                       \
    }
VEZER_NAV_AGENT_VECTOR_GETTER(destination, GetDestination)
VEZER_NAV_AGENT_VECTOR_GETTER(velocity, GetVelocity)
VEZER_NAV_AGENT_VECTOR_GETTER(nextPosition, GetNextPosition)
VEZER_NAV_AGENT_VECTOR_GETTER(steeringTarget, GetSteeringTarget)
VEZER_NAV_AGENT_VECTOR_GETTER(desiredVelocity, GetDesiredVelocity)
VEZER_NAV_AGENT_VECTOR_GETTER(pathEndPosition, GetPathEndPosition)
VEZER_NAV_AGENT_BOOL_GETTER(isOnOffMeshLink, GetIsOnOffMeshLink)
VEZER_NAV_AGENT_BOOL_GETTER(hasPath, GetHasPath)
VEZER_NAV_AGENT_BOOL_GETTER(pathPending, GetPathPending)
VEZER_NAV_AGENT_BOOL_GETTER(isPathStale, GetIsPathStale)
#undef VEZER_NAV_AGENT_VECTOR_GETTER
#undef VEZER_NAV_AGENT_BOOL_GETTER

ManagedBoolean NavMeshAgent_INTERNAL_CALL_SetDestination(MonoObject* self, const Vector3f* target)
{
    // The vector arrives by pointer and is read only once the agent is known to be alive. With a
    // dead agent the result is 0, the same as a refused destination, and the exception is what
    // tells them apart.
    NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self);
    return agent != nullptr ? Bool(agent->SetDestination(*target)) : 0;
}

// Makes the same SetDestination call as the method form but drops its result, so script that needs
// to know whether the request was accepted has to use the method.
void NavMeshAgent_INTERNAL_set_destination(MonoObject* self, const Vector3f* value)
{
    if (NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self))
        agent->SetDestination(*value);
}

void NavMeshAgent_INTERNAL_set_velocity(MonoObject* self, const Vector3f* value)
{
    if (NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self))
        agent->SetVelocity(*value);
}

// Reaches the agent through SetNextPosition, a different operation from Warp and Move below; the
// three are not interchangeable and only Warp reports a result.
void NavMeshAgent_INTERNAL_set_nextPosition(MonoObject* self, const Vector3f* value)
{
    if (NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self))
        agent->SetNextPosition(*value);
}

// The 0 given for a dead agent is a filler beside the raised exception, not a sign of arrival.
float NavMeshAgent_get_remainingDistance(MonoObject* self)
{
    NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self);
    return agent != nullptr ? agent->GetRemainingDistance() : 0.0f;
}

// Falls back to kPathInvalid rather than a bare zero, so a missing agent cannot be read as having
// a usable path. NavMeshPath_get_status uses the same fallback.
int NavMeshAgent_get_pathStatus(MonoObject* self)
{
    NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self);
    return agent != nullptr ? agent->GetPathStatus() : int(kPathInvalid);
}

void NavMeshAgent_ActivateCurrentOffMeshLink(MonoObject* self, ManagedBoolean activated)
{
    if (NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self))
        agent->ActivateCurrentOffMeshLink(activated != 0);
}

void NavMeshAgent_CompleteOffMeshLink(MonoObject* self)
{
    if (NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self))
        agent->CompleteOffMeshLink();
}

// The data is returned by value, so the native struct and the script's must agree in layout.
OffMeshLinkData NavMeshAgent_GetCurrentOffMeshLinkDataInternal(MonoObject* self)
{
    // Cleared first because the fill below is skipped for a dead agent; without this the caller
    // would get indeterminate fields.
    OffMeshLinkData data = {};
    if (NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self))
        agent->GetCurrentOffMeshLinkData(data);
    return data;
}

// Works as the function for the current link does, zeroed data included, but asks the agent for
// the link ahead.
OffMeshLinkData NavMeshAgent_GetNextOffMeshLinkDataInternal(MonoObject* self)
{
    OffMeshLinkData data = {};
    if (NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self))
        agent->GetNextOffMeshLinkData(data);
    return data;
}

// Unlike Move, it reports whether the agent took the new position; a dead agent gives 0.
ManagedBoolean NavMeshAgent_INTERNAL_CALL_Warp(MonoObject* self, const Vector3f* position)
{
    NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self);
    return agent != nullptr ? Bool(agent->Warp(*position)) : 0;
}

// The argument is an offset and not a position, and nothing comes back to script about how much of
// it was applied.
void NavMeshAgent_INTERNAL_CALL_Move(MonoObject* self, const Vector3f* offset)
{
    if (NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self))
        agent->Move(*offset);
}

// The flag is passed through as a plain bool; Resume is the call that takes no such choice.
void NavMeshAgent_Stop(MonoObject* self, ManagedBoolean stopUpdates)
{
    if (NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self))
        agent->Stop(stopUpdates != 0);
}

void NavMeshAgent_Resume(MonoObject* self)
{
    if (NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self))
        agent->Resume();
}

void NavMeshAgent_ResetPath(MonoObject* self)
{
    if (NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self))
        agent->ResetPath();
}

// The receiver is checked before the path, so a dead agent raises its own exception and the path
// is never looked at.
ManagedBoolean NavMeshAgent_SetPath(MonoObject* self, MonoObject* path)
{
    NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self);
    if (agent == nullptr)
        return 0;
    // Const because the agent only reads the record here; CopyPathTo goes the other way and needs
    // it writable.
    const NavMeshPath* record = RequirePath(path);
    return record != nullptr ? Bool(agent->SetPath(*record)) : 0;
}

// Writes into the record the caller's path object already owns. No managed object is created, so
// script must pass an existing NavMeshPath, and its former contents are the agent's to overwrite.
void NavMeshAgent_CopyPathTo(MonoObject* self, MonoObject* path)
{
    NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self);
    if (agent == nullptr)
        return;
    if (NavMeshPath* record = RequirePath(path))
        agent->CopyPathTo(*record);
}

// With a dead agent the hit is left as the caller passed it. The static NavMesh queries differ:
// they fill in a hit even when they have no mesh to search.
ManagedBoolean NavMeshAgent_FindClosestEdge(MonoObject* self, NavMeshHit* hit)
{
    NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self);
    return agent != nullptr ? Bool(agent->FindClosestEdge(*hit)) : 0;
}

// Takes no mask, unlike the static Raycast, which is given one by the caller and builds its filter
// from it.
ManagedBoolean NavMeshAgent_INTERNAL_CALL_Raycast(MonoObject* self, const Vector3f* target, NavMeshHit* hit)
{
    NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self);
    return agent != nullptr ? Bool(agent->Raycast(*target, *hit)) : 0;
}

// Starts from the agent itself, so script supplies only the target. Both the agent and the path
// must be alive before anything is computed, and the result lands in the caller's path record.
ManagedBoolean NavMeshAgent_INTERNAL_CALL_CalculatePathInternal(MonoObject* self, const Vector3f* target, MonoObject* path)
{
    NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self);
    if (agent == nullptr)
        return 0;
    NavMeshPath* record = RequirePath(path);
    return record != nullptr ? Bool(agent->CalculatePolygonPath(*target, *record)) : 0;
}

ManagedBoolean NavMeshAgent_SamplePathPosition(MonoObject* self, int passableMask, float maxDistance, NavMeshHit* hit)
{
    NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self);
    // The script's signed mask is reinterpreted as 32 separate bits: -1 becomes 0xFFFFFFFF, which
    // has each layer bit set.
    return agent != nullptr ? Bool(agent->SamplePathPosition(uint32_t(passableMask), maxDistance, *hit)) : 0;
}

// Sets the cost for this agent alone; NavMesh_SetLayerCost goes to the shared layer settings
// instead. The layer index is passed on without a range check here.
void NavMeshAgent_SetLayerCost(MonoObject* self, int layer, float cost)
{
    if (NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self))
        agent->SetLayerCost(layer, cost);
}

float NavMeshAgent_GetLayerCost(MonoObject* self, int layer)
{
    NavMeshAgent* agent = RequireNativeObject<NavMeshAgent>(self);
    return agent != nullptr ? agent->GetLayerCost(layer) : 0.0f;
}

// NavMesh ---------------------------------------------------------------------------------------

ManagedBoolean NavMesh_INTERNAL_CALL_Raycast(const Vector3f* source, const Vector3f* target, NavMeshHit* hit, int passableMask)
{
    // There is no receiver to check in the static queries, so a missing mesh is an ordinary
    // outcome and not an exception.
    NavMesh* mesh = SceneNavMesh();
    // A mesh can exist without a query object, and the search needs both, so either one missing
    // takes the same way out.
    if (mesh == nullptr || mesh->GetNavQuery() == nullptr)
    {
        // The hit is an output that script may read whatever the return value, so it is filled
        // from the two end points before returning 0.
        NavMesh::NoRaycastHit(*source, *target, *hit);
        return 0;
    }
    // The filter is a temporary built from the mask for this one call; the scene's mesh keeps
    // nothing of it on this side.
    return Bool(mesh->Raycast(*source, *target, *hit, PathFilter(uint32_t(passableMask))));
}

ManagedBoolean NavMesh_INTERNAL_CALL_CalculatePathInternal(const Vector3f* source, const Vector3f* target, int passableMask, MonoObject* path)
{
    // Checked before the mesh is looked up, so a null path raises even in a scene that has no
    // mesh.
    NavMeshPath* record = RequirePath(path);
    NavMesh* mesh = SceneNavMesh();
    // Two cases share this exit: a null record has already raised, while a missing mesh returns 0
    // silently and leaves the path record untouched.
    if (record == nullptr || mesh == nullptr)
        return 0;
    // CalculatePath gives a number, not a bool. Only a value above 0 counts as success, so 0 and a
    // negative result both reach script as 0.
    return Bool(mesh->CalculatePath(*source, *target, PathFilter(uint32_t(passableMask)), *record) > 0);
}

ManagedBoolean NavMesh_INTERNAL_CALL_FindClosestEdge(const Vector3f* source, NavMeshHit* hit, int passableMask)
{
    NavMesh* mesh = SceneNavMesh();
    if (mesh == nullptr || mesh->GetNavQuery() == nullptr)
    {
        // A position query has no end points to report, so this fallback takes the hit alone,
        // where the raycast's also takes source and target.
        NavMesh::NoPositionHit(*hit);
        return 0;
    }
    return Bool(mesh->FindClosestEdge(*source, *hit, PathFilter(uint32_t(passableMask))));
}

// The script's order is distance then mask, but SamplePosition takes the filter first and the
// distance last; keep this in mind when changing either signature.
ManagedBoolean NavMesh_INTERNAL_CALL_SamplePosition(const Vector3f* source, NavMeshHit* hit, float maxDistance, int allowedMask)
{
    NavMesh* mesh = SceneNavMesh();
    if (mesh == nullptr || mesh->GetNavQuery() == nullptr)
    {
        NavMesh::NoPositionHit(*hit);
        return 0;
    }
    return Bool(mesh->SamplePosition(*source, *hit, PathFilter(uint32_t(allowedMask)), maxDistance));
}

// Without a layer settings object the new cost is dropped and no exception is raised.
// NavMesh_GetLayerCost then reads 0.
void NavMesh_SetLayerCost(int layer, float cost)
{
    if (NavMeshLayers* layers = GetNavMeshLayers())
        layers->SetLayerCost(layer, cost);
}

float NavMesh_GetLayerCost(int layer)
{
    NavMeshLayers* layers = GetNavMeshLayers();
    return layers != nullptr ? layers->GetLayerCost(layer) : 0.0f;
}

// Gives -1 when there is no layer settings object, a value that cannot be mistaken for a layer
// index as 0 could.
int NavMesh_GetNavMeshLayerFromName(MonoString* name)
{
    NavMeshLayers* layers = GetNavMeshLayers();
    return layers != nullptr ? layers->GetLayerFromName(ManagedStringToStdString(name)) : -1;
}

void NavMesh_AddOffMeshLinks() {}
void NavMesh_RestoreNavMesh() {}

// Both outputs are assigned on each call. Without a mesh the two vectors stay empty and script
// gets zero-length arrays; with 4 points and 6 indices it gets arrays of 4 and 6.
void NavMesh_Triangulate(MonoArray** vertices, MonoArray** indices)
{
    std::vector<Vector3f> points;
    std::vector<int> triangles;
    if (NavMesh* mesh = SceneNavMesh())
        mesh->Triangulate(points, triangles);
    *vertices = WellKnownArrayFrom(&WellKnownScriptClasses::vector3, points.data(), int(points.size()));
    *indices = NewManagedArray(mono_get_int32_class(), int(triangles.size()));
    // The first test covers a failed array allocation. The second keeps the code from asking for
    // the address of element 0 in an array that has none.
    if (*indices != nullptr && !triangles.empty())
        std::copy(triangles.begin(), triangles.end(), ManagedArrayElement<int32_t>(*indices, 0));
}

// NavMeshPath -----------------------------------------------------------------------------------

void NavMeshPath_ctor(MonoObject* self) { InitRecordOf<NavMeshPath>(self); }
// Ends the life of the record that NavMeshPath_ctor began. Both must name the same record type,
// since it decides what is set up and what is torn down.
void NavMeshPath_DestroyNavMeshPath(MonoObject* self) { CleanupRecordOf<NavMeshPath>(self); }

// Corners are not stored in the path: each call works them out again from the polygons and the
// scene's current mesh. The result is an empty array when the path has no polygons or the scene
// has no mesh.
MonoArray* NavMeshPath_CalculateCornersInternal(MonoObject* self)
{
    const NavMeshPath* record = RequirePath(self);
    NavMesh* mesh = SceneNavMesh();
    std::vector<Vector3f> corners;
    if (record != nullptr && mesh != nullptr && record->polygonCount > 0)
    {
        // Room for the worst case before the call: a path through 3 polygons crosses 2 shared
        // edges, which with its two ends makes 4 points, and the buffer holds 5.
        corners.resize(size_t(record->polygonCount) + 2);
        // The call fills the buffer and returns how many corners it wrote, and the resize then
        // cuts the rest off. If 2 of 5 slots were used, the array has 2 elements. The count must
        // not be negative, because as a size_t it would become enormous.
        corners.resize(size_t(NavMeshPath::CalculateCorners(*mesh, *record, corners.data(), int(corners.size()))));
    }
    // The vector dies with this function, so script receives a managed array of its own and not a
    // view of the buffer.
    return WellKnownArrayFrom(&WellKnownScriptClasses::vector3, corners.data(), int(corners.size()));
}

// Only the polygon count is reset, which is enough to make CalculateCornersInternal return an
// empty array. The status field is not touched, so get_status still reports the last result.
void NavMeshPath_ClearCornersInternal(MonoObject* self)
{
    if (NavMeshPath* record = RequirePath(self))
        record->polygonCount = 0;
}

// Reads the value stored in the record and computes nothing, so it tells how the path stood when
// it was last filled.
int NavMeshPath_get_status(MonoObject* self)
{
    const NavMeshPath* record = RequirePath(self);
    return record != nullptr ? record->status : int(kPathInvalid);
}

// OffMeshLink, OffMeshLinkData, NavMeshObstacle -------------------------------------------------

ManagedBoolean OffMeshLink_get_activated(MonoObject* self)
{
    // A dead link raises and reads as not activated.
    OffMeshLink* link = RequireNativeObject<OffMeshLink>(self);
    return link != nullptr ? Bool(link->GetActivated()) : 0;
}

void OffMeshLink_set_activated(MonoObject* self, ManagedBoolean value)
{
    if (OffMeshLink* link = RequireNativeObject<OffMeshLink>(self))
        link->SetActivated(value != 0);
}

// Script can read this state but not set it: there is no setter here or in the call table.
ManagedBoolean OffMeshLink_get_occupied(MonoObject* self)
{
    OffMeshLink* link = RequireNativeObject<OffMeshLink>(self);
    return link != nullptr ? Bool(link->GetOccupied()) : 0;
}

// A dead link reads 0 along with the exception, so the number alone does not prove an override of
// 0.
float OffMeshLink_get_costOverride(MonoObject* self)
{
    OffMeshLink* link = RequireNativeObject<OffMeshLink>(self);
    return link != nullptr ? link->GetCostOverride() : 0.0f;
}

void OffMeshLink_set_costOverride(MonoObject* self, float value)
{
    if (OffMeshLink* link = RequireNativeObject<OffMeshLink>(self))
        link->SetCostOverride(value);
}

// Takes an instance ID instead of a receiver, so no dead-receiver exception is raised here. The ID
// is resolved as an OffMeshLink and the outcome goes straight to ObjectToManagedWrapper, which
// decides what script sees.
MonoObject* OffMeshLinkData_GetOffMeshLinkInternal(int instanceID)
{
    return ObjectToManagedWrapper(FindObjectByInstanceIDAs<OffMeshLink>(instanceID));
}

// The obstacle members follow the agent's pattern: a dead obstacle raises, getters of plain
// numbers give 0 and setters do nothing.
float NavMeshObstacle_get_height(MonoObject* self)
{
    NavMeshObstacle* obstacle = RequireNativeObject<NavMeshObstacle>(self);
    return obstacle != nullptr ? obstacle->GetHeight() : 0.0f;
}

void NavMeshObstacle_set_height(MonoObject* self, float value)
{
    if (NavMeshObstacle* obstacle = RequireNativeObject<NavMeshObstacle>(self))
        obstacle->SetHeight(value);
}

float NavMeshObstacle_get_radius(MonoObject* self)
{
    NavMeshObstacle* obstacle = RequireNativeObject<NavMeshObstacle>(self);
    return obstacle != nullptr ? obstacle->GetRadius() : 0.0f;
}

void NavMeshObstacle_set_radius(MonoObject* self, float value)
{
    if (NavMeshObstacle* obstacle = RequireNativeObject<NavMeshObstacle>(self))
        obstacle->SetRadius(value);
}

// Vectors go out through the pointer. When the obstacle is dead, the caller's vector keeps the
// value it had.
void NavMeshObstacle_INTERNAL_get_velocity(MonoObject* self, Vector3f* value)
{
    if (NavMeshObstacle* obstacle = RequireNativeObject<NavMeshObstacle>(self))
        *value = obstacle->GetVelocity();
}

// The pointer is followed only for a live obstacle, and the velocity is stored through SetVelocity
// without a range check here.
void NavMeshObstacle_INTERNAL_set_velocity(MonoObject* self, const Vector3f* value)
{
    if (NavMeshObstacle* obstacle = RequireNativeObject<NavMeshObstacle>(self))
        obstacle->SetVelocity(*value);
}

namespace
{
// Turns one list entry into a getter line and a setter line. The type is unused but has to be
// accepted, because the list also serves the function generator. The trailing comma lets entries
// follow each other with no separator.
#define VEZER_NAV_PROPERTY_ENTRIES(type, name, Name) \
    {"VezerEngine.NavMeshAgent::get_" #name, VEZER_ICALL(NavMeshAgent_get_##name)}, \
        {"VezerEngine.NavMeshAgent::set_" #name, VEZER_ICALL(NavMeshAgent_set_##name)},
// Flag entries have no type, so a placeholder fills that slot; it is discarded and never reaches
// the compiler.
#define VEZER_NAV_FLAG_ENTRIES(name, Name) VEZER_NAV_PROPERTY_ENTRIES(_, name, Name)
// Adjacent string literals join into one name: NavMesh and Triangulate give
// "VezerEngine.NavMesh::Triangulate". Member and function are separate arguments because some
// script names, such as .ctor, cannot be part of a C++ identifier.
#define VEZER_NAV_ENTRY(klass, member, function) {"VezerEngine." #klass "::" #member, VEZER_ICALL(function)},
// The member text must match the script's declaration exactly, since a misspelt name still
// compiles. Agent properties and flags from the lists appear here by themselves; other functions
// need their own line.
const InternalCallEntry kNavMeshCallEntries[] = {
    // VezerEngine.NavMeshAgent
    VEZER_NAV_AGENT_PROPERTIES(VEZER_NAV_PROPERTY_ENTRIES)
    VEZER_NAV_AGENT_FLAGS(VEZER_NAV_FLAG_ENTRIES)
    VEZER_NAV_ENTRY(NavMeshAgent, INTERNAL_CALL_SetDestination, NavMeshAgent_INTERNAL_CALL_SetDestination)
    VEZER_NAV_ENTRY(NavMeshAgent, INTERNAL_get_destination, NavMeshAgent_INTERNAL_get_destination)
    VEZER_NAV_ENTRY(NavMeshAgent, INTERNAL_set_destination, NavMeshAgent_INTERNAL_set_destination)
    VEZER_NAV_ENTRY(NavMeshAgent, INTERNAL_get_velocity, NavMeshAgent_INTERNAL_get_velocity)
    VEZER_NAV_ENTRY(NavMeshAgent, INTERNAL_set_velocity, NavMeshAgent_INTERNAL_set_velocity)
    VEZER_NAV_ENTRY(NavMeshAgent, INTERNAL_get_nextPosition, NavMeshAgent_INTERNAL_get_nextPosition)
    VEZER_NAV_ENTRY(NavMeshAgent, INTERNAL_set_nextPosition, NavMeshAgent_INTERNAL_set_nextPosition)
    VEZER_NAV_ENTRY(NavMeshAgent, INTERNAL_get_steeringTarget, NavMeshAgent_INTERNAL_get_steeringTarget)
    VEZER_NAV_ENTRY(NavMeshAgent, INTERNAL_get_desiredVelocity, NavMeshAgent_INTERNAL_get_desiredVelocity)
    VEZER_NAV_ENTRY(NavMeshAgent, INTERNAL_get_pathEndPosition, NavMeshAgent_INTERNAL_get_pathEndPosition)
    VEZER_NAV_ENTRY(NavMeshAgent, get_remainingDistance, NavMeshAgent_get_remainingDistance)
    VEZER_NAV_ENTRY(NavMeshAgent, get_isOnOffMeshLink, NavMeshAgent_get_isOnOffMeshLink)
    VEZER_NAV_ENTRY(NavMeshAgent, get_hasPath, NavMeshAgent_get_hasPath)
    VEZER_NAV_ENTRY(NavMeshAgent, get_pathPending, NavMeshAgent_get_pathPending)
    VEZER_NAV_ENTRY(NavMeshAgent, get_isPathStale, NavMeshAgent_get_isPathStale)
    VEZER_NAV_ENTRY(NavMeshAgent, get_pathStatus, NavMeshAgent_get_pathStatus)
    VEZER_NAV_ENTRY(NavMeshAgent, ActivateCurrentOffMeshLink, NavMeshAgent_ActivateCurrentOffMeshLink)
    VEZER_NAV_ENTRY(NavMeshAgent, CompleteOffMeshLink, NavMeshAgent_CompleteOffMeshLink)
    VEZER_NAV_ENTRY(NavMeshAgent, GetCurrentOffMeshLinkDataInternal, NavMeshAgent_GetCurrentOffMeshLinkDataInternal)
    VEZER_NAV_ENTRY(NavMeshAgent, GetNextOffMeshLinkDataInternal, NavMeshAgent_GetNextOffMeshLinkDataInternal)
    VEZER_NAV_ENTRY(NavMeshAgent, INTERNAL_CALL_Warp, NavMeshAgent_INTERNAL_CALL_Warp)
    VEZER_NAV_ENTRY(NavMeshAgent, INTERNAL_CALL_Move, NavMeshAgent_INTERNAL_CALL_Move)
    VEZER_NAV_ENTRY(NavMeshAgent, Stop, NavMeshAgent_Stop)
    VEZER_NAV_ENTRY(NavMeshAgent, Resume, NavMeshAgent_Resume)
    VEZER_NAV_ENTRY(NavMeshAgent, ResetPath, NavMeshAgent_ResetPath)
    VEZER_NAV_ENTRY(NavMeshAgent, SetPath, NavMeshAgent_SetPath)
    VEZER_NAV_ENTRY(NavMeshAgent, CopyPathTo, NavMeshAgent_CopyPathTo)
    VEZER_NAV_ENTRY(NavMeshAgent, FindClosestEdge, NavMeshAgent_FindClosestEdge)
    VEZER_NAV_ENTRY(NavMeshAgent, INTERNAL_CALL_Raycast, NavMeshAgent_INTERNAL_CALL_Raycast)
    VEZER_NAV_ENTRY(NavMeshAgent, INTERNAL_CALL_CalculatePathInternal, NavMeshAgent_INTERNAL_CALL_CalculatePathInternal)
    VEZER_NAV_ENTRY(NavMeshAgent, SamplePathPosition, NavMeshAgent_SamplePathPosition)
    VEZER_NAV_ENTRY(NavMeshAgent, SetLayerCost, NavMeshAgent_SetLayerCost)
    VEZER_NAV_ENTRY(NavMeshAgent, GetLayerCost, NavMeshAgent_GetLayerCost)
    // VezerEngine.NavMesh
    VEZER_NAV_ENTRY(NavMesh, INTERNAL_CALL_Raycast, NavMesh_INTERNAL_CALL_Raycast)
    VEZER_NAV_ENTRY(NavMesh, INTERNAL_CALL_CalculatePathInternal, NavMesh_INTERNAL_CALL_CalculatePathInternal)
    VEZER_NAV_ENTRY(NavMesh, INTERNAL_CALL_FindClosestEdge, NavMesh_INTERNAL_CALL_FindClosestEdge)
    VEZER_NAV_ENTRY(NavMesh, INTERNAL_CALL_SamplePosition, NavMesh_INTERNAL_CALL_SamplePosition)
    VEZER_NAV_ENTRY(NavMesh, SetLayerCost, NavMesh_SetLayerCost)
    VEZER_NAV_ENTRY(NavMesh, GetLayerCost, NavMesh_GetLayerCost)
    VEZER_NAV_ENTRY(NavMesh, GetNavMeshLayerFromName, NavMesh_GetNavMeshLayerFromName)
    VEZER_NAV_ENTRY(NavMesh, AddOffMeshLinks, NavMesh_AddOffMeshLinks)
    VEZER_NAV_ENTRY(NavMesh, RestoreNavMesh, NavMesh_RestoreNavMesh)
    VEZER_NAV_ENTRY(NavMesh, Triangulate, NavMesh_Triangulate)
    // VezerEngine.NavMeshPath
    VEZER_NAV_ENTRY(NavMeshPath, .ctor, NavMeshPath_ctor)
    VEZER_NAV_ENTRY(NavMeshPath, DestroyNavMeshPath, NavMeshPath_DestroyNavMeshPath)
    VEZER_NAV_ENTRY(NavMeshPath, CalculateCornersInternal, NavMeshPath_CalculateCornersInternal)
    VEZER_NAV_ENTRY(NavMeshPath, ClearCornersInternal, NavMeshPath_ClearCornersInternal)
    VEZER_NAV_ENTRY(NavMeshPath, get_status, NavMeshPath_get_status)
    // VezerEngine.OffMeshLink, OffMeshLinkData
    VEZER_NAV_ENTRY(OffMeshLink, get_activated, OffMeshLink_get_activated)
    VEZER_NAV_ENTRY(OffMeshLink, set_activated, OffMeshLink_set_activated)
    VEZER_NAV_ENTRY(OffMeshLink, get_occupied, OffMeshLink_get_occupied)
    VEZER_NAV_ENTRY(OffMeshLink, get_costOverride, OffMeshLink_get_costOverride)
    VEZER_NAV_ENTRY(OffMeshLink, set_costOverride, OffMeshLink_set_costOverride)
    VEZER_NAV_ENTRY(OffMeshLinkData, GetOffMeshLinkInternal, OffMeshLinkData_GetOffMeshLinkInternal)
    // VezerEngine.NavMeshObstacle
    VEZER_NAV_ENTRY(NavMeshObstacle, get_height, NavMeshObstacle_get_height)
    VEZER_NAV_ENTRY(NavMeshObstacle, set_height, NavMeshObstacle_set_height)
    VEZER_NAV_ENTRY(NavMeshObstacle, get_radius, NavMeshObstacle_get_radius)
    VEZER_NAV_ENTRY(NavMeshObstacle, set_radius, NavMeshObstacle_set_radius)
    VEZER_NAV_ENTRY(NavMeshObstacle, INTERNAL_get_velocity, NavMeshObstacle_INTERNAL_get_velocity)
    VEZER_NAV_ENTRY(NavMeshObstacle, INTERNAL_set_velocity, NavMeshObstacle_INTERNAL_set_velocity)
};
#undef VEZER_NAV_PROPERTY_ENTRIES
#undef VEZER_NAV_FLAG_ENTRIES
#undef VEZER_NAV_ENTRY
} // namespace

// Made after the entry macros are gone, this is the name through which the private table above is
// handed to the registering code.
const InternalCallTable kNavMeshInternalCalls = kNavMeshCallEntries;
