#pragma once

// A shell that models its one on-screen keyboard for the scripting tests: an opening makes it
// active with the opening's text (recorded as a description), hiding makes it done; the text is
// what the test sets, as typing would.
#include <algorithm>
#include <string>
#include <vector>

#include "Common/QuietApplicationShell.h"
#include "Runtime/Utilities/Thread.h"

struct KeyboardOpening
{
    bool withText;
    std::string text;
    int type;
    bool autocorrection, multiline, secure, alert;
    std::string placeholder;

    std::string Describe() const
    {
        return (withText ? "'" + text + "'" : std::string("no text")) + " " + std::to_string(type) + (autocorrection ? " autocorrect" : "") +
               (multiline ? " multiline" : "") + (secure ? " secure" : "") + (alert ? " alert" : "") + " '" + placeholder + "'";
    }
};

// One keyboard: an opening makes it active, hiding makes it done. The shell owns the records it
// handed out: those whose managed keyboard is not finalised while it is installed go with it.
class KeyboardShell final : public QuietApplicationShell
{
public:
    ~KeyboardShell() override
    {
        for (KeyboardOpening* record : m_Records)
            delete record;
    }
    void* CreateTouchScreenKeyboard(const char* text, int type, bool autocorrection, bool multiline, bool secure, bool alert,
                                    const char* placeholder) override
    {
        KeyboardOpening opening{text != nullptr, text != nullptr ? text : "", type, autocorrection, multiline, secure, alert, placeholder};
        Open(opening);
        if (refuseRecords)
            return nullptr;
        m_Records.push_back(new KeyboardOpening(opening));
        return m_Records.back();
    }
    void SetTouchScreenKeyboardActive(void* record, bool open) override
    {
        if (!open)
        {
            active = false, done = true;
            return;
        }
        KeyboardOpening again = *static_cast<KeyboardOpening*>(record);
        again.withText = false, again.text.clear();
        Open(again);
    }
    void DestroyTouchScreenKeyboard(void* record) override
    {
        destroyedOnMainThread.push_back(CurrentThread::IsMainThread());
        auto found = std::find(m_Records.begin(), m_Records.end(), static_cast<KeyboardOpening*>(record));
        if (found == m_Records.end())
            return;
        delete *found;
        m_Records.erase(found);
    }
    bool IsTouchScreenKeyboardActive() override { return active; }
    bool IsTouchScreenKeyboardDone() override { return done; }
    bool WasTouchScreenKeyboardCanceled() override { return canceled; }
    void SetTouchScreenKeyboardInputHidden(bool hidden) override { inputHidden = hidden; }
    bool IsTouchScreenKeyboardInputHidden() override { return inputHidden; }
    void GetTouchScreenKeyboardArea(float& x, float& y, float& width, float& height) override { x = 1, y = 2, width = 3, height = 4; }
    std::string GetTouchScreenKeyboardText() override { return text; }
    void SetTouchScreenKeyboardText(const char* value) override { text = value; }

    std::vector<std::string> openings;
    std::vector<bool> destroyedOnMainThread;
    std::string text;
    bool active = false, done = false, canceled = false, inputHidden = false;
    bool refuseRecords = false;

private:
    std::vector<KeyboardOpening*> m_Records;

    void Open(const KeyboardOpening& opening)
    {
        openings.push_back(opening.Describe());
        text = opening.text;
        active = true, done = false, canceled = false;
    }
};
