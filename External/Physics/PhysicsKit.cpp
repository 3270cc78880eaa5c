#include "External/Physics/PhysicsKit.h"

#include <atomic>
#include <cstring>

namespace
{
std::atomic<PhysicsKit*> gPhysicsKit{nullptr};
}

void PhysicsMemoryStream::Write(const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
}

bool PhysicsMemoryStream::Read(void* data, size_t size)
{
    if (m_Bytes.size() - m_ReadPosition < size)
        return false;
    std::memcpy(data, m_Bytes.data() + m_ReadPosition, size);
    m_ReadPosition += size;
    return true;
}

PhysicsKit* GetPhysicsKit() { return gPhysicsKit.load(std::memory_order_acquire); }

void SetPhysicsKit(PhysicsKit* kit) { gPhysicsKit.store(kit, std::memory_order_release); }
