#pragma once
// The Jump List dialog's controls, its entries and checks (frmJumpList), and the add
// dialog's controls and checks (frmJumpListAdd).

#include <optional>
#include <string>
#include <vector>

#include "services/HyperlinkTypes.h"
#include "wizards/FormModel.h"

namespace caprello {

// One row of the jump list: the name the reader sees and the page it leads to.
using JumpListEntry = ListRow;

// The most entries a jump list holds: its entries are counted in a 16-bit signed integer.
inline constexpr std::size_t kMaxJumpListEntries = 32767;

// The list the entries show in: the control the checks of the entries are about.
inline constexpr const char* kEntryList = "lstMain";

class JumpListForm : public FormModel {
public:
    Control& cmbTargetFrame = addEditableCombo("cmbTargetFrame", {"_self", "_top", "_parent", "_blank"}, "");
    Control& optImage = addOptionButton("optImage", "frameSubmitType", true);
    Control& optButton = addOptionButton("optButton", "frameSubmitType", false);
    Control& optOnClick = addOptionButton("optOnClick", "frameSubmitType", false);
    UrlSelector& image = addUrlSelector("cmbProtocolImage", "txtImageURL", kHttpType, true);
    Control& txtCaption = addTextBox("txtCaption");
    Control& txtListHeader = addTextBox("txtListHeader");
    Control& chkListHeader = addCheckBox("chkListHeader", false); // never shown
    // The modern form's: the list's name and the image's text, for readers who cannot see them.
    Control& txtListLabel = modernOnly(addTextBox("txtListLabel", "Go to page"), "List name (for screen readers)");
    Control& txtAltText = modernOnly(addTextBox("txtAltText", "Go"), "Image alternative text");

    JumpListForm();

    // The rows of lstMain, in list order.
    const std::vector<JumpListEntry>& entries() const { return entries_; }
    std::vector<ListRow> rows() const override { return entries_; }
    // Appends an entry at the end of the list.
    bool addRow(const std::string& name, const std::string& url) override;
    // Removes the entry at row; nothing for a row outside the list (-1: none selected).
    void deleteRow(int row) override;
    // Exchanges the entry at row with the one above (below) it and gives the row that now
    // holds the moved entry; at the end of the list or for a row outside it nothing moves
    // and row is given back.
    int moveUp(int row) override;
    int moveDown(int row) override;
    // frmJumpListAdd.
    std::unique_ptr<FormModel> makeRowForm() const override;
    std::optional<Refusal> refusesNewRow() const override;

    // The first failing check of OK and Preview, in their order.
    std::optional<Refusal> check() const;
    // The modern form's own checks, after those.
    std::optional<Refusal> checkModern() const;
    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "JumpList"; }
    // The images warning, for the Image submit type.
    std::optional<std::string> previewWarning() const override;
    // The option buttons: which fields show and whether the header entry is emitted.
    void changed(Control& control) override;

private:
    int exchange(int row, int other);
    std::vector<JumpListEntry> entries_;
};

// frmJumpListAdd: the name and URL of one new entry.
class JumpListAddForm : public FormModel {
public:
    UrlSelector& url = addUrlSelector("cmbProtocol", "txtURL", kHttpType, true);
    Control& txtName = addTextBox("txtName");

    // The first failing check of OK: the name, then the URL.
    std::optional<Refusal> check() const;
    // The entry the fields make: the name trimmed, the URL composed from the selector.
    JumpListEntry entry() const;
    // Empties the two fields; the hyperlink type stays as chosen.
    void clearFields();
    // OK as the Jump List's list takes it: the checks, then the entry and the fields emptied.
    RowOutcome takeRow() override;

    // The add dialog makes no snippet: only the checks, with an empty text when they pass.
    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "JumpList"; }
};

} // namespace caprello
