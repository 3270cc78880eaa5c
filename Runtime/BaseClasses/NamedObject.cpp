#include "Runtime/BaseClasses/NamedObject.h"

#include <cstring>

void NamedObject::SetName(const char* name)
{
    if (name == nullptr)
        name = "";
    if (std::strcmp(m_Name.c_str(), name) != 0)
        m_Name.Assign(name, GetMemoryLabel());
}

void RegisterNamedObjectClassID()
{
    RegisterClassCallbacks(kClassNamedObject, [] { RegisterEngineClass<NamedObject>(); }, nullptr, nullptr, nullptr);
}
