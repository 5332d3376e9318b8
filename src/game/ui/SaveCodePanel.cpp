/*
 * Shows the current progress as a save code and takes in another one in two steps. Paste fills
 * m_Field, Import checks it and keeps the resulting record in m_Checked, and only ConfirmImport
 * passes that record on to be imported. m_Checked is therefore filled while the question is up and
 * emptied when the question or the panel closes. Open and Close pair the registering and
 * unregistering of Back, and OnDestroy unregisters it as well, for a panel destroyed while open.
 */
#include "game/ui/SaveCodePanel.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Platform.h"
#include "game/device/MappingController.h"
#include "game/persistence/SaveCode.h"

#include <cassert>

namespace game
{

namespace
{

// How much of each end of a code the fields show.
constexpr std::size_t ShownEnd = 12;
// The message line's width in characters: longer reasons break at spaces.
constexpr std::size_t MessageColumns = 42;

std::string BreakLines(const std::string& text)
{
    std::string result;
    std::size_t lineStart = 0;
    std::size_t lastSpace = std::string::npos;
    for (const char c : text)
    {
        if (c == ' ')
        {
            lastSpace = result.size();
        }
        result.push_back(c);
        if (result.size() - lineStart > MessageColumns && lastSpace != std::string::npos &&
            lastSpace >= lineStart)
        {
            result[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    return result;
}

// One helper serves both directions, so the lists in Start and OnDestroy must name the same button
// and handler pairs. A button that is already gone is skipped.
template <class Handler>
void Wire(engine::Ref<engine::ui::Button>& button, SaveCodePanel* panel, Handler handler, bool subscribe)
{
    if (engine::ui::Button* target = button.Get())
    {
        if (subscribe)
        {
            target->OnClick.Subscribe(panel, handler);
        }
        else
        {
            target->OnClick.Unsubscribe(panel, handler);
        }
    }
}

} // namespace

void SaveCodePanel::SetButtons(const Buttons& buttons)
{
    m_OpenButton = buttons.Open;
    m_CloseButton = buttons.Close;
    m_CopyButton = buttons.Copy;
    m_PasteButton = buttons.Paste;
    m_ImportButton = buttons.Import;
    m_YesButton = buttons.Yes;
    m_NoButton = buttons.No;
}

void SaveCodePanel::SetTexts(const Texts& texts)
{
    m_CodeText = texts.Code;
    m_CopiedText = texts.Copied;
    m_FieldText = texts.Field;
    m_MessageText = texts.Message;
}

void SaveCodePanel::Start()
{
    assert(m_Content && m_Confirm && m_OpenButton && m_CloseButton && m_CopyButton && m_PasteButton &&
           m_ImportButton && m_YesButton && m_NoButton && m_CodeText && m_CopiedText && m_FieldText &&
           m_MessageText && "SaveCodePanel needs its panel, question, seven buttons and four texts");
    Wire(m_OpenButton, this, &SaveCodePanel::Open, true);
    Wire(m_CloseButton, this, &SaveCodePanel::Back, true);
    Wire(m_CopyButton, this, &SaveCodePanel::Copy, true);
    Wire(m_PasteButton, this, &SaveCodePanel::Paste, true);
    Wire(m_ImportButton, this, &SaveCodePanel::Import, true);
    Wire(m_YesButton, this, &SaveCodePanel::ConfirmImport, true);
    Wire(m_NoButton, this, &SaveCodePanel::CancelImport, true);
}

void SaveCodePanel::OnDestroy()
{
    Wire(m_OpenButton, this, &SaveCodePanel::Open, false);
    Wire(m_CloseButton, this, &SaveCodePanel::Back, false);
    Wire(m_CopyButton, this, &SaveCodePanel::Copy, false);
    Wire(m_PasteButton, this, &SaveCodePanel::Paste, false);
    Wire(m_ImportButton, this, &SaveCodePanel::Import, false);
    Wire(m_YesButton, this, &SaveCodePanel::ConfirmImport, false);
    Wire(m_NoButton, this, &SaveCodePanel::CancelImport, false);
    if (MappingController* mapping = MappingController::Instance())
    {
        mapping->UnregisterBackMapping(engine::Action::Bind(this, &SaveCodePanel::Back));
    }
    // The pending call is bound to this panel and must not outlive it.
    m_CopiedCall.Kill();
}

std::string SaveCodePanel::Abbreviated(std::string_view code)
{
    // One line of plain characters, whatever was pasted.
    std::string line;
    for (const char c : code)
    {
        if (c != '\n' && c != '\r' && c != '\t')
        {
            // Bytes outside printable ASCII become question marks, so a two-byte UTF-8 character
            // shows as two of them.
            line.push_back(c >= ' ' && c < 127 ? c : '?');
        }
    }
    // The limit is 2 * 12 + 3 = 27 characters, the length of the shortened form itself. A line of
    // 27 is shown whole; one of 28 becomes 12 + 3 + 12, which is no longer than 27.
    if (line.size() <= 2 * ShownEnd + 3)
    {
        return line;
    }
    return line.substr(0, ShownEnd) + "..." + line.substr(line.size() - ShownEnd);
}

void SaveCodePanel::Open()
{
    if (Settings* settings = m_Settings.Get(); settings != nullptr && settings->Shown())
    {
        settings->Show(false);
    }
    const std::optional<std::string> code = CurrentSaveCode();
    m_CodeText->SetText(code ? Abbreviated(*code) : std::string("No save code on this device"));
    HideCopied();
    SetField({});
    SetMessage({});
    // Each opening starts without a checked record, so Yes cannot import one left from an earlier
    // visit.
    m_Checked.reset();
    m_Confirm->SetActive(false);
    m_Content->SetActive(true);
    if (MappingController* mapping = MappingController::Instance())
    {
        mapping->RegisterBackMapping(engine::Action::Bind(this, &SaveCodePanel::Back));
    }
}

void SaveCodePanel::Close()
{
    m_Confirm->SetActive(false);
    m_Content->SetActive(false);
    m_Checked.reset();
    SetField({}); // a pasted code does not stay in memory after the panel
    HideCopied();
    if (MappingController* mapping = MappingController::Instance())
    {
        mapping->UnregisterBackMapping(engine::Action::Bind(this, &SaveCodePanel::Back));
    }
}

void SaveCodePanel::Back()
{
    if (Asking())
    {
        CancelImport();
        return;
    }
    Close();
}

void SaveCodePanel::Copy()
{
    // Made again here because the code shown by Open may be out of date by now; on success the
    // shown text is renewed to match what was copied.
    const std::optional<std::string> code = CurrentSaveCode(); // the progress at the tap
    platform::IClipboard* clipboard = Platform().Clipboard;
    if (!code)
    {
        m_CopiedText->SetText("No save code on this device");
    }
    else if (clipboard != nullptr && clipboard->SetText(*code))
    {
        m_CodeText->SetText(Abbreviated(*code));
        m_CopiedText->SetText(CopiedText);
    }
    else
    {
        m_CopiedText->SetText(clipboard != nullptr ? "Copy the code from the box" : "No clipboard here");
    }
    m_CopiedText->GetGameObject().SetActive(true);
    // Ends the timer of an earlier tap, which would otherwise hide the new message before its 2
    // seconds are over.
    m_CopiedCall.Kill();
    m_CopiedCall = engine::Engine::Current().Tweens().DelayedCall(
        CopiedSeconds, engine::Action::Bind(this, &SaveCodePanel::HideCopied), true, this);
}

void SaveCodePanel::HideCopied()
{
    // Open and Close call this too, so a timer may still be pending; killing it keeps it from
    // firing into a later message.
    m_CopiedCall.Kill();
    if (engine::ui::Text* copied = m_CopiedText.Get())
    {
        copied->GetGameObject().SetActive(false);
    }
}

void SaveCodePanel::Paste()
{
    platform::IClipboard* clipboard = Platform().Clipboard;
    std::optional<std::string> text = clipboard != nullptr ? clipboard->Text() : std::nullopt;
    // An empty clipboard changes only the message; a code pasted earlier stays in the field.
    if (!text || text->empty())
    {
        SetMessage(EmptyClipboard);
        return;
    }
    // One character over the limit is kept on purpose: cut to the limit exactly, an overlong text
    // would pass for one of allowed length.
    if (text->size() > MaxSaveCodeLength + 1)
    {
        text->resize(MaxSaveCodeLength + 1); // refused as too long; no more is kept
    }
    SetField(std::move(*text));
    SetMessage({});
}

void SaveCodePanel::Import()
{
    std::string reason;
    // A failed check also empties m_Checked, so no record from an earlier check remains.
    m_Checked = CheckSaveCode(m_Field, reason);
    if (!m_Checked)
    {
        SetMessage(reason);
        return;
    }
    SetMessage({});
    m_Confirm->SetActive(true);
}

void SaveCodePanel::ConfirmImport()
{
    if (!m_Checked)
    {
        m_Confirm->SetActive(false);
        return;
    }
    // A copy, so the record does not depend on m_Checked, which Close and CancelImport reset.
    const SaveFile record = *m_Checked;
    std::string reason;
    // On failure only the question closes: the panel stays up with the reason, and the field keeps
    // its text for another try.
    if (!ImportSaveCode(record, reason))
    {
        m_Confirm->SetActive(false);
        m_Checked.reset();
        SetMessage(reason);
        return;
    }
    Close();
}

void SaveCodePanel::CancelImport()
{
    // The field is left as it is, so Import can check the same code again without a new paste.
    m_Confirm->SetActive(false);
    m_Checked.reset();
}

void SaveCodePanel::SetField(std::string text)
{
    // The whole text is kept here and only the display is shortened. Import must read m_Field, as
    // the text on screen has lost the middle of a long code.
    m_Field = std::move(text);
    if (engine::ui::Text* field = m_FieldText.Get())
    {
        field->SetText(m_Field.empty() ? std::string(EmptyField) : Abbreviated(m_Field));
    }
}

void SaveCodePanel::SetMessage(const std::string& text)
{
    if (engine::ui::Text* message = m_MessageText.Get())
    {
        message->SetText(BreakLines(text));
    }
}

} // namespace game
