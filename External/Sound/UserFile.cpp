/*
 * Reads a sound file through the owner's callbacks, adding a look-ahead buffer so that bytes can
 * be examined before they are consumed. Open must succeed first; Peek then fills m_Ahead without
 * moving m_Position, and Read and Seek use up those bytes before calling the owner. The owner's
 * cursor therefore stands at m_Position plus the size of m_Ahead.
 */
#include "External/Sound/UserFile.h"

#include <algorithm>
#include <cstring>

namespace SoundKit
{
namespace
{
// The most one callback read is asked for (its size is 32-bit).
constexpr size_t kMaxRequest = size_t(1) << 30;
} // namespace

std::unique_ptr<UserFile> UserFile::Open(const char* name, const CreateSoundExInfo& info, Result* result)
{
    if (info.useropen == nullptr || info.userclose == nullptr || info.userread == nullptr || info.userseek == nullptr)
    {
        *result = kErrInvalidParam;
        return nullptr;
    }
    std::unique_ptr<UserFile> file(new UserFile());
    // Stays in place when useropen succeeds without writing a size.
    unsigned int size = kUnknownSize;
    void* handle = nullptr;
    void* userData = nullptr;
    *result = info.useropen(name, 0, &size, &handle, &userData);
    if (*result != kOK)
        return nullptr;
    // Stored only once useropen has succeeded, since the destructor takes a non-null m_Close as a
    // handle to close.
    file->m_Close = info.userclose;
    file->m_Read = info.userread;
    file->m_Seek = info.userseek;
    file->m_Handle = handle;
    file->m_UserData = userData;
    file->m_Size = size;
    return file;
}

UserFile::~UserFile()
{
    if (m_Close != nullptr)
        m_Close(m_Handle, m_UserData);
}

Result UserFile::ReadFromOwner(unsigned char* into, size_t count, size_t* got)
{
    *got = 0;
    while (*got < count)
    {
        const unsigned int ask = unsigned(std::min(count - *got, kMaxRequest));
        unsigned int read = 0;
        // Bytes are counted before the answer is examined, so those delivered along with an error
        // still reach the caller.
        const Result answer = m_Read(m_Handle, into + *got, ask, &read, m_UserData);
        *got += std::min(read, ask);
        if (answer == kErrNotReady)
            return kErrNotReady;
        // Any other failure ends the file as its end does.
        if (answer != kOK)
            return kErrFileEOF;
        // A full answer that gave nothing would never end: take it as late bytes.
        if (read == 0)
            return kErrNotReady;
    }
    return kOK;
}

Result UserFile::Peek(size_t count, const unsigned char** bytes, size_t* got)
{
    Result answer = kOK;
    if (m_Ahead.size() < count)
    {
        const size_t had = m_Ahead.size();
        m_Ahead.resize(count);
        size_t more = 0;
        answer = ReadFromOwner(m_Ahead.data() + had, count - had, &more);
        // Keeps what did arrive: after 10 of 16 bytes, the next Peek(16) asks the owner for 6.
        m_Ahead.resize(had + more);
    }
    *bytes = m_Ahead.data();
    *got = std::min(count, m_Ahead.size());
    return *got == count ? kOK : answer;
}

Result UserFile::Read(unsigned char* into, size_t count, size_t* got)
{
    const size_t early = std::min(count, m_Ahead.size());
    if (early != 0)
    {
        std::memcpy(into, m_Ahead.data(), early);
        m_Ahead.erase(m_Ahead.begin(), m_Ahead.begin() + std::ptrdiff_t(early));
    }
    size_t more = 0;
    const Result answer = early < count ? ReadFromOwner(into + early, count - early, &more) : kOK;
    *got = early + more;
    // Advances on a partial read too, so a retry must ask only for the remainder.
    m_Position += *got;
    return answer;
}

bool UserFile::Seek(size_t position)
{
    // With m_Position 100 and 16 bytes ahead, targets 100 to 116 need no callback; 99 or 117 do.
    if (position >= m_Position && position - m_Position <= m_Ahead.size())
    {
        m_Ahead.erase(m_Ahead.begin(), m_Ahead.begin() + std::ptrdiff_t(position - m_Position));
        m_Position = position;
        return true;
    }
    if (position > 0xFFFFFFFFu || m_Seek(m_Handle, unsigned(position), m_UserData) != kOK)
        return false;
    // Dropped only after the owner's seek succeeds; a refused seek leaves position and look-ahead
    // as they were.
    m_Ahead.clear();
    m_Position = position;
    return true;
}
} // namespace SoundKit
