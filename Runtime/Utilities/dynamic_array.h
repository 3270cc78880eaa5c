#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "Runtime/Utilities/MemoryManager.h"

// The engine's growable array: data, memory label, size and capacity. The top bit of the capacity
// marks storage the array does not own (memory lent by the caller through assign_external); such
// storage is never freed, and the first growth copies the elements into storage of the array's own,
// allocated under its label with the element alignment. Push-back doubles the capacity (1 when 0).
// Not locked: the owner serialises access.
template<class T>
class dynamic_array
{
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using size_type = size_t;

    static constexpr size_t kNotOwnedBit = size_t(1) << (sizeof(size_t) * 8 - 1);

    explicit dynamic_array(MemoryLabel label = kMemDynamicArray)
        : m_Data(nullptr), m_Label(label), m_Size(0), m_Capacity(0) {}

    explicit dynamic_array(size_t size, MemoryLabel label = kMemDynamicArray)
        : dynamic_array(label) { resize_initialized(size); }

    dynamic_array(const dynamic_array& other)
        : dynamic_array(other.m_Label) { assign(other.begin(), other.end()); }

    dynamic_array(dynamic_array&& other) noexcept
        : m_Data(other.m_Data), m_Label(other.m_Label), m_Size(other.m_Size), m_Capacity(other.m_Capacity)
    {
        other.m_Data = nullptr;
        other.m_Size = 0;
        other.m_Capacity = 0;
    }

    ~dynamic_array() { clear(); }

    dynamic_array& operator=(const dynamic_array& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }

    dynamic_array& operator=(dynamic_array&& other) noexcept
    {
        if (this != &other)
        {
            clear();
            m_Data = other.m_Data;
            m_Label = other.m_Label;
            m_Size = other.m_Size;
            m_Capacity = other.m_Capacity;
            other.m_Data = nullptr;
            other.m_Size = 0;
            other.m_Capacity = 0;
        }
        return *this;
    }

    // Capacity proper, without the not-owned bit.
    size_t capacity() const { return m_Capacity & ~kNotOwnedBit; }
    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    bool owns_data() const { return (m_Capacity & kNotOwnedBit) == 0; }
    MemoryLabel get_label() const { return m_Label; }
    // Only while nothing is allocated: owned storage is freed under the label it was allocated with.
    void set_label(MemoryLabel label) { if (m_Data == nullptr) m_Label = label; }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Size; }
    T& operator[](size_t i) { return m_Data[i]; }
    const T& operator[](size_t i) const { return m_Data[i]; }
    T& front() { return m_Data[0]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& front() const { return m_Data[0]; }
    const T& back() const { return m_Data[m_Size - 1]; }

    // Makes room for n elements; nothing when the capacity is already n or more.
    void reserve(size_t n)
    {
        if (n <= capacity())
            return;
        if (!owns_data() || m_Data == nullptr || !std::is_trivially_copyable_v<T>)
        {
            // Lent storage holds plain elements only (assign_external), so moving out of it copies
            // and leaves the caller's memory as it was.
            T* storage = static_cast<T*>(VEZER_MALLOC_ALIGNED(m_Label, n * sizeof(T), alignof(T)));
            for (size_t i = 0; i < m_Size; ++i)
            {
                new (storage + i) T(std::move(m_Data[i]));
                m_Data[i].~T();
            }
            if (owns_data() && m_Data != nullptr)
                VEZER_FREE(m_Label, m_Data);
            m_Data = storage;
        }
        else
        {
            m_Data = static_cast<T*>(VEZER_REALLOC_ALIGNED(m_Label, m_Data, n * sizeof(T), alignof(T)));
        }
        m_Capacity = n;
    }

    // Appends a value-initialised element and answers it.
    T& push_back() { return emplace_back(); }
    T& push_back(const T& value) { return emplace_back(value); }
    T& push_back(T&& value) { return emplace_back(std::move(value)); }

    template<class... Args>
    T& emplace_back(Args&&... args)
    {
        if (m_Size + 1 > capacity())
        {
            // The argument may live in this array; build it before the storage moves.
            T value(std::forward<Args>(args)...);
            grow();
            return *new (m_Data + m_Size++) T(std::move(value));
        }
        return *new (m_Data + m_Size++) T(std::forward<Args>(args)...);
    }

    void pop_back() { m_Data[--m_Size].~T(); }

    // New elements are value-initialised.
    void resize_initialized(size_t n, const T& value = T())
    {
        if (n > capacity())
            reserve(n);
        for (size_t i = m_Size; i < n; ++i)
            new (m_Data + i) T(value);
        destroy_range(n, m_Size);
        m_Size = n;
    }

    // New elements are left as the storage holds them (for element types without a constructor).
    void resize_uninitialized(size_t n)
    {
        static_assert(std::is_trivially_copyable_v<T>, "resize_uninitialized needs plain elements");
        if (n > capacity())
            reserve(n);
        m_Size = n;
    }

    void assign(const T* first, const T* last)
    {
        size_t count = static_cast<size_t>(last - first);
        if (first >= m_Data && first < m_Data + m_Size)
        {
            dynamic_array copy(m_Label);
            copy.assign(first, last);
            swap(copy);
            return;
        }
        destroy_range(0, m_Size);
        m_Size = 0;
        reserve(count);
        for (size_t i = 0; i < count; ++i)
            new (m_Data + i) T(first[i]);
        m_Size = count;
    }

    // Lends the array the caller's elements [first, last); capacityEnd (default last) bounds the
    // room the array may write into before it has to grow into storage of its own.
    void assign_external(T* first, T* last, T* capacityEnd = nullptr)
    {
        static_assert(std::is_trivially_copyable_v<T>, "lent storage holds plain elements only");
        clear();
        m_Data = first;
        m_Size = static_cast<size_t>(last - first);
        m_Capacity = static_cast<size_t>((capacityEnd ? capacityEnd : last) - first) | kNotOwnedBit;
    }

    iterator erase(iterator position) { return erase(position, position + 1); }
    // A range that is not inside the array (an index past the end, a reversed range) is refused:
    // nothing is erased and end() is answered, so the size never wraps.
    iterator erase(iterator first, iterator last)
    {
        if (first < m_Data || last < first || last > m_Data + m_Size)
            return end();
        size_t index = static_cast<size_t>(first - m_Data);
        size_t count = static_cast<size_t>(last - first);
        for (size_t i = index; i + count < m_Size; ++i)
            m_Data[i] = std::move(m_Data[i + count]);
        destroy_range(m_Size - count, m_Size);
        m_Size -= count;
        return m_Data + index;
    }

    iterator insert(iterator position, const T& value)
    {
        size_t index = static_cast<size_t>(position - m_Data);
        emplace_back(value);
        for (size_t i = m_Size - 1; i > index; --i)
            std::swap(m_Data[i], m_Data[i - 1]);
        return m_Data + index;
    }

    // Frees owned storage (never lent storage); size and capacity become 0.
    void clear()
    {
        destroy_range(0, m_Size);
        if (owns_data() && m_Data != nullptr)
            VEZER_FREE(m_Label, m_Data);
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    void swap(dynamic_array& other) noexcept
    {
        std::swap(m_Data, other.m_Data);
        std::swap(m_Label, other.m_Label);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
    }

private:
    void grow()
    {
        size_t current = capacity();
        reserve(current == 0 ? 1 : current * 2);
    }

    void destroy_range(size_t from, size_t to)
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (size_t i = from; i < to; ++i)
                m_Data[i].~T();
    }

    T* m_Data;
    MemoryLabel m_Label;
    size_t m_Size;
    size_t m_Capacity;
};
