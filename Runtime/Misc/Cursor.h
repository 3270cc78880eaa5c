#pragma once

#include <map>

class Object;

// Which image the mouse cursor should show: the default cursor of the player settings and the one
// scripts set. No pointer is drawn on this platform, so the table is bookkeeping only; nothing else
// reads it. Main thread only.

struct CursorRecord
{
    void* platformCursor = nullptr;  // always none here
    int textureInstanceID = 0;
    float hotspotX = 0.0f;  // pixels
    float hotspotY = 0.0f;
};

struct CursorTable
{
    CursorRecord defaultCursor;
    CursorRecord currentCursor;
    bool defaultSet = false;
    // Device texture ID -> the record last made for that texture.
    std::map<int, CursorRecord> cache;
};

// The table, created (all zero) on first use.
CursorTable& GetCursorTable();
// Frees the cache and the table (manager shut-down); the next use starts a new one.
void DestroyCursorTable();

// The script cursor: none restores the default cursor; a texture reuses its cached record when the
// hotspot matches within 1e-6 in both coordinates, else replaces it with a new one. textureID: the
// texture's device texture ID, the cache's key (the caller reads it: textures live above the table).
void SetCursor(Object* texture, int textureID, float hotspotX, float hotspotY);
// The player settings' cursor, once when the graphics start; nothing for none.
void SetDefaultCursor(Object* texture, float hotspotX, float hotspotY);

