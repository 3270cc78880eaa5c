#pragma once

// The on-screen keyboard: one shared controller that shows the shell's own input control above
// the system keyboard (a single-line field inside a toolbar with Done and Cancel, or a multi-line
// view above such a toolbar), keeps the states scripts poll (active, done, cancelled), the text,
// and the keyboard's area in the engine view's coordinates. Main thread only.

#include <string>
#include <vector>

#include "Platform/PlatformKeyboard.h"

// The argument of KeyboardDelegate::Show.
struct KeyboardShowParam
{
    const char* text = nullptr;         // UTF-8, may be null
    const char* placeholder = nullptr;  // UTF-8, may be null
    int keyboardType = 0;               // 0..7: default, ASCII, numbers and punctuation, URL, number pad, phone pad, name phone pad, e-mail
    int autocorrectionType = 0;         // 0 default, 1 off
    int keyboardAppearance = 0;         // 0 default, 1 alert
    bool multiline = false;
    bool secure = false;
};

class KeyboardDelegate
{
public:
    // At launch: creates the instance; a second call asserts and makes nothing.
    static void Initialize();
    // The shared instance, created on first use.
    static KeyboardDelegate& Instance();
    // The instance if it exists, else null.
    static KeyboardDelegate* Existing();
    // Engine shut-down: the views leave the engine view and the instance is deleted.
    static void DestroyInstance();
    // Around a forced change of the interface orientation; only while the keyboard is active.
    static void StartReorientation();
    static void FinishReorientation();

    void Show(const KeyboardShowParam& param);
    // Adds the controls to the engine view and focuses the input (brings up the system keyboard).
    void ShowUI();
    void Hide();
    void UpdateInputHidden();
    // rect is the keyboard's frame in the engine view; y its top edge.
    void PositionInput(const Rectf& rect, float x, float y);
    // The initial text after a cancel, else the control's text.
    std::string GetText() const;
    void SetText(const std::string& text);
    bool IsActive() const { return m_Active; }
    bool IsDone() const { return m_Done; }
    bool WasCanceled() const { return m_Canceled; }
    // Hidden input applies to single-line input with keyboard types 0..3 and 7 only.
    void SetInputHidden(bool hidden);
    bool IsInputHidden() const { return m_InputHidden; }

    // The text field's return key; answers true.
    bool TextFieldShouldReturn();
    void TextInputDone();
    void TextInputCancel();

    // Keyboard notifications (null: run without one).
    void KeyboardDidShow(const PlatformKeyboardNotification* notification);
    void KeyboardWillHide(const PlatformKeyboardNotification* notification);
    void KeyboardDidChangeFrame(const PlatformKeyboardNotification* notification);

    const PlatformTextInput& GetTextView() const { return m_TextView; }
    const PlatformTextInput& GetTextField() const { return m_TextField; }
    const PlatformToolbar& GetToolbar() const { return m_Toolbar; }
    const PlatformTextInput* GetInputView() const { return m_InputView; }

private:
    KeyboardDelegate();
    ~KeyboardDelegate();
    KeyboardDelegate(const KeyboardDelegate&) = delete;
    KeyboardDelegate& operator=(const KeyboardDelegate&) = delete;

    PlatformTextInput& InputControl() { return m_Multiline ? m_TextView : m_TextField; }
    const PlatformTextInput& InputControl() const { return m_Multiline ? m_TextView : m_TextField; }
    // The notification's end frame in the engine view; zero without one or without the view.
    Rectf KeyboardFrameInEngineView(const PlatformKeyboardNotification* notification) const;

    PlatformTextInput m_TextView;
    PlatformTextInput m_TextField;
    PlatformTextInput* m_InputView = nullptr;
    PlatformToolbar m_Toolbar;
    std::vector<PlatformBarItem> m_ViewToolbarItems;
    std::vector<PlatformBarItem> m_FieldToolbarItems;
    std::string m_InitialText;
    int m_KeyboardType = 0;
    bool m_InputHidden = false;
    bool m_Multiline = false;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
};

// The plain functions the engine's keyboard natives call. Without an instance the queries answer
// false (and the text "").
void KeyboardShow(int type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text, const char* placeholder);
void KeyboardHide();
void KeyboardSetText(const char* text);
void KeyboardGetText(std::string& text);
bool KeyboardIsActive();
bool KeyboardIsDone();
bool KeyboardWasCanceled();
void KeyboardSetInputHidden(bool hidden);
bool KeyboardGetInputHidden();
void KeyboardGetArea(float& x, float& y, float& width, float& height);

