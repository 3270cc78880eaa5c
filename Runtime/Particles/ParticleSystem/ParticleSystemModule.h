#pragma once

// The base of the particle system's modules: one enabled flag, stored first as "enabled" and
// followed by alignment to 4. The owning system calls a module directly, in its fixed order, only
// while it is enabled. Modules never report errors: each clamps its own settings after a transfer.

class ParticleSystemModule
{
public:
    explicit ParticleSystemModule(bool enabled) : m_Enabled(enabled) {}
    virtual ~ParticleSystemModule() = default;

    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }

protected:
    template<class TransferFunction>
    void TransferBase(TransferFunction& transfer)
    {
        transfer.Transfer(m_Enabled, "enabled");
        transfer.Align();
    }

    bool m_Enabled;
};
