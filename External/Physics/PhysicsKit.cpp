/*
 * Holds the installed physics kit in one atomic pointer and implements the byte stream that
 * carries cooked meshes. Stores append at the write position while reads advance their own
 * position, so data can be written and then read from the start without a rewind. Values are raw
 * memory copies and keep the machine's byte order.
 */
#include "External/Physics/PhysicsKit.h"

#include "Runtime/Utilities/MemoryManager.h"

#include <atomic>
#include <cstring>

namespace
{
std::atomic<PhysicsKit*> gPhysicsKit{nullptr};

// A failed ReadBuffer leaves the zero-initialised value untouched, which is where the readers' 0
// comes from.
template<class T>
T ReadValue(PhysicsMemoryStream& stream)
{
    T value{};
    stream.ReadBuffer(&value, sizeof(value));
    return value;
}
} // namespace

PhysicsMemoryStream::PhysicsMemoryStream(uint32_t length) : m_OwnsBuffer(true), m_Capacity(length)
{
    m_Buffer = static_cast<uint8_t*>(VEZER_MALLOC(kMemFile, length > 0 ? length : 1));
}

PhysicsMemoryStream::PhysicsMemoryStream(const void* data, uint32_t length)
    : m_Capacity(length), m_Buffer(static_cast<uint8_t*>(const_cast<void*>(data)))
{
}

PhysicsMemoryStream::~PhysicsMemoryStream()
{
    if (m_OwnsBuffer)
        VEZER_FREE(kMemFile, m_Buffer);
}

uint32_t PhysicsMemoryStream::GetBytesLeft() const
{
    const uint32_t end = m_Written ? m_WritePosition : m_Capacity;
    return end > m_ReadPosition ? end - m_ReadPosition : 0;
}

uint8_t PhysicsMemoryStream::ReadByte() { return ReadValue<uint8_t>(*this); }
uint16_t PhysicsMemoryStream::ReadWord() { return ReadValue<uint16_t>(*this); }
uint32_t PhysicsMemoryStream::ReadDword() { return ReadValue<uint32_t>(*this); }
float PhysicsMemoryStream::ReadFloat() { return ReadValue<float>(*this); }
double PhysicsMemoryStream::ReadDouble() { return ReadValue<double>(*this); }

bool PhysicsMemoryStream::ReadBuffer(void* buffer, uint32_t size)
{
    if (size > GetBytesLeft())
        return false;
    if (size > 0)
        std::memcpy(buffer, m_Buffer + m_ReadPosition, size);
    m_ReadPosition += size;
    return true;
}

PhysicsMemoryStream& PhysicsMemoryStream::StoreBuffer(const void* buffer, uint32_t size)
{
    // Added in 64 bits so the sum cannot wrap. An exact fit grows too: 4 bytes into an empty
    // stream of capacity 4 give capacity 4100.
    if (uint64_t(m_WritePosition) + size >= m_Capacity)
    {
        const uint32_t increment = size <= 4096 ? 4096 : 2 * size;
        uint8_t* grown = static_cast<uint8_t*>(VEZER_MALLOC(kMemFile, size_t(m_Capacity) + increment));
        if (m_WritePosition > 0)
            std::memcpy(grown, m_Buffer, m_WritePosition);
        // Borrowed bytes stay with their owner; from here on the stream owns its copy.
        if (m_OwnsBuffer)
            VEZER_FREE(kMemFile, m_Buffer);
        m_Buffer = grown;
        m_OwnsBuffer = true;
        m_Capacity += increment;
    }
    if (size > 0)
        std::memcpy(m_Buffer + m_WritePosition, buffer, size);
    m_WritePosition += size;
    m_Written = true;
    return *this;
}

// Acquire pairs with the release in SetPhysicsKit: a thread that sees the pointer also sees the
// kit's construction.
PhysicsKit* GetPhysicsKit() { return gPhysicsKit.load(std::memory_order_acquire); }

void SetPhysicsKit(PhysicsKit* kit) { gPhysicsKit.store(kit, std::memory_order_release); }
