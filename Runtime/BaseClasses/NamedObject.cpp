/*
 * Sets an asset's name and transfers it as one string field, in the same walk for reading and
 * writing.
 */
#include "Runtime/BaseClasses/NamedObject.h"

#include <cstring>
#include <string>

#include "Runtime/Serialize/SerializeUtility.h"

void NamedObject::SetName(const char* name)
{
    // Null counts as the empty name, since strcmp must not see null.
    if (name == nullptr)
        name = "";
    if (std::strcmp(m_Name.c_str(), name) != 0)
        m_Name.Assign(name, GetMemoryLabel());
}

void RegisterNamedObjectClassID()
{
    RegisterClassCallbacks(kClassNamedObject, [] { RegisterEngineClass<NamedObject>(); }, nullptr, nullptr, nullptr);
}

IMPLEMENT_OBJECT_SERIALIZE(NamedObject)

template<class TransferFunction>
void NamedObject::Transfer(TransferFunction& transfer)
{
    // The walk works on a plain string copy, so the shared name is reassigned only when reading,
    // under the object's own memory label.
    std::string name = m_Name.c_str();
    transfer.Transfer(name, "m_Name");
    if (transfer.IsReading())
        m_Name.Assign(name.c_str(), GetMemoryLabel());
}

// Derived asset classes (text assets and scripts) run this walk first.
template void NamedObject::Transfer(BinaryWriteTransfer& transfer);
template void NamedObject::Transfer(BinaryReadTransfer& transfer);
template void NamedObject::Transfer(PPtrRemapTransfer& transfer);
template void NamedObject::Transfer(TypeTreeTransfer& transfer);
