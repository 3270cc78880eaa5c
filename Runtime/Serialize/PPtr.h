#pragma once

#include <cstdint>
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"

// A persistent pointer to an engine object of class T (or derived): in memory the object's
// instance ID (0 is null); serialized as int32 m_FileID and int32 m_PathID in files, or as
// (instance ID, 0) in memory. Following it loads the object when it is not loaded yet.
template<class T>
class PPtr
{
public:
    PPtr() = default;
    explicit PPtr(int32_t instanceID) : m_InstanceID(instanceID) {}
    PPtr(const T* object) : m_InstanceID(object != nullptr ? object->GetInstanceID() : 0) {}

    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }

    // Main thread: the object, loaded if needed; null when it is gone or not a T.
    T* Get() const { return DynamicObjectCast<T>(DereferencePPtr(m_InstanceID)); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    bool operator==(const PPtr& other) const { return m_InstanceID == other.m_InstanceID; }
    bool operator<(const PPtr& other) const { return m_InstanceID < other.m_InstanceID; }

    // "PPtr<" + the class name + ">", the type name the type tree records.
    static const char* GetTypeString()
    {
        static const std::string name = "PPtr<" + PointeeClassName() + ">";
        return name.c_str();
    }
    // A reader that checks classes gets the declared class: a file may name an object of any class.
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if constexpr (requires { transfer.TransferPPtrOfClass(m_InstanceID, T::kClassID); })
            transfer.TransferPPtrOfClass(m_InstanceID, T::kClassID);
        else
            transfer.TransferPPtr(m_InstanceID);
    }
    static constexpr uint32_t kSerializeMinimumEncodedSize = 8;

private:
    static std::string PointeeClassName()
    {
        const EngineClassInfo* info = FindEngineClassInfo(T::kClassID);
        return info != nullptr ? std::string(info->name) : ClassNameOfID(T::kClassID);
    }

    int32_t m_InstanceID = 0;
};
