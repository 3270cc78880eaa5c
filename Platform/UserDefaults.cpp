/*
 * Keeps typed preference values in memory and moves them to and from one text file shared by
 * several domains. Opening a store parses the whole file but keeps just its own domain; setters
 * change the map and mark it dirty. Synchronize reads the file again, replaces its own domain in
 * what it finds and writes everything back, first moving aside a file it could not fully read.
 * Each store guards its values with its own mutex, while a separate one guards the standard store
 * and the application identifier. The encoder and the parser mirror each other, so a change to the
 * format has to be made in both.
 */
#include "Platform/UserDefaults.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/PlatformFolders.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

// The store file, a text of length-prefixed fields so that any bytes (line breaks, quotes, NUL,
// UTF-8) round-trip exactly:
//
//   file   := "Vezer preferences 1\n" record* "end " count "\n"
//   record := type " " field(domain) field(key) field(value) "\n"
//   field  := length ":" bytes ","          (length: decimal byte count of bytes)
//   type   := one of "cisqlCISQLfd" for numbers, "@" for strings
//
// Values: integers in decimal ("-5"; unsigned types never negative), 'f' as the 8 lower-case hex
// digits of the float's bits, 'd' as the 16 hex digits of the double's bits, strings as their
// bytes. count is the number of records. Records are sorted by domain, then by key. A file that
// does not follow this exactly is damaged: the whole records before the damage are read, and the
// next write keeps the damaged file beside the new one (DamagedFileBackupPath); so does a write
// over a file that cannot be read at all.

const char* const kDefaultUserDefaultsApplicationIdentifier = "VezerPlayer";
const char* const kUserDefaultsFileName = "Preferences.vzprefs";

namespace
{
// Has to stay an array: the parser takes the header length from sizeof, less the terminating NUL.
const char kFileHeader[] = "Vezer preferences 1\n";
const char kNumberTypes[] = "cisqlCISQLfd";
const char kStringType = '@';

using Values = std::map<std::string, UserDefaultsValue>;
using Domains = std::map<std::string, Values>;

// '@' sorts just below 'A', so the string type does not count as unsigned.
bool IsUnsignedType(char objCType) { return objCType >= 'A' && objCType <= 'Z'; }

// "abc" becomes "3:abc," and an empty string "0:,". The length counts bytes, so commas and line
// breaks inside need no escaping.
void AppendField(std::string& out, const std::string& bytes)
{
    out += std::to_string(bytes.size());
    out += ':';
    out += bytes;
    out += ',';
}

// Fills the buffer from the last digit back, four bits at a time, so leading zeros are kept.
// digits must fit the 17-byte buffer; the callers pass 8 and 16.
std::string HexBits(uint64_t bits, int digits)
{
    char buffer[17];
    for (int i = digits - 1; i >= 0; --i)
    {
        buffer[i] = "0123456789abcdef"[bits & 0xF];
        bits >>= 4;
    }
    return std::string(buffer, digits);
}

// Floating values are stored as bits, which avoids decimal rounding and keeps the sign of -0.0:
// 1.0 is "3f800000" as 'f' and "3ff0000000000000" as 'd'. DecodeValue is the inverse.
std::string EncodeValue(const UserDefaultsValue& value)
{
    if (value.kind == UserDefaultsValue::kString)
        return value.stringValue;
    if (value.objCType == 'f')
    {
        float f = static_cast<float>(value.floatingValue);
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return HexBits(bits, 8);
    }
    if (value.objCType == 'd')
    {
        uint64_t bits;
        std::memcpy(&bits, &value.floatingValue, sizeof bits);
        return HexBits(bits, 16);
    }
    if (IsUnsignedType(value.objCType))
        return std::to_string(value.unsignedValue);
    return std::to_string(value.signedValue);
}

// The nested maps supply the required sort order. One 'q' value 5 under key "n" of domain "app"
// gives "q 3:app,1:n,1:5," and then "end 1", each on its own line after the header. A domain
// without values leaves no trace.
std::string SerializeDomains(const Domains& domains)
{
    std::string out = kFileHeader;
    size_t count = 0;
    for (const auto& [domain, values] : domains)
    {
        for (const auto& [key, value] : values)
        {
            out += value.kind == UserDefaultsValue::kString ? kStringType : value.objCType;
            out += ' ';
            AppendField(out, domain);
            AppendField(out, key);
            AppendField(out, EncodeValue(value));
            out += '\n';
            ++count;
        }
    }
    out += "end ";
    out += std::to_string(count);
    out += '\n';
    return out;
}

// Reads the store text; on failure `error` names the first fault, and domains hold the records
// read whole before it.
class StoreParser
{
public:
    // Holds a reference, so the text must outlive the parser.
    explicit StoreParser(const std::string& text) : m_Text(text) {}

    // Throughout, m_Pos never passes the end of the text; the compare calls and the length check
    // in ReadField depend on that.
    bool Parse(Domains& domains, std::string& error)
    {
        // compare clamps to the text's length, so an empty or shorter file fails here instead of
        // reading past the end.
        if (m_Text.compare(0, sizeof kFileHeader - 1, kFileHeader) != 0)
            return Fail(error, "bad header");
        m_Pos = sizeof kFileHeader - 1;
        size_t count = 0;
        for (;;)
        {
            // No type letter is 'e', so the end line cannot be taken for a record.
            if (m_Text.compare(m_Pos, 4, "end ") == 0)
            {
                m_Pos += 4;
                uint64_t expected = 0;
                // Bytes after the end line count as damage too, though the records before it have
                // already been stored.
                if (!ReadDecimal(expected) || !Expect('\n') || m_Pos != m_Text.size())
                    return Fail(error, "bad end line");
                // Catches whole records that were lost or added, which leave the rest of the text
                // well formed.
                if (expected != count)
                    return Fail(error, "record count mismatch");
                return true;
            }
            if (m_Pos + 2 > m_Text.size())
                return Fail(error, "truncated");
            char type = m_Text[m_Pos];
            m_Pos += 1;
            if (!(type == kStringType || IsUserDefaultsNumberType(type)) || !Expect(' '))
                return Fail(error, "bad record type");
            std::string domain, key, valueText;
            if (!ReadField(domain) || !ReadField(key) || !ReadField(valueText) || !Expect('\n'))
                return Fail(error, "bad field");
            // The value is decoded into a local first, so a bad record leaves no entry behind.
            UserDefaultsValue value;
            if (!DecodeValue(type, valueText, value))
                return Fail(error, "bad value");
            // A repeated key replaces the earlier value but still counts, because the end line
            // counts records, not distinct keys.
            domains[domain][key] = std::move(value);
            ++count;
        }
    }

private:
    // Reports where reading stopped, which may lie inside a record rather than at its start.
    // Returns false so that callers can return its result directly.
    bool Fail(std::string& error, const char* what)
    {
        error = std::string(what) + " at byte " + std::to_string(m_Pos);
        return false;
    }

    // Moves on only when the byte matches, so a failure reports the position of the unexpected
    // byte.
    bool Expect(char c)
    {
        if (m_Pos >= m_Text.size() || m_Text[m_Pos] != c)
            return false;
        ++m_Pos;
        return true;
    }

    // Plain decimal digits, no sign, no leading zeros but "0" itself.
    bool ReadDecimal(uint64_t& out)
    {
        const char* begin = m_Text.data() + m_Pos;
        const char* end = m_Text.data() + m_Text.size();
        // Ensures one spelling per number: "0" passes, "007" does not.
        if (begin == end || *begin < '0' || *begin > '9' || (*begin == '0' && begin + 1 < end && begin[1] >= '0' && begin[1] <= '9'))
            return false;
        // from_chars also fails on a number too large for 64 bits, so an overlong length is
        // refused rather than wrapped.
        auto [ptr, ec] = std::from_chars(begin, end, out);
        if (ec != std::errc())
            return false;
        m_Pos += static_cast<size_t>(ptr - begin);
        return true;
    }

    bool ReadField(std::string& out)
    {
        uint64_t length = 0;
        if (!ReadDecimal(length) || !Expect(':'))
            return false;
        // Subtracting from the size cannot overflow, while m_Pos + length could wrap for a huge
        // length. For "5:ab," three bytes remain after the colon, so 5 is refused.
        if (length > m_Text.size() - m_Pos)
            return false;
        out.assign(m_Text, m_Pos, static_cast<size_t>(length));
        m_Pos += static_cast<size_t>(length);
        return Expect(',');
    }

    // from_chars stops at the first character it cannot use, so "12x" is caught by ptr == end. The
    // type T sets the range and the sign: "-5" is read as int64_t but refused as uint64_t.
    template<class T>
    static bool ParseWhole(const std::string& text, T& out, int base = 10)
    {
        if (text.empty() || text[0] == '+')
            return false;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out, base);
        return ec == std::errc() && ptr == end;
    }

    // from_chars would also take upper-case or shorter hex, so the exact width and case are
    // checked separately.
    static bool IsLowerHex(const std::string& text, size_t digits)
    {
        if (text.size() != digits)
            return false;
        for (char c : text)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
                return false;
        return true;
    }

    // Integers are bounded by 64 bits alone, not by the width their letter suggests; the letter is
    // kept as read.
    static bool DecodeValue(char type, const std::string& text, UserDefaultsValue& value)
    {
        if (type == kStringType)
        {
            value = UserDefaultsValue::MakeString(text);
            return true;
        }
        if (type == 'f')
        {
            uint32_t bits;
            if (!IsLowerHex(text, 8) || !ParseWhole(text, bits, 16))
                return false;
            float f;
            std::memcpy(&f, &bits, sizeof f);
            value = UserDefaultsValue::MakeFloat(f);
            return true;
        }
        if (type == 'd')
        {
            uint64_t bits;
            if (!IsLowerHex(text, 16) || !ParseWhole(text, bits, 16))
                return false;
            double d;
            std::memcpy(&d, &bits, sizeof d);
            value = UserDefaultsValue::MakeDouble(d);
            return true;
        }
        if (IsUnsignedType(type))
        {
            uint64_t u;
            if (!ParseWhole(text, u))
                return false;
            value = UserDefaultsValue::MakeUnsigned(type, u);
            return true;
        }
        int64_t i;
        if (!ParseWhole(text, i))
            return false;
        value = UserDefaultsValue::MakeSigned(type, i);
        return true;
    }

    const std::string& m_Text;
    size_t m_Pos = 0;
};

// Synchronize depends on these distinctions: a missing file is simply created and a good one
// merged, while a failed or damaged one is moved aside before writing.
enum ReadResult { kReadMissing, kReadOK, kReadFailed, kReadDamaged };

// error: the errno of the failure, or kNotARegularFile.
constexpr int kNotARegularFile = -1;

// Sets error only when it returns false. After a failed read, out may hold part of the file.
bool ReadWholeFile(const std::string& path, std::string& out, int& error)
{
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        error = errno;
        return false;
    }
    struct stat status;
    // Checks the open descriptor, not the path, so the file tested is the one read. This also
    // turns away directories, which can be opened for reading.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        error = kNotARegularFile;
        close(fd);
        return false;
    }
    out.clear();
    char buffer[16384];
    for (;;)
    {
        ssize_t n = read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before any data arrived; try again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            // Saved before close, which may change errno.
            error = errno;
            close(fd);
            return false;
        }
        if (n == 0)
            break;
        out.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return true;
}

// Counts distinct keys, so repeated records count once.
size_t CountValues(const Domains& domains)
{
    size_t count = 0;
    for (const auto& entry : domains)
        count += entry.second.size();
    return count;
}

// Reads every domain of the store file. An unreadable file reads empty; a damaged one reads as the
// records before the damage. Either is logged when `log` (the store's first read: a later read of
// the same file says nothing again).
ReadResult ReadStoreFile(const std::string& path, Domains& domains, bool log = true)
{
    // Cleared first, so a missing or unreadable file leaves no entries from the caller.
    domains.clear();
    std::string text;
    int error = 0;
    if (!ReadWholeFile(path, text, error))
    {
        // An absent file is the normal first run, so it is not logged.
        if (error == ENOENT)
            return kReadMissing;
        if (log)
        {
            const std::string cause = error == kNotARegularFile ? std::string("it is not a regular file") : std::string(std::strerror(error));
            std::string message = "Could not read the preferences file '" + path + "' (" + cause + "); the preferences are empty.";
            ErrorString(message.c_str());
        }
        return kReadFailed;
    }
    std::string fault;
    if (!StoreParser(text).Parse(domains, fault))
    {
        if (log)
        {
            const std::string message = "The preferences file '" + path + "' is damaged (" + fault + "); the " + std::to_string(CountValues(domains)) +
                                        " values before the damage are kept, and the damaged file is kept beside the next one written.";
            ErrorString(message.c_str());
        }
        return kReadDamaged;
    }
    return kReadOK;
}

// A name beside the store file that no file has yet: "<file>.damaged", then "<file>.damaged-2" ...
std::string DamagedFileBackupPath(const std::string& path)
{
    // The name has to be free because rename would replace an existing file. With ".damaged" and
    // ".damaged-2" taken, the loop moves on to ".damaged-3". lstat also sees a symbolic link whose
    // target is gone, so such a name counts as taken.
    const std::string base = path + ".damaged";
    std::string candidate = base;
    struct stat status;
    for (int n = 2; lstat(candidate.c_str(), &status) == 0; ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

// The name becomes a single path component: a slash would add levels, the dot names would point at
// the same or the parent folder, and a NUL would cut the path short in C calls.
bool IsPlainFolderName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// Guards both StandardStore and ApplicationIdentifier. These are function-local statics, so they
// are ready even when first used during static initialization.
Mutex& StandardMutex()
{
    static Mutex mutex;
    return mutex;
}

// Returns a reference to the pointer so that Standard and ResetStandard can replace it.
UserDefaults*& StandardStore()
{
    static UserDefaults* store = nullptr;
    return store;
}

std::string& ApplicationIdentifier()
{
    static std::string identifier = kDefaultUserDefaultsApplicationIdentifier;
    return identifier;
}

} // namespace

// ---- UserDefaultsValue

bool IsUserDefaultsNumberType(char objCType)
{
    // strchr also matches the terminating NUL, so '\0' has to be excluded first.
    return objCType != '\0' && std::strchr(kNumberTypes, objCType) != nullptr;
}

// The letter must be one of the lower-case integer types. Readers pick the field by letter, so
// MakeSigned('Q', 5) would read as 0 from unsignedValue.
UserDefaultsValue UserDefaultsValue::MakeSigned(char objCType, int64_t value)
{
    UserDefaultsValue v;
    v.objCType = objCType;
    v.signedValue = value;
    return v;
}

UserDefaultsValue UserDefaultsValue::MakeUnsigned(char objCType, uint64_t value)
{
    UserDefaultsValue v;
    v.objCType = objCType;
    v.unsignedValue = value;
    return v;
}

// Widening to double is exact, so narrowing it again in EncodeValue gives the same float value.
UserDefaultsValue UserDefaultsValue::MakeFloat(float value)
{
    UserDefaultsValue v;
    v.objCType = 'f';
    v.floatingValue = value;
    return v;
}

UserDefaultsValue UserDefaultsValue::MakeDouble(double value)
{
    UserDefaultsValue v;
    v.objCType = 'd';
    v.floatingValue = value;
    return v;
}

// Readers test kind first; '@' replaces the default 'i' so that the letter does not suggest a
// number.
UserDefaultsValue UserDefaultsValue::MakeString(std::string value)
{
    UserDefaultsValue v;
    v.kind = kString;
    v.objCType = kStringType;
    v.stringValue = std::move(value);
    return v;
}

int32_t UserDefaultsValue::IntValue() const
{
    if (kind != kNumber)
        return 0;
    if (objCType == 'f' || objCType == 'd')
    {
        // Truncation toward zero; out-of-range values saturate instead of being undefined.
        if (!(floatingValue == floatingValue))
            return 0;
        if (floatingValue >= 2147483647.0)
            return INT32_MAX;
        if (floatingValue <= -2147483648.0)
            return INT32_MIN;
        return static_cast<int32_t>(floatingValue);
    }
    // Integers wrap where floating values saturate: the casts through unsigned types keep the low
    // 32 bits, so 4294967301 reads as 5 and an unsigned 4294967295 as -1.
    if (IsUnsignedType(objCType))
        return static_cast<int32_t>(static_cast<uint32_t>(unsignedValue));
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(signedValue)));
}

// Large integers round to the nearest float: 16777217 gives 16777216.
float UserDefaultsValue::FloatValue() const
{
    if (kind != kNumber)
        return 0.0f;
    if (objCType == 'f' || objCType == 'd')
        return static_cast<float>(floatingValue);
    if (IsUnsignedType(objCType))
        return static_cast<float>(unsignedValue);
    return static_cast<float>(signedValue);
}

bool UserDefaultsValue::operator==(const UserDefaultsValue& other) const
{
    if (kind != other.kind)
        return false;
    if (kind == kString)
        return stringValue == other.stringValue;
    // The type is part of the value: 5 as 'i' differs from 5 as 'q'.
    if (objCType != other.objCType)
        return false;
    // Comparing bits matches what the file stores: a not-a-number equals its own copy, and 0.0
    // differs from -0.0.
    if (objCType == 'f' || objCType == 'd')
        return std::memcmp(&floatingValue, &other.floatingValue, sizeof floatingValue) == 0;
    return IsUnsignedType(objCType) ? unsignedValue == other.unsignedValue : signedValue == other.signedValue;
}

// ---- UserDefaults

UserDefaults::UserDefaults(std::string filePath, std::string domain)
    : m_FilePath(filePath.empty() ? filePath : MakeAbsolutePath(filePath)), m_Domain(std::move(domain))
{
    // An empty path counts as a missing file. Even after damage the store starts clean, not dirty,
    // so opening it does not cause a write.
    Domains domains;
    const ReadResult read = m_FilePath.empty() ? kReadMissing : ReadStoreFile(m_FilePath, domains);
    if (read == kReadOK || read == kReadDamaged)
    {
        auto it = domains.find(m_Domain);
        if (it != domains.end())
            m_Values = std::move(it->second);
    }
}

// The path and identifier are read once, at creation, so later changes to them do not reach an
// existing store. Both getters lock StandardMutex again on this thread, so the Mutex must allow
// its owner to lock it twice.
UserDefaults& UserDefaults::Standard()
{
    Mutex::AutoLock lock(StandardMutex());
    UserDefaults*& store = StandardStore();
    if (store == nullptr)
        store = new UserDefaults(GetUserDefaultsFilePath(), GetUserDefaultsApplicationIdentifier());
    return *store;
}

// Unsaved changes are lost, and references from Standard dangle afterwards.
void UserDefaults::ResetStandard()
{
    Mutex::AutoLock lock(StandardMutex());
    UserDefaults*& store = StandardStore();
    delete store;
    store = nullptr;
}

void UserDefaults::SetInteger(const std::string& key, int64_t value) { SetObject(key, UserDefaultsValue::MakeSigned('q', value)); }
void UserDefaults::SetFloat(const std::string& key, float value) { SetObject(key, UserDefaultsValue::MakeFloat(value)); }
void UserDefaults::SetDouble(const std::string& key, double value) { SetObject(key, UserDefaultsValue::MakeDouble(value)); }
void UserDefaults::SetBool(const std::string& key, bool value) { SetObject(key, UserDefaultsValue::MakeSigned('c', value ? 1 : 0)); }
void UserDefaults::SetString(const std::string& key, const std::string& value) { SetObject(key, UserDefaultsValue::MakeString(value)); }

// Marks the store dirty even when the value is unchanged. A number's letter must pass
// IsUserDefaultsNumberType, or the written record would later be read as damage.
void UserDefaults::SetObject(const std::string& key, const UserDefaultsValue& value)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Values[key] = value;
    m_Dirty = true;
}

// Copies the value out under the lock, so the caller's copy is unaffected by later changes. A null
// out just tests for the key; out is left alone when the key is absent.
bool UserDefaults::ObjectForKey(const std::string& key, UserDefaultsValue* out) const
{
    Mutex::AutoLock lock(m_Mutex);
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return false;
    if (out != nullptr)
        *out = it->second;
    return true;
}

bool UserDefaults::HasKey(const std::string& key) const { return ObjectForKey(key, nullptr); }

void UserDefaults::RemoveObjectForKey(const std::string& key)
{
    Mutex::AutoLock lock(m_Mutex);
    // Removing an absent key changes nothing and so causes no write.
    if (m_Values.erase(key) != 0)
        m_Dirty = true;
}

// Returns a snapshot: another thread may remove a key before the caller looks it up.
std::vector<std::string> UserDefaults::AllKeys() const
{
    Mutex::AutoLock lock(m_Mutex);
    std::vector<std::string> keys;
    keys.reserve(m_Values.size());
    for (const auto& entry : m_Values)
        keys.push_back(entry.first);
    return keys;
}

// The lock is held during the file work, so other calls on this store wait and no change can slip
// in between writing and clearing m_Dirty.
bool UserDefaults::Synchronize()
{
    Mutex::AutoLock lock(m_Mutex);
    if (!m_Dirty)
        return true;
    Domains domains;
    const ReadResult read = m_FilePath.empty() ? kReadMissing : ReadStoreFile(m_FilePath, domains, false);
    // After damage, domains still holds the records read before it, and they go into the new file.
    // After a failed read it is empty, so other domains' values remain only in the file kept
    // aside.
    if (read == kReadDamaged || read == kReadFailed)
    {
        // What could not be read stays in that file, kept under a name of its own: nothing is
        // ever written over it.
        const char* const state = read == kReadDamaged ? "damaged" : "unreadable";
        const std::string backup = DamagedFileBackupPath(m_FilePath);
        // Moving the file has to succeed before anything is written. On failure m_Dirty stays set,
        // so a later call tries again.
        if (std::rename(m_FilePath.c_str(), backup.c_str()) != 0)
        {
            const std::string message = std::string("Could not keep the ") + state + " preferences file '" + m_FilePath + "' as '" + backup + "' (" +
                                        std::strerror(errno) + "); the preferences are not written.";
            ErrorString(message.c_str());
            return false;
        }
        const std::string message = std::string("The ") + state + " preferences file is kept as '" + backup + "'.";
        WarningString(message.c_str());
    }
    // The domain is replaced whole, not merged key by key; otherwise removed keys would return
    // from the file. If two stores share a domain, the last to write wins.
    if (m_Values.empty())
        domains.erase(m_Domain);
    else
        domains[m_Domain] = m_Values;
    std::string error;
    if (!WriteFileAtomically(m_FilePath, SerializeDomains(domains), error))
    {
        std::string message = "Could not write the preferences file '" + m_FilePath + "' (" + error + ").";
        ErrorString(message.c_str());
        return false;
    }
    // Cleared only after a successful write, so failed changes stay pending.
    m_Dirty = false;
    return true;
}

// ---- Folders

void SetUserDefaultsApplicationIdentifier(const std::string& identifier)
{
    // Checked before taking the lock, since the message below calls a getter that locks the same
    // mutex.
    if (!IsPlainFolderName(identifier))
    {
        std::string message = "The application identifier '" + identifier + "' is not a plain folder name; the preferences keep '" + GetUserDefaultsApplicationIdentifier() + "'.";
        ErrorString(message.c_str());
        return;
    }
    Mutex::AutoLock lock(StandardMutex());
    ApplicationIdentifier() = identifier;
}

// Returns a copy made under the lock, because a reference could change while the caller reads it.
std::string GetUserDefaultsApplicationIdentifier()
{
    Mutex::AutoLock lock(StandardMutex());
    return ApplicationIdentifier();
}

std::string GetUserDefaultsFolder()
{
    const char* override = getenv("VEZER_PREFS_PATH");
    // The override is used as the folder itself, without the application identifier; an empty
    // variable counts as unset.
    if (override != nullptr && override[0] != '\0')
        return override;
    std::string library = PlatformGetUserLibraryPath();
    if (library.empty())
        return std::string();
    return JoinPath(JoinPath(library, "Preferences"), GetUserDefaultsApplicationIdentifier());
}

std::string GetUserDefaultsFilePath()
{
    std::string folder = GetUserDefaultsFolder();
    // Passes the empty result on rather than joining it, which would give a path that does not
    // reflect the missing folder.
    return folder.empty() ? folder : JoinPath(folder, kUserDefaultsFileName);
}
