#pragma once
// frmBrowseWeb: the open web's pages, one of which goes into the URL field that asked.

#include <QDialog>
#include <memory>

#include "app/Session.h"

namespace Ui {
class frmBrowseWeb;
}

namespace caprello {

class BrowseWebDialog : public QDialog {
    Q_OBJECT
public:
    // Loading the dialog runs its load handler: the page list is loaded again and its
    // titles become the rows, the first one selected.
    explicit BrowseWebDialog(Session& session, QWidget* parent = nullptr);
    ~BrowseWebDialog() override;

    // The dialog whose field the next choice goes into.
    void setReceiver(BrowseWebReceiver* receiver) { receiver_ = receiver; }

    // Writes the selected page into the target field and hides the dialog.
    void ChooseBrowsedPage();

    // Escape does what Cancel does: hides the dialog, nothing else.
    void reject() override { hide(); }

private:
    Session& session_;
    BrowseWebReceiver* receiver_ = nullptr;
    std::unique_ptr<Ui::frmBrowseWeb> ui_;
};

} // namespace caprello
