/*
 * Keeps one lazily made table with the default cursor, the current cursor and a cache of records
 * by texture ID. SetCursor picks the current record from the cache, from a new record or from the
 * default, and SetDefaultCursor overwrites default and current together.
 */
#include "Runtime/Misc/Cursor.h"

#include <cmath>

#include "Runtime/BaseClasses/BaseObject.h"

namespace
{
CursorTable* gCursorTable = nullptr;


CursorRecord MakeRecord(Object* texture, float hotspotX, float hotspotY)
{
    CursorRecord record;
    record.textureInstanceID = texture->GetInstanceID();
    record.hotspotX = hotspotX;
    record.hotspotY = hotspotY;
    return record;
}
} // namespace

CursorTable& GetCursorTable()
{
    if (gCursorTable == nullptr)
        gCursorTable = VEZER_NEW(CursorTable, kMemDefault)();
    return *gCursorTable;
}

void DestroyCursorTable()
{
    VEZER_DELETE(gCursorTable, kMemDefault);
    gCursorTable = nullptr;
}

void SetCursor(Object* texture, int textureID, float hotspotX, float hotspotY)
{
    CursorTable& table = GetCursorTable();
    if (texture == nullptr)
    {
        // Before any default was set, this copies an empty record with texture instance ID 0.
        table.currentCursor = table.defaultCursor;
        return;
    }
    auto found = table.cache.find(textureID);
    if (found != table.cache.end())
    {
        const CursorRecord& cached = found->second;
        // A cached hotspot of (4, 4) is reused for (4, 4) but not for (4, 5).
        if (std::fabs(cached.hotspotX - hotspotX) < 1e-6f && std::fabs(cached.hotspotY - hotspotY) < 1e-6f)
        {
            table.currentCursor = cached;
            return;
        }
        // The cache holds one record per texture ID, so a new hotspot replaces the old one.
        table.cache.erase(found);
    }
    CursorRecord record = MakeRecord(texture, hotspotX, hotspotY);
    table.cache[textureID] = record;
    table.currentCursor = record;
}

void SetDefaultCursor(Object* texture, float hotspotX, float hotspotY)
{
    if (texture == nullptr)
        return;
    CursorTable& table = GetCursorTable();
    table.defaultCursor = table.currentCursor = MakeRecord(texture, hotspotX, hotspotY);
    table.defaultSet = true;
}

