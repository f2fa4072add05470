#pragma once
// The Jump List dialog (frmJumpList) with its list of entries, and the add dialog
// (frmJumpListAdd) through which the author appends an entry.

#include <memory>
#include <string>

#include "wizards/JumpList/JumpListForm.h"
#include "wizards/WizardDialog.h"

namespace Ui {
class frmJumpList;
class frmJumpListAdd;
} // namespace Ui

namespace caprello {

class JumpListAddDialog;

class JumpListDialog : public WizardDialog {
    Q_OBJECT
public:
    // Loads the dialog with its own form and an empty list; shows nothing.
    explicit JumpListDialog(Session& session, QWidget* parent = nullptr);
    ~JumpListDialog() override;

    JumpListForm& model() { return static_cast<JumpListForm&>(form()); }

    // The entry handed over by the add dialog, appended by AddNewListItem.
    std::string varName;
    std::string varURL;
    // Appends a row with varName and varURL at the end of the list; the selection stays.
    void AddNewListItem();

    // Click of btnNew: shows the add dialog modelessly, loading it on first use.
    void newEntry();
    // Click of btnDelete: removes the selected row; nothing without a selection.
    void deleteEntry();
    // Clicks of btnUp and btnDown: the selected entry changes place with its neighbour and
    // stays selected; nothing at the end of the list or without a selection.
    void moveEntryUp();
    void moveEntryDown();

    // The add dialog, null until btnNew was first clicked.
    JumpListAddDialog* addDialog() const { return addDialog_; }

private:
    // The selected row of lstMain, -1 for none.
    int selectedRow() const;
    // Shows the model's entries in lstMain, then selects the row (none for -1).
    void showEntries(int selected);

    Session& session_;
    std::unique_ptr<Ui::frmJumpList> ui_;
    JumpListAddDialog* addDialog_ = nullptr; // a child window of this dialog
};

// frmJumpListAdd: a modeless dialog over the Jump List dialog. OK hands a checked entry
// over and hides; Cancel hides and keeps the fields' text. Neither ends the program.
class JumpListAddDialog : public WizardDialog {
    Q_OBJECT
public:
    JumpListAddDialog(Session& session, JumpListDialog& host);
    ~JumpListAddDialog() override;

    JumpListAddForm& model() { return static_cast<JumpListAddForm&>(form()); }

    // Click of btnOK: the name and URL checks; then the entry goes to the host's list, the
    // fields are emptied (the hyperlink type stays), and the dialog hides.
    void addEntry();
    // Click of btnCancel: hides; the fields keep their text.
    void hideKeepingFields();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    Session& session_;
    JumpListDialog& host_;
    std::unique_ptr<Ui::frmJumpListAdd> ui_;
};

} // namespace caprello
