#pragma once

#include <string>

#include <nlohmann/json.hpp>

class Object;

// Field values of a description for one object, applied once every object is made (FieldPatcher).
struct PendingFields
{
    Object* object;
    nlohmann::json fields;
    // Where the values are described ("levels[0].objects[2].fields").
    std::string path;
};
