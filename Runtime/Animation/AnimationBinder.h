#pragma once

// Turns the names of animated properties (a transform path below the animated object, a component
// class, an attribute and for script behaviours the script) into records that say exactly where a
// sampled value goes, so that sampling needs no name lookup. One process-wide binder; its only
// state is a cache of type trees per class ID for the byte offsets of native fields. Main thread.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Object;
class Renderer;
class Transform;
class TypeTree;

// What a curve animates. path is '/'-separated from the root transform ("" the root itself);
// classID 21 (Material) means a material property of the renderer on that object.
struct CurveID
{
    const char* path = "";
    int32_t classID = -1;
    const char* attribute = "";
    Object* script = nullptr;
    int32_t hash = 0;
};

enum BindKind : uint32_t
{
    kUnbound = 0,
    kBindFloat = 1,
    kBindRotation = 2,
    kBindPosition = 3,
    kBindScale = 4,
    kBindBool = 5,
    kBindBlendShape = 6,
    kBindMaterialFloat = 7,
    kBindMaterialVectorComponent = 8,
    kBindMaterialTexEnvComponent = 10,
};

// Where a bound curve's value goes. bindType: bits 0-3 the kind, bits 4-27 the blend shape index,
// bits 28-31 the component of a material vector or texture transform (0 x/r/scale x, 1 y/g/scale y,
// 2 z/b/offset x, 3 w/a/offset y). targetAddress: the value's address for kinds 1-5 (inside the
// object or inside a script's managed instance), unused for kind 6 (the renderer is targetObject);
// for the material kinds the index of the material slot (under BindCurves) or the material index
// (under BindSingleCurve).
struct BoundCurve
{
    int32_t targetInstanceID = 0;
    void* targetAddress = nullptr;
    uint32_t bindType = 0;
    uint32_t activeStateMask = 0;  // the component's: bit i when cached state i supplies this curve
    Object* targetObject = nullptr;
    int32_t propertyID = -1;       // the material property of the material kinds

    uint32_t GetKind() const { return bindType & 0xF; }
    uint32_t GetIndex() const { return (bindType >> 4) & 0xFFFFFF; }
    int GetComponent() const { return int(bindType >> 28); }
    uintptr_t GetSlot() const { return reinterpret_cast<uintptr_t>(targetAddress); }
};

// One animated material of one renderer.
struct BoundMaterialSlot
{
    int materialIndex;
    Renderer* renderer;
};

// A binding key with the index of its slot in the bound-curve array.
struct CurveIDEntry
{
    CurveID id;
    int index;
};

class AnimationBinder
{
public:
    ~AnimationBinder();

    // (target address or material index, bind type, material property) of the attribute on the
    // target component; false when nothing binds.
    bool ResolveAttribute(int classID, Object& target, const char* attribute, void*& address, uint32_t& bindType, int32_t& propertyID);
    // 1 with the record filled, or 0 (record untouched) when the path, the component or the
    // attribute does not resolve.
    int BindSingleCurve(const CurveID& curve, BoundCurve& bound, Transform& root);
    // Binds every entry; entries that fail leave the set and their slots are dropped, the others'
    // indices renumbered to the compacted array. The slot list is appended to, never emptied here.
    // animatedRoots: the topmost transforms that transform curves drive; changeMask: the transform
    // change flags those curves can cause.
    void BindCurves(std::vector<CurveIDEntry>& curves, Transform& root, std::vector<BoundCurve>& bound,
                    std::vector<BoundMaterialSlot>& slots, std::vector<Transform*>& animatedRoots, int& changeMask);

private:
    const TypeTree* TypeTreeOfClass(int classID, Object& object);
    std::map<int, TypeTree*> m_TypeTrees;
};

AnimationBinder& GetAnimationBinder();

// Writes a value into a bound float, bool (true beyond +-0.001), blend shape or material property.
// slots: the material slot list the bound curve's slot index refers to; null when the bound curve
// holds the material index itself (a single-curve binding).
void WriteBoundFloat(const BoundCurve& bound, float value, const std::vector<BoundMaterialSlot>* slots);
