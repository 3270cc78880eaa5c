#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The runtime's ahead-of-time profile: the methods a run used, in the form its image compiler reads
// ("mono --aot=profile=FILE,profile-only" compiles only those of the assembly into its image and
// leaves the others to the compiler at run time). Records, each a kind byte and an id: an image
// (name, module id), a class (its image; "Namespace.Name", nested classes "Outer/Inner") and a method
// (its class, parameter count, name and signature as the runtime prints it, "void(int,string)").
// Integers are 4 bytes little-endian and strings their byte count followed by their bytes. Only
// methods of classes and methods that are not generic instances are written; the compiler resolves
// each by its image's name, the class's name and the method's name and signature.
class AotProfileWriter
{
public:
    AotProfileWriter();

    // A method of the class typeName ("Namespace.Name" or "Namespace.Outer/Inner") in the image
    // named image whose module id is moduleId; one that was added before is not written again.
    void AddMethod(const std::string& image, const std::string& moduleId, const std::string& typeName,
                   const std::string& method, int parameterCount, const std::string& signature);

    // The file's bytes: the header, the records in the order they were added, the end record.
    std::string Finish() const;

private:
    int ImageId(const std::string& image, const std::string& moduleId);
    int TypeId(int image, const std::string& typeName);
    void WriteInt(int32_t value);
    void WriteString(const std::string& text);

    std::string m_Bytes;
    int m_NextId = 0;
    std::map<std::string, int> m_Images;
    std::map<std::pair<int, std::string>, int> m_Types;
    std::map<std::pair<int, std::string>, int> m_Methods;
};
