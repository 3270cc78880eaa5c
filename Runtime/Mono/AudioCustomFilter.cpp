/*
 * Feeds the mixer's audio blocks to a script method through a custom DSP unit. The constructor
 * tries to create the unit, and GetOrCreateDSP tries again later if that failed. The unit's user
 * data leads the static read callback back to the filter, whose Read copies a block into a managed
 * array, invokes the method and copies the result out. The scripting domain stored by CreateDSP is
 * the one Read attaches the calling thread to.
 */
#include "Runtime/Mono/AudioCustomFilter.h"

#include <cstring>
#include <string>

#include "External/Sound/DSP.h"
#include "External/Sound/System.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptAudioBuffers.h"
#include "Runtime/Scripting/ManagedExceptionLog.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingThreads.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
SoundKit::Result ReadCallback(SoundKit::DSPState* state, float* in, float* out, unsigned int length, int inChannels, int)
{
    void* user = nullptr;
    state->instance->getUserData(&user);
    // The pointer was stored as an AudioScriptFilter*, so it goes back through that same type
    // before the downcast; a void* cast straight to the derived class is not sure to give the
    // right address.
    if (user != nullptr)
        static_cast<AudioCustomFilter*>(static_cast<AudioScriptFilter*>(user))->Read(in, out, length, inChannels);
    return SoundKit::kOK;
}

void LogKitError(SoundKit::Result result)
{
    LogString(SoundKit::ResultText(result), 0, __FILE__, __LINE__, kLogError, 0);
}
} // namespace

AudioCustomFilter::AudioCustomFilter(MonoBehaviour& owner) : m_Behaviour(owner) { CreateDSP(); }

AudioCustomFilter::~AudioCustomFilter() { ReleaseDSP(); }

void AudioCustomFilter::CreateDSP()
{
    if (m_DSP == nullptr)
    {
        AudioManager* manager = GetAudioManagerPtr();
        if (manager != nullptr && manager->GetSystem() != nullptr)
        {
            SoundKit::DSPDescription description{};
            description.read = &ReadCallback;
            description.userdata = static_cast<AudioScriptFilter*>(this);
            const SoundKit::Result result = manager->GetSystem()->createDSP(&description, &m_DSP);
            if (result != SoundKit::kOK)
                LogKitError(result);
        }
    }
    if (m_DSP != nullptr)
        m_DSP->setBypass(true);
    m_Domain = mono_domain_get();
}

SoundKit::DSP* AudioCustomFilter::GetOrCreateDSP()
{
    if (m_DSP == nullptr)
        CreateDSP();
    return m_DSP;
}

void AudioCustomFilter::ReleaseDSP()
{
    if (m_DSP == nullptr)
        return;
    if (m_PlayingSource != nullptr)
        m_PlayingSource->Stop(true);
    const SoundKit::Result result = m_DSP->release();
    if (result != SoundKit::kOK)
        LogKitError(result);
    // A null pointer makes a second release do nothing and lets GetOrCreateDSP build a new unit.
    m_DSP = nullptr;
}

void AudioCustomFilter::Read(const float* input, float* output, unsigned int length, int channels)
{
    if (!m_Behaviour.GetEnabled())
        return;
    const bool attached = AttachScriptingThreadUnlessMain(m_Domain);
    // 1024 frames of 2 channels make 2048 floats, so each copy below moves 8192 bytes.
    const int count = int(length) * channels;
    ScriptAudioBuffers* buffers = ScriptAudioBuffers::Get();
    MonoArray* array = buffers != nullptr ? buffers->GetArray(count) : nullptr;
    MonoObject* instance = m_Behaviour.GetInstance();
    ScriptingMethod* method = m_Behaviour.GetMethod(kAudioFilterReadMessage);
    if (array != nullptr && instance != nullptr && method != nullptr)
    {
        std::memcpy(mono_array_addr_with_size(array, sizeof(float), 0), input, size_t(count) * sizeof(float));
        int32_t channelCount = channels;
        // mono_runtime_invoke takes a reference argument as the object itself and a value type by
        // address, hence the local copy of the channel count.
        void* arguments[] = {array, &channelCount};
        MonoObject* exception = nullptr;
        mono_runtime_invoke(method->monoMethod, instance, arguments, &exception);
        if (exception != nullptr)
            LogManagedException(exception, m_Behaviour.GetInstanceID());
        else
            std::memcpy(output, mono_array_addr_with_size(array, sizeof(float), 0), size_t(count) * sizeof(float));
    }
    if (attached)
        DetachScriptingThread();
}
