/*
 * Keeps the fixed list of value names and pairs each with its hash. The table is built once, on
 * first use, and every ID lookup by index goes through it.
 */
#include "Runtime/Animation/Core/ValueNameTable.h"

#include <cstring>

#include "Runtime/Utilities/Crc32.h"

namespace dadarir
{
namespace
{
// A name's position is its public index, so inserting or reordering names would shift the
// constants in the header: GravityWeight must stay at 43 and PositionX at 92. The list must also
// fill kValueNameCount exactly, as a missing name would leave a null pointer for the hash to read.
const char* const kValueNames[kValueNameCount] = {
    "T", "Q", "S", "A", "B", "C", "D", "E", "X", "Y", "Z", "W", "Result", "Min", "Max", "Value", "MinMin", "MinMax", "MaxMin", "MaxMax", "In",
    "Out", "RangeA", "RangeB", "RangeC", "RangeD", "RangeE", "WeightA", "WeightB", "WeightC", "WeightD", "WeightE", "OutA", "OutB", "OutC", "OutD",
    "OutE", "Num", "Den", "Rem", "DampTime", "DeltaTime", "PreviousValue", "GravityWeight", "SrcRefX", "DstRefX", "SrcPivotX", "DstPivotX",
    "RefWeight", "PivotWeight", "XI", "XO", "Condition", "StateTime", "StateSpeed", "StateExitTime", "DoTransition", "NextStateStartTime",
    "TransitionDuration", "TransitionOffset", "TransitionStartTime", "StateMachineWeight", "TransitionTime", "BlendWeight", "StateWeight",
    "StabilizeFeet", "RootX", "LeftFoot.WeightT", "LeftFoot.WeightR", "RightFoot.WeightT", "RightFoot.WeightR", "ComputeSource", "LookAt",
    "LeftFootX", "RightFootX", "LeftFootSpeedT", "LeftFootSpeedQ", "RightFootSpeedT", "RightFootSpeedQ", "LeftFootStableT", "LeftFootStableQ",
    "RightFootStableT", "RightFootStableQ", "RootSpeedT", "RootSpeedQ", "RootStableT", "RootStableQ", "LeftFootProjX", "RightFootProjX",
    "PlantFeet", "LeftFootSafeX", "RightFootSafeX", "PositionX", "PositionY", "PositionZ", "QuaternionX", "QuaternionY", "QuaternionZ",
    "QuaternionW", "ScaleX", "ScaleY", "ScaleZ",
};

struct Table
{
    ValueName entries[kValueNameCount];
    Table()
    {
        for (uint32_t i = 0; i < kValueNameCount; ++i)
            entries[i] = {HashValueName(kValueNames[i]), kValueNames[i]};
    }
};
} // namespace

// Hashes the bytes before the terminating zero, so name must not be null.
uint32_t HashValueName(const char* name) { return Crc32Finish(Crc32Update(Crc32Begin(), name, std::strlen(name))); }

const ValueName* GetValueNameTable()
{
    // A local static is constructed once even when several threads make the first call.
    static const Table table;
    return table.entries;
}

uint32_t ValueNameID(uint32_t index) { return GetValueNameTable()[index].m_ID; }
} // namespace dadarir
