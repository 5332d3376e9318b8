#pragma once
// SaveCodePanel: the save code in the settings: export it, or import one.
//
// - Open() (the menu's "Save code" row): closes the settings menu, shows the
//   code of the progress as it is now (its start and end: the whole code is
//   hundreds of characters) and puts Back on the back-key stack.
// - Copy: the whole code, made again at the tap, to the platform's
//   clipboard; "Copied" shows for CopiedSeconds (real time). Where the
//   platform refuses, the line says to copy it from the box the platform
//   shows (the browser's), or that copying is not possible here.
// - Paste: the clipboard's text becomes the field's (its start and end shown).
// - Import: checks the field whole (CheckSaveCode); a bad code names the
//   reason in the message line and changes nothing; a good one asks
//   "Replace your progress with this save?". Yes imports it (the progress now
//   becomes the backup; the game plays on from the code) and closes the
//   panel; No keeps everything as it was.
// - Back (the back key, the close cross): closes the question first, then
//   the panel.
// Nothing is written while the panel is only open: only Yes writes. Codes
// never reach the log or analytics.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/Settings.h"

#include <optional>
#include <string>
#include <string_view>

namespace game
{

class SaveCodePanel : public engine::Component
{
public:
    static constexpr float CopiedSeconds = 2.0f;
    static constexpr const char* CopiedText = "Copied";
    static constexpr const char* ConfirmText = "Replace your progress with this save?";
    static constexpr const char* EmptyField = "Tap Paste to take a code from the clipboard";
    static constexpr const char* EmptyClipboard = "The clipboard holds no text to paste.";

    struct Buttons
    {
        engine::ui::Button* Open = nullptr; // the settings menu's row
        engine::ui::Button* Close = nullptr;
        engine::ui::Button* Copy = nullptr;
        engine::ui::Button* Paste = nullptr;
        engine::ui::Button* Import = nullptr;
        engine::ui::Button* Yes = nullptr;
        engine::ui::Button* No = nullptr;
    };
    struct Texts
    {
        engine::ui::Text* Code = nullptr;    // the export field
        engine::ui::Text* Copied = nullptr;  // the copy's confirmation
        engine::ui::Text* Field = nullptr;   // the import field
        engine::ui::Text* Message = nullptr; // why a code was refused
    };

    // Authored (all required but the settings menu).
    void SetContent(engine::GameObject* content) { m_Content = content; }
    void SetConfirm(engine::GameObject* confirm) { m_Confirm = confirm; }
    void SetButtons(const Buttons& buttons);
    void SetTexts(const Texts& texts);
    void SetSettings(Settings* settings) { m_Settings = settings; }

    void Open();
    void Back();
    void Copy();
    void Paste();
    void Import();
    void ConfirmImport();
    void CancelImport();

    bool Shown() const { return m_Content && m_Content->ActiveSelf(); }
    bool Asking() const { return m_Confirm && m_Confirm->ActiveSelf(); }
    const std::string& FieldText() const { return m_Field; }
    // The start and the end of a long code, as the fields show it.
    static std::string Abbreviated(std::string_view code);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Close();
    void SetField(std::string text);
    void SetMessage(const std::string& text);
    void HideCopied();

    engine::Ref<engine::GameObject> m_Content;
    engine::Ref<engine::GameObject> m_Confirm;
    engine::Ref<engine::ui::Button> m_OpenButton;
    engine::Ref<engine::ui::Button> m_CloseButton;
    engine::Ref<engine::ui::Button> m_CopyButton;
    engine::Ref<engine::ui::Button> m_PasteButton;
    engine::Ref<engine::ui::Button> m_ImportButton;
    engine::Ref<engine::ui::Button> m_YesButton;
    engine::Ref<engine::ui::Button> m_NoButton;
    engine::Ref<engine::ui::Text> m_CodeText;
    engine::Ref<engine::ui::Text> m_CopiedText;
    engine::Ref<engine::ui::Text> m_FieldText;
    engine::Ref<engine::ui::Text> m_MessageText;
    engine::Ref<Settings> m_Settings;
    std::string m_Field;
    std::optional<SaveFile> m_Checked; // the record Yes imports
    engine::Tween m_CopiedCall;
};

} // namespace game
