#include "Runtime/Terrain/SplatDatabase.h"

#include <algorithm>

#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void SplatPrototype::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(texture, "texture");
    transfer.Transfer(normalMap, "normalMap");
    transfer.Transfer(tileSize, "tileSize");
    transfer.Transfer(tileOffset, "tileOffset");
}

template<class TransferFunction>
void SplatDatabase::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Splats, "m_Splats");
    transfer.Transfer(m_AlphaTextures, "m_AlphaTextures");
    transfer.Transfer(m_AlphamapResolution, "m_AlphamapResolution");
    transfer.Transfer(m_BaseMapResolution, "m_BaseMapResolution");
}

template void SplatDatabase::Transfer(BinaryWriteTransfer& transfer);
template void SplatDatabase::Transfer(BinaryReadTransfer& transfer);
template void SplatDatabase::Transfer(PPtrRemapTransfer& transfer);
template void SplatDatabase::Transfer(TypeTreeTransfer& transfer);

void SplatDatabase::AwakeFromLoad(int)
{
    m_AlphamapResolution = std::clamp(m_AlphamapResolution, kMinSplatResolution, kMaxSplatResolution);
    m_BaseMapResolution = std::clamp(m_BaseMapResolution, kMinSplatResolution, kMaxSplatResolution);
    m_BaseMapDirty = true;
}
