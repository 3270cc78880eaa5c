/*
 * Keeps the masks of granted and requested device rights and drives the single open request. A
 * request stores its mask and an operation, the GUI pass shows the dialog, and the answer clears
 * the mask and completes the operation. A non-zero requested mask is what marks a request as open,
 * for the dialog and for IsDone alike.
 */
#include "Runtime/Misc/UserAuthorizationManager.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const int kScriptBehaviourClassID = 114;
}

UserAuthorizationManager& GetUserAuthorizationManager()
{
    static UserAuthorizationManager manager;
    return manager;
}

bool UserAuthorizationManager::UserAuthorizationManagerOperation::IsDone()
{
    return GetUserAuthorizationManager().GetAuthorizationRequest() == 0;
}

AsyncOperation* UserAuthorizationManager::RequestUserAuthorization(int modes)
{
    if (m_Operation != nullptr)
    {
        ErrorString("A RequestUserAuthorization is already pending.");
        return new UserAuthorizationManagerErrorOperation();
    }
    // Modes of 0 count as granted too, so an open request never has a zero mask.
    if (HasUserAuthorization(modes))
        return new UserAuthorizationManagerErrorOperation();
    m_RequestedModes = modes;
    m_Operation = new UserAuthorizationManagerOperation();
    // The manager's own reference, dropped in FinishUserAuthorization or Reset.
    m_Operation->Retain();
    return m_Operation;
}

void UserAuthorizationManager::FinishUserAuthorization(bool accepted, bool)
{
    // Granted 1 and requested 2 give 3; a refusal leaves the grants as they were.
    if (accepted)
        m_GrantedModes |= m_RequestedModes;
    m_RequestedModes = 0;
    if (m_Operation != nullptr)
    {
        // Both members are cleared before the completion runs, so that it sees a finished
        // operation and can open a new request.
        UserAuthorizationManagerOperation* operation = m_Operation;
        m_Operation = nullptr;
        operation->InvokeCompletion();
        operation->Release();
    }
}

Component* UserAuthorizationManager::ShowUserAuthorizationDialog()
{
    // Looked up by ID on each pass, so a dialog destroyed elsewhere is made again.
    GameObject* dialog = m_DialogInstanceID != 0 ? dynamic_cast<GameObject*>(DereferencePPtr(m_DialogInstanceID)) : nullptr;
    if (m_RequestedModes == 0)
    {
        if (dialog != nullptr)
            DestroyObjectChecked(dialog);
        m_DialogInstanceID = 0;
        return nullptr;
    }
    if (dialog == nullptr)
    {
        dialog = &CreateGameObjectWithFlags("", 1, 1, "Transform", "UserAuthorizationDialog", nullptr);
        m_DialogInstanceID = dialog->GetInstanceID();
    }
    for (int i = 0; i < dialog->GetComponentCount(); ++i)
        if (Component* component = dialog->GetComponentAtIndex(i); component != nullptr && component->GetClassID() == kScriptBehaviourClassID)
            return component;
    return nullptr;
}

void UserAuthorizationManager::Reset()
{
    if (m_Operation != nullptr)
        m_Operation->Release();
    m_Operation = nullptr;
    m_GrantedModes = m_StartupGrants;
    m_RequestedModes = 0;
    m_DialogInstanceID = 0;
}
