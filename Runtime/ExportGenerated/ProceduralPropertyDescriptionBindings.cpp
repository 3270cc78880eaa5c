/*
 * Copies one native input description into an existing managed object, finding each managed field
 * by name through the Mono API. Strings and the label array are created as managed objects and
 * stored by reference, while numbers are copied by address.
 */
#include "Runtime/ExportGenerated/ProceduralPropertyDescriptionBindings.h"

#include <string>
#include <vector>

#include "Runtime/Procedural/SubstanceInput.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
// The runtime takes a reference field's object itself and any other field's value by address.
void SetReference(MonoObject* object, MonoClass* klass, const char* name, void* reference)
{
    // A field name that the managed class lacks is skipped silently, so renaming a managed field
    // leaves it at its default.
    if (MonoClassField* field = mono_class_get_field_from_name(klass, name))
        mono_field_set_value(object, field, reference);
}

// Mono copies as many bytes as the managed field holds, so T must have exactly that field's size.
template<class T>
void SetValue(MonoObject* object, MonoClass* klass, const char* name, T value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(klass, name))
        mono_field_set_value(object, field, &value);
}
} // namespace

void ConvertProceduralPropertyDescription(const SubstanceInput& input, MonoObject* description)
{
    if (description == nullptr)
        return;
    MonoClass* klass = mono_object_get_class(description);
    SetReference(description, klass, "name", EngineStringToManagedString(input.name));
    SetReference(description, klass, "label", EngineStringToManagedString(input.label));
    SetReference(description, klass, "group", EngineStringToManagedString(input.group));
    SetValue<int32_t>(description, klass, "type", input.type);
    // The managed bool is one byte.
    SetValue<uint8_t>(description, klass, "hasRange", (input.flags & kSubstanceInputHasRange) != 0 ? 1 : 0);
    SetValue<float>(description, klass, "minimum", input.minimum);
    SetValue<float>(description, klass, "maximum", input.maximum);
    SetValue<float>(description, klass, "step", input.step);

    // Only the texts are passed on, in order, so an index into enumOptions is the same index that
    // the enum getter and setter of the material use.
    std::vector<std::string> labels;
    labels.reserve(input.enumValues.size());
    for (const SubstanceEnumItem& item : input.enumValues)
        labels.push_back(item.text);
    SetReference(description, klass, "enumOptions", StringVectorToManagedArray(labels));
}
