/*
 * Builds the profile as one growing byte string, appending a record the first time something is
 * seen. AddMethod resolves the image, then the class, then writes the method, so a record refers
 * only to ids already written. One counter numbers images, classes and methods alike: the first
 * method added yields image 0, class 1 and method 2. Finish closes a copy, so methods can still be
 * added afterwards.
 */
#include "Runtime/Mono/AotProfileWriter.h"

namespace
{
enum RecordKind : uint8_t
{
    kEnd = 0,
    kImage = 1,
    kType = 2,
    kMethod = 4,
};
// The class record's type kind: a class or struct (no array, pointer or generic instance).
const uint8_t kClassType = 0x12;
const int32_t kVersion = 0x10000; // 1.0
const int32_t kNoGenericInstance = -1;
}

AotProfileWriter::AotProfileWriter()
{
    m_Bytes = "AOTPROFILE";
    WriteInt(kVersion);
}

void AotProfileWriter::AddMethod(const std::string& image, const std::string& moduleId, const std::string& typeName,
                                 const std::string& method, int parameterCount, const std::string& signature)
{
    const int type = TypeId(ImageId(image, moduleId), typeName);
    // The signature is part of the key, so overloads of one name each get a record.
    const auto key = std::make_pair(type, method + signature);
    if (m_Methods.count(key) != 0)
        return;
    const int id = m_NextId++;
    m_Methods.emplace(key, id);
    m_Bytes += char(kMethod);
    WriteInt(id);
    WriteInt(type);
    WriteInt(kNoGenericInstance);
    WriteInt(parameterCount);
    WriteString(method);
    WriteString(signature);
}

std::string AotProfileWriter::Finish() const
{
    std::string bytes = m_Bytes;
    bytes += char(kEnd);
    // The end record's id: the same four bytes as WriteInt(0), which a const method cannot call.
    bytes.append(4, '\0');
    return bytes;
}

int AotProfileWriter::ImageId(const std::string& image, const std::string& moduleId)
{
    // The name alone identifies an image, so the module id of the first call is the one written.
    const auto found = m_Images.find(image);
    if (found != m_Images.end())
        return found->second;
    const int id = m_NextId++;
    m_Images.emplace(image, id);
    m_Bytes += char(kImage);
    WriteInt(id);
    WriteString(image);
    WriteString(moduleId);
    return id;
}

int AotProfileWriter::TypeId(int image, const std::string& typeName)
{
    const auto key = std::make_pair(image, typeName);
    const auto found = m_Types.find(key);
    if (found != m_Types.end())
        return found->second;
    const int id = m_NextId++;
    m_Types.emplace(key, id);
    m_Bytes += char(kType);
    WriteInt(id);
    m_Bytes += char(kClassType);
    WriteInt(image);
    WriteInt(kNoGenericInstance);
    WriteString(typeName);
    return id;
}

void AotProfileWriter::WriteInt(int32_t value)
{
    // Unsigned, so that a negative value shifts cleanly: -1 becomes FF FF FF FF.
    const uint32_t bits = uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8)
        m_Bytes += char((bits >> shift) & 0xff);
}

void AotProfileWriter::WriteString(const std::string& text)
{
    WriteInt(int32_t(text.size()));
    m_Bytes += text;
}
