#pragma once

#include "Runtime/Serialize/AsyncOperation.h"

class Component;

// Requests that the user authorise a device class (bit 1 web camera, bit 2 microphone). By default
// both are granted from the start, so a request completes at once; the shell's run option
// "-userAuthorization <mask>" sets the rights granted at start (0: every request shows the
// dialog). At most one
// request is open; while it is, the GUI pass shows the hidden "UserAuthorizationDialog" game
// object, whose script answers through FinishUserAuthorization. Main thread only.
class UserAuthorizationManager
{
public:
    // Done when no request is open.
    class UserAuthorizationManagerOperation : public AsyncOperation
    {
    public:
        bool IsDone() override;
        float GetProgress() override { return 0.0f; }
    };
    // Always done: a request that needed no answer or was refused.
    class UserAuthorizationManagerErrorOperation : public AsyncOperation
    {
    public:
        bool IsDone() override { return true; }
        float GetProgress() override { return 0.0f; }
    };

    static constexpr int kInitialGrants = 3;
    static constexpr int kAllModes = 3;

    // The caller holds the returned operation's first reference.
    AsyncOperation* RequestUserAuthorization(int modes);
    bool HasUserAuthorization(int modes) const { return (m_GrantedModes & modes) == modes; }
    void FinishUserAuthorization(bool accepted, bool ignored = false);
    int GetAuthorizationRequest() const { return m_RequestedModes; }
    // Per GUI pass: the dialog's script component while a request is open (made on first need);
    // with none open the dialog is destroyed and none is answered.
    Component* ShowUserAuthorizationDialog();

    int GetDialogInstanceID() const { return m_DialogInstanceID; }
    // Tests: back to the start-up state (the dialog is left to the caller).
    void Reset();
    // Tests: the rights granted so far replaced.
    void SetGrantedModes(int modes) { m_GrantedModes = modes; }
    // The rights granted at start (and after Reset), bits of kAllModes; replaces the granted ones.
    void SetStartupGrantedModes(int modes)
    {
        m_StartupGrants = modes & kAllModes;
        m_GrantedModes = m_StartupGrants;
    }
    int GetStartupGrantedModes() const { return m_StartupGrants; }

private:
    int m_StartupGrants = kInitialGrants;
    int m_GrantedModes = kInitialGrants;
    int m_RequestedModes = 0;
    UserAuthorizationManagerOperation* m_Operation = nullptr;
    int m_DialogInstanceID = 0;
};

UserAuthorizationManager& GetUserAuthorizationManager();
