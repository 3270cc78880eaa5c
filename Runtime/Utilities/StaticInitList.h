#pragma once

// Pairs of (initialise, clean-up) functions through which every subsystem creates and destroys its
// static state in order. Source files register their pair from a static initialiser; engine start
// runs the initialisers in registration order, engine end the clean-ups in reverse order.
using StaticInitFunction = void (*)();

class StaticInitList
{
public:
    static constexpr int kMaxPairs = 40;

    // Either function may be null. Registering past kMaxPairs is refused with an error.
    void Add(StaticInitFunction initialize, StaticInitFunction cleanup);
    // Runs every present initialiser in order, including pairs that an initialiser registers.
    void RunInitializers();
    // Runs every present clean-up from the last pair to the first.
    void RunCleanups();
    int GetCount() const { return m_Count; }

private:
    // No constructor: a static list is zero-initialised before any code runs, so it is usable from
    // every static initialiser, whatever the order of the source files. A local one needs {}.
    StaticInitFunction m_Initialize[kMaxPairs];
    StaticInitFunction m_Cleanup[kMaxPairs];
    int m_Count;
};

// The engine's list.
void AddStaticInitAndCleanup(StaticInitFunction initialize, StaticInitFunction cleanup);
void RunStaticInits();
void RunStaticCleanups();

// Registers a pair from a static initialiser of the source file that names it.
struct StaticInitAndCleanupRegistration
{
    StaticInitAndCleanupRegistration(StaticInitFunction initialize, StaticInitFunction cleanup)
    {
        AddStaticInitAndCleanup(initialize, cleanup);
    }
};
