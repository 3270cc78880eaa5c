/*
 * Transfers a preload list, its name before its asset references, and registers the class.
 */
#include "Runtime/Serialize/PreloadData.h"

#include <string>

IMPLEMENT_OBJECT_SERIALIZE(PreloadData)

template<class TransferFunction>
void PreloadData::Transfer(TransferFunction& transfer)
{
    // The named-object part.
    std::string name = GetName();
    transfer.Transfer(name, "m_Name");
    // The transfer works on a local copy, so a read has to store the name back.
    if (transfer.IsReading())
        SetName(name.c_str());
    transfer.Transfer(m_Assets, "m_Assets");
}

void RegisterPreloadDataClassID()
{
    RegisterClassCallbacks(kClassPreloadData, [] { RegisterEngineClass<PreloadData>(); }, nullptr, nullptr, nullptr);
}
