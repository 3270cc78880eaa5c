#pragma once

#include "Runtime/Seams/Seam.h"

class WWW;
struct _MonoObject;

// Audio (the audio manager, slot 3). Filled by the audio subsystem when it is built.
class AudioSeam
{
public:
    virtual ~AudioSeam() = default;

    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void SetAudioPaused(bool paused) {}
    // A download's audio: a new clip wrapper filled from it (audioType 0: from the URL's
    // extension), and the finished bytes as Ogg Vorbis; absent: none.
    virtual _MonoObject* CreateAudioClipFromDownload(WWW& download, bool threeD, bool stream, int audioType) { return nullptr; }
    virtual _MonoObject* CreateOggVorbisClipFromDownload(WWW& download) { return nullptr; }
};
