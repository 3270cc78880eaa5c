/*
 * Reports what is wrong with the described objects after their field values are applied, each
 * refusal going to DataBuilder::Error with the path of the description that caused it. The three
 * entry points each walk builder.Pending() on their own: one compares an object's bytes before and
 * after the player's consistency check, one follows links between prefabs, one looks for scripts
 * without a class. They share no state but the builder, and an error does not end a walk, so one
 * build can list many problems. The consistency check may alter the objects it runs on, so
 * whatever reads them afterwards sees the values it left.
 */
#include "Tools/DataBuilder/RefusalChecks.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Filters/Mesh/CollisionMeshData.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/FieldPatcher.h"
#include "Tools/DataBuilder/PendingFields.h"

namespace
{
// The game's skill field naming the skill prefab cast after the skill.
constexpr const char* kFollowUpSkillField = "followUpSkill";

// A cloth mesh beyond the 16-bit indices, a skinned cloth's coefficients not one per vertex.
void RefuseClothMesh(DataBuilder& builder, const PendingFields& pending)
{
    // The cloth's mesh: its own for an interactive cloth, its skinned renderer's for a skinned one.
    Mesh* mesh = nullptr;
    // Stays false for a skinned cloth, whose vertices are therefore counted once below.
    bool tearable = false;
    if (auto* interactive = DynamicObjectCast<InteractiveCloth>(pending.object))
    {
        mesh = interactive->GetMeshReference();
        tearable = interactive->GetTearFactor() > 0.0f;
    }
    else if (GameObject* gameObject = static_cast<Component*>(pending.object)->GetGameObjectPtr())
        if (auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(GetComponentExact(*gameObject, kClassSkinnedMeshRenderer)))
            mesh = renderer->GetSharedMesh();
    if (mesh == nullptr)
        return;
    // Both limits are measured on the vertices ExtractCollisionData gives, not on the mesh's own
    // vertex count; when it fails there is nothing to measure and the cloth is passed over.
    dynamic_array<Vector3f> welded(kMemPhysics);
    dynamic_array<uint16_t> triangles(kMemPhysics);
    dynamic_array<uint16_t> remap(kMemPhysics);
    if (!ExtractCollisionData(*mesh, welded, triangles, remap))
        return;
    // Tearing may add vertices, so a tearable cloth is counted twice over: 32767 vertices give
    // 65534 and pass, 32768 give 65536 and are refused, though the same mesh without tearing would
    // pass.
    const size_t vertices = welded.size() * (tearable ? 2u : 1u);
    if (vertices > 0xFFFFu)
        builder.Error(pending.path + ".m_Mesh", Format("'%s' gives %d vertices%s: a cloth takes at most 65535", mesh->GetName(), int(vertices),
                                               tearable ? " with room for tearing" : ""));
    auto* skinned = DynamicObjectCast<SkinnedCloth>(pending.object);
    // Only coefficients that the description sets are compared, so a skinned cloth that leaves
    // them out is not refused for their count.
    if (skinned != nullptr && pending.fields.is_object() && pending.fields.contains("m_Coefficients") &&
        skinned->GetCoefficients().size() != welded.size())
        builder.Error(pending.path + ".m_Coefficients", Format("holds %d coefficients: the cloth of '%s' has %d vertices, one coefficient each",
                                                       int(skinned->GetCoefficients().size()), mesh->GetName(), int(welded.size())));
}
} // namespace

// Works in two passes over the pending objects. The first lets CheckConsistency act on the object
// itself and reports the difference it makes; the second reads numbers from the described JSON,
// because by then the object may already hold the mended value.
void RefuseWhatThePlayerWouldChange(DataBuilder& builder)
{
    for (const PendingFields& pending : builder.Pending())
    {
        // An object is compared only at the entry that PendingOf returns for it, so one with
        // several entries is not reported under each of them.
        Object& object = *pending.object;
        // The hierarchy checks repair links this builder makes itself (and compare every pair of a
        // transform's children): they are not run here.
        if (builder.PendingOf(object) != &pending || object.IsDerivedFrom(kClassGameObject) || object.IsDerivedFrom(kClassTransform))
            continue;
        // The order matters: CheckConsistency changes the object in place, so the first copy must
        // be written before it. Both copies use the same transfer flag, which leaves the check as
        // the only source of a difference.
        dynamic_array<uint8_t> before(kMemSerialization);
        WriteObjectToBuffer(object, before, kTransferObjectCopy);
        object.CheckConsistency();
        dynamic_array<uint8_t> after(kMemSerialization);
        WriteObjectToBuffer(object, after, kTransferObjectCopy);
        FieldPatcher::Change change;
        if (!FieldPatcher::FindChange(object, before, after, change))
            continue;
        // Cuts a nested field down to its top-level name, the key a description would use:
        // "m_Foo[2].x" becomes "m_Foo", and a name without '.' or '[' stays whole.
        const std::string field = change.field.substr(0, change.field.find_first_of(".["));
        // The general message would speak of a value out of range, which says little about a
        // reference, so this case gets its own wording and skips the rest.
        if (object.IsDerivedFrom(kClassJoint) && field == "m_ConnectedBody")
        {
            builder.Error(pending.path + ".m_ConnectedBody", "names the joint's own rigidbody: the player would connect the joint to the world instead when it loads it");
            continue;
        }
        const bool described = pending.fields.is_object() && pending.fields.contains(field);
        builder.Error(pending.path + "." + change.field, change.given + " is out of range: the player would change it to " + change.used + " when it loads it" +
                                                     (described ? "" : " (the value was not described: it is the class's default)"));
    }
    // Physics values the player would mend on load (solver count, matrix) or could not simulate (mass).
    for (const PendingFields& pending : builder.Pending())
    {
        if (!pending.fields.is_object())
            continue;
        const int classID = pending.object->GetClassID();
        if (classID == kClassPhysicsManager)
        {
            const auto count = pending.fields.find("m_SolverIterationCount");
            // The range is tested as a negated "inside", so a NaN, for which every comparison is
            // false, is refused too. 1 and 100 pass, 0.5 and 101 do not; a value that is not a
            // number is left alone here.
            if (count != pending.fields.end() && count->is_number() && !(count->get<double>() >= 1.0 && count->get<double>() <= 100.0))
                builder.Error(pending.path + ".m_SolverIterationCount", Format("%g is out of range: the solver iteration count is from 1 to 100", count->get<double>()));
            const auto matrix = pending.fields.find("m_LayerCollisionMatrix");
            if (matrix != pending.fields.end() && matrix->is_array() && matrix->size() != 32)
                builder.Error(pending.path + ".m_LayerCollisionMatrix",
                      Format("holds %d words: the layer collision matrix has one word for each of the 32 layers", int(matrix->size())));
        }
        else if (classID == kClassInteractiveCloth || classID == kClassSkinnedCloth)
            RefuseClothMesh(builder, pending);
        else if (classID == kClassRigidbody)
        {
            const auto mass = pending.fields.find("m_Mass");
            if (mass != pending.fields.end() && mass->is_number() && !(mass->get<double>() > 0.0))
                builder.Error(pending.path + ".m_Mass", Format("%g is not a mass: a rigidbody's mass is above 0", mass->get<double>()));
        }
    }
}

// Treats the prefabs as a graph in which each has at most one follow-up, then walks from every
// prefab that has one until the chain ends or meets a prefab already seen.
void RefuseFollowUpCycles(DataBuilder& builder)
{
    // Each prefab's follow-up prefab, with where the description names it; prefabs in description order.
    std::map<GameObject*, std::pair<GameObject*, std::string>> followUp;
    // The map is sorted by pointer, which can differ from run to run; this list keeps the walks,
    // and so the errors, in description order.
    std::vector<GameObject*> order;
    for (const PendingFields& pending : builder.Pending())
    {
        if (!pending.object->IsDerivedFrom(kClassMonoBehaviour) || !pending.fields.is_object())
            continue;
        const auto field = pending.fields.find(kFollowUpSkillField);
        if (field == pending.fields.end() || !field->is_string())
            continue;
        Object* label = builder.Labelled(field->get<std::string>());
        if (label == nullptr)
            continue;  // reported where the field is set
        GameObject* to = DynamicObjectCast<GameObject>(label);  // another class is reported where the field is set
        GameObject* from = static_cast<Component*>(pending.object)->GetGameObjectPtr();
        // The first follow-up found for a prefab is the one kept, so each walk has a single way
        // forward.
        if (from == nullptr || to == nullptr || followUp.count(from) != 0)
            continue;
        followUp.emplace(from, std::make_pair(to, pending.path + "." + kFollowUpSkillField));
        order.push_back(from);
    }
    // Prefabs covered by earlier walks. Stopping at them reports a cycle once, however many chains
    // lead into it, and keeps a prefab from being walked again.
    std::set<GameObject*> walked;
    for (GameObject* start : order)
    {
        std::vector<GameObject*> chain;
        GameObject* at = start;
        while (at != nullptr && walked.count(at) == 0 && std::find(chain.begin(), chain.end(), at) == chain.end())
        {
            chain.push_back(at);
            const auto next = followUp.find(at);
            at = next != followUp.end() ? next->second.first : nullptr;
        }
        // Only a prefab met again in this same chain closes a new cycle; one reached by an earlier
        // walk is not in the chain and gives no error. With A -> B -> C -> B the chain is A, B, C
        // and the walk stops at B, so the names start there: 'B' -> 'C' -> 'B', without A.
        if (const auto first = std::find(chain.begin(), chain.end(), at); at != nullptr && first != chain.end())
        {
            std::string names;
            for (auto it = first; it != chain.end(); ++it)
                names += "'" + std::string((*it)->GetName()) + "' -> ";
            names += "'" + std::string(at->GetName()) + "'";
            // The last prefab of the chain holds the link that closes the cycle, so the error
            // points at its field. Its entry exists, since the walk got its next prefab from it.
            builder.Error(followUp[chain.back()].second, "the follow-up skills come back to a skill of their own chain (" + names +
                                                     "): the battle would cast them forever");
        }
        walked.insert(chain.begin(), chain.end());
    }
}

void RefuseMissingScripts(DataBuilder& builder)
{
    // Without the game's assemblies loaded, a null class would say nothing about the description,
    // so no script is judged.
    if (!builder.ScriptsLoaded() || builder.EngineAssemblyForBuiltinsOnly())
        return;
    for (const PendingFields& pending : builder.Pending())
        if (const MonoScript* script = DynamicObjectCast<MonoScript>(pending.object); script != nullptr && script->GetClass() == nullptr)
        {
            // The namespace is joined with a dot only when there is one: "Game" and "Door" give
            // 'Game.Door', an empty namespace gives 'Door'.
            const std::string nameSpace = script->GetNameSpace();
            builder.Error(pending.path + ".m_ClassName", "no script class '" + (nameSpace.empty() ? "" : nameSpace + ".") + script->GetScriptClassName() +
                                                     "' in '" + script->GetAssemblyName() + "'");
        }
}
