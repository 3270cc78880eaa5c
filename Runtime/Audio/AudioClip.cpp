/*
 * Turns a clip's audio into the sound kit's sounds and hands out channels that play them. A load
 * or one of the Init functions records the source: bytes in memory, a range of a resource file, a
 * web download or a script's reader. GetMode and BuildCreationInfo translate that into creation
 * settings, CreateSound makes a sound from them and LoadSound installs it. CreateChannel then
 * plays the shared sample, or a stream that is free to play. m_Sound and m_StreamInstances hold
 * the clip's sounds, which Cleanup releases before a reload. GetData and SetData convert between
 * floats and the sample's stored format, and refuse streams.
 */
#include "Runtime/Audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>

#include "External/Sound/Sound.h"
#include "External/Sound/System.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Serialize/CacheCursorReader.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kMetaFlag = 0x10;

void ClipLog(const std::string& message, int mode, int instanceID)
{
    // The file and line logged are those of this helper, not of its caller; the instance ID is
    // what ties the message to a clip.
    LogString(message.c_str(), 0, __FILE__, __LINE__, mode, instanceID);
}

// The kit's reader of a script clip: float frames from the clip's managed reader.
SoundKit::Result ReadScriptClip(SoundKit::Sound* sound, void* data, unsigned int length)
{
    void* user = nullptr;
    sound->getUserData(&user);
    AudioClip* clip = static_cast<AudioClip*>(user);
    float* samples = static_cast<float*>(data);
    // The length is in bytes, and the count covers the values of all channels together. 40000
    // bytes are 10000 floats, read below in calls of 4096, 4096 and 1808.
    const int count = int(length / sizeof(float));
    // Silence first, so a clip without a reader still hands back defined samples.
    std::fill(samples, samples + count, 0.0f);
    if (clip != nullptr && clip->GetPCMReader() != nullptr)
    {
        // The reader array holds at most 4096 values a call.
        for (int done = 0; done < count; done += 4096)
            clip->GetPCMReader()->Read(samples + done, std::min(4096, count - done));
    }
    return SoundKit::kOK;
}

// Passes the kit's seek on to the script's reader. Without a reader there is nothing to move, and
// the seek still reports success.
SoundKit::Result SeekScriptClip(SoundKit::Sound* sound, int, unsigned int position, int)
{
    void* user = nullptr;
    sound->getUserData(&user);
    AudioClip* clip = static_cast<AudioClip*>(user);
    if (clip != nullptr && clip->GetPCMReader() != nullptr)
        clip->GetPCMReader()->SetPosition(int(position));
    return SoundKit::kOK;
}

bool IsStreamMode(uint32_t mode) { return (mode & SoundKit::kModeCreateStream) != 0; }
} // namespace

AudioClip::AudioClip(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_AudioData(kMemAudio) {}

AudioClip::~AudioClip()
{
    // Sounds made from the web stream go before the stream they read from.
    Cleanup();
    m_WebStream.reset();
}

IMPLEMENT_OBJECT_SERIALIZE(AudioClip)

template<class TransferFunction>
void AudioClip::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.SetVersion(4);
        transfer.Transfer(m_Format, "m_Format", kMetaFlag);
        transfer.Transfer(m_Type, "m_Type", kMetaFlag);
        transfer.Transfer(m_3D, "m_3D", kMetaFlag);
        transfer.Transfer(m_UseHardware, "m_UseHardware", kMetaFlag);
        transfer.Align();
        transfer.Transfer(m_Stream, "m_Stream", kMetaFlag);
        // A clip streamed from the file's streamed resource image stores the size and offset of
        // its bytes there in place of the array.
        bool transferred = false;
        if constexpr (TransferFunction::IsWriting())
        {
            // Writing picks the short form only when a resource path is known; a disc-streamed
            // clip without one writes its array like the others.
            if (m_Stream == kStreamFromDisc && !m_ResourcePath.empty())
            {
                int32_t size = int32_t(m_ResourceSize), offset = int32_t(m_ResourceOffset);
                transfer.Transfer(size, "size");
                transfer.Transfer(offset, "offset");
                transferred = true;
            }
        }
        if constexpr (TransferFunction::IsReading())
        {
            // Forgets the location of an earlier read. A path left over would make GetMode and
            // CreateSound prefer the old file to the bytes read now.
            m_ResourcePath.clear();
            m_ResourceOffset = m_ResourceSize = 0;
            // The image is active only while its path, offset and size are asked for, and is
            // deactivated before the read goes on.
            if (m_Stream == kStreamFromDisc && transfer.GetCache().ActivateResourceImage(kStreamedResourceImage))
            {
                StreamedResourceInfo info;
                transfer.GetCache().ResourceImageInfo(info);
                transfer.GetCache().DeactivateResourceImage();
                SetStreamedResource(info.path, info.offset, info.size);
                // The audio now comes from the resource file, so bytes of an earlier read are
                // dropped.
                m_AudioData.clear();
                transferred = true;
            }
        }
        if (!transferred)
            transfer.Transfer(m_AudioData, "m_AudioData", kMetaFlag);
        transfer.Align();
    }
}

template void AudioClip::Transfer(BinaryWriteTransfer& transfer);
template void AudioClip::Transfer(BinaryReadTransfer& transfer);
template void AudioClip::Transfer(PPtrRemapTransfer& transfer);
template void AudioClip::Transfer(TypeTreeTransfer& transfer);

// Derives the kit's creation flags from the clip's source. The order of the tests is the
// precedence: web, then script, then resource file, and only then the load type of bytes held in
// memory.
uint32_t AudioClip::GetMode() const
{
    using namespace SoundKit;
    uint32_t mode = kModeLoopNormal | kModeSoftware | kModeMPEGSearch | k3DCustomRolloff | (m_3D ? kMode3D : kMode2D);
    // The types that can stay compressed in memory as one sample. With load type
    // kCompressedInMemory, type 9 gives a compressed sample, while type 14 is not in the list and
    // becomes a stream over the same bytes.
    const bool keepsCompressed = m_Type == 2 || m_Type == 9 || m_Type == 10 || m_Type == 12 || m_Type == 13 || m_Type == 17 ||
                                 m_Type == 20 || m_Type == 21 || m_Type == 22;
    if (m_FromWeb)
        mode |= m_RealtimeWebStream ? kModeCreateStream : kModeCreateSample;
    else if (m_ScriptCreated)
        mode |= kModeOpenUser | (m_ScriptStream ? kModeCreateStream : 0);
    else if (!m_ResourcePath.empty())
        mode |= kModeCreateStream;
    else if (m_Stream == kCompressedInMemory && keepsCompressed)
        mode |= kModeOpenMemory | kModeCreateCompressedSample;
    else if (m_Stream == kCompressedInMemory || m_Stream == kStreamFromDisc)
        mode |= kModeOpenMemory | kModeCreateStream;
    else
        mode |= kModeOpenMemory;
    if (m_Type == 10 || m_Type == 12 || m_Type == 13 || m_Type == 17 || m_Type == 21)
        mode |= kModeAccurateTime;
    return mode;
}

void AudioClip::BuildCreationInfo(SoundKit::CreateSoundExInfo& info) const
{
    // Fields not set below must read as 0, so the whole structure is zeroed before anything is
    // filled in.
    std::memset(&info, 0, sizeof(info));
    info.cbsize = int(sizeof(info));
    info.suggestedsoundtype = m_Type;
    info.format = m_Format;
    info.length = unsigned(m_AudioData.size());
    info.defaultfrequency = m_Frequency;
    info.numchannels = m_Channels;
    // Gives the script callbacks their way back to the clip from creation on, before LoadSound or
    // CreateChannel sets the user data again. The kit takes a plain pointer, hence the const_cast.
    info.userdata = const_cast<AudioClip*>(this);
    if (m_ScriptCreated)
    {
        info.format = SoundKit::kFormatPCMFloat;
        // Bytes, not frames, at 4 bytes a float: 2 channels of 44100 frames make 352800.
        info.length = unsigned(m_Channels * m_ScriptLength * 4);
        if (m_PCMReader != nullptr)
        {
            info.pcmreadcallback = &ReadScriptClip;
            info.pcmsetposcallback = &SeekScriptClip;
        }
    }
    else if (!m_ResourcePath.empty())
    {
        // The range in the file replaces the array's length set above, because the array of such a
        // clip is empty after a read.
        info.length = m_ResourceSize;
        info.fileoffset = m_ResourceOffset;
    }
}

// Only records the range. It is checked and opened by the next CreateSound, where a path that is
// not empty takes precedence over the bytes in memory.
void AudioClip::SetStreamedResource(const std::string& path, uint32_t offset, uint32_t size)
{
    m_ResourcePath = path;
    m_ResourceOffset = offset;
    m_ResourceSize = size;
}

// Makes a new sound from whichever source the clip has and leaves m_Sound alone, so the caller
// must store the result or release it. Null means no manager, nothing to read yet, or a failure;
// only failures to read are logged.
SoundKit::Sound* AudioClip::CreateSound()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return nullptr;
    SoundKit::CreateSoundExInfo info;
    BuildCreationInfo(info);
    const uint32_t mode = GetMode();
    if (m_ScriptCreated)
        return manager->CreateSound(nullptr, info, mode, m_UseHardware);
    if (m_WebStream != nullptr)
    {
        // Whole-file clips wait for the whole download; real-time ones stream what arrives.
        if (!m_RealtimeWebStream && WebProgress() != 1.0f)
            return nullptr;
        SoundKit::Sound* sound =
            manager->CreateSoundFromWeb(m_WebStream.get(), m_3D, m_Type, m_Format, m_Frequency, m_Channels, m_RealtimeWebStream);
        // Too little has arrived: not an error, the clip asks again.
        if (sound == nullptr && manager->GetLastResult() != SoundKit::kErrNotReady && !m_WebErrorLogged)
        {
            m_WebErrorLogged = true;
            ClipLog(std::string("The audio clip from ") + m_WebStream->GetURL() + " could not be read: " + manager->GetLastErrorText(),
                    kLogError, GetInstanceID());
        }
        return sound;
    }
    if (!m_ResourcePath.empty())
    {
        // The stored offset and size must lie inside the resource file.
        const uint64_t fileLength = GetFileLength(m_ResourcePath);
        // The sum is made in 64 bits because it can pass the 32-bit range: offset 4294967000 plus
        // size 1000 would wrap to 704 and seem to fit.
        if (m_ResourceSize == 0 || uint64_t(m_ResourceOffset) + m_ResourceSize > fileLength)
        {
            ClipLog(std::string("The audio clip '") + GetName() + "' lies outside its resource file '" + m_ResourcePath + "' (offset " +
                        std::to_string(m_ResourceOffset) + ", size " + std::to_string(m_ResourceSize) + ", file " +
                        std::to_string(fileLength) + " bytes)",
                    kLogError, GetInstanceID());
            return nullptr;
        }
        SoundKit::Sound* sound = manager->CreateSound(m_ResourcePath.c_str(), info, mode, m_UseHardware);
        if (sound == nullptr)
            ClipLog(std::string("The audio clip '") + GetName() + "' could not be read from '" + m_ResourcePath +
                        "': " + manager->GetLastErrorText(),
                    kLogError, GetInstanceID());
        return sound;
    }
    if (m_AudioData.empty())
        return nullptr;
    SoundKit::Sound* sound = manager->CreateSound(reinterpret_cast<const char*>(m_AudioData.data()), info, mode, m_UseHardware);
    if (sound == nullptr)
        ClipLog(std::string("The audio clip '") + GetName() + "' could not be read: " + manager->GetLastErrorText(), kLogError,
                GetInstanceID());
    // A decoded sample holds the audio; a web clip keeps its bytes for later streams.
    else if (!IsStreamMode(mode) && !m_FromWeb && !(mode & SoundKit::kModeCreateCompressedSample))
        m_AudioData.clear();
    return sound;
}

// Replaces the clip's sound. The old one is released first, so when creation fails the clip is
// left with no sound at all.
bool AudioClip::LoadSound()
{
    Cleanup();
    m_Sound = CreateSound();
    if (m_Sound == nullptr)
        return false;
    m_LoadState = 0;
    const uint32_t mode = GetMode();
    // A software stream's first sound becomes the first entry of the instance list, with no
    // channel yet, and CreateChannel hands it out before making more. m_Sound stays as a second
    // pointer to it for the format and length queries.
    if (IsStreamMode(mode) && !m_UseHardware && !m_RealtimeWebStream)
        m_StreamInstances.emplace_back(m_Sound, SoundKit::Channel());
    ReadFormatInfo();
    m_Sound->setUserData(this);
    if (m_UseHardware && IsStreamMode(mode))
    {
        // For a hardware stream this sound served only to learn the format; CreateChannel makes a
        // new one when the clip is played.
        m_Sound->release();
        m_Sound = nullptr;
    }
    return true;
}

// Stops and releases the clip's sounds and leaves it with none; it may be called when there are
// none. Sounds are released only while the manager and its system object exist.
void AudioClip::Cleanup()
{
    for (auto& instance : m_StreamInstances)
    {
        // The channel is stopped before the sound it plays is released.
        instance.second.stop();
        if (instance.first != nullptr && GetAudioManagerPtr() != nullptr && GetAudioManager().GetSystemObject() != nullptr)
            instance.first->release();
    }
    // With instances in the list, m_Sound is the one LoadSound put there and was released by the
    // loop above. Releasing it here as well would release it twice.
    if (m_StreamInstances.empty() && m_Sound != nullptr && GetAudioManagerPtr() != nullptr && GetAudioManager().GetSystemObject() != nullptr)
        m_Sound->release();
    m_StreamInstances.clear();
    m_Sound = nullptr;
}

void AudioClip::ReadFormatInfo()
{
    if (m_Sound == nullptr)
        return;
    int type = 0, format = 0, channels = 0, bits = 0;
    m_Sound->getFormat(&type, &format, &channels, &bits);
    // A type or format that is already known is kept, and 0 means not known. Channels, bits,
    // frequency and the 3D flag are always taken from the sound.
    if (m_Type == 0)
        m_Type = type;
    if (m_Format == 0)
        m_Format = format;
    m_Channels = channels;
    m_Bits = bits;
    float frequency = 0.0f;
    m_Sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
    m_Frequency = int(frequency);
    uint32_t mode = 0;
    m_Sound->getMode(&mode);
    m_3D = (mode & SoundKit::kMode3D) != 0;
}

// Gets a channel for one more playing of the clip. A sample is shared by all its channels, a
// real-time web or hardware stream gets a new sound at each call, and other streams draw on a pool
// of sounds. An empty channel is returned when no sound can be had.
SoundKit::Channel AudioClip::CreateChannel(AudioSource* source)
{
    AudioManager* manager = GetAudioManagerPtr();
    SoundKit::Channel channel;
    if (manager == nullptr)
        return channel;
    const uint32_t mode = GetMode();
    if (!IsStreamMode(mode))
    {
        if (m_Sound == nullptr)
            return channel;
        channel = manager->PlaySound(m_Sound, true);
    }
    else if (m_RealtimeWebStream || m_UseHardware)
    {
        // The clip keeps one sound of this kind, so the previous one goes first. The result is
        // stored even when it is null, which leaves no pointer to the released sound.
        if (m_Sound != nullptr)
            m_Sound->release();
        m_Sound = CreateSound();
        if (m_Sound == nullptr)
            return channel;
        m_Sound->setUserData(this);
        channel = manager->PlaySound(m_Sound, true);
    }
    else
    {
        for (auto& instance : m_StreamInstances)
        {
            bool playing = false, paused = false;
            instance.second.isPlaying(&playing);
            // The answer about pausing counts only if the call succeeded. A paused channel still
            // belongs to its source, so its sound is passed over just like a playing one.
            const bool hasPause = instance.second.getPaused(&paused) == SoundKit::kOK;
            if (playing || (hasPause && paused))
                continue;
            // The finished channel may still be held by the source that played it. That source is
            // told before the handle is overwritten, so that it does not go on using a sound now
            // playing for another.
            if (instance.second)
            {
                void* user = nullptr;
                instance.second.getUserData(&user);
                if (AudioSource* owner = GetSourceFromChannelUserData(user))
                    owner->ChannelGone(instance.second);
            }
            instance.second = manager->PlaySound(instance.first, true);
            channel = instance.second;
            break;
        }
        // No instance was idle, or the idle one gave no channel, so the pool grows by one sound.
        // Three overlapping plays leave three instances, and a fourth play after one of them ends
        // reuses that one.
        if (!channel)
        {
            SoundKit::Sound* sound = CreateSound();
            if (sound == nullptr)
                return channel;
            sound->setUserData(this);
            channel = manager->PlaySound(sound, true);
            m_StreamInstances.emplace_back(sound, channel);
        }
    }
    // The 3D flag is applied to the channel itself, whichever way its sound was made.
    if (channel)
        channel.setMode(m_3D ? SoundKit::kMode3D : SoundKit::kMode2D);
    return channel;
}

// A clip loaded on the loading thread makes its sound there (its awake after load then skips it).
void AudioClip::AwakeOnLoadingThread() { LoadSound(); }

void AudioClip::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeAfterLoad(mode);
    // LoadSound begins with Cleanup, so running it again here would throw away the sound made on
    // the loading thread.
    if (!(int(mode) & 2))
        LoadSound();
}

// Takes over a finished sound, which later Cleanup calls release, so the caller must not release
// it too. A null sound leaves the clip empty.
void AudioClip::InitFromSound(SoundKit::Sound* sound)
{
    Cleanup();
    m_Sound = sound;
    m_LoadState = 0;
    ReadFormatInfo();
    if (m_Sound != nullptr)
        m_Sound->setUserData(this);
}

// Copies the bytes, so the caller's buffer is free to go after the call. A type or format of 0 is
// filled in from the sound once it has loaded.
bool AudioClip::InitFromMemory(const unsigned char* bytes, size_t size, bool is3D, bool hardware, int loadType, bool fromWeb, int type,
                               int format)
{
    m_3D = is3D;
    m_UseHardware = hardware;
    m_Stream = loadType;
    m_FromWeb = fromWeb;
    m_Type = type;
    m_Format = format;
    m_AudioData.assign(bytes, bytes + size);
    return LoadSound();
}

// Expects the extension without its dot and in any case: "MP3" gives the MPEG type, ".mp3" gives
// 0, the answer for anything unknown.
int AudioTypeFromExtension(const std::string& extension)
{
    std::string lower = extension;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "ogg")
        return SoundKit::kSoundTypeOggVorbis;
    if (lower == "mp2" || lower == "mp3")
        return SoundKit::kSoundTypeMPEG;
    if (lower == "wav")
        return SoundKit::kSoundTypeWAV;
    if (lower == "it")
        return SoundKit::kSoundTypeIT;
    if (lower == "xm")
        return SoundKit::kSoundTypeXM;
    if (lower == "s3m")
        return SoundKit::kSoundTypeS3M;
    if (lower == "mod")
        return SoundKit::kSoundTypeMOD;
    return 0;
}

bool IsSupportedAudioExtension(const std::string& extension)
{
    const int type = AudioTypeFromExtension(extension);
    // Ogg Vorbis is recognized but not supported, in line with its refusal in InitFromWeb.
    return type != 0 && type != SoundKit::kSoundTypeOggVorbis;
}

// Reads the progress under the stream's lock. The clip must have a web stream; CreateSound tests
// for one first.
float AudioClip::WebProgress()
{
    m_WebStream->Lock();
    const float progress = m_WebStream->GetProgress();
    m_WebStream->Unlock();
    return progress;
}

// Accepts a download as the clip's source. Each refusal comes before the stream is moved into the
// clip, so a refused clip keeps its earlier state and the stream is destroyed with the parameter.
bool AudioClip::InitFromWeb(std::unique_ptr<AudioWebStream> stream, bool realTime, int type)
{
    const std::string url = stream->GetURL();
    // The query and fragment are cut off first, as they may hold dots and slashes:
    // "music/song.MP3?alt=x.wav" becomes "music/song.MP3", extension "mp3".
    std::string path = url.substr(0, url.find_first_of("?#"));
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot counts only after the last slash, so "my.files/track" has no extension instead of
    // "files/track".
    std::string extension = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(dot + 1) : "";
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // A type given by the caller wins over the extension.
    if (type == 0)
        type = AudioTypeFromExtension(extension);
    if (type == 0)
    {
        ClipLog("Unable to determine the audio type from the URL (" + url + ") . Please specify the type.", kLogError, GetInstanceID());
        return false;
    }
    if (realTime && (type == 10 || type == 12 || type == 17 || type == 21))
    {
        ClipLog("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before they can play.",
                kLogError, GetInstanceID());
        return false;
    }
    if (type == SoundKit::kSoundTypeOggVorbis)
    {
        ClipLog("Streaming of '" + extension + "' on this platform is not supported", kLogError, GetInstanceID());
        return false;
    }
    m_WebStream = std::move(stream);
    m_WebStream->realTime = realTime;
    m_FromWeb = true;
    m_Type = type;
    m_RealtimeWebStream = realTime;
    // The result is ignored because the download may still be under way. True means the stream was
    // accepted, and GetIsReadyToPlay tries again later.
    LoadSound();
    return true;
}

void AudioClip::Reload()
{
    // Any source still held is enough to rebuild the sound. A clip without one, such as a decoded
    // sample whose bytes were dropped, is read from disk again if it is persistent.
    if (!m_AudioData.empty() || m_ScriptCreated || !m_ResourcePath.empty() || m_WebStream != nullptr)
        LoadSound();
    else if (!IsPersistent() || !GetPersistentManager().ReloadFromDisk(*this))
        return;
}

bool AudioClip::InitScriptClip(const std::string& name, int lengthSamples, int channels, int frequency, bool is3D, bool stream,
                               std::unique_ptr<AudioClipPCMReader> reader)
{
    SetName(name.c_str());
    m_ScriptCreated = true;
    m_ScriptLength = lengthSamples;
    m_Channels = channels;
    m_Frequency = frequency;
    m_3D = is3D;
    // Without a reader the clip is a sample the script fills with SetData.
    m_ScriptStream = stream && reader != nullptr;
    m_PCMReader = std::move(reader);
    m_Type = SoundKit::kSoundTypeUser;
    m_Format = SoundKit::kFormatPCMFloat;
    // The length is in frames, and together with the channels it sizes the sound's buffer, so
    // neither may be 0 or less.
    if (lengthSamples < 1 || channels < 1 || frequency < 1)
    {
        ClipLog("The audio clip '" + name + "' needs a length, channels and a frequency above 0", kLogError, GetInstanceID());
        return false;
    }
    return LoadSound();
}

float AudioClip::GetLength() const
{
    unsigned int length = 0;
    if (m_Sound == nullptr || m_Sound->getLength(&length, SoundKit::kTimeUnitMS) != SoundKit::kOK)
        return 0.0f;
    // Milliseconds to seconds: 2500 gives 2.5. A clip without a sound has length 0.
    return float(length) / 1000.0f;
}

// Counts frames, not single values: GetData and SetData measure their offsets against it and
// multiply by the channels themselves.
unsigned int AudioClip::GetSamples() const
{
    unsigned int length = 0;
    if (m_Sound == nullptr || m_Sound->getLength(&length, SoundKit::kTimeUnitPCM) != SoundKit::kOK)
        return 0;
    return length;
}

bool AudioClip::GetIsReadyToPlay()
{
    // Only web clips have to wait; any other clip counts as ready, even one without a sound.
    if (m_WebStream == nullptr)
        return true;
    if (m_LoadState == 0)
        return true;
    // Each call without a sound tries to load again, so asking repeatedly is what turns a finished
    // download into a sound.
    if (m_Sound == nullptr)
        LoadSound();
    if (m_Sound == nullptr)
    {
        m_LoadState = 3;
        return false;
    }
    m_LoadState = 0;
    return true;
}

// Estimates the bytes the clip takes: the object itself plus whatever holds its audio, which
// depends on the load type.
int AudioClip::GetMemoryFootprint() const
{
    unsigned int used = 0;
    if (m_Sound != nullptr)
        m_Sound->getMemoryInfo(0xFFFFFFFF, 0, &used, nullptr);
    int size = int(sizeof(AudioClip));
    if (m_Stream == kStreamFromDisc)
    {
        unsigned int buffer = 0;
        if (AudioManager* manager = GetAudioManagerPtr(); manager != nullptr && manager->GetSystemObject() != nullptr)
            manager->GetSystemObject()->getStreamBufferSize(&buffer, nullptr);
        // A clip streamed from disc is counted by the system's stream buffer, not by the memory
        // its sound reports.
        return size + int(buffer);
    }
    // Capacity is used, not size, since it is what the array has allocated. For these two types
    // the sound's own memory is left out; the case below adds both.
    if (m_Stream == kCompressedInMemory && (m_Type == 9 || m_Type == 22))
        return size + int(m_AudioData.capacity());
    if (m_Stream == kCompressedInMemory && m_Type == 14)
        return size + int(m_AudioData.capacity()) + int(used);
    return size + int(used);
}

namespace
{
// One float to the PCM format: 8- and 16-bit saturate, 32-bit scales by 2^31 both ways.
void StoreSaturated(unsigned char* p, int format, float v)
{
    switch (format)
    {
    // 8-bit samples are unsigned with silence at 128: 0.5 is stored as 192, and 1.0 would be 256
    // and is held at 255.
    case SoundKit::kFormatPCM8: p[0] = uint8_t(std::clamp(int(v * 128.0f) + 128, 0, 255)); break;
    case SoundKit::kFormatPCM16:
    {
        const int16_t s = int16_t(std::clamp(int(v * 32768.0f), -32768, 32767));
        std::memcpy(p, &s, 2);
        break;
    }
    case SoundKit::kFormatPCM24:
    {
        // The bytes go out lowest first: 1.0 scales to 8388608, is held at 8388607 and is stored
        // as FF FF 7F.
        const int32_t s = std::clamp(int32_t(double(v) * 8388608.0), -8388608, 8388607);
        p[0] = uint8_t(s);
        p[1] = uint8_t(s >> 8);
        p[2] = uint8_t(s >> 16);
        break;
    }
    case SoundKit::kFormatPCM32:
    {
        // Clamped while still a double, because 1.0 scales to 2147483648, one more than an int32_t
        // can hold.
        const int32_t s = int32_t(std::clamp(double(v) * 2147483648.0, -2147483648.0, 2147483647.0));
        std::memcpy(p, &s, 4);
        break;
    }
    case SoundKit::kFormatPCMFloat: std::memcpy(p, &v, 4); break;
    default: break;
    }
}

float LoadSample(const unsigned char* p, int format)
{
    switch (format)
    {
    case SoundKit::kFormatPCM8: return (float(p[0]) - 128.0f) / 128.0f;
    case SoundKit::kFormatPCM16:
    {
        int16_t s;
        std::memcpy(&s, p, 2);
        return float(s) / 32768.0f;
    }
    // The three bytes fill the top of a 32-bit word so that their sign bit becomes its sign bit,
    // which is why the divisor is 2^31. Bytes 00 00 40 become 0x40000000, or 0.5, and 00 00 80
    // give -1.
    case SoundKit::kFormatPCM24: return float(int32_t(uint32_t(p[2]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 8) / 2147483648.0);
    case SoundKit::kFormatPCM32:
    {
        int32_t s;
        std::memcpy(&s, p, 4);
        return float(double(s) / 2147483648.0);
    }
    case SoundKit::kFormatPCMFloat:
    {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    default: return 0.0f;
    }
}
} // namespace

// Copies frames out of the sample as interleaved floats. The offset and count are in frames, so
// the caller's array must hold frames times channels values.
bool AudioClip::GetData(float* data, int frames, int offset)
{
    if (m_Sound == nullptr || m_Sound->IsStream())
    {
        ClipLog("Cannot get data from streamed sample", kLogError, GetInstanceID());
        return false;
    }
    if (m_Channels < 1 || frames < 0 || offset < 0)
        return false;
    const int sampleFormat = m_Sound->Format();
    const int sampleBytes = SoundKit::BytesPerSample(sampleFormat);
    if (sampleBytes == 0)
    {
        ClipLog("Conversion from this format NOT supported", kLogError, GetInstanceID());
        return false;
    }
    const unsigned int total = GetSamples();
    // An offset past the end gives 0 here, where a plain unsigned subtraction would wrap to a huge
    // count.
    const unsigned int available = unsigned(offset) < total ? total - unsigned(offset) : 0;
    // With 1000 frames in the clip, offset 900 and 300 asked for, 100 are copied with a warning
    // and the rest of the caller's array is left untouched.
    const unsigned int copied = std::min<unsigned int>(unsigned(frames), available);
    if (unsigned(frames) > available)
        ClipLog(std::string("Data longer than the AudioClip: ") + GetName() + ". " + std::to_string(copied) + " sample(s) copied",
                kLogScriptingWarning, GetInstanceID());
    void* first = nullptr;
    unsigned int firstLength = 0;
    const unsigned int frameBytes = unsigned(m_Channels * sampleBytes);
    // The lock works in bytes: for 16-bit stereo a frame is 4 bytes, so offset 100 and 50 frames
    // lock 200 bytes from byte 400, which yield 100 floats.
    if (m_Sound->lock(unsigned(offset) * frameBytes, copied * frameBytes, &first, nullptr, &firstLength, nullptr) != SoundKit::kOK)
        return false;
    const unsigned char* p = static_cast<const unsigned char*>(first);
    for (unsigned int i = 0; i < firstLength / unsigned(sampleBytes); ++i)
        data[i] = LoadSample(p + size_t(i) * sampleBytes, sampleFormat);
    m_Sound->unlock(first, nullptr, firstLength, 0);
    return true;
}

// The reverse of GetData, with the same units and limits: frames beyond the end of the clip are
// discarded with a warning, and the others are still written.
bool AudioClip::SetData(const float* data, int frames, int offset)
{
    if (m_Sound == nullptr || m_Sound->IsStream())
    {
        ClipLog("Cannot set data on streamed sample", kLogError, GetInstanceID());
        return false;
    }
    if (m_Channels < 1 || frames < 0 || offset < 0)
        return false;
    const int sampleFormat = m_Sound->Format();
    const int sampleBytes = SoundKit::BytesPerSample(sampleFormat);
    if (sampleBytes == 0)
        return false;
    const unsigned int total = GetSamples();
    const unsigned int available = unsigned(offset) < total ? total - unsigned(offset) : 0;
    const unsigned int written = std::min<unsigned int>(unsigned(frames), available);
    if (unsigned(frames) > available)
        ClipLog(std::string("Data too long to fit the audioclip: ") + GetName() + ". " + std::to_string(unsigned(frames) - written) +
                    " sample(s) discarded",
                kLogScriptingWarning, GetInstanceID());
    void* first = nullptr;
    unsigned int firstLength = 0;
    const unsigned int frameBytes = unsigned(m_Channels * sampleBytes);
    if (m_Sound->lock(unsigned(offset) * frameBytes, written * frameBytes, &first, nullptr, &firstLength, nullptr) != SoundKit::kOK)
        return false;
    unsigned char* p = static_cast<unsigned char*>(first);
    // The loop runs over the length the lock gave back, so it never writes past the locked region.
    for (unsigned int i = 0; i < firstLength / unsigned(sampleBytes); ++i)
        StoreSaturated(p + size_t(i) * sampleBytes, sampleFormat, data[i]);
    // The pointer and length handed back are the ones the lock returned, and every successful lock
    // must reach this call.
    m_Sound->unlock(first, nullptr, firstLength, 0);
    return true;
}

void RegisterAudioClipClassID()
{
    RegisterClassCallbacks(kClassAudioClip, [] { RegisterEngineClass<AudioClip>(); }, nullptr, nullptr, nullptr);
}
