#pragma once

// A seam is the interface through which the engine reaches a subsystem that is not built yet. Each
// seam is one class named after its subsystem, in a header of its own in this folder; its virtual
// members answer as the engine behaves without that subsystem (they do nothing, queries give the
// neutral result written beside them). When the subsystem lands it calls or is called directly,
// and its seam header goes. Tests that need a seam's effect install a fake derived from it.
//
//     GetSeam<AnimatorSeam>().FramePrePass();
//     ScopedSeam<AnimatorSeam> fake(&recordingAnimator);  // tests
//
// Install and call on the main thread unless the member says otherwise; an installed object must
// outlive its installation.

template<class Interface>
class SeamSlot
{
public:
    static Interface& Get() { return s_Installed != nullptr ? *s_Installed : s_Absent; }
    static Interface* Installed() { return s_Installed; }
    static void Install(Interface* implementation) { s_Installed = implementation; }

private:
    static inline Interface* s_Installed = nullptr;
    static inline Interface s_Absent;
};

// The installed implementation, or the seam's own absent-subsystem behaviour.
template<class Interface>
Interface& GetSeam()
{
    return SeamSlot<Interface>::Get();
}

// Installs an implementation (null: back to the absent subsystem).
template<class Interface>
void InstallSeam(Interface* implementation)
{
    SeamSlot<Interface>::Install(implementation);
}

// Installs an implementation for a scope and puts back what was installed before.
template<class Interface>
class ScopedSeam
{
public:
    explicit ScopedSeam(Interface* implementation) : m_Previous(SeamSlot<Interface>::Installed())
    {
        SeamSlot<Interface>::Install(implementation);
    }
    ~ScopedSeam() { SeamSlot<Interface>::Install(m_Previous); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    Interface* m_Previous;
};
