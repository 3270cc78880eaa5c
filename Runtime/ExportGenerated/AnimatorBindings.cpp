#include "Runtime/ExportGenerated/AnimatorBindings.h"

#include <algorithm>
#include <string>

#include "Runtime/Animation/Core/ValueNameTable.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Utilities/Crc32.h"

int Animator_StringToHash(MonoString* name)
{
    if (name == nullptr)
        return 0;
    // The UTF-8 of an ASCII text is its units' low bytes, zero units included.
    const std::string text = ManagedStringToStdString(name);
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; });
    return int(ascii ? Crc32Finish(Crc32Update(Crc32Begin(), text.data(), text.size())) : dadarir::HashValueName(text.c_str()));
}

namespace
{
const InternalCallEntry kAnimatorCallEntries[] = {
    {"VezerEngine.Animator::StringToHash", VEZER_ICALL(Animator_StringToHash)},
};
} // namespace

const InternalCallTable kAnimatorInternalCalls = kAnimatorCallEntries;
