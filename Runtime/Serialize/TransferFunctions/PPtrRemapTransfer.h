#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/GenerateIDFunctor.h"
#include "Runtime/Serialize/TransferFunctions/TransferBase.h"

// Visits only the persistent pointers of a field walk and hands each instance ID, with the OR of
// the meta flags of every field around it, to a functor; with write-back the functor's answer
// replaces the ID. Fields whose type cannot hold a pointer are not walked at all.
class PPtrRemapTransfer : public TransferBase
{
public:
    PPtrRemapTransfer(uint32_t options, bool writeBack);

    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_Functor = functor; }
    GenerateIDFunctor* GetGenerateIDFunctor() const { return m_Functor; }
    bool IsWriteBack() const { return m_WriteBack; }

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return true; }
    static constexpr bool IsTypeTreeTransfer() { return false; }

    template<class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0)
    {
        if constexpr (SerializeTraits<T>::kMightContainPPtr)
        {
            if (metaFlags != 0)
                PushFlags(metaFlags);
            SerializeTraits<T>::Transfer(data, *this);
            if (metaFlags != 0)
                PopFlags();
        }
    }
    template<class T>
    void TransferWithTypeString(T& data, const char* name, const char* typeName, uint32_t metaFlags = 0) { Transfer(data, name, metaFlags); }

    template<class T>
    void TransferBasicData(T&) {}
    void TransferString(std::string&) {}
    void Align() {}
    void SetVersion(int) {}
    void TransferTypeless(uint32_t* byteSize, const char* name, uint32_t metaFlags = 0) {}
    void TransferTypelessData(uint32_t byteSize, void* data, uint32_t metaFlags = 0) {}

    // The pointer's instance ID under the current flags.
    void TransferPPtr(int32_t& instanceID);
    // The same for a pointer field given directly with its own meta flags.
    void TransferPPtrRemap(int32_t& instanceID, uint32_t metaFlags);

    template<class Container>
    void TransferSTLStyleArray(Container& data, uint32_t metaFlags = 0)
    {
        for (auto& element : data)
            Transfer(element, "data");
    }

    // Set elements and map keys are constant: when they can hold pointers and the IDs are written
    // back, the container is rebuilt from remapped copies so that its order stays right.
    template<class Container>
    void TransferSTLStyleSet(Container& data, uint32_t metaFlags = 0)
    {
        typedef typename Container::value_type T;
        std::vector<T> elements(data.begin(), data.end());
        for (T& element : elements)
            Transfer(element, "data");
        if (m_WriteBack)
        {
            data.clear();
            data.insert(elements.begin(), elements.end());
        }
    }

    template<class Container>
    void TransferSTLStyleMap(Container& data, uint32_t metaFlags = 0)
    {
        typedef typename Container::key_type Key;
        if constexpr (SerializeTraits<Key>::kMightContainPPtr)
        {
            std::vector<std::pair<Key, typename Container::mapped_type>> entries(data.begin(), data.end());
            for (auto& entry : entries)
                Transfer(entry, "data");
            if (m_WriteBack)
            {
                data.clear();
                data.insert(entries.begin(), entries.end());
            }
        }
        else
        {
            for (auto& entry : data)
                Transfer(entry.second, "second");
        }
    }

    // Pushes (metaFlags OR the current flags) and makes it current; PopFlags returns to the one before.
    void PushFlags(uint32_t metaFlags);
    void PopFlags();
    uint32_t CurrentFlags() const { return m_FlagStack.back(); }

private:
    GenerateIDFunctor* m_Functor = nullptr;
    std::vector<uint32_t> m_FlagStack;
    bool m_WriteBack;
};
