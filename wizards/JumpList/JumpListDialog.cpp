#include "wizards/JumpList/JumpListDialog.h"

#include <QCloseEvent>
#include <QEvent>
#include <QStyle>

#include "ui_JumpListAddDialog.h"
#include "ui_JumpListDialog.h"
#include "wizards/About/CreditsDialog.h"

namespace caprello {

namespace {

// Shows and hides the companions (labels, a button) together with the leading field.
class VisibilityFollower : public QObject {
public:
    // The leader becomes the parent, so the follower is deleted with it and callers need not keep
    // the pointer.
    VisibilityFollower(QWidget* leader, std::initializer_list<QWidget*> companions)
        : QObject(leader), leader_(leader), companions_(companions)
    {
        leader->installEventFilter(this);
        // Applies the state the leader already has; the filter only reports later changes.
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // These events concern the leader's own state within its parent, so hiding the whole
        // dialog does not hide the companions one by one.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            follow();
        // The base filter returns false, so the leader still receives the event.
        return QObject::eventFilter(watched, event);
    }

private:
    void follow()
    {
        // isHidden() tells whether the leader itself was hidden. isVisible() would also be false
        // while the dialog is not on screen, as during construction, and the companions would
        // wrongly be hidden.
        for (QWidget* companion : companions_)
            companion->setVisible(!leader_->isHidden());
    }

    QWidget* leader_;
    std::vector<QWidget*> companions_;
};

// An entry in two columns, so that a long name never hides its URL; each cell's tip holds its
// text in full.
QTreeWidgetItem* NewRow(QTreeWidget* list, const JumpListEntry& entry)
{
    const QString name = QString::fromStdString(entry.name);
    const QString url = QString::fromStdString(entry.url);
    auto* item = new QTreeWidgetItem(list, {name, url});
    item->setToolTip(0, name);
    item->setToolTip(1, url);
    return item;
}

} // namespace

JumpListDialog::JumpListDialog(Session& session, QWidget* parent)
    : WizardDialog(session, std::make_unique<JumpListForm>(), parent),
      session_(session),
      ui_(std::make_unique<Ui::frmJumpList>())
{
    ui_->setupUi(this);
    bind();
    showEntries(-1); // an edited snippet's rows
    connectBrowseWeb(ui_->btnBrowseWebImage, BrowseField::JumpListImage);
    // The right button with exactly Ctrl and Alt held over Preview shows the credits.
    AddCreditsGesture(ui_->lblPreview);

    new VisibilityFollower(ui_->txtImageURL, {ui_->Label8, ui_->Label11, ui_->btnBrowseWebImage});
    new VisibilityFollower(ui_->txtCaption, {ui_->Label7});
    new VisibilityFollower(ui_->txtListHeader, {ui_->lblListHeader});

    ui_->btnNew->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    ui_->btnDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    ui_->btnUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ui_->btnDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    connect(ui_->btnNew, &QToolButton::clicked, this, &JumpListDialog::newEntry);
    connect(ui_->btnDelete, &QToolButton::clicked, this, &JumpListDialog::deleteEntry);
    connect(ui_->btnUp, &QToolButton::clicked, this, &JumpListDialog::moveEntryUp);
    connect(ui_->btnDown, &QToolButton::clicked, this, &JumpListDialog::moveEntryDown);
}

JumpListDialog::~JumpListDialog() = default;

// varName and varURL must be set first. Only the entry just stored is added to the tree, since a
// rebuild would lose the selection.
void JumpListDialog::AddNewListItem()
{
    model().addRow(varName, varURL);
    NewRow(ui_->lstMain, model().entries().back());
}

void JumpListDialog::newEntry()
{
    // Created once and reused, so text left in its fields by Cancel is there at the next opening.
    if (!addDialog_)
        addDialog_ = new JumpListAddDialog(session_, *this);
    addDialog_->show();
    addDialog_->activateWindow();
}

void JumpListDialog::deleteEntry()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    model().deleteRow(row);
    // The rebuilt tree has no selection, so a second click deletes nothing until another row is
    // selected.
    showEntries(-1);
}

void JumpListDialog::moveEntryUp()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The model returns the row where the entry ends up, and the selection follows it: row 2
    // changes places with row 1 and row 1 is selected. At the top the same row comes back.
    showEntries(model().moveUp(row));
}

void JumpListDialog::moveEntryDown()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    showEntries(model().moveDown(row));
}

int JumpListDialog::selectedRow() const
{
    const QList<QTreeWidgetItem*> selected = ui_->lstMain->selectedItems();
    // If several items were selected, the first one reported would count.
    return selected.isEmpty() ? -1 : ui_->lstMain->indexOfTopLevelItem(selected.front());
}

void JumpListDialog::showEntries(int selected)
{
    QTreeWidget* list = ui_->lstMain;
    // This deletes the old items, so no item pointer may be kept across a call.
    list->clear();
    for (const JumpListEntry& entry : model().entries())
        NewRow(list, entry);
    // topLevelItem() returns null for an index outside the list, so -1 leaves nothing selected.
    if (QTreeWidgetItem* item = list->topLevelItem(selected)) {
        list->setCurrentItem(item);
        // selectedRow() reads the selection, not the current item, so the row is selected
        // explicitly.
        item->setSelected(true);
    }
}

JumpListAddDialog::JumpListAddDialog(Session& session, JumpListDialog& host)
    : WizardDialog(session, std::make_unique<JumpListAddForm>(), &host),
      session_(session),
      host_(host),
      ui_(std::make_unique<Ui::frmJumpListAdd>())
{
    ui_->setupUi(this);
    bind();
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no close box
    connectBrowseWeb(ui_->btnBrowseWeb, BrowseField::JumpListEntry);
    // OK and Cancel of this dialog hand over or hide; they never end the program.
    ui_->btnOK->disconnect(this);
    ui_->btnCancel->disconnect(this);
    connect(ui_->btnOK, &QPushButton::clicked, this, &JumpListAddDialog::addEntry);
    connect(ui_->btnCancel, &QPushButton::clicked, this, &JumpListAddDialog::hideKeepingFields);
}

JumpListAddDialog::~JumpListAddDialog() = default;

void JumpListAddDialog::addEntry()
{
    // On a refusal the dialog stays open with its fields untouched, so the input can be corrected.
    if (std::optional<Refusal> refusal = model().check()) {
        session_.desktop.show(refusal->message, refusal->title);
        return;
    }
    // Taken as a copy before clearFields() empties the fields it is made from.
    const JumpListEntry entry = model().entry();
    host_.varURL = entry.url;
    host_.varName = entry.name;
    host_.AddNewListItem();
    model().clearFields();
    // clearFields() changes only the model, so the widgets have to be refreshed from it.
    showModel();
    // The cursor is then in the URL box when the dialog is shown again.
    ui_->txtURL->setFocus();
    host_.activateWindow();
    hide();
}

void JumpListAddDialog::hideKeepingFields()
{
    hide();
}

// The base class handler is not called; closing only hides the window, which the host keeps for
// reuse.
void JumpListAddDialog::closeEvent(QCloseEvent* event)
{
    hide();
    event->accept();
}

// A QDialog calls reject() on Escape, so that key does the same as Cancel.
void JumpListAddDialog::reject()
{
    hideKeepingFields();
}

} // namespace caprello
