#pragma once

// The textures' upload queue as the loading code drains it: textures read on the loading thread
// queue their device uploads, which only the main thread makes, at each preload step and before a
// loaded level is made live. The textures implement it (Runtime/Graphics/Texture2D.h); the
// Texture2D class's post-initialisation installs it. Without one nothing was queued. Main thread.
class TextureUploadQueue
{
public:
    virtual void UploadQueuedTextures() = 0;

protected:
    ~TextureUploadQueue() = default;
};

// Null: none. The queue must outlive its setting.
void SetTextureUploadQueue(TextureUploadQueue* queue);
TextureUploadQueue* GetTextureUploadQueue();
