/*
 * Compiles the JSON description of an animator controller into the constant structures that the
 * runtime reads, and installs them in an AnimatorController. ControllerReader takes parameters
 * first, then layers, then state machines with their blend trees and transitions, because each
 * stage looks up names recorded by the one before. Everything it constructs lives in one
 * allocator, which the import handler releases whether the read succeeds or not. Names are hashed
 * into a shared table on the way, and clips are numbered as motions mention them. Reading stops at
 * the first fault, and the handler reports its place and reason to the data builder.
 */
#include "Tools/DataBuilder/AnimatorControllerImporter.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Core/ClipMuscleConstant.h"
#include "Runtime/Animation/Core/Allocator.h"
#include "Runtime/Animation/Core/BlendTreeConstant.h"
#include "Runtime/Animation/Core/ChainedAllocator.h"
#include "Runtime/Animation/Core/ControllerConstant.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/SkeletonMask.h"
#include "Runtime/Animation/Core/StateMachineConstant.h"
#include "Runtime/Animation/Core/ValueArray.h"
#include "Runtime/Animation/HumanTrait.h"
#include "Tools/DataBuilder/DataBuilder.h"

using nlohmann::json;
using namespace dadarir;

namespace
{
// What conditions and blend trees need to know of a parameter: the hash that stands for its name
// in the constants, and its type, to refuse a wrong use.
struct Parameter
{
    uint32_t id = 0;
    uint32_t type = kFloatType;
};

// One machine: its owner layer's states, and a motion per state for each motion set (0 the owner's).
struct MachineSource
{
    // Index into m_LayerNames; the layer's name goes into the IDs of states and transitions.
    uint32_t ownerLayer = 0;
    // Points into the JSON given to Read, which must stay alive until the machine is built.
    const json* description = nullptr;
    std::string path;
    std::vector<std::string> stateNames;
    // motions[set][state]: null for none; paths to name them.
    std::vector<std::vector<const json*>> motions;
    // Same shape as motions, so both are extended together.
    std::vector<std::vector<std::string>> motionPaths;
};

// The parts of a body mask, by bone of the body model or by bit.
struct BodyPart
{
    // The name as written in "bodyMask".
    const char* name;
    std::initializer_list<int> bones; // their muscles' bits
    int bit;                          // or one bit, -1 when by bones
};
// Each row uses either bones or a bit. A row with a bit has an empty bone list, so no muscle
// matches it; a row with bones has -1, so no single bit is set.
const BodyPart kBodyParts[] = {
    {"Root", {}, HumanPoseMask::kRootBit},
    {"Body", {7, 8}, -1},
    {"Head", {9, 10, 21, 22, 23}, -1},
    {"LeftLeg", {1, 3, 5, 19}, -1},
    {"RightLeg", {2, 4, 6, 20}, -1},
    {"LeftArm", {11, 13, 15, 17}, -1},
    {"RightArm", {12, 14, 16, 18}, -1},
    {"LeftFingers", {}, HumanPoseMask::kLeftHandBit},
    {"RightFingers", {}, HumanPoseMask::kRightHandBit},
    {"LeftFootIK", {}, HumanPoseMask::kFirstGoalBit + kLeftFootGoal},
    {"RightFootIK", {}, HumanPoseMask::kFirstGoalBit + kRightFootGoal},
    {"LeftHandIK", {}, HumanPoseMask::kFirstGoalBit + kLeftHandGoal},
    {"RightHandIK", {}, HumanPoseMask::kFirstGoalBit + kRightHandGoal},
};

// Reads one controller. After a successful Read the caller takes tos and clips from it; after a
// failure it takes failedAt and reason. The constants belong to the allocator, so early returns
// need no cleanup.
class ControllerReader
{
public:
    ControllerReader(DataBuilder& builder, memory::Allocator& allocator) : m_Builder(builder), m_Allocator(allocator) {}

    // Collects each hashed name: parameters, layers, states, tags, transitions and masked
    // transforms.
    NameHashTable tos;
    // Filled last, by ListClips. A clip can occur more than once.
    std::vector<PPtr<AnimationClip>> clips;
    // The first fault. failedAt stays empty when the description as a whole is wrong, so a failure
    // shows in the null result and in reason.
    std::string failedAt, reason;

    // Returns null on the first fault. The constant returned lives in the allocator and must be
    // used before that is released.
    ControllerConstant* Read(const json& description)
    {
        if (!description.is_object())
            return Fail("", "expected an object with \"parameters\" and \"layers\"");
        if (!KnownKeys(description, "", {"parameters", "layers"}) || !ReadParameters(description))
            return nullptr;
        const auto layers = description.find("layers");
        if (layers == description.end() || !layers->is_array())
            return Fail("layers", "a list of layers");
        std::vector<HumanLayerConstant*> layerConstants;
        std::vector<MachineSource> machines;
        // Machines are only collected here. A later layer synced to an earlier one adds a motion
        // set to its machine, so no machine can be built until the last layer has been read.
        for (size_t i = 0; i < layers->size(); ++i)
        {
            HumanLayerConstant* layer = ReadLayer((*layers)[i], "layers[" + std::to_string(i) + "]", uint32_t(i), machines);
            if (layer == nullptr)
                return nullptr;
            layerConstants.push_back(layer);
        }
        std::vector<StateMachineConstant*> machineConstants;
        // The order is kept, because the layers already hold indices into this list.
        for (MachineSource& machine : machines)
        {
            StateMachineConstant* constant = BuildMachine(machine);
            if (constant == nullptr)
                return nullptr;
            machineConstants.push_back(constant);
        }
        ControllerConstant* controller = Construct<ControllerConstant>(m_Allocator);
        controller->m_LayerCount = uint32_t(layerConstants.size());
        controller->m_HumanLayerArray.Set(Pointers(layerConstants));
        controller->m_StateMachineCount = uint32_t(machineConstants.size());
        controller->m_StateMachineArray.Set(Pointers(machineConstants));
        controller->m_Values.Set(m_Values);
        controller->m_DefaultValues.Set(m_Defaults);
        // Walks the finished controller, so the layer and machine arrays must be set before it.
        ListClips(*controller);
        return controller;
    }

private:
    // Keeps the first fault and ignores later ones, so a general message given on the way out does
    // not cover the exact one. Both strings are tested, as a fault of the whole description has an
    // empty place. Callers with another return type write "Fail(...), false" or "Fail(...),
    // nullptr".
    ControllerConstant* Fail(const std::string& at, const std::string& why)
    {
        if (failedAt.empty() && reason.empty())
        {
            failedAt = at;
            reason = why;
        }
        return nullptr;
    }
    // Avoids a leading dot for fields at the top of the description.
    static std::string Join(const std::string& at, const std::string& field) { return at.empty() ? field : at + "." + field; }

    // Refuses misspelt keys, which would otherwise pass unnoticed as absent ones. The place given
    // is the object; the key is named in the reason.
    bool KnownKeys(const json& object, const std::string& at, std::initializer_list<const char*> keys)
    {
        for (const auto& [key, value] : object.items())
        {
            const std::string& name = key;
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return name == k; }))
                return Fail(at, "unknown key '" + name + "'"), false;
        }
        return true;
    }
    // A missing key is a success and leaves out alone, so callers put the default there first.
    // Flag works the same way.
    bool Number(const json& object, const char* key, float& out, const std::string& at)
    {
        const auto found = object.find(key);
        if (found == object.end())
            return true;
        if (!found->is_number())
            return Fail(Join(at, key), "a number"), false;
        out = found->get<float>();
        return true;
    }
    bool Flag(const json& object, const char* key, bool& out, const std::string& at)
    {
        const auto found = object.find(key);
        if (found == object.end())
            return true;
        if (!found->is_boolean())
            return Fail(Join(at, key), "true or false"), false;
        out = found->get<bool>();
        return true;
    }
    // An empty string is refused even for an optional key. After a success an empty out therefore
    // means that the key was absent, which the callers rely on for "tag" and "defaultState".
    bool Text(const json& object, const char* key, std::string& out, const std::string& at, bool required)
    {
        const auto found = object.find(key);
        if (found == object.end())
            return required ? (Fail(Join(at, key), "a name is required"), false) : true;
        if (!found->is_string() || found->get<std::string>().empty())
            return Fail(Join(at, key), "a name"), false;
        out = found->get<std::string>();
        return true;
    }

    template<class T>
    OffsetPtr<T>* Pointers(const std::vector<T*>& targets)
    {
        // The constants keep this array, so it is made in the allocator; the vector given is a
        // local of the caller.
        return ConstructPointers(m_Allocator, targets.data(), targets.size());
    }
    template<class T>
    T* Array(const std::vector<T>& elements)
    {
        // For elements held by value; like the pointer arrays it must live as long as the
        // constants.
        return ConstructCopy(m_Allocator, elements.data(), elements.size());
    }

    // Goes through the list twice: first to give each parameter its slot, then, once the value
    // array exists, to write the defaults into it.
    bool ReadParameters(const json& description)
    {
        std::vector<ValueConstant> entries;
        std::vector<const json*> defaults;
        // The next free slot for each type, indexed by the type number. Values of each type are
        // numbered apart: float, int, float get the indices 0, 0, 1.
        uint32_t slots[5] = {};
        if (const auto list = description.find("parameters"); list != description.end())
        {
            if (!list->is_array())
                return Fail("parameters", "a list of { \"name\", \"type\", \"default\" }"), false;
            for (size_t i = 0; i < list->size(); ++i)
            {
                const json& entry = (*list)[i];
                const std::string at = "parameters[" + std::to_string(i) + "]";
                std::string name, type;
                if (!entry.is_object())
                    return Fail(at, "a parameter is { \"name\", \"type\", \"default\" }"), false;
                if (!KnownKeys(entry, at, {"name", "type", "default"}) || !Text(entry, "name", name, at, true) || !Text(entry, "type", type, at, true))
                    return false;
                // Names must be unique, because conditions and blend trees find a parameter by
                // name.
                if (m_Parameters.count(name) != 0)
                    return Fail(at + ".name", "a second parameter '" + name + "'"), false;
                ValueConstant value;
                // 6 marks an unknown type and is refused at once, so it never serves as an index
                // into slots.
                value.m_Type = type == "float" ? kFloatType : type == "int" ? kIntType : type == "bool" ? kBoolType : 6u;
                if (value.m_Type == 6u)
                    return Fail(at + ".type", "\"float\", \"int\" or \"bool\""), false;
                const auto given = entry.find("default");
                // A float parameter accepts a whole number such as 1, while an int parameter
                // refuses 1.5. The type also has to be right for get below, which throws on a
                // mismatch such as a string.
                if (given != entry.end() && !(value.m_Type == kBoolType ? given->is_boolean() : value.m_Type == kIntType ? given->is_number_integer() : given->is_number()))
                    return Fail(at + ".default", "a value of the parameter's type"), false;
                // Returns the hash and records the name in tos in one step.
                value.m_ID = HashNameIntoTable(tos, name);
                value.m_Index = slots[value.m_Type]++;
                m_Parameters[name] = {value.m_ID, value.m_Type};
                entries.push_back(value);
                // One entry per parameter, null without a default, to stay in step with entries.
                // The pointers lead into the description.
                defaults.push_back(given != entry.end() ? &*given : nullptr);
            }
        }
        // Made even without parameters, with a count of zero, so the controller gets a layout in
        // either case.
        m_Values = Construct<ValueArrayConstant>(m_Allocator);
        m_Values->m_Count = uint32_t(entries.size());
        m_Values->m_ValueArray.Set(Array(entries));
        // Sized from the layout, so the layout's count and entries have to be set first.
        m_Defaults = MakeValueArray(m_Values, m_Allocator);
        // Parameters without a default keep the value that MakeValueArray gave them.
        for (size_t i = 0; i < entries.size(); ++i)
            if (defaults[i] != nullptr)
            {
                const ValueConstant& value = entries[i];
                if (value.m_Type == kFloatType)
                    m_Defaults->m_FloatValues[value.m_Index] = defaults[i]->get<float>();
                else if (value.m_Type == kIntType)
                    m_Defaults->m_IntValues[value.m_Index] = defaults[i]->get<int32_t>();
                else
                    m_Defaults->m_BoolValues[value.m_Index] = defaults[i]->get<bool>();
            }
        return true;
    }

    // Leaving the key out gives the full mask, whereas an empty list adds no bits at all.
    bool ReadBodyMask(const json& layer, HumanPoseMask& mask, const std::string& at)
    {
        const auto list = layer.find("bodyMask");
        if (list == layer.end())
        {
            mask = HumanPoseMask::Full();
            return true;
        }
        if (!list->is_array())
            return Fail(at + ".bodyMask", "a list of body parts"), false;
        for (const json& part : *list)
        {
            // An entry that is not a string matches no name and ends in the same error as an
            // unknown part.
            const auto found = std::find_if(std::begin(kBodyParts), std::end(kBodyParts),
                                            [&](const BodyPart& p) { return part.is_string() && part.get<std::string>() == p.name; });
            if (found == std::end(kBodyParts))
                return Fail(at + ".bodyMask", (part.is_string() ? "'" + part.get<std::string>() + "'" : std::string("an entry")) +
                                                  " is no body part (Root, Body, Head, LeftLeg, RightLeg, LeftArm, RightArm, LeftFingers, RightFingers, "
                                                  "LeftFootIK, RightFootIK, LeftHandIK, RightHandIK)"),
                       false;
            if (found->bit >= 0)
                mask.Set(found->bit);
            // Asks each muscle for its bone: "LeftLeg" sets the bits of the muscles on bones 1, 3,
            // 5 and 19. Naming a part twice changes nothing.
            for (int muscle = 0; muscle < HumanPose::kDoFCount; ++muscle)
                if (std::find(found->bones.begin(), found->bones.end(), HumanTrait::BoneFromMuscle(muscle)) != found->bones.end())
                    mask.Set(HumanPoseMask::kFirstMuscleBit + muscle);
        }
        return true;
    }

    // A layer either owns a state machine, which AddMachine appends to machines, or is synced to
    // an earlier layer and adds a set of motions to that layer's machine. In both cases it ends
    // with the index of a machine.
    HumanLayerConstant* ReadLayer(const json& description, const std::string& at, uint32_t index, std::vector<MachineSource>& machines)
    {
        if (!description.is_object())
            return Fail(at, "a layer is { \"name\", \"stateMachine\" or \"syncedTo\", ... }"), nullptr;
        if (!KnownKeys(description, at, {"name", "blending", "weight", "ikPass", "bodyMask", "skeletonMask", "stateMachine", "syncedTo", "timing", "motions"}))
            return nullptr;
        std::string name, blending = "override";
        HumanLayerConstant* layer = Construct<HumanLayerConstant>(m_Allocator);
        // Set before "weight" is read, since Number leaves it alone when the key is missing: the
        // first layer counts in full, the others not at all.
        layer->m_DefaultWeight = index == 0 ? 1.0f : 0.0f;
        if (!Text(description, "name", name, at, true) || !Text(description, "blending", blending, at, false) ||
            !Number(description, "weight", layer->m_DefaultWeight, at) || !Flag(description, "ikPass", layer->m_IKPass, at) ||
            !Flag(description, "timing", layer->m_SyncedLayerAffectsTiming, at) || !ReadBodyMask(description, layer->m_BodyMask, at))
            return nullptr;
        // Names must differ because "syncedTo" finds a layer by name and state IDs are made from
        // "layer.state".
        if (std::find(m_LayerNames.begin(), m_LayerNames.end(), name) != m_LayerNames.end())
            return Fail(at + ".name", "a second layer '" + name + "'"), nullptr;
        // One name per layer, in order, so the layer index also serves as the index into this
        // list. It must be added before a machine is looked up by its owner's name.
        m_LayerNames.push_back(name);
        if (blending != "override" && blending != "additive")
            return Fail(at + ".blending", "\"override\" or \"additive\""), nullptr;
        layer->m_LayerBlendingMode = blending == "additive" ? kLayerAdditive : kLayerOverride;
        layer->m_Binding = HashNameIntoTable(tos, name);
        if (const auto mask = description.find("skeletonMask"); mask != description.end())
        {
            std::vector<SkeletonMaskElement> elements;
            if (!mask->is_array())
                return Fail(at + ".skeletonMask", "a list of transform names"), nullptr;
            for (const json& node : *mask)
            {
                if (!node.is_string())
                    return Fail(at + ".skeletonMask", "a list of transform names"), nullptr;
                // Each listed transform gets the full weight 1; transforms that are not listed
                // have no element.
                elements.push_back({HashNameIntoTable(tos, node.get<std::string>()), 1.0f});
            }
            SkeletonMask* skeletonMask = Construct<SkeletonMask>(m_Allocator);
            skeletonMask->m_Count = uint32_t(elements.size());
            skeletonMask->m_Data.Set(Array(elements));
            layer->m_SkeletonMask.Set(skeletonMask);
        }
        const auto machine = description.find("stateMachine");
        const auto synced = description.find("syncedTo");
        // True when both keys are given or neither is; exactly one must be there.
        if ((machine == description.end()) == (synced == description.end()))
            return Fail(at, "a layer has a \"stateMachine\" or is \"syncedTo\" another"), nullptr;
        if (machine != description.end())
        {
            // An owner gives its motions in its states, so a second place for them is refused.
            if (description.contains("motions"))
                return Fail(at + ".motions", "only a synced layer gives motions"), nullptr;
            if (!AddMachine(*machine, at + ".stateMachine", index, machines))
                return nullptr;
            // AddMachine has just appended this layer's machine, so it is the last one.
            layer->m_StateMachineIndex = uint32_t(machines.size() - 1);
            return layer;
        }
        // Anything but a string becomes an empty name, which no layer can have, so the search
        // fails and the error below reports it.
        const std::string source = synced->is_string() ? synced->get<std::string>() : std::string();
        // Only owners of a machine read so far are searched. A layer cannot be synced to itself,
        // to a later layer or to another synced layer.
        auto owner = std::find_if(machines.begin(), machines.end(), [&](const MachineSource& m) { return m_LayerNames[m.ownerLayer] == source; });
        if (owner == machines.end())
            return Fail(at + ".syncedTo", "no earlier layer '" + source + "' with a state machine"), nullptr;
        layer->m_StateMachineIndex = uint32_t(owner - machines.begin());
        // The number of the set appended below, so it is read before push_back. Set 0 is the
        // owner's; the first synced layer gets 1, the next one 2.
        layer->m_StateMachineMotionSetIndex = uint32_t(owner->motions.size());
        // One place per state of the owner. A state that "motions" leaves out stays null and has
        // no motion in this layer; the owner's motion is not taken instead.
        std::vector<const json*> motions(owner->stateNames.size(), nullptr);
        std::vector<std::string> paths(owner->stateNames.size());
        if (const auto given = description.find("motions"); given != description.end())
        {
            if (!given->is_object())
                return Fail(at + ".motions", "an object of state names and motions"), nullptr;
            for (const auto& [state, motion] : given->items())
            {
                const std::string& stateName = state;
                const auto found = std::find(owner->stateNames.begin(), owner->stateNames.end(), stateName);
                if (found == owner->stateNames.end())
                    return Fail(at + ".motions", "no state '" + stateName + "' in layer '" + source + "'"), nullptr;
                // Stored at the state's own index, so the order of the keys in the JSON does not
                // matter.
                motions[size_t(found - owner->stateNames.begin())] = &motion;
                paths[size_t(found - owner->stateNames.begin())] = at + ".motions." + stateName;
            }
        }
        owner->motions.push_back(motions);
        owner->motionPaths.push_back(paths);
        return layer;
    }

    // Collects the names and motions of the states, and leaves transitions and settings to
    // BuildMachine. A transition may lead to a state further down the list, so the names have to
    // be complete first.
    bool AddMachine(const json& description, const std::string& at, uint32_t layer, std::vector<MachineSource>& machines)
    {
        if (!description.is_object())
            return Fail(at, "a state machine is { \"states\", \"defaultState\", \"anyState\" }"), false;
        if (!KnownKeys(description, at, {"states", "defaultState", "anyState"}))
            return false;
        const auto states = description.find("states");
        if (states == description.end() || !states->is_array())
            return Fail(at + ".states", "a list of states"), false;
        MachineSource machine;
        machine.ownerLayer = layer;
        machine.description = &description;
        machine.path = at;
        // Set 0, the owner's motions, exists even for a machine without states, so synced layers
        // start at set 1.
        machine.motions.emplace_back();
        machine.motionPaths.emplace_back();
        for (size_t s = 0; s < states->size(); ++s)
        {
            const json& state = (*states)[s];
            const std::string stateAt = at + ".states[" + std::to_string(s) + "]";
            std::string name;
            if (!state.is_object())
                return Fail(stateAt, "a state is { \"name\", \"motion\", \"transitions\", ... }"), false;
            if (!KnownKeys(state, stateAt, {"name", "speed", "cycleOffset", "mirror", "ikOnFeet", "loop", "tag", "motion", "transitions"}) ||
                !Text(state, "name", name, stateAt, true))
                return false;
            // Transitions, "defaultState" and synced layers find a state by name.
            if (std::find(machine.stateNames.begin(), machine.stateNames.end(), name) != machine.stateNames.end())
                return Fail(stateAt + ".name", "a second state '" + name + "'"), false;
            machine.stateNames.push_back(name);
            const auto motion = state.find("motion");
            // A state without a motion gets a null, which keeps this list in step with stateNames.
            machine.motions[0].push_back(motion != state.end() ? &*motion : nullptr);
            machine.motionPaths[0].push_back(stateAt + ".motion");
        }
        machines.push_back(std::move(machine));
        return true;
    }

    // The clip's ID among the controller's distinct clips, and its length.
    bool Clip(const json& label, const std::string& at, uint32_t& id, float& duration)
    {
        if (!label.is_string())
            return Fail(at, "a clip label or a blend tree"), false;
        int32_t instanceID = 0;
        std::string error;
        // Reports an unknown label, or one for another class, with the builder's reason.
        if (!m_Builder.Resolve(label.get<std::string>(), kClassAnimationClip, std::string(), instanceID, error))
            return Fail(at, error), false;
        // A clip is numbered at its first use and keeps that number: the clips A, B, A give 0, 1,
        // 0. For a new clip the search ends at the current size, which is its index once it is
        // pushed.
        const auto found = std::find(m_ClipIDs.begin(), m_ClipIDs.end(), instanceID);
        id = uint32_t(found - m_ClipIDs.begin());
        if (found == m_ClipIDs.end())
            m_ClipIDs.push_back(instanceID);
        // The length used when the ID leads to no loaded AnimationClip.
        duration = 1;
        if (AnimationClip* clip = DynamicObjectCast<AnimationClip>(FindObjectByInstanceID(instanceID)))
        {
            // The muscle clip's start and stop times come first; without one, the range of the
            // clip's curves gives the length.
            if (const ClipMuscleConstant* muscle = clip->GetRuntimeMuscleClip())
                duration = muscle->m_StopTime - muscle->m_StartTime;
            else
            {
                float start = 0, stop = 0;
                clip->GetRange(start, stop);
                duration = stop - start;
            }
        }
        return true;
    }

    // The nodes of a motion, the node first and each node before its children; the parameters it
    // reads join events.
    bool AddNodes(const json& motion, const std::string& at, std::vector<BlendTreeNodeConstant*>& nodes, std::vector<uint32_t>& events, int depth)
    {
        BlendTreeNodeConstant* node = Construct<BlendTreeNodeConstant>(m_Allocator);
        // Added before the checks, so that the caller finds this node at the index it noted, ahead
        // of the node's children.
        nodes.push_back(node);
        // Anything but an object is taken as a clip label and makes a leaf; Clip refuses it if it
        // is not a string.
        if (!motion.is_object())
            return Clip(motion, at, node->m_ClipID, node->m_Duration);
        // Bounds the recursion. The root has depth 0, and clips have returned above, so a clip
        // below a tree of depth 16 still passes.
        if (depth > 16)
            return Fail(at, "blend trees nest at most 16 deep"), false;
        if (!KnownKeys(motion, at, {"blend", "parameter", "parameterY", "children"}))
            return false;
        std::string blend, parameter, parameterY;
        if (!Text(motion, "blend", blend, at, true) || !Text(motion, "parameter", parameter, at, true))
            return false;
        // The position in this list becomes m_BlendType, so the order must match the blend type
        // numbers.
        const char* const kTypes[] = {"1D", "simpleDirectional2D", "freeformDirectional2D", "freeformCartesian2D"};
        const auto type = std::find(std::begin(kTypes), std::end(kTypes), blend);
        if (type == std::end(kTypes))
            return Fail(at + ".blend", "\"1D\", \"simpleDirectional2D\", \"freeformDirectional2D\" or \"freeformCartesian2D\""), false;
        node->m_BlendType = uint32_t(type - std::begin(kTypes));
        // Decides which key the children need: a threshold in one dimension, a position in two.
        const bool twoD = node->m_BlendType != kBlend1D;
        if (twoD && !Text(motion, "parameterY", parameterY, at, true))
            return false;
        // For a 1D tree parameterY is empty and is passed over. The pointer, not the text, tells
        // the two apart, so both axes may use the same parameter.
        for (const std::string* name : {&parameter, &parameterY})
        {
            if (name->empty())
                continue;
            const auto found = m_Parameters.find(*name);
            const std::string field = at + (name == &parameter ? ".parameter" : ".parameterY");
            if (found == m_Parameters.end())
                return Fail(field, "no parameter '" + *name + "'"), false;
            if (found->second.type != kFloatType)
                return Fail(field, "'" + *name + "' is no float parameter"), false;
            (name == &parameter ? node->m_BlendEventID : node->m_BlendEventYID) = found->second.id;
            // The list is shared by the whole tree, and a parameter used by several nodes is
            // entered once.
            if (std::find(events.begin(), events.end(), found->second.id) == events.end())
                events.push_back(found->second.id);
        }
        const auto children = motion.find("children");
        if (children == motion.end() || !children->is_array() || children->empty())
            return Fail(at + ".children", "a list of children"), false;
        // Positions of the children in nodes. They need not be consecutive, as the nodes below a
        // child lie in between.
        std::vector<uint32_t> indices;
        std::vector<float> thresholds;
        std::vector<Vector2f> positions;
        for (size_t c = 0; c < children->size(); ++c)
        {
            const json& child = (*children)[c];
            const std::string childAt = at + ".children[" + std::to_string(c) + "]";
            if (!child.is_object() || !child.contains("motion"))
                return Fail(childAt, "a child is { \"motion\", \"threshold\" or \"position\" }"), false;
            if (!KnownKeys(child, childAt, {"motion", "threshold", "position", "mirror", "cycleOffset"}))
                return false;
            if (!twoD)
            {
                const auto threshold = child.find("threshold");
                if (threshold == child.end() || !threshold->is_number())
                    return Fail(childAt + ".threshold", "a number"), false;
                // Equal neighbours are allowed: 0, 0.5, 0.5 passes, while 0.5, 0 is refused.
                if (!thresholds.empty() && threshold->get<float>() < thresholds.back())
                    return Fail(childAt + ".threshold", "the thresholds ascend"), false;
                thresholds.push_back(threshold->get<float>());
            }
            else
            {
                const auto position = child.find("position");
                if (position == child.end() || !position->is_array() || position->size() != 2 || !(*position)[0].is_number() || !(*position)[1].is_number())
                    return Fail(childAt + ".position", "two numbers"), false;
                positions.emplace_back((*position)[0].get<float>(), (*position)[1].get<float>());
            }
            // Noted before the recursion, which puts the child at this index and its descendants
            // after it. If the first child of the root is a tree of two clips, it is node 1, its
            // clips are 2 and 3, and the root's second child is node 4.
            indices.push_back(uint32_t(nodes.size()));
            const size_t first = nodes.size();
            if (!AddNodes(child["motion"], childAt + ".motion", nodes, events, depth + 1))
                return false;
            // These keys stand beside the child's motion but are stored in the child's node, which
            // exists only after AddNodes has returned. The index still holds if the vector has
            // moved its storage.
            if (!Flag(child, "mirror", nodes[first]->m_Mirror, childAt) || !Number(child, "cycleOffset", nodes[first]->m_CycleOffset, childAt))
                return false;
        }
        node->m_ChildCount = uint32_t(indices.size());
        node->m_ChildIndices.Set(Array(indices));
        if (!twoD)
        {
            // Thresholds were added once per child, so this count equals m_ChildCount and the
            // order is that of m_ChildIndices.
            BlendThresholdData* data = Construct<BlendThresholdData>(m_Allocator);
            data->m_ChildCount = uint32_t(thresholds.size());
            data->m_ChildThresholdArray.Set(Array(thresholds));
            node->m_Blend1dData.Set(data);
        }
        else
            node->m_Blend2dData.Set(MakeBlend2dData(positions.data(), uint32_t(positions.size()), node->m_BlendType, m_Allocator));
        return true;
    }

    // Builds one motion as a tree; a plain clip becomes a tree of a single leaf. Beside the nodes
    // it makes a layout with one float slot for each parameter that the nodes read.
    BlendTreeConstant* Tree(const json& motion, const std::string& at)
    {
        std::vector<BlendTreeNodeConstant*> nodes;
        std::vector<uint32_t> events;
        if (!AddNodes(motion, at, nodes, events, 0))
            return nullptr;
        BlendTreeConstant* tree = Construct<BlendTreeConstant>(m_Allocator);
        tree->m_NodeCount = uint32_t(nodes.size());
        tree->m_NodeArray.Set(Pointers(nodes));
        std::vector<ValueConstant> entries(events.size());
        for (size_t i = 0; i < events.size(); ++i)
        {
            // The slot is the order of first use in the tree, not the parameter's index in the
            // controller; the ID connects the two.
            entries[i].m_ID = events[i];
            entries[i].m_Type = kFloatType;
            entries[i].m_Index = uint32_t(i);
        }
        ValueArrayConstant* layout = Construct<ValueArrayConstant>(m_Allocator);
        layout->m_Count = uint32_t(entries.size());
        layout->m_ValueArray.Set(Array(entries));
        tree->m_BlendEventArrayConstant.Set(layout);
        return tree;
    }

    // The key present decides the kind of condition. "exitTime" stands alone; the others name a
    // parameter of a fitting type, and four of them take a number as well.
    bool ReadCondition(const json& condition, const std::string& at, ConditionConstant& out)
    {
        if (!condition.is_object() || condition.empty())
            return Fail(at, "a condition is { \"if\" | \"ifNot\" | \"greater\" | \"less\" | \"equals\" | \"notEqual\": parameter, ... } or { \"exitTime\": t }"),
                   false;
        if (const auto exit = condition.find("exitTime"); exit != condition.end())
        {
            // If KnownKeys has failed, its message is the one kept, as Fail ignores the second.
            if (!KnownKeys(condition, at, {"exitTime"}) || !exit->is_number())
                return Fail(at + ".exitTime", "a normalised time"), false;
            out.m_ConditionMode = kConditionExitTime;
            out.m_ExitTime = exit->get<float>();
            return true;
        }
        struct Mode
        {
            const char* key;
            uint32_t mode;
            const char* argument;
            std::initializer_list<uint32_t> types;
            const char* typeText;
        };
        // argument is the key of the number to compare with, null for the two bool tests. Equality
        // is offered for ints and not for floats.
        const Mode kModes[] = {{"if", kConditionIf, nullptr, {kBoolType}, "a bool"},
                               {"ifNot", kConditionIfNot, nullptr, {kBoolType}, "a bool"},
                               {"greater", kConditionGreater, "than", {kFloatType, kIntType}, "a float or int"},
                               {"less", kConditionLess, "than", {kFloatType, kIntType}, "a float or int"},
                               {"equals", kConditionEquals, "value", {kIntType}, "an int"},
                               {"notEqual", kConditionNotEqual, "value", {kIntType}, "an int"}};
        // Takes the first row whose key is present. A second mode key is then refused as unknown:
        // {"if": "a", "less": "b"} fails on 'less'.
        for (const Mode& mode : kModes)
        {
            const auto name = condition.find(mode.key);
            if (name == condition.end())
                continue;
            const std::string field = at + "." + mode.key;
            if (mode.argument != nullptr ? !KnownKeys(condition, at, {mode.key, mode.argument}) : !KnownKeys(condition, at, {mode.key}))
                return false;
            // A value that is not a string is treated like an unknown parameter, and dump prints
            // it in the message.
            const auto parameter = name->is_string() ? m_Parameters.find(name->get<std::string>()) : m_Parameters.end();
            if (parameter == m_Parameters.end())
                return Fail(field, "no parameter '" + (name->is_string() ? name->get<std::string>() : name->dump()) + "'"), false;
            if (std::find(mode.types.begin(), mode.types.end(), parameter->second.type) == mode.types.end())
                return Fail(field, "\"" + std::string(mode.key) + "\" holds on " + mode.typeText + " parameter"), false;
            out.m_ConditionMode = mode.mode;
            out.m_EventID = parameter->second.id;
            if (mode.argument != nullptr)
            {
                const auto argument = condition.find(mode.argument);
                if (argument == condition.end() || !argument->is_number())
                    return Fail(at + "." + mode.argument, "a number"), false;
                // Held as a float for int parameters too.
                out.m_EventThreshold = argument->get<float>();
            }
            return true;
        }
        // The test for an empty condition at the top makes begin() valid here.
        return Fail(at, "unknown condition '" + condition.begin().key() + "'"), false;
    }

    // The destination is looked up among the states of the same machine and stored as an index.
    // from is the full name of the source, which goes into the transition's ID.
    TransitionConstant* ReadTransition(const json& description, const std::string& at, const MachineSource& machine, const std::string& from)
    {
        if (!description.is_object())
            return Fail(at, "a transition is { \"to\", \"duration\", \"conditions\", ... }"), nullptr;
        if (!KnownKeys(description, at, {"to", "duration", "offset", "atomic", "conditions"}))
            return nullptr;
        TransitionConstant* transition = Construct<TransitionConstant>(m_Allocator);
        std::string to;
        if (!Text(description, "to", to, at, true) || !Number(description, "duration", transition->m_TransitionDuration, at) ||
            !Number(description, "offset", transition->m_TransitionOffset, at) || !Flag(description, "atomic", transition->m_Atomic, at))
            return nullptr;
        const auto state = std::find(machine.stateNames.begin(), machine.stateNames.end(), to);
        if (state == machine.stateNames.end())
            return Fail(at + ".to", "no state '" + to + "'"), nullptr;
        transition->m_DestinationState = uint32_t(state - machine.stateNames.begin());
        const std::string& layer = m_LayerNames[machine.ownerLayer];
        // For a state Idle of the layer Base with a transition to Run, the hashed name is
        // "Base.Idle -> Base.Run".
        transition->m_ID = HashNameIntoTable(tos, from + " -> " + layer + "." + to);
        std::vector<ConditionConstant*> conditions;
        if (const auto list = description.find("conditions"); list != description.end())
        {
            if (!list->is_array())
                return Fail(at + ".conditions", "a list of conditions"), nullptr;
            for (size_t c = 0; c < list->size(); ++c)
            {
                ConditionConstant* condition = Construct<ConditionConstant>(m_Allocator);
                if (!ReadCondition((*list)[c], at + ".conditions[" + std::to_string(c) + "]", *condition))
                    return nullptr;
                conditions.push_back(condition);
            }
        }
        // No "conditions" key, or an empty list, gives a transition with a count of zero.
        transition->m_ConditionConstantCount = uint32_t(conditions.size());
        transition->m_ConditionConstantArray.Set(Pointers(conditions));
        return transition;
    }

    // Used both for the transitions of a state and for the machine's "anyState" list; key tells
    // which. A missing list is no fault and adds nothing.
    bool ReadTransitions(const json& owner, const std::string& at, const MachineSource& machine, const std::string& from, const char* key,
                         std::vector<TransitionConstant*>& out)
    {
        const auto list = owner.find(key);
        if (list == owner.end())
            return true;
        if (!list->is_array())
            return Fail(Join(at, key), "a list of transitions"), false;
        for (size_t t = 0; t < list->size(); ++t)
        {
            TransitionConstant* transition = ReadTransition((*list)[t], Join(at, key) + "[" + std::to_string(t) + "]", machine, from);
            if (transition == nullptr)
                return false;
            out.push_back(transition);
        }
        return true;
    }

    // Makes the constant of one machine, with a blend tree for each state and motion set that has
    // a motion. It runs after the last layer has been read, so the number of sets is final.
    StateMachineConstant* BuildMachine(const MachineSource& machine)
    {
        const json& description = *machine.description;
        // AddMachine has checked that this is a list of objects; operator[] on a constant object
        // needs the key to exist.
        const json& states = description["states"];
        const uint32_t sets = uint32_t(machine.motions.size());
        const std::string& layer = m_LayerNames[machine.ownerLayer];
        std::vector<StateConstant*> constants;
        // For each set, the number of clips used by the states so far. States with 2, 0 and 1
        // different clips get the offsets 0, 2 and 2.
        std::vector<uint32_t> offsets(sets, 0);
        for (size_t s = 0; s < states.size(); ++s)
        {
            const json& stateDescription = states[s];
            const std::string at = machine.path + ".states[" + std::to_string(s) + "]";
            StateConstant* state = Construct<StateConstant>(m_Allocator);
            std::string tag;
            if (!Number(stateDescription, "speed", state->m_Speed, at) || !Number(stateDescription, "cycleOffset", state->m_CycleOffset, at) ||
                !Flag(stateDescription, "mirror", state->m_Mirror, at) || !Flag(stateDescription, "ikOnFeet", state->m_IKOnFeet, at) ||
                !Flag(stateDescription, "loop", state->m_Loop, at) || !Text(stateDescription, "tag", tag, at, false))
                return nullptr;
            // Uses the name of the layer that owns the machine. Layers synced to it share these
            // IDs.
            state->m_ID = HashNameIntoTable(tos, layer + "." + machine.stateNames[s]);
            // 0 stands for no tag.
            state->m_TagID = tag.empty() ? 0 : HashNameIntoTable(tos, tag);
            // Trees are stored without gaps, and -1 marks a set without one. With motions in sets
            // 0 and 2 of three, the indices are 0, -1, 1.
            std::vector<int32_t> treeIndices(sets, -1);
            std::vector<BlendTreeConstant*> trees;
            LeafInfoConstant* leaves = ConstructArray<LeafInfoConstant>(m_Allocator, sets);
            for (uint32_t m = 0; m < sets; ++m)
            {
                const json* motion = machine.motions[m][s];
                if (motion == nullptr)
                {
                    // An empty state still gets its offset, and adds nothing to it for the next
                    // state.
                    leaves[m].m_IndexOffset = offsets[m];
                    continue;
                }
                BlendTreeConstant* tree = Tree(*motion, machine.motionPaths[m][s]);
                if (tree == nullptr)
                    return nullptr;
                treeIndices[m] = int32_t(trees.size());
                trees.push_back(tree);
                // The different clips of the tree in node order. Two leaves that play the same
                // clip share one entry, so the count can be lower than the number of leaves.
                std::vector<uint32_t> ids;
                for (uint32_t n = 0; n < tree->m_NodeCount; ++n)
                    if (tree->Node(n).IsLeaf() && std::find(ids.begin(), ids.end(), tree->Node(n).m_ClipID) == ids.end())
                        ids.push_back(tree->Node(n).m_ClipID);
                leaves[m].m_Count = uint32_t(ids.size());
                leaves[m].m_IDArray.Set(Array(ids));
                leaves[m].m_IndexOffset = offsets[m];
                // Grows by the same count that ListClips later adds for this state, which keeps
                // the offsets in step with the clip list.
                offsets[m] += uint32_t(ids.size());
            }
            state->m_MotionSetCount = sets;
            state->m_BlendTreeConstantIndexArray.Set(Array(treeIndices));
            state->m_LeafInfoArray.Set(leaves);
            state->m_BlendTreeCount = uint32_t(trees.size());
            state->m_BlendTreeConstantArray.Set(Pointers(trees));
            std::vector<TransitionConstant*> transitions;
            // The source name is the same text that was hashed for the state's ID.
            if (!ReadTransitions(stateDescription, at, machine, layer + "." + machine.stateNames[s], "transitions", transitions))
                return nullptr;
            state->m_TransitionConstantCount = uint32_t(transitions.size());
            state->m_TransitionConstantArray.Set(Pointers(transitions));
            constants.push_back(state);
        }
        StateMachineConstant* constant = Construct<StateMachineConstant>(m_Allocator);
        constant->m_StateConstantCount = uint32_t(constants.size());
        constant->m_StateConstantArray.Set(Pointers(constants));
        constant->m_MotionSetCount = sets;
        std::string defaultState;
        // Without the key m_DefaultState keeps the value it was constructed with.
        if (!Text(description, "defaultState", defaultState, machine.path, false))
            return nullptr;
        if (!defaultState.empty())
        {
            const auto found = std::find(machine.stateNames.begin(), machine.stateNames.end(), defaultState);
            if (found == machine.stateNames.end())
                return Fail(machine.path + ".defaultState", "no state '" + defaultState + "'"), nullptr;
            constant->m_DefaultState = uint32_t(found - machine.stateNames.begin());
        }
        std::vector<TransitionConstant*> any;
        // These transitions start from no single state, so the fixed word "AnyState", without a
        // layer, takes the place of the source in their IDs.
        if (!ReadTransitions(description, machine.path, machine, "AnyState", "anyState", any))
            return nullptr;
        constant->m_AnyStateTransitionConstantCount = uint32_t(any.size());
        constant->m_AnyStateTransitionConstantArray.Set(Pointers(any));
        return constant;
    }

    // The clips in the animator's binding order.
    void ListClips(const ControllerConstant& controller)
    {
        // Goes by layer, then state, then the state's clip list. Within a layer a clip's position
        // is therefore the state's m_IndexOffset plus its place in the list.
        for (uint32_t l = 0; l < controller.m_LayerCount; ++l)
        {
            const HumanLayerConstant& layer = controller.Layer(l);
            // A synced layer leads to its owner's machine, and its own motion set index then picks
            // its clips from the shared states.
            const StateMachineConstant& machine = controller.StateMachine(layer.m_StateMachineIndex);
            for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
            {
                const LeafInfoConstant& leaves = machine.m_StateConstantArray[s]->m_LeafInfoArray[layer.m_StateMachineMotionSetIndex];
                // Clips are not merged here: one that is used by two states is listed twice,
                // because the offsets count it twice. m_IDArray holds indices into m_ClipIDs,
                // which are turned back into instance IDs.
                for (uint32_t k = 0; k < leaves.m_Count; ++k)
                    clips.emplace_back(m_ClipIDs[leaves.m_IDArray[k]]);
            }
        }
    }

    DataBuilder& m_Builder;
    memory::Allocator& m_Allocator;
    // Filled by ReadParameters before any layer is read; later stages just look names up.
    std::map<std::string, Parameter> m_Parameters;
    // By layer index, synced layers included.
    std::vector<std::string> m_LayerNames;
    // Instance IDs of the different clips in order of first use; a leaf's m_ClipID is an index
    // into this list.
    std::vector<int32_t> m_ClipIDs;
    // The layout of the parameters, and below it the values they start with.
    ValueArrayConstant* m_Values = nullptr;
    ValueArray* m_Defaults = nullptr;
};

// Hands the work to AfterFields. The JSON is captured by value, as the reader keeps pointers into
// it while it runs and this function has returned by then.
void ImportControllerKind(DataBuilder& builder, Object& object, const json& value, const json&, FileBuild&, const std::string& path)
{
    builder.AfterFields([&builder, controller = &static_cast<AnimatorController&>(object), value, at = path + ".controller"] {
        memory::ChainedAllocator allocator(4096);
        ControllerReader reader(builder, allocator);
        ControllerConstant* constant = reader.Read(value);
        // The reader's strings do not live in the allocator, so they can still be reported after
        // the release. The place is joined with a dot only when there is one.
        if (constant == nullptr)
        {
            allocator.ReleaseAll();
            return builder.Error(reader.failedAt.empty() ? at : at + "." + reader.failedAt, reader.reason);
        }
        // A last check of the finished constant as a whole, before it replaces what the controller
        // has.
        const std::string fault = FindControllerFault(*constant);
        if (!fault.empty())
        {
            allocator.ReleaseAll();
            return builder.Error(at, "the constant made is out of step at " + fault);
        }
        // Has to come before ReleaseAll, which takes away the memory that the constant lives in.
        controller->ReplaceConstant(*constant, reader.tos, reader.clips);
        allocator.ReleaseAll();
    });
}

// Ties the key "controller" on an AnimatorController to the handler above; the first text is the
// message for an object of another class.
const DescriptionKind kAnimatorControllerImporterKindEntries[] = {
    {DescriptionKind::kObjects, "controller", kClassAnimatorController, "only an AnimatorController takes a controller description",
     "the controller description gives the controller's constant, names and clips", ImportControllerKind},
};
} // namespace

const DescriptionKindTable kAnimatorControllerImporterKinds = kAnimatorControllerImporterKindEntries;
