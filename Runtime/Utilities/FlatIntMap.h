#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Prefetch.h"

// A map from 32-bit integer keys to small trivially copyable values, for tables that are filled by
// the ten thousand and looked up by key only: open addressing with linear probing from a home that
// keeps runs of close keys together (Home), kept at most half full; an erased slot is closed by shifting its run back, so
// there are no tombstones. An insert allocates only when the table grows; Clear keeps the slots.
// Any key may be stored (the one key that marks empty slots is kept beside the table). Values are
// addressed by pointer until the next insert or erase. Not locked.
template<class Value>
class FlatIntMap
{
public:
    explicit FlatIntMap(MemoryLabel label) : m_Label(label) {}
    ~FlatIntMap()
    {
        if (m_Slots != nullptr)
            VEZER_FREE(m_Label, m_Slots);
    }
    FlatIntMap(const FlatIntMap&) = delete;
    FlatIntMap& operator=(const FlatIntMap&) = delete;

    size_t Size() const { return m_Size + (m_HasEmptyKey ? 1 : 0); }
    bool Empty() const { return Size() == 0; }

    Value* Find(int32_t key)
    {
        if (key == kEmptyKey)
            return m_HasEmptyKey ? &m_EmptyKeyValue : nullptr;
        if (m_Size == 0)
            return nullptr;
        for (uint32_t i = Home(key);; i = (i + 1) & m_Mask)
        {
            if (m_Slots[i].key == key)
                return &m_Slots[i].value;
            if (m_Slots[i].key == kEmptyKey)
                return nullptr;
        }
    }
    const Value* Find(int32_t key) const { return const_cast<FlatIntMap*>(this)->Find(key); }
    bool Contains(int32_t key) const { return Find(key) != nullptr; }

    // Stores value under key unless the key is present. The stored value, and whether it was added.
    std::pair<Value*, bool> Insert(int32_t key, const Value& value)
    {
        if (key == kEmptyKey)
        {
            const bool added = !m_HasEmptyKey;
            if (added)
                m_EmptyKeyValue = value;
            m_HasEmptyKey = true;
            return {&m_EmptyKeyValue, added};
        }
        if (2 * (m_Size + 1) > m_Capacity)
            Rehash(m_Capacity == 0 ? kMinCapacity : 2 * m_Capacity);
        uint32_t i = Home(key);
        for (; m_Slots[i].key != kEmptyKey; i = (i + 1) & m_Mask)
            if (m_Slots[i].key == key)
                return {&m_Slots[i].value, false};
        m_Slots[i].key = key;
        m_Slots[i].value = value;
        ++m_Size;
        return {&m_Slots[i].value, true};
    }

    // True when the key was present.
    bool Erase(int32_t key)
    {
        if (key == kEmptyKey)
        {
            const bool had = m_HasEmptyKey;
            m_HasEmptyKey = false;
            return had;
        }
        if (m_Size == 0)
            return false;
        uint32_t hole = Home(key);
        for (; m_Slots[hole].key != key; hole = (hole + 1) & m_Mask)
            if (m_Slots[hole].key == kEmptyKey)
                return false;
        // Every later slot of the run whose home does not lie cyclically in (hole, slot] moves into
        // the hole, so that each key stays reachable from its home without a gap.
        for (uint32_t slot = (hole + 1) & m_Mask; m_Slots[slot].key != kEmptyKey; slot = (slot + 1) & m_Mask)
        {
            const uint32_t home = Home(m_Slots[slot].key);
            const bool stays = hole <= slot ? (hole < home && home <= slot) : (hole < home || home <= slot);
            if (!stays)
            {
                m_Slots[hole] = m_Slots[slot];
                hole = slot;
            }
        }
        m_Slots[hole].key = kEmptyKey;
        --m_Size;
        return true;
    }

    // Asks the processor to fetch the slots where key would be inserted or found, for a caller that
    // knows its keys ahead of time (the table is far larger than the caches' share a key gets).
    void Prefetch(int32_t key) const
    {
        if (m_Capacity == 0)
            return;
        PrefetchLine(&m_Slots[Home(key)]);
    }

    // Makes room for count keys in all without growing on the way.
    void Reserve(size_t count)
    {
        size_t capacity = m_Capacity == 0 ? kMinCapacity : m_Capacity;
        while (2 * count > capacity)
            capacity *= 2;
        if (capacity != m_Capacity)
            Rehash(capacity);
    }

    // Empties the map and keeps its slots.
    void Clear()
    {
        if (m_Size != 0)
            for (uint32_t i = 0; i < m_Capacity; ++i)
                m_Slots[i].key = kEmptyKey;
        m_Size = 0;
        m_HasEmptyKey = false;
    }

    void Swap(FlatIntMap& other)
    {
        std::swap(m_Slots, other.m_Slots);
        std::swap(m_Capacity, other.m_Capacity);
        std::swap(m_Mask, other.m_Mask);
        std::swap(m_Shift, other.m_Shift);
        std::swap(m_Size, other.m_Size);
        std::swap(m_HasEmptyKey, other.m_HasEmptyKey);
        std::swap(m_EmptyKeyValue, other.m_EmptyKeyValue);
        std::swap(m_Label, other.m_Label);
    }

private:
    struct Slot
    {
        int32_t key;
        Value value;
    };

    static constexpr int32_t kEmptyKey = INT32_MIN;
    static constexpr uint32_t kMinCapacity = 64;

    // Keys come in runs of consecutive even numbers (instance IDs), and a run is inserted and
    // looked up in order: the 8 even keys of each aligned group of 16 share a run of 8 slots (two
    // cache lines), one slot each, so that a run of keys touches the table's memory in order; the
    // groups spread over the table by Fibonacci hashing (the top bits of the group number times
    // 2^32 / golden ratio).
    uint32_t Home(int32_t key) const
    {
        const uint32_t bits = uint32_t(key);
        return ((uint32_t((bits >> 4) * 2654435769u) >> m_Shift) & ~7u) | ((bits >> 1) & 7u);
    }

    void Rehash(size_t capacity)
    {
        Slot* const old = m_Slots;
        const uint32_t oldCapacity = m_Capacity;
        m_Slots = static_cast<Slot*>(VEZER_MALLOC_ALIGNED(m_Label, sizeof(Slot) * capacity, alignof(Slot)));
        m_Capacity = uint32_t(capacity);
        m_Mask = m_Capacity - 1;
        m_Shift = 32;
        for (uint32_t c = m_Capacity; c > 1; c /= 2)
            --m_Shift;
        for (uint32_t i = 0; i < m_Capacity; ++i)
            m_Slots[i].key = kEmptyKey;
        for (uint32_t i = 0; i < oldCapacity; ++i)
        {
            if (old[i].key == kEmptyKey)
                continue;
            uint32_t j = Home(old[i].key);
            while (m_Slots[j].key != kEmptyKey)
                j = (j + 1) & m_Mask;
            m_Slots[j] = old[i];
        }
        if (old != nullptr)
            VEZER_FREE(m_Label, old);
    }

    Slot* m_Slots = nullptr;
    uint32_t m_Capacity = 0;
    uint32_t m_Mask = 0;
    uint32_t m_Shift = 32;
    uint32_t m_Size = 0;
    bool m_HasEmptyKey = false;
    Value m_EmptyKeyValue{};
    MemoryLabel m_Label;
};
