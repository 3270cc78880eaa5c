#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "External/Sound/SoundKit.h"

namespace SoundKit
{
// A sound's file served by its owner through the creation info's user-file callbacks, read in
// order. A read never waits: it takes what has arrived and says whether the rest is late or the
// file has ended. Bytes looked at ahead (Peek) are kept and given first by Read. Used on the
// thread that decodes (the mixer, for a stream) with the system's lock held.
class UserFile
{
public:
    static constexpr unsigned int kUnknownSize = 0xFFFFFFFF;

    // Opens the name through the callbacks (all four given); null with open's answer otherwise.
    static std::unique_ptr<UserFile> Open(const char* name, const CreateSoundExInfo& info, Result* result);
    // Closes through the owner's close callback.
    ~UserFile();
    UserFile(const UserFile&) = delete;
    UserFile& operator=(const UserFile&) = delete;

    // Up to count bytes into into, got telling how many: kOK when all came, kErrNotReady when the
    // rest has not arrived yet, kErrFileEOF at the end of the file.
    Result Read(unsigned char* into, size_t count, size_t* got);
    // The next bytes (at most count, what has arrived) without consuming them; the answer as Read's.
    Result Peek(size_t count, const unsigned char** bytes, size_t* got);
    // Moves to the byte position; false when the owner refuses.
    bool Seek(size_t position);
    size_t Position() const { return m_Position; }
    // The size open reported (kUnknownSize when unknown).
    unsigned int Size() const { return m_Size; }
    bool SizeKnown() const { return m_Size != kUnknownSize; }

private:
    UserFile() = default;
    Result ReadFromOwner(unsigned char* into, size_t count, size_t* got);

    FileCloseCallback m_Close = nullptr;
    FileReadCallback m_Read = nullptr;
    FileSeekCallback m_Seek = nullptr;
    void* m_Handle = nullptr;
    void* m_UserData = nullptr;
    unsigned int m_Size = kUnknownSize;
    size_t m_Position = 0;                // of the next byte Read gives
    std::vector<unsigned char> m_Ahead;   // bytes from m_Position on, read by Peek
};
} // namespace SoundKit
