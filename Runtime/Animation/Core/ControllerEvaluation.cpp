#include "Runtime/Animation/Core/ControllerEvaluation.h"

#include "Runtime/Animation/Core/Controller.h"
#include "Runtime/Animation/Core/ControllerConstant.h"
#include "Runtime/Animation/Core/StateMachine.h"
#include "Runtime/Animation/Core/ValueArray.h"

namespace dadarir
{
void EvaluateStateMachines(const ControllerConstant* controller, const EvaluationInput& input, EvaluationMemory& memory, EvaluationWorkspace& workspace)
{
    workspace.m_IKOnFeet = false;
    ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    ControllerWorkspace* controllerWorkspace = workspace.m_ControllerWorkspace;
    if (controller == nullptr || controllerMemory == nullptr || controllerWorkspace == nullptr)
        return;
    float* weights = controllerWorkspace->m_MotionSetWeights;
    for (uint32_t s = 0; s < controller->m_StateMachineCount; ++s)
    {
        for (uint32_t j = 0; j < controller->m_LayerCount; ++j)
        {
            const HumanLayerConstant& layer = controller->Layer(j);
            if (layer.m_StateMachineIndex != s)
                continue;
            const uint32_t k = layer.m_StateMachineMotionSetIndex;
            if (k == 0)
                weights[k] = 1;
            else
                weights[k] = layer.m_SyncedLayerAffectsTiming ? controllerMemory->m_LayerWeights[j] : 0.0f;
        }
        StateMachineInput machineInput;
        machineInput.m_DeltaTime = input.m_DeltaTime;
        machineInput.m_Values = controllerMemory->m_Values.Get();
        machineInput.m_MotionSetWeightArray = weights;
        machineInput.m_HasForcedNormalizedTime = s == 0 && input.m_ForceStateTime;
        machineInput.m_ForcedNormalizedTime = s == 0 ? input.m_ForcedStateTime : 0.0f;
        StateMachineWorkspace& machineWorkspace = *controllerWorkspace->m_StateMachineWorkspace[s];
        machineWorkspace.m_ValuesConstant = ValueArrayConstantView(controller->m_Values.Get());
        StateMachineOutput& output = *controllerWorkspace->m_StateMachineOutput[s];
        StateMachineMemory& machineMemory = *controllerMemory->m_StateMachineMemory[s];
        StepStateMachine(controller->StateMachine(s), machineInput, output, machineMemory, machineWorkspace);
        // The right side is played only during a transition; out of one it holds an old state's.
        workspace.m_IKOnFeet = workspace.m_IKOnFeet || output.m_Left.m_IKOnFeet || (machineMemory.m_InTransition && output.m_Right.m_IKOnFeet);
    }
}

void ResetAdditionalValues(ValueArray& values, ValueArrayConstantView constant, const ValueArray& defaults, const bool* isAdditional)
{
    if (isAdditional == nullptr)
        return;
    for (uint32_t i = 0; i < constant.m_Count; ++i)
    {
        const ValueConstant& entry = constant[i];
        if (isAdditional[i] && entry.m_Type == kFloatType && entry.m_Index < values.m_FloatCount && entry.m_Index < defaults.m_FloatCount)
            values.m_FloatValues[entry.m_Index] = defaults.m_FloatValues[entry.m_Index];
    }
}
} // namespace dadarir
