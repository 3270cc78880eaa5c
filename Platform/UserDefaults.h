#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Utilities/Mutex.h"

// The application's user defaults: a small persistent store of typed values by key, kept in one
// file in the application's preferences folder. The file may hold the keys of several domains
// (the application's own, and named suites that other code of the application keeps there); one
// UserDefaults object reads and writes the keys of one domain and carries the others along
// untouched. Changes live in memory until Synchronize writes the file (atomically: a crash during
// the write leaves the previous file whole). All members may be called from any thread.

// One stored value. Numbers keep the type letter they were stored with (the letters of the C type
// encoding: 'c' char/bool, 'i' int, 's' short, 'l' long, 'q' long long, upper case for unsigned,
// 'f' float, 'd' double); readers decide by that letter, never by converting the value.
struct UserDefaultsValue
{
    enum Kind { kNumber, kString };

    Kind kind = kNumber;
    char objCType = 'i';          // numbers only
    int64_t signedValue = 0;      // for 'c', 'i', 's', 'l', 'q'
    uint64_t unsignedValue = 0;   // for 'C', 'I', 'S', 'L', 'Q'
    double floatingValue = 0.0;   // for 'f' (exactly the float's value) and 'd'
    std::string stringValue;      // strings only (any bytes; UTF-8 by convention)

    static UserDefaultsValue MakeSigned(char objCType, int64_t value);
    static UserDefaultsValue MakeUnsigned(char objCType, uint64_t value);
    static UserDefaultsValue MakeFloat(float value);
    static UserDefaultsValue MakeDouble(double value);
    static UserDefaultsValue MakeString(std::string value);

    // The number's value as a 32-bit integer (truncating floating values, wrapping wide ones) and
    // as a float; 0 for strings.
    int32_t IntValue() const;
    float FloatValue() const;

    bool operator==(const UserDefaultsValue& other) const;
};

// The type letters a stored number may carry.
bool IsUserDefaultsNumberType(char objCType);

class UserDefaults
{
public:
    // Opens the store file at `filePath` (relative paths against the engine's current directory)
    // for `domain` and reads it. A missing file is an empty store; an unreadable or damaged one is
    // an empty store and a log line.
    UserDefaults(std::string filePath, std::string domain);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The application's store: the file of GetUserDefaultsFilePath, domain
    // GetUserDefaultsApplicationIdentifier. Opened on first use and kept for the process.
    static UserDefaults& Standard();
    // Drops the standard store without writing it, so that the next Standard() reads the file
    // again as a new process would. For tests; no reference to the old store may be in use.
    static void ResetStandard();

    void SetInteger(const std::string& key, int64_t value);    // 'q', the host's 64-bit integer
    void SetFloat(const std::string& key, float value);        // 'f'
    void SetDouble(const std::string& key, double value);      // 'd'
    void SetBool(const std::string& key, bool value);          // 'c', 0 or 1
    void SetString(const std::string& key, const std::string& value);
    void SetObject(const std::string& key, const UserDefaultsValue& value);

    // False when the key has no value.
    bool ObjectForKey(const std::string& key, UserDefaultsValue* out) const;
    bool HasKey(const std::string& key) const;
    void RemoveObjectForKey(const std::string& key);
    // The keys of this domain, sorted by bytes.
    std::vector<std::string> AllKeys() const;

    // Writes the store when it changed since it was read or last written. The file's other
    // domains are taken from the file as it is now, so stores of other domains that wrote in the
    // meantime keep their keys. A file that is damaged or cannot be read is first kept under a
    // name of its own beside it (one warning naming that name), never written over. False (with a
    // log line) when the file could not be written; the previous file then stays as it was and
    // the changes stay pending.
    bool Synchronize();

    const std::string& GetFilePath() const { return m_FilePath; }
    const std::string& GetDomain() const { return m_Domain; }

private:
    using Values = std::map<std::string, UserDefaultsValue>;

    mutable Mutex m_Mutex;
    std::string m_FilePath;
    std::string m_Domain;
    Values m_Values;
    bool m_Dirty = false;
};

// The identifier of the application, the domain of its user defaults and the last folder name of
// its preferences folder. Set it at start-up before the first use of the standard store; a value
// that is not a plain folder name (empty, ".", "..", or with '/' or NUL) is refused with a log
// line and the previous value stays.
extern const char* const kDefaultUserDefaultsApplicationIdentifier;
void SetUserDefaultsApplicationIdentifier(const std::string& identifier);
std::string GetUserDefaultsApplicationIdentifier();

// The preferences folder: $VEZER_PREFS_PATH when set; else <user library>/Preferences/<application
// id> under the per-application data folder (Platform/PlatformFolders.h); empty when no folder is
// known (the store then reads empty and cannot be written). Created when the store is first written.
std::string GetUserDefaultsFolder();
// The store file inside the preferences folder; empty without a folder.
std::string GetUserDefaultsFilePath();
extern const char* const kUserDefaultsFileName;
