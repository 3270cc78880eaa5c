/*
 * Runs the sound layer's life cycle and the per-frame audio work. AwakeAfterLoad starts the
 * system, or restarts it when the speaker mode has changed, and m_Running, set as the last step of
 * a start, gates most other calls. Started sounds get their channel from PlaySound, and scheduled
 * sources wait in a list until Update hands them to the playing or paused list. Time is counted in
 * mixer samples, with m_PausedTime holding the samples spent in the global pause so that scheduled
 * starts and GetDSPTime agree. Microphone recording goes through the same system and ends up as an
 * ordinary clip.
 */
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioWebFile.h"

#include <cmath>

#include "External/Sound/ChannelGroup.h"
#include "External/Sound/DSP.h"
#include "External/Sound/Sound.h"
#include "External/Sound/System.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioScriptFilter.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/UTF8.h"

namespace
{
// Both values live outside the manager, so they can be set before one exists. They are read during
// a start, and changing them does nothing to a system that is already open.
int gOutputOverride = SoundKit::kOutputAutoDetect;
std::string gMixRecordingPath;

// The layer's large buffers go through the engine's allocator under the sound label.
void* KitAlloc(unsigned int size, unsigned int) { return LabeledAlignedAlloc(size, 16, kMemSound, kAllocateOptionNone, __FILE__, __LINE__); }
// Uses the same 16-byte alignment and label as KitAlloc, because a block may pass through all
// three callbacks during its life.
void* KitRealloc(void* pointer, unsigned int size, unsigned int)
{
    return LabeledRealloc(pointer, size, 16, kMemSound, kAllocateOptionNone, __FILE__, __LINE__);
}
void KitFree(void* pointer, unsigned int) { LabeledFree(pointer, kMemSound); }

// An instanceID of 0 logs the error without tying it to an object.
void AudioError(const std::string& message, int instanceID = 0)
{
    LogString(message.c_str(), 0, __FILE__, __LINE__, kLogError, instanceID);
}

// Handles type 0 and answers OK to every other type. With no driver left it returns early, since
// there is no device to switch to; otherwise it selects driver 0 and logs if the layer refuses.
SoundKit::Result AudioSystemCallback(SoundKit::System* system, int type, void*, void*)
{
    if (type != 0)
        return SoundKit::kOK;
    int drivers = 0;
    SoundKit::Result result = system->getNumDrivers(&drivers);
    if (result != SoundKit::kOK || drivers == 0)
        return result;
    result = system->setDriver(0);
    if (result != SoundKit::kOK)
        AudioError(std::string("Default audio device was changed, but the audio system failed to initialize it (") +
                   SoundKit::ResultText(result) +
                   "). This may be because the audio device that Vezer was started on and the device switched to have different "
                   "sampling rates or speaker configurations. To get sound back you can either adjust the sampling rate on the new "
                   "device (on Windows using the control panel, on Mac via the Audio MIDI Setup application), switch back to the old "
                   "device or restart Vezer.");
    return result;
}

// The cast is unchecked, so classID must name T or a class derived from it. The result is a
// snapshot of raw pointers: use it at once and do not keep it.
template<class T>
std::vector<T*> AllObjectsOf(int classID)
{
    std::vector<Object*> objects;
    FindAllObjectsOfClassAsObjects(classID, &objects, false);
    std::vector<T*> out;
    for (Object* object : objects)
        out.push_back(static_cast<T*>(object));
    return out;
}
} // namespace

AudioManager::AudioManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

// The shutdown comes first because sources, filters, zones and clips must give up their layer
// objects while the system still exists. ShutdownSoundSystem only closes the system; the release
// happens here.
AudioManager::~AudioManager()
{
    ShutdownSoundSystem();
    if (m_System != nullptr)
        m_System->release();
    m_System = nullptr;
    m_Sources.Clear();
    m_PausedSources.Clear();
    m_Listeners.Clear();
    m_ScheduledSources.Clear();
    m_ReverbZones.Clear();
}

void AudioManager::SetOutputOverride(int output) { gOutputOverride = output; }
void AudioManager::SetMixRecordingPath(const std::string& path) { gMixRecordingPath = path; }

IMPLEMENT_OBJECT_SERIALIZE(AudioManager)

// The global-manager part has no fields.
template<class TransferFunction>
void AudioManager::Transfer(TransferFunction& transfer)
{
    // None of the fields refers to another object, so a pass that remaps object references has
    // nothing to visit.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        // The quoted names belong to the stored data and differ from the members in places, so
        // renaming a member must not change them. m_ListenerVolume is not stored: AwakeAfterLoad
        // sets it from m_Volume.
        transfer.Transfer(m_Volume, "m_Volume", 0x800);
        transfer.Transfer(m_RolloffScale, "Rolloff Scale");
        transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
        transfer.Transfer(m_DopplerFactor, "Doppler Factor");
        transfer.Transfer(m_SpeakerMode, "Default Speaker Mode");
        transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
        transfer.Transfer(m_DisableAudio, "m_DisableAudio");
    }
}

// The template's body is in this source file, so each transfer type needs its instantiation here
// to be usable from other files.
template void AudioManager::Transfer(BinaryWriteTransfer& transfer);
template void AudioManager::Transfer(BinaryReadTransfer& transfer);
template void AudioManager::Transfer(PPtrRemapTransfer& transfer);
template void AudioManager::Transfer(TypeTreeTransfer& transfer);

// A success leaves the stored code and text alone, so they describe the latest failure, not the
// latest call. The message should end in a separator, because the layer's text is appended
// directly.
bool AudioManager::CheckKitResult(int result, const char* message)
{
    if (result == SoundKit::kOK)
        return true;
    m_LastResult = result;
    m_LastErrorText = SoundKit::ResultText(result);
    AudioError(std::string(message) + m_LastErrorText);
    return false;
}

// A false return leaves m_Running false even though m_System may already exist. GetSystem then
// gives null, and the next AwakeAfterLoad tries the start again with the same system object.
bool AudioManager::StartSoundSystem()
{
    const std::string level = GetFirstCommandLineValue("sounddebuglevel");
    // Without the switch the level is 0, and atoi also gives 0 for text that does not begin with a
    // number.
    SoundKit::Debug_SetLevel(level.empty() ? 0 : std::atoi(level.c_str()));
    // Skipped on a restart, because ShutdownSoundSystem closes the system without releasing it.
    // The allocator callbacks are installed before System_Create so that the system's own memory
    // comes from them too.
    if (m_System == nullptr)
    {
        SoundKit::Memory_Initialize(nullptr, 0, &KitAlloc, &KitRealloc, &KitFree, 0xFFFFFFFF);
        if (!CheckKitResult(SoundKit::System_Create(&m_System), "Sound failed to initialize ... "))
            return false;
        // From the first mixed block on, through restarts, until the system is released.
        if (!gMixRecordingPath.empty())
            CheckKitResult(m_System->SetMixRecording(gMixRecordingPath), "Sound failed to record the mix ... ");
    }
    if (!OpenOutput())
        return false;
    if (!CheckKitResult(m_System->setStreamBufferSize(64000, SoundKit::kTimeUnitRawBytes), "Sound failed to initialize ... "))
        return false;
    if (!CheckKitResult(m_System->setCallback(&AudioSystemCallback), "Sound failed to setup system callbacks ... "))
        return false;
    if (!CheckKitResult(m_System->set3DRolloffCallback(&SourceRolloffCallback), "Sound failed to setup channel callbacks ... "))
        return false;
    const char* groupFailure = "Sound failed to setup channel groups ... ";
    // Builds two chains under the master group: FX_IgnoreVol holding FX_UseVol, and NoFX_IgnoreVol
    // holding NoFX_UseVol. The listener volume is set on the inner groups, so sound routed to an
    // outer group is not scaled by it. The || chain stops at the first failure, so each group is
    // created before it is linked.
    if (!CheckKitResult(m_System->getMasterChannelGroup(&m_Master), groupFailure) ||
        !CheckKitResult(m_System->createChannelGroup("FX_IgnoreVol", &m_FXIgnoreVolume), groupFailure) ||
        !CheckKitResult(m_System->createChannelGroup("FX_UseVol", &m_FXUseVolume), groupFailure) ||
        !CheckKitResult(m_System->createChannelGroup("NoFX_IgnoreVol", &m_NoFXIgnoreVolume), groupFailure) ||
        !CheckKitResult(m_System->createChannelGroup("NoFX_UseVol", &m_NoFXUseVolume), groupFailure) ||
        !CheckKitResult(m_Master->addGroup(m_FXIgnoreVolume), groupFailure) ||
        !CheckKitResult(m_FXIgnoreVolume->addGroup(m_FXUseVolume), groupFailure) ||
        !CheckKitResult(m_Master->addGroup(m_NoFXIgnoreVolume), groupFailure) ||
        !CheckKitResult(m_NoFXIgnoreVolume->addGroup(m_NoFXUseVolume), groupFailure))
        return false;
    // Records the requested mode, replacing the possibly lowered one from OpenOutput.
    // AwakeAfterLoad and SetSpeakerMode compare against this value, so a driver with fewer
    // speakers does not cause a restart on each call.
    m_ActiveSpeakerMode = m_SpeakerMode;
    m_Running = true;
    return true;
}

// Chooses output, speaker mode and buffer size in that order and opens the system with init as the
// last step. The loopback override wins over both a missing driver and m_DisableAudio.
bool AudioManager::OpenOutput()
{
    int drivers = 0;
    if (!CheckKitResult(m_System->getNumDrivers(&drivers), "Sound failed to get number of drivers ... "))
        return false;
    if (gOutputOverride == SoundKit::kOutputLoopback)
        m_System->setOutput(SoundKit::kOutputLoopback);
    else if (drivers == 0 || m_DisableAudio)
    {
        // The console line is for a missing device; audio disabled by the settings goes to the
        // silent output without a message.
        if (drivers == 0 && !m_DisableAudio)
            ConsolePrintf("No audio output device could be opened: the sound is mixed but not heard\n");
        if (!CheckKitResult(m_System->setOutput(SoundKit::kOutputNoSound), "Sound failed to initialize nosound device ... "))
            return false;
    }
    int driver = 0;
    m_System->getDriver(&driver);
    if (!CheckKitResult(m_System->getDriverCaps(driver, &m_DriverCaps, nullptr, &m_DriverSpeakerMode),
                        "Sound failed to get driver capabilities ... "))
        return false;
    // The lower of the wanted and the driver's mode is used, compared as numbers: wanted 6 on a
    // driver reporting 2 gives 2, while wanted 2 on a driver reporting 6 stays 2. Mode 7 is passed
    // on whatever the driver reports.
    int active = m_SpeakerMode;
    if (m_DriverSpeakerMode < m_SpeakerMode && m_SpeakerMode != 7)
        active = m_DriverSpeakerMode;
    m_ActiveSpeakerMode = active;
    SoundKit::Result result = m_System->setSpeakerMode(active);
    if (result != SoundKit::kOK)
    {
        AudioError("Sound could not set speaker mode to the one specified in the project settings. Falling back to stereo.");
        result = m_System->setSpeakerMode(2);
    }
    if (!CheckKitResult(result, "Sound failed to set speaker mode ... "))
        return false;
    const unsigned int flags = HasCommandLineSwitch("soundprofiler") ? SoundKit::kInitEnableProfile : 0;
    // A size of 0 means the layer keeps its own buffer size.
    if (m_DSPBufferSize != 0 &&
        !CheckKitResult(m_System->setDSPBufferSize(unsigned(m_DSPBufferSize), 4), "Sound failed to set DSP Buffer size ... "))
        return false;
    return CheckKitResult(m_System->init(100, flags, nullptr), "Sound failed to initialize ... ");
}

// Does nothing to the layer without a system, and can run again after a shutdown. Users are
// released before what they use: sources, listener filters, filter units and reverbs, then the
// groups, then the clips' sounds, and the system is closed last.
void AudioManager::ShutdownSoundSystem()
{
    if (m_System != nullptr)
    {
        for (AudioSource* source : AllObjectsOf<AudioSource>(kClassAudioSource))
            source->Shutdown();
        for (AudioListener* listener : AllObjectsOf<AudioListener>(kClassAudioListener))
            listener->ReleaseFilters();
        for (AudioFilter* filter : AllObjectsOf<AudioFilter>(kClassAudioFilter))
            filter->ReleaseDSP();
        for (AudioReverbZone* zone : AllObjectsOf<AudioReverbZone>(kClassAudioReverbZone))
            zone->ReleaseReverb();
        for (SoundKit::ChannelGroup** group : {&m_FXIgnoreVolume, &m_NoFXIgnoreVolume, &m_FXUseVolume, &m_NoFXUseVolume})
        {
            if (*group != nullptr)
                (*group)->release();
            *group = nullptr;
        }
        // The master group was fetched from the system, not created here, so its pointer is
        // dropped without a release.
        m_Master = nullptr;
        for (AudioClip* clip : AllObjectsOf<AudioClip>(kClassAudioClip))
            clip->Cleanup();
        DestroyScriptFilters();
        m_System->close();
        m_Running = false;
    }
    m_ScriptBuffers.reset();
}

// Everything made by the old system is gone after the shutdown, so each kind of object rebuilds
// its part. Clips reload before the sources awake, because a source needs its clip's sound to
// play. If the start fails, nothing is rebuilt.
void AudioManager::RestartSoundSystem()
{
    ShutdownSoundSystem();
    if (!StartSoundSystem())
        return;
    for (AudioClip* clip : AllObjectsOf<AudioClip>(kClassAudioClip))
        clip->Reload();
    RecreateScriptFilters();
    for (AudioSource* source : AllObjectsOf<AudioSource>(kClassAudioSource))
        source->AwakeAfterLoad(kDefaultAwakeFromLoad);
    for (AudioListener* listener : m_Listeners)
        listener->ApplyFilters();
    for (AudioReverbZone* zone : m_ReverbZones)
        zone->CreateReverb();
    // The groups are new and do not carry the old volume. The current listener volume is put back
    // here, which may differ from the project's m_Volume if it was changed at run time.
    SetListenerVolume(m_ListenerVolume);
}

void AudioManager::DestroyScriptFilters()
{
    std::vector<Object*> behaviours;
    FindAllObjectsOfClassAsObjects(kClassMonoBehaviour, &behaviours, false);
    // Script components that do not implement AudioScriptFilterOwner fail the dynamic_cast and are
    // passed over.
    for (Object* object : behaviours)
        if (AudioScriptFilterOwner* owner = dynamic_cast<AudioScriptFilterOwner*>(object))
            owner->DestroyAudioFilter();
}

void AudioManager::RecreateScriptFilters()
{
    std::vector<Object*> behaviours;
    FindAllObjectsOfClassAsObjects(kClassMonoBehaviour, &behaviours, false);
    for (Object* object : behaviours)
        if (AudioScriptFilterOwner* owner = dynamic_cast<AudioScriptFilterOwner*>(object))
            if (SoundKit::DSP* dsp = owner->GetOrCreateAudioFilterDSP())
                dsp->setBypass(!static_cast<Behaviour*>(object)->GetEnabled());
}

// Also runs when the settings are loaded again over a running system. In that case the start is
// skipped, and the volume, doppler and rolloff values are applied anew.
void AudioManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeAfterLoad(mode);
    if (m_System == nullptr || !m_Running)
    {
        StartSoundSystem();
        // A fresh start begins unpaused; a restart through RestartSoundSystem leaves the pause
        // flag as it was.
        m_IsPaused = false;
    }
    if (!m_Running)
        return;
    // After the start above the two modes are equal, so this restart is reached when a system was
    // already running and the loaded settings ask for another mode.
    if (m_SpeakerMode != m_ActiveSpeakerMode)
    {
        RestartSoundSystem();
        if (!m_Running)
            return;
    }
    m_ListenerVolume = m_Volume;
    SetListenerVolume(m_Volume);
    m_System->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

// The mode is stored even when no restart follows, so a later start picks it up.
void AudioManager::SetSpeakerMode(int mode)
{
    m_SpeakerMode = mode;
    if (mode != m_ActiveSpeakerMode)
        RestartSoundSystem();
}

void AudioManager::SetListenerVolume(float volume)
{
    if (!m_Running)
        return;
    if (m_FXUseVolume != nullptr)
        m_FXUseVolume->setVolume(volume);
    if (m_NoFXUseVolume != nullptr)
        m_NoFXUseVolume->setVolume(volume);
    m_ListenerVolume = volume;
}

// The caller's info is changed in place: the suggested type may differ after the call, both for
// streams and after the second attempt. The hardware flag matters for streams only.
SoundKit::Sound* AudioManager::CreateSound(const char* nameOrData, SoundKit::CreateSoundExInfo& info, uint32_t mode, bool hardware)
{
    if (!m_Running)
        return nullptr;
    if (mode & SoundKit::kModeCreateStream)
    {
        if (info.suggestedsoundtype == SoundKit::kSoundTypeMPEG)
            info.suggestedsoundtype = SoundKit::kSoundTypeAudioQueue;
        info.audioqueuepolicy = hardware ? 0 : 1;
    }
    // A file name goes to the layer as UTF-16 (two zero units end it).
    std::vector<char> wideName;
    // User-fed sounds, memory blocks and names already in UTF-16 are passed through untouched. The
    // converted name is stored low byte first, so "A" becomes 41 00. wideName is declared outside
    // this block because nameOrData points into it until createSound returns.
    if (nameOrData != nullptr &&
        !(mode & (SoundKit::kModeOpenUser | SoundKit::kModeOpenMemory | SoundKit::kModeOpenMemoryPoint | SoundKit::kModeUnicode)))
    {
        dynamic_array<uint16_t> units(kMemDefaultTemp);
        UTF8ToUTF16Array(nameOrData, units);
        for (uint16_t unit : units)
        {
            wideName.push_back(char(unit & 0xFF));
            wideName.push_back(char(unit >> 8));
        }
        wideName.insert(wideName.end(), 4, '\0');
        nameOrData = wideName.data();
        mode |= SoundKit::kModeUnicode;
    }
    SoundKit::Sound* sound = nullptr;
    SoundKit::Result result = m_System->createSound(nameOrData, mode, &info, &sound);
    // An MPEG stream was turned into an audio queue sound above, and this second attempt asks for
    // plain MPEG when the layer rejects the format. Other errors are not retried.
    if (result == SoundKit::kErrFormat)
    {
        info.suggestedsoundtype = SoundKit::kSoundTypeMPEG;
        result = m_System->createSound(nameOrData, mode, &info, &sound);
    }
    return FinishCreatedSound(result, sound);
}

SoundKit::Sound* AudioManager::FinishCreatedSound(SoundKit::Result result, SoundKit::Sound* sound)
{
    if (result != SoundKit::kOK)
    {
        m_LastResult = result;
        m_LastErrorText = SoundKit::ResultText(result);
        return nullptr;
    }
    // Overrides the looping mode that CreateSoundFromWeb asks for.
    sound->setMode(SoundKit::kModeLoopOff);
    return sound;
}

// Calls the layer directly instead of going through CreateSound, which would take the download
// pointer for a file name and convert it to UTF-16. The sound keeps using the download through its
// callbacks, so the download must outlive it.
SoundKit::Sound* AudioManager::CreateSoundFromWeb(AudioWebStream* download, bool is3D, int type, int format, int frequency, int channels,
                                                  bool realTime)
{
    if (!m_Running || download == nullptr)
        return nullptr;
    SoundKit::CreateSoundExInfo info{};
    info.cbsize = int(sizeof(info));
    info.decodebuffersize = 16384;
    info.suggestedsoundtype = type;
    info.format = format;
    info.defaultfrequency = frequency;
    info.numchannels = channels;
    SetWebFileCallbacks(info);
    info.userdata = download;
    uint32_t mode = SoundKit::kModeLoopNormal | SoundKit::kModeSoftware | SoundKit::k3DCustomRolloff |
                    (is3D ? SoundKit::kMode3D : SoundKit::kMode2D) |
                    (type == SoundKit::kSoundTypeMPEG ? SoundKit::kModeMPEGSearch : SoundKit::kModeIgnoreTags) |
                    (realTime ? SoundKit::kModeCreateStream : SoundKit::kModeCreateSample);
    // Raw samples have no header to describe them, so the format, frequency and channel count
    // filled in above are what the layer goes by.
    if (type == SoundKit::kSoundTypeRaw)
        mode |= SoundKit::kModeOpenRaw;
    SoundKit::Sound* sound = nullptr;
    // The download is the file's name: the web-file callbacks get it back at open.
    const SoundKit::Result result = m_System->createSound(reinterpret_cast<const char*>(download), mode, &info, &sound);
    return FinishCreatedSound(result, sound);
}

SoundKit::Channel AudioManager::PlaySound(SoundKit::Sound* sound, bool paused)
{
    SoundKit::Channel channel;
    if (!m_Running || sound == nullptr)
        return channel;
    // A sound started during the global pause is created paused, so nothing of it is heard before
    // the resume.
    const SoundKit::Result result = m_System->playSound(SoundKit::kChannelFree, sound, paused || m_IsPaused, &channel);
    if (result != SoundKit::kOK)
    {
        m_LastResult = result;
        m_LastErrorText = SoundKit::ResultText(result);
        return SoundKit::Channel();
    }
    return channel;
}

void AudioManager::UpdateListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up, const Vector3f& forward)
{
    // The layer takes forward before up, the reverse of this method's own parameters.
    if (m_Running)
        m_System->set3DListenerAttributes(0, &position, &velocity, &forward, &up);
}

// Climbs from the object itself to the root and stops at the first rigidbody, so a source on a
// child of a moving body also gets 1.
int AudioManager::GetVelocityUpdateMode(GameObject& gameObject) const
{
    for (Transform* transform = GetComponent<Transform>(gameObject); transform != nullptr; transform = transform->GetParent())
    {
        GameObject* owner = transform->GetGameObjectPtr();
        if (owner != nullptr && GetComponentDerived(*owner, kClassRigidbody) != nullptr)
            return 1;
    }
    return 2;
}

void AudioManager::AddListener(AudioListener& listener) { m_Listeners.PushBack(listener.GetListenerNode()); }
void AudioManager::RemoveListener(AudioListener& listener) { listener.GetListenerNode().RemoveFromList(); }

// Listeners are appended, so the active one is the earliest added that is still registered.
AudioListener* AudioManager::GetActiveListener()
{
    return m_Listeners.Empty() ? nullptr : *m_Listeners.begin();
}

// Both lists link the same node of the source, so a source is in one of them at a time, and adding
// it to the other is a move.
void AudioManager::AddPlayingSource(AudioSource& source, bool paused)
{
    (paused ? m_PausedSources : m_Sources).PushBack(source.GetPlayingNode());
}

// Takes the source out of the scheduled list as well, so a start still waiting does not fire after
// the removal.
void AudioManager::RemoveSource(AudioSource& source)
{
    source.GetScheduledNode().RemoveFromList();
    source.GetPlayingNode().RemoveFromList();
}

void AudioManager::AddReverbZone(AudioReverbZone& zone) { m_ReverbZones.PushBack(zone.GetZoneNode()); }
void AudioManager::RemoveReverbZone(AudioReverbZone& zone) { zone.GetZoneNode().RemoveFromList(); }


// Unlinking first means that scheduling a source twice leaves one entry with the newer time. The
// start itself waits for ProcessScheduledSources in the next Update.
void AudioManager::ScheduleSource(AudioSource& source, double time)
{
    source.GetScheduledNode().RemoveFromList();
    source.SetScheduledTime(time);
    m_ScheduledSources.PushBack(source.GetScheduledNode());
}

uint64_t AudioManager::GetDSPClock() const
{
    if (!m_Running)
        return 0;
    unsigned int high = 0, low = 0;
    m_System->getDSPClock(&high, &low);
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 give 4294967301.
    return uint64_t(high) << 32 | low;
}

int AudioManager::GetOutputRate() const
{
    // Without a system the rate stays at 44100, so callers can divide by it.
    int rate = 44100;
    if (m_System != nullptr)
        m_System->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    return rate;
}

// The time's sign selects its meaning: positive is a point on the GetDSPTime clock, negative is a
// delay from now, and 0 starts without a delay. The clock is read once, so all relative starts in
// one pass share the same origin.
void AudioManager::ProcessScheduledSources()
{
    const uint64_t clock = GetDSPClock();
    ListWalk<AudioSource> walk(m_ScheduledSources);
    while (ListNode<AudioSource>* node = walk.Next())
    {
        AudioSource& source = *node->GetOwner();
        const double time = source.GetScheduledTime();
        SoundKit::Channel channel = source.GetChannel();
        if (time != 0.0)
        {
            const double rate = GetOutputRate();
            // Adding m_PausedTime undoes the subtraction in GetDSPTime. At 48000 Hz with 24000
            // paused samples, time 2.0 gives 96000 + 24000 = 120000, while time -0.5 gives the
            // current clock + 24000.
            const uint64_t start = time > 0.0 ? uint64_t(time * rate) + m_PausedTime : uint64_t(-time * rate) + clock;
            channel.setDelay(SoundKit::kDelayDSPClockStart, unsigned(start >> 32), unsigned(start));
            source.SetHasScheduledStart(true);
        }
        const bool paused = source.IsPausedByScript() || (m_IsPaused && !source.GetIgnoreListenerPause());
        // The delay is set before the channel is unpaused; the other way round the sound could
        // begin before its start time. The scheduled and playing nodes are separate, so the source
        // can join a playing list while this walk is still on it.
        channel.setPaused(paused);
        AddPlayingSource(source, paused);
    }
    m_ScheduledSources.Clear();
}

// During a pause the clock is read as m_PauseStart, so the time stands still. With clock 144000,
// 48000 paused samples and 48000 Hz the result is 2.0 seconds.
double AudioManager::GetDSPTime()
{
    if (!m_Running)
        return 0.0;
    const uint64_t clock = m_IsPaused ? m_PauseStart : GetDSPClock();
    return double(clock - m_PausedTime) / GetOutputRate();
}

void AudioManager::SetAudioPaused(bool paused)
{
    // A repeated pause must not get past this point: it would move m_PauseStart forward and lose
    // the samples already spent paused.
    if (paused == m_IsPaused)
        return;
    m_IsPaused = paused;
    const uint64_t clock = GetDSPClock();
    if (paused)
    {
        m_PauseStart = clock;
        ListWalk<AudioSource> walk(m_Sources);
        while (ListNode<AudioSource>* node = walk.Next())
        {
            AudioSource& source = *node->GetOwner();
            // Sources that are not playing stay in m_Sources, but their one-shots are paused all
            // the same. Moving the current node to the other list during the walk is why ListWalk
            // is used here instead of a plain loop.
            if (source.IsPlaying())
            {
                source.Pause();
                AddPlayingSource(source, true);
            }
            source.PauseOneShots();
        }
        return;
    }
    // Pausing at clock 480000 and resuming at 528000 adds 48000 to m_PausedTime. The mixer clock
    // kept running meanwhile, so scheduled starts and ends are shifted by the same 48000 samples.
    const uint64_t delta = clock - m_PauseStart;
    m_PausedTime += delta;
    {
        ListWalk<AudioSource> walk(m_PausedSources);
        while (ListNode<AudioSource>* node = walk.Next())
        {
            AudioSource& source = *node->GetOwner();
            source.Play(0.0);
            if (source.HasScheduledStart() || source.HasScheduledEnd())
                source.ShiftScheduledTimes(delta);
        }
    }
    ListWalk<AudioSource> walk(m_Sources);
    while (ListNode<AudioSource>* node = walk.Next())
        node->GetOwner()->ResumeOneShots();
}

// Visits listeners before sources and leaves out the reverb zones and the layer's own update,
// which belong to Update.
void AudioManager::FixedUpdate()
{
    if (!m_Running)
        return;
    {
        ListWalk<AudioListener> walk(m_Listeners);
        while (ListNode<AudioListener>* node = walk.Next())
            node->GetOwner()->FixedUpdate();
    }
    ListWalk<AudioSource> walk(m_Sources);
    while (ListNode<AudioSource>* node = walk.Next())
        node->GetOwner()->FixedUpdate();
}

void AudioManager::Update()
{
    if (!m_Running)
        return;
    // Runs first so that sources started in this frame are already in the playing list when it is
    // walked below.
    ProcessScheduledSources();
    {
        ListWalk<AudioListener> walk(m_Listeners);
        while (ListNode<AudioListener>* node = walk.Next())
            node->GetOwner()->Update();
    }
    {
        ListWalk<AudioSource> walk(m_Sources);
        while (ListNode<AudioSource>* node = walk.Next())
            node->GetOwner()->Update();
    }
    {
        ListWalk<AudioReverbZone> walk(m_ReverbZones);
        while (ListNode<AudioReverbZone>* node = walk.Next())
            node->GetOwner()->Update();
    }
    // Comes after the listeners, sources and zones have been updated, so the layer works with this
    // frame's values.
    m_System->update();
}

namespace
{
constexpr int kMicrophoneAuthorization = 2;

bool MicrophoneAuthorized() { return GetUserAuthorizationManager().HasUserAuthorization(kMicrophoneAuthorization); }

void LogMicrophoneError(const char* message, SoundKit::Result result)
{
    AudioError(std::string(message) + ". result=" + std::to_string(int(result)) + " (" + SoundKit::ResultText(result) + ")");
}
} // namespace

// Rebuilds the name map on each call, also when it returns empty because the system is down or the
// right is missing. The map's values are driver indices, which the other microphone calls take.
std::vector<std::string> AudioManager::GetMicrophoneDevices()
{
    std::vector<std::string> names;
    m_MicrophoneDevices.clear();
    int count = 0;
    if (!m_Running || !MicrophoneAuthorized() || m_System->getRecordNumDrivers(&count) != SoundKit::kOK)
        return names;
    for (int i = 0; i < count; ++i)
    {
        // The buffer is zeroed and one byte longer than the size passed, so the name is terminated
        // even when it fills all 255.
        char buffer[256] = {};
        m_System->getRecordDriverInfo(i, buffer, 255);
        std::string name = buffer;
        // The suffix is always added to the driver's own name: three drivers called "Mic" become
        // "Mic", "Mic 1" and "Mic 2".
        for (int suffix = 1; m_MicrophoneDevices.count(name) != 0; ++suffix)
            name = std::string(buffer) + " " + std::to_string(suffix);
        names.push_back(name);
        m_MicrophoneDevices[name] = i;
    }
    return names;
}

// Uses the map from the last listing and lists the drivers only if it is empty. An unknown name
// gives 0, which is also the index of the first driver.
int AudioManager::FindMicrophoneDevice(const std::string& name)
{
    if (m_MicrophoneDevices.empty())
        GetMicrophoneDevices();
    const auto found = m_MicrophoneDevices.find(name);
    return found != m_MicrophoneDevices.end() ? found->second : 0;
}

void AudioManager::GetMicrophoneDeviceCaps(int driver, int* minFrequency, int* maxFrequency)
{
    *minFrequency = *maxFrequency = 0;
    if (!m_Running || !MicrophoneAuthorized())
        return;
    int caps = 0;
    const SoundKit::Result result = m_System->getRecordDriverCaps(driver, &caps, minFrequency, maxFrequency);
    if (result != SoundKit::kOK)
        LogMicrophoneError("Failed to get record driver caps", result);
}

// Expects a positive length and frequency, which StartMicrophone checks; a negative value would
// turn into a huge number in the unsigned product below. The caller owns the returned sound.
SoundKit::Sound* AudioManager::CreateRecordSound(int driver, int lengthSeconds, int frequency)
{
    int caps = 0;
    SoundKit::Result result = m_System->getRecordDriverCaps(driver, &caps, nullptr, nullptr);
    if (result != SoundKit::kOK)
    {
        LogMicrophoneError("Failed to get record driver caps", result);
        return nullptr;
    }
    // The driver's preferred sample format, first match wins.
    static const struct
    {
        int capsBit;
        int format;
    } kPreferredFormats[] = {
        {SoundKit::kCapsOutputFormatPCM16, SoundKit::kFormatPCM16}, {SoundKit::kCapsOutputFormatPCM8, SoundKit::kFormatPCM8},
        {SoundKit::kCapsOutputFormatPCM24, SoundKit::kFormatPCM24}, {SoundKit::kCapsOutputFormatPCM32, SoundKit::kFormatPCM32},
        {SoundKit::kCapsOutputFormatPCMFloat, SoundKit::kFormatPCMFloat},
    };
    // PCM16 is kept when the driver reports none of the formats in the table.
    int format = SoundKit::kFormatPCM16;
    for (const auto& entry : kPreferredFormats)
        if (caps & entry.capsBit)
        {
            format = entry.format;
            break;
        }
    SoundKit::CreateSoundExInfo info{};
    info.cbsize = int(sizeof(info));
    info.numchannels = 1;
    info.format = format;
    info.defaultfrequency = frequency;
    // 64 bits first: a long recording at a high rate does not fit the 32-bit length.
    const uint64_t length = uint64_t(frequency) * uint64_t(lengthSeconds) * uint64_t(SoundKit::BytesPerSample(format));
    // The limit is 2147483647 bytes. Ten seconds at 44100 Hz in PCM16 take 44100 x 10 x 2 = 882000
    // bytes; at 48000 Hz a PCM16 recording of 22370 seconds is the first to be refused.
    if (length > 0x7FFFFFFFu)
    {
        LogMicrophoneError("Failed to create sound clip for recording", SoundKit::kErrMemory);
        return nullptr;
    }
    info.length = unsigned(length);
    SoundKit::Sound* sound = nullptr;
    result = m_System->createSound(nullptr, SoundKit::kMode2D | SoundKit::kModeSoftware | SoundKit::kModeOpenUser, &info, &sound);
    if (result != SoundKit::kOK)
    {
        LogMicrophoneError("Failed to create sound clip for recording", result);
        return nullptr;
    }
    return sound;
}

// The clip is created only once recording has started, so a refusal leaves no clip behind.
int AudioManager::StartMicrophone(int driver, bool loop, int lengthSeconds, int frequency)
{
    if (!m_Running || !MicrophoneAuthorized())
        return 0;
    if (lengthSeconds < 1)
    {
        AudioError("Length of the recording must be greater than zero (0)");
        return 0;
    }
    if (frequency < 1)
    {
        AudioError("Frequency must be greater than zero (0)");
        return 0;
    }
    SoundKit::Sound* sound = CreateRecordSound(driver, lengthSeconds, frequency);
    if (sound == nullptr)
        return 0;
    const SoundKit::Result result = m_System->recordStart(driver, sound, loop);
    if (result != SoundKit::kOK)
    {
        // The sound is released here (it would otherwise stay with nothing to own it).
        sound->release();
        LogMicrophoneError("Starting Microphone failed", result);
        return 0;
    }
    auto* clip = static_cast<AudioClip*>(CreateObjectOfClass(kClassAudioClip, 0, kMemAudio, kCreateObjectDefault));
    clip->Reset();
    // From here on the clip holds the sound, which the driver goes on filling while the recording
    // runs.
    clip->InitFromSound(sound);
    clip->SetName("Microphone");
    return clip->GetInstanceID();
}

// Every microphone entry asks for the right: without it nothing is stopped or told.
void AudioManager::EndMicrophone(int driver)
{
    if (m_Running && MicrophoneAuthorized())
        m_System->recordStop(driver);
}

bool AudioManager::IsMicrophoneRecording(int driver)
{
    bool recording = false;
    if (m_Running && MicrophoneAuthorized())
        m_System->isRecording(driver, &recording);
    return recording;
}

unsigned int AudioManager::GetMicrophonePosition(int driver)
{
    unsigned int position = 0;
    if (m_Running && MicrophoneAuthorized())
        m_System->getRecordPosition(driver, &position);
    return position;
}

AudioManager* GetAudioManagerPtr() { return static_cast<AudioManager*>(GetManagerInSlot(kAudioManagerSlot)); }
// Needs a manager in the slot, as it dereferences without a check; code that may run without one
// uses GetAudioManagerPtr.
AudioManager& GetAudioManager() { return *GetAudioManagerPtr(); }

void SetAudioPaused(bool paused)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetAudioPaused(paused);
}

void RegisterAudioManagerClassID()
{
    RegisterClassCallbacks(kClassAudioManager, [] { RegisterEngineClass<AudioManager>(); }, nullptr, nullptr, nullptr);
}
