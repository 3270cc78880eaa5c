/*
 * Resolves the names in animation curves once, to addresses, blend shape indices or material
 * slots, so that a sample can write its values without a search. BindCurves and BindSingleCurve
 * share one path: FindTarget walks to the transform and component, then ResolveAttribute picks the
 * bind kind and address. BindCurves also gathers the material slots, the change mask and the
 * topmost driven transforms. WriteBoundFloat is the other end and reads the packed bindType back.
 * The records hold plain pointers, so they are good only while their targets exist. What calls
 * share is the cache of type trees by class ID.
 */
#include "Runtime/Animation/AnimationBinder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "Runtime/Animation/AnimationScriptCalls.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr uint32_t kMaxBlendShapeIndex = 0x10000000;
// A UInt8 field counts as a bool only when its node carries this meta flag; without it the field
// does not bind.
constexpr uint32_t kBoolFlag = 0x100;

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// The material attribute: "[index].property", "property" (a float), "property.c" (a vector or
// colour component) or "property.scale.x" / "property.offset.y" (a texture transform component).
bool ResolveMaterialAttribute(const char* attribute, void*& address, uint32_t& bindType, int32_t& propertyID)
{
    // Without a leading bracket the attribute means material 0. The index is not compared with the
    // renderer's material count here; WriteBoundFloat does that at each write, because the count
    // can change after the bind.
    int materialIndex = 0;
    const char* property = attribute;
    if (attribute[0] == '[')
    {
        const char* dot = std::strchr(attribute, '.');
        if (dot == nullptr)
            return false;
        materialIndex = ParseInt(attribute + 1);
        property = dot + 1;
    }
    uint32_t kind = kBindMaterialFloat;
    uint32_t component = 0;
    std::string name = property;
    // The first dot ends the property name and the letter after it picks the component. For
    // "[2]._MainTex.offset.y" the name is _MainTex, the letter o makes the kind 10 and the last
    // character y makes the component 3, so bindType becomes 0x3000000A and address holds 2.
    if (const char* dot = std::strchr(property, '.'))
    {
        name.assign(property, size_t(dot - property));
        const char* suffix = dot + 1;
        const char last = attribute[std::strlen(attribute) - 1];
        kind = kBindMaterialVectorComponent;
        switch (suffix[0])
        {
            case 'x': component = 0; break;
            // Only a bare r is the red component; a longer suffix that begins with r binds
            // nothing. The other vector letters are judged by the first character alone.
            case 'r':
                if (suffix[1] != '\0')
                    return false;
                component = 0;
                break;
            case 'y': case 'g': component = 1; break;
            case 'z': case 'b': component = 2; break;
            case 'w': case 'a': component = 3; break;
            case 's': kind = kBindMaterialTexEnvComponent, component = last == 'x' ? 0 : 1; break;
            case 'o': kind = kBindMaterialTexEnvComponent, component = last == 'x' ? 2 : 3; break;
            default: return false;
        }
    }
    propertyID = FastPropertyName(name).index;
    bindType = kind | (component << 28);
    // The material kinds have no memory address to write to, so the material index travels in the
    // pointer.
    address = reinterpret_cast<void*>(uintptr_t(materialIndex));
    return true;
}

// The transforms of the hierarchy below root (root included), in depth-first order.
void CollectAnimatedRoots(Transform& transform, const std::unordered_set<Transform*>& marked, std::vector<Transform*>& roots)
{
    // A branch ends at its first marked transform, since that one already covers everything below
    // it. With A and its child B both marked only A is listed; with A unmarked, B and a marked
    // sibling of B are both listed.
    if (marked.count(&transform) != 0)
    {
        roots.push_back(&transform);
        return;
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectAnimatedRoots(*child, marked, roots);
}

// The transform and the component a curve names, or false.
bool FindTarget(const CurveID& curve, Transform& root, Transform*& transform, Component*& component)
{
    transform = curve.path[0] == '\0' ? &root : root.FindRelativeTransformWithPath(curve.path);
    if (transform == nullptr)
        return false;
    // A material is not a component, so its curves look for the renderer that holds it. BindCurves
    // relies on this when it casts the component to Renderer.
    const int classID = curve.classID == kClassMaterial ? kClassRenderer : curve.classID;
    component = FindComponentByClassOrScript(transform->GetGameObject(), classID, curve.script);
    return component != nullptr;
}
}

AnimationBinder::~AnimationBinder()
{
    for (auto& entry : m_TypeTrees)
        delete entry.second;
}

// Builds the tree from the first object of a class that asks and keeps it for later ones. That
// works because a native field lies at the same byte offset in each object of its class, so only
// offsets, not data addresses, may be taken from a cached tree. The binder owns the tree, and the
// pointer holds until the binder is destroyed.
const TypeTree* AnimationBinder::TypeTreeOfClass(int classID, Object& object)
{
    auto found = m_TypeTrees.find(classID);
    if (found != m_TypeTrees.end())
        return found->second;
    TypeTree* tree = new TypeTree();
    GenerateTypeTree(object, *tree, 0);
    m_TypeTrees[classID] = tree;
    return tree;
}

// Tries the special cases first: blend shape weight, material property, whole transform vector;
// what is left goes to the lookup of a float or bool field. On false, bindType is kUnbound and
// address is null. An attribute such as m_LocalPosition.x matches none of the whole transform
// names and goes on to the field lookup.
bool AnimationBinder::ResolveAttribute(int classID, Object& target, const char* attribute, void*& address, uint32_t& bindType,
                                       int32_t& propertyID)
{
    address = nullptr;
    bindType = kUnbound;
    propertyID = -1;
    if (classID == kClassSkinnedMeshRenderer && StartsWith(attribute, "blendShapeWeights[") && std::strchr(attribute, ']') != nullptr)
    {
        auto& renderer = static_cast<SkinnedMeshRenderer&>(target);
        const int index = ParseInt(std::strchr(attribute, '[') + 1);
        const int count = int(renderer.GetBlendShapeWeights().size());
        if (index < count && uint32_t(index) < kMaxBlendShapeIndex)
        {
            // The index is packed above the four kind bits: shape 3 gives 3 * 16 + 6 = 54, and
            // GetIndex shifts it back to 3. The address stays null, as the weight is set through
            // the renderer.
            bindType = uint32_t(index) * 16 + kBindBlendShape;
            return true;
        }
        if (index < count)
            ErrorString(Format("BlendShape curve index (%d) on AnimationClip is higher than total supported BlendShape count (%d) on renderer '%s'",
                               index, int(kMaxBlendShapeIndex), renderer.GetName())
                            .c_str());
        else
            ErrorString(Format("BlendShape curve index (%d) on AnimationClip is higher than total BlendShape count (%d) on renderer '%s'", index,
                               count, renderer.GetName())
                            .c_str());
    }
    if (classID == kClassMaterial)
        return ResolveMaterialAttribute(attribute, address, bindType, propertyID);
    if (classID == kClassTransform)
    {
        auto& transform = static_cast<Transform&>(target);
        if (std::strcmp(attribute, "m_LocalPosition") == 0)
            address = &transform.GetLocalPositionStorage(), bindType = kBindPosition;
        else if (std::strcmp(attribute, "m_LocalScale") == 0)
            address = &transform.GetLocalScaleStorage(), bindType = kBindScale;
        else if (std::strcmp(attribute, "m_LocalRotation") == 0)
            address = &transform.GetLocalRotationStorage(), bindType = kBindRotation;
        if (bindType != kUnbound)
            return true;
    }

    // General field lookup through the type tree: a float, bool or flagged UInt8 field lying inside
    // the object (native: the class's size; script: the managed instance's).
    TypeTree scriptTree;
    const TypeTree* tree;
    const bool script = classID == kClassMonoBehaviour;
    const void* instance = nullptr;
    size_t instanceSize = 0;
    if (script)
    {
        if (!GetAnimationScriptCalls().GetInstanceExtent(static_cast<Component&>(target), instance, instanceSize))
            return false;
        // Behaviours with different scripts share this one class ID, so their tree is made anew
        // for each call and stays out of the cache. It also has to carry the data addresses of
        // this very instance.
        GenerateTypeTree(target, scriptTree, 0);
        tree = &scriptTree;
    }
    else
        tree = TypeTreeOfClass(classID, target);
    const TypeTree* node = TypeTree::FindByPath(*tree, attribute);
    if (node == nullptr)
        return false;
    if (node->m_TypeName == "float")
        bindType = kBindFloat;
    else if (node->m_TypeName == "bool" || (node->m_TypeName == "UInt8" && (node->m_MetaFlags & kBoolFlag) != 0))
        bindType = kBindBool;
    else
        return false;
    // The whole value must fit: in an object of 64 bytes a float at offset 60 passes, since 60 + 4
    // = 64, and one at 61 is refused.
    const size_t valueSize = bindType == kBindFloat ? 4 : 1;
    if (script)
    {
        const uint8_t* at = static_cast<const uint8_t*>(node->m_DataAddress);
        const uint8_t* start = static_cast<const uint8_t*>(instance);
        // The comparison with start comes before the subtraction, because a negative difference
        // would turn into a huge size_t.
        if (at == nullptr || at < start || size_t(at - start) + valueSize > instanceSize)
        {
            ErrorString(Format("Animation curve '%s' does not lie inside its script's instance and stays unbound.", attribute).c_str());
            bindType = kUnbound;
            return false;
        }
        address = const_cast<uint8_t*>(at);
        return true;
    }
    const ClassRecord* record = GetClassRecord(classID);
    // A class without a record counts as size 0, so none of its fields passes the range test.
    const size_t objectSize = record != nullptr ? size_t(record->size) : 0;
    if (node->m_ByteOffset < 0 || size_t(node->m_ByteOffset) + valueSize > objectSize)
    {
        ErrorString(Format("Animation curve '%s' does not lie inside its object and stays unbound.", attribute).c_str());
        bindType = kUnbound;
        return false;
    }
    address = reinterpret_cast<uint8_t*>(&target) + node->m_ByteOffset;
    return true;
}

// Resolves into locals and copies them only when both steps succeed, so a failed call leaves the
// caller's earlier binding whole. activeStateMask is not touched either way.
int AnimationBinder::BindSingleCurve(const CurveID& curve, BoundCurve& bound, Transform& root)
{
    Transform* transform;
    Component* component;
    if (!FindTarget(curve, root, transform, component))
        return 0;
    void* address;
    uint32_t bindType;
    int32_t propertyID;
    if (!ResolveAttribute(curve.classID, *component, curve.attribute, address, bindType, propertyID))
        return 0;
    bound.targetAddress = address;
    bound.bindType = bindType;
    bound.propertyID = propertyID;
    bound.targetObject = component;
    bound.targetInstanceID = component->GetInstanceID();
    return 1;
}

// Resolves each entry into the slot its index names, packs the entries that bound to the front of
// curves, then closes the gaps in bound. The indices must be distinct and lie between 0 and
// curves.size() - 1, since bound gets exactly that many slots. Earlier contents of bound,
// animatedRoots and changeMask are replaced.
void AnimationBinder::BindCurves(std::vector<CurveIDEntry>& curves, Transform& root, std::vector<BoundCurve>& bound,
                                 std::vector<BoundMaterialSlot>& slots, std::vector<Transform*>& animatedRoots, int& changeMask)
{
    bound.assign(curves.size(), BoundCurve());
    animatedRoots.clear();
    changeMask = 0;
    std::unordered_set<Transform*> marked;
    size_t kept = 0;
    for (size_t e = 0; e < curves.size(); ++e)
    {
        const CurveIDEntry entry = curves[e];
        BoundCurve& slot = bound[size_t(entry.index)];
        slot = BoundCurve();
        Transform* transform;
        Component* component;
        void* address;
        uint32_t bindType;
        int32_t propertyID;
        if (!FindTarget(entry.id, root, transform, component) ||
            !ResolveAttribute(entry.id.classID, *component, entry.id.attribute, address, bindType, propertyID))
            continue;
        if (entry.id.classID == kClassTransform)
        {
            // Reached only after the curve has bound, so a curve that fails neither marks a
            // transform nor sets a change flag. The tests look at the start of the name so that a
            // curve on one component counts like one on the whole vector.
            marked.insert(transform);
            if (StartsWith(entry.id.attribute, "m_LocalRotation"))
                changeMask |= kRotationChanged;
            if (StartsWith(entry.id.attribute, "m_LocalPosition"))
                changeMask |= kPositionChanged;
            if (StartsWith(entry.id.attribute, "m_LocalScale"))
                changeMask |= kScaleChanged;
        }
        slot.targetAddress = address;
        slot.bindType = bindType;
        slot.propertyID = propertyID;
        slot.targetObject = component;
        slot.targetInstanceID = component->GetInstanceID();
        // Kinds 7, 8 and 10 arrive with a material index in address. It is swapped for the index
        // of a shared slot, so curves on two properties of the same material of the same renderer
        // end up with one slot.
        if ((bindType & 0xF) >= kBindMaterialFloat)
        {
            const int materialIndex = int(reinterpret_cast<uintptr_t>(address));
            auto* renderer = static_cast<Renderer*>(component);
            auto found = std::find_if(slots.begin(), slots.end(),
                                      [&](const BoundMaterialSlot& s) { return s.materialIndex == materialIndex && s.renderer == renderer; });
            if (found == slots.end())
            {
                slots.push_back({materialIndex, renderer});
                // push_back can move the storage, so the iterator is taken again.
                found = slots.end() - 1;
            }
            slot.targetAddress = reinterpret_cast<void*>(uintptr_t(found - slots.begin()));
        }
        // kept never runs ahead of e, so this overwrites only entries that were already read.
        curves[kept++] = entry;
    }
    if (kept != curves.size())
    {
        curves.resize(kept);
        if (kept == 0)
        {
            // With nothing bound no transform was marked either: the roots are still empty and the
            // mask is still 0.
            bound.clear();
            return;
        }
        // Keep the bound slots in order and renumber the entries to them.
        std::vector<int> newIndex(bound.size(), -1);
        // Three curves with indices 0, 1 and 2, of which the one at 1 fails, give newIndex {0, -1,
        // 1}: the last slot moves to 1 and its entry follows. No kept entry meets a -1, as each
        // points at a slot that bound.
        std::vector<BoundCurve> compact;
        compact.reserve(kept);
        for (size_t i = 0; i < bound.size(); ++i)
        {
            if (bound[i].bindType != kUnbound)
            {
                newIndex[i] = int(compact.size());
                compact.push_back(bound[i]);
            }
        }
        for (CurveIDEntry& entry : curves)
            entry.index = newIndex[size_t(entry.index)];
        bound.swap(compact);
    }
    CollectAnimatedRoots(root, marked, animatedRoots);
}

AnimationBinder& GetAnimationBinder()
{
    // Made on the first call and kept, with its cached trees, until the program ends.
    static AnimationBinder binder;
    return binder;
}

// Handles single values only; the position, rotation and scale kinds and an unbound record reach
// the default case and write nothing. The target must still exist, because the pointers in the
// record are followed as they are.
void WriteBoundFloat(const BoundCurve& bound, float value, const std::vector<BoundMaterialSlot>* slots)
{
    switch (bound.GetKind())
    {
        case kBindFloat: *static_cast<float*>(bound.targetAddress) = value; break;
        // Small remainders around zero count as false: 0.0005 writes 0, while 0.5 and -1 write 1.
        case kBindBool: *static_cast<uint8_t*>(bound.targetAddress) = value > 0.001f || value < -0.001f; break;
        case kBindBlendShape: static_cast<SkinnedMeshRenderer*>(bound.targetObject)->SetBlendShapeWeight(bound.GetIndex(), value); break;
        case kBindMaterialFloat:
        case kBindMaterialVectorComponent:
        case kBindMaterialTexEnvComponent:
        {
            Renderer* renderer = static_cast<Renderer*>(bound.targetObject);
            int materialIndex = int(bound.GetSlot());
            if (slots != nullptr)
            {
                const BoundMaterialSlot& slot = (*slots)[bound.GetSlot()];
                renderer = slot.renderer;
                materialIndex = slot.materialIndex;
            }
            // The renderer may hold fewer materials than the curve expects, so a write beyond the
            // count is dropped.
            if (renderer == nullptr || materialIndex >= renderer->GetMaterialCount())
                break;
            Material* material = RendererGetMaterialInstance(*renderer, materialIndex);
            if (material == nullptr)
                break;
            FastPropertyName name;
            // The property was looked up by name at the bind; its stored index is enough here.
            name.index = bound.propertyID;
            if (bound.GetKind() == kBindMaterialFloat)
                material->SetFloat(name, value);
            else if (bound.GetKind() == kBindMaterialVectorComponent)
                material->SetColorComponent(name, bound.GetComponent(), value);
            else
                material->SetTexEnvComponent(name, bound.GetComponent(), value);
            break;
        }
        default: break;
    }
}
