/*
 * Lets a script supply the samples of an audio clip by turning the sound layer's block and seek
 * requests into calls of two managed methods on the clip wrapper. The methods are looked up once,
 * at construction; each request then attaches its thread if needed, invokes the method, logs an
 * exception instead of passing it on, and detaches again. Samples travel through a managed float
 * array taken from the script buffers and reach the native block only after a call that raised
 * nothing.
 */
#include "Runtime/ExportGenerated/AudioScriptReaders.h"

#include <cstring>

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/ScriptAudioBuffers.h"
#include "Runtime/Scripting/ManagedExceptionLog.h"
#include "Runtime/Scripting/ScriptingThreads.h"

namespace
{
class ClipPCMReader : public AudioClipPCMReader
{
public:
    // The domain is that of the constructing thread; both callbacks later use it to attach their
    // own threads.
    explicit ClipPCMReader(MonoObject* wrapper)
        : m_Handle(mono_gchandle_new(wrapper, false)), m_Domain(mono_domain_get())
    {
        MonoClass* klass = mono_object_get_class(wrapper);
        // A lookup without a match leaves the pointer null, and the matching request then skips
        // its call.
        m_Read = mono_class_get_method_from_name(klass, "InvokePCMReaderCallback_Internal", 1);
        m_SetPosition = mono_class_get_method_from_name(klass, "InvokePCMSetPositionCallback_Internal", 1);
    }
    ~ClipPCMReader() override { mono_gchandle_free(m_Handle); }

    // On exception or without a method the block stays zero-filled.
    void Read(float* data, int count) override
    {
        std::memset(data, 0, size_t(count) * sizeof(float));
        // Attaching must come before the managed objects below are touched. The result tells
        // whether this call did it, so a thread that was attached already stays so.
        const bool attached = AttachScriptingThreadUnlessMain(m_Domain);
        ScriptAudioBuffers* buffers = ScriptAudioBuffers::Get();
        MonoArray* array = buffers != nullptr ? buffers->GetArray(count) : nullptr;
        MonoObject* wrapper = mono_gchandle_get_target(m_Handle);
        if (array != nullptr && wrapper != nullptr && m_Read != nullptr)
        {
            float* elements = reinterpret_cast<float*>(mono_array_addr_with_size(array, sizeof(float), 0));
            // Elements the script leaves unwritten come out as silence, whatever the array held
            // before.
            std::memset(elements, 0, size_t(count) * sizeof(float));
            void* arguments[] = {array};
            MonoObject* exception = nullptr;
            mono_runtime_invoke(m_Read, wrapper, arguments, &exception);
            if (exception != nullptr)
                LogManagedException(exception, 0);
            else
                std::memcpy(data, elements, size_t(count) * sizeof(float));
        }
        if (attached)
            DetachScriptingThread();
    }

    void SetPosition(int position) override
    {
        const bool attached = AttachScriptingThreadUnlessMain(m_Domain);
        MonoObject* wrapper = mono_gchandle_get_target(m_Handle);
        if (wrapper != nullptr && m_SetPosition != nullptr)
        {
            // Mono takes a value-type argument as a pointer to its data, whereas the array in Read
            // is passed as the object itself.
            int32_t value = position;
            void* arguments[] = {&value};
            MonoObject* exception = nullptr;
            mono_runtime_invoke(m_SetPosition, wrapper, arguments, &exception);
            if (exception != nullptr)
                LogManagedException(exception, 0);
        }
        if (attached)
            DetachScriptingThread();
    }

private:
    uint32_t m_Handle;
    MonoDomain* m_Domain;
    MonoMethod* m_Read = nullptr;
    MonoMethod* m_SetPosition = nullptr;
};
} // namespace

std::unique_ptr<AudioClipPCMReader> MakeClipPCMReader(MonoObject* clipWrapper)
{
    if (clipWrapper == nullptr)
        return nullptr;
    return std::make_unique<ClipPCMReader>(clipWrapper);
}
