#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "External/Sound/SoundKit.h"
#include "Runtime/Audio/AudioWebFile.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Utilities/dynamic_array.h"

class AudioSource;

// A script-fed clip's readers (the scripting host's callbacks into the managed clip): fill count
// floats, and move to a sample position. Called on the mixer thread with the mixer lock held.
class AudioClipPCMReader
{
public:
    virtual ~AudioClipPCMReader() = default;
    virtual void Read(float* data, int count) = 0;
    virtual void SetPosition(int position) = 0;
};

// The audio asset: the encoded bytes of a sound file with its format description and load type,
// and the sound layer's sound made from them. Sources ask it for paused channels; a stream hands
// out one sound per simultaneous playback. Main thread, except the readers' callbacks.
class AudioClip : public NamedObject
{
public:
    static constexpr int kClassID = kClassAudioClip;
    enum LoadType
    {
        kDecompressOnLoad = 0,
        kCompressedInMemory = 1,
        kStreamFromDisc = 2,
    };

    AudioClip(MemoryLabel label, ObjectCreationMode mode);
    ~AudioClip() override;
    int GetClassID() const override { return kClassID; }
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AwakeOnLoadingThread() override;
    int GetMemoryFootprint() const;
    // Node version 4: "m_Format", "m_Type", "m_3D", "m_UseHardware" (align), "m_Stream",
    // "m_AudioData" (align); every field with meta flag 0x10.
    DECLARE_OBJECT_SERIALIZE()

    bool LoadSound();
    SoundKit::Sound* CreateSound();
    void Cleanup();
    // A paused channel for the source, or none.
    SoundKit::Channel CreateChannel(AudioSource* source);
    uint32_t GetMode() const;
    void BuildCreationInfo(SoundKit::CreateSoundExInfo& info) const;
    void ReadFormatInfo();
    void InitFromSound(SoundKit::Sound* sound);
    bool InitFromMemory(const unsigned char* bytes, size_t size, bool is3D, bool hardware, int loadType, bool fromWeb, int type,
                        int format);
    // A clip of a download (type 0: from the URL's extension): whole-file clips get their sound
    // once the download's progress is 1; real-time clips stream while the download goes on (ready
    // once bytes have arrived). False, with the error logged, for a type that cannot be played
    // that way (no type, a tracker in real time, Ogg Vorbis).
    bool InitFromWeb(std::unique_ptr<AudioWebStream> stream, bool realTime, int type);
    void Reload();
    // A script clip: length in frames, channels, frequency; its samples come from the reader when
    // there is one (a silent sample to fill with SetData otherwise).
    bool InitScriptClip(const std::string& name, int lengthSamples, int channels, int frequency, bool is3D, bool stream,
                        std::unique_ptr<AudioClipPCMReader> reader);

    float GetLength() const;
    unsigned int GetSamples() const;
    int GetFrequency() const { return m_Frequency; }
    int GetChannels() const { return m_Channels; }
    bool GetIsReadyToPlay();
    bool Is3D() const { return m_3D; }
    void Set3D(bool value) { m_3D = value; }
    bool GetUseHardware() const { return m_UseHardware; }
    void SetUseHardware(bool value) { m_UseHardware = value; }
    void SetFormat(int format) { m_Format = format; }
    // Channels and rate known before a sound exists (the data builder's probe).
    void SetProbedLayout(int channels, int frequency)
    {
        m_Channels = channels;
        m_Frequency = frequency;
    }
    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    int GetFormat() const { return m_Format; }
    int GetLoadType() const { return m_Stream; }
    void SetLoadType(int type) { m_Stream = type; }
    const dynamic_array<uint8_t>& GetAudioData() const { return m_AudioData; }
    void SetAudioData(const unsigned char* bytes, size_t size) { m_AudioData.assign(bytes, bytes + size); }
    SoundKit::Sound* GetSound() const { return m_Sound; }
    // Load type 2: where the encoded bytes lie in the file's streamed resource image. The data
    // builder sets it before writing (the stored form then holds size and offset instead of the
    // bytes); a read takes it from the image.
    void SetStreamedResource(const std::string& path, uint32_t offset, uint32_t size);
    const std::string& GetResourcePath() const { return m_ResourcePath; }
    uint32_t GetResourceOffset() const { return m_ResourceOffset; }
    uint32_t GetResourceSize() const { return m_ResourceSize; }
    bool IsScriptCreated() const { return m_ScriptCreated; }
    // Sample access of decoded clips: frames of channels floats from offset frames.
    bool GetData(float* data, int frames, int offset);
    bool SetData(const float* data, int frames, int offset);
    // Used by the kit's PCM callbacks.
    AudioClipPCMReader* GetPCMReader() const { return m_PCMReader.get(); }

private:
    // The download's progress, read under its lock.
    float WebProgress();

    int m_Frequency = 0;
    int m_Type = 0;
    int m_Format = 0;
    int m_Channels = 0;
    bool m_3D = true;
    bool m_UseHardware = false;
    int m_Bits = 0;
    dynamic_array<uint8_t> m_AudioData;
    int m_Stream = kDecompressOnLoad;
    uint32_t m_ResourceOffset = 0;
    uint32_t m_ResourceSize = 0;
    std::string m_ResourcePath;
    bool m_ScriptCreated = false;
    int m_ScriptLength = 0;
    bool m_ScriptStream = true;
    std::unique_ptr<AudioWebStream> m_WebStream;
    bool m_FromWeb = false;
    SoundKit::Sound* m_Sound = nullptr;
    int m_LoadState = 3;
    std::unique_ptr<AudioClipPCMReader> m_PCMReader;
    std::vector<std::pair<SoundKit::Sound*, SoundKit::Channel>> m_StreamInstances;
    bool m_RealtimeWebStream = false;
    bool m_WebErrorLogged = false;  // a damaged download is reported once
};

// The sound type of a file extension (any case): "ogg" 14, "mp2"/"mp3" 13, "wav" 20, "it" 10,
// "xm" 21, "s3m" 17, "mod" 12, else 0.
int AudioTypeFromExtension(const std::string& extension);
// Whether a web clip takes the extension: a known type other than Ogg Vorbis.
bool IsSupportedAudioExtension(const std::string& extension);

void RegisterAudioClipClassID();
