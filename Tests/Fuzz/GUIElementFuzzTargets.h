#pragma once

// The entry function of the GUI element fuzz target:
//   FuzzGUIElementRead  the first byte picks the class (even: GUIText, odd: GUITexture), the rest is
//                       one object's data (memory mode): read and awoken, measured and hit-tested
//                       against a camera rectangle, written, read and written again to the same bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Fuzz/FuzzObjects.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/IMGUI/GUITexture.h"

namespace GUIElementFuzz
{
template<class T>
void ReadMeasureAndWrite(const uint8_t* data, size_t size)
{
    T* element = FuzzObjects::New<T>();
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *element, true);
    const Rectf camera(0, 0, 480, 320);
    element->GetScreenRect(camera);
    for (const Vector2f point : {Vector2f(0, 0), Vector2f(240, 160), Vector2f(479.5f, 319.5f)})
        GUIElementHitTest(*element, point, camera);
    RecordTransferTest::CheckWritesStably<T>(written, false);
    FuzzObjects::Destroy(element);
    // The requests of awoken elements, applied so that the set does not grow over a run.
    GetGUIElementSet().ApplyPending();
    GetGUIElementSet().Clear();
}

inline int FuzzGUIElementRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    if (size == 0)
        return 0;
    if ((data[0] & 1) == 0)
        ReadMeasureAndWrite<GUIText>(data + 1, size - 1);
    else
        ReadMeasureAndWrite<GUITexture>(data + 1, size - 1);
    return 0;
}
} // namespace GUIElementFuzz
