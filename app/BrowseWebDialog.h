#pragma once
// frmBrowseWeb: the open web's pages, one of which goes into the URL field that asked.

#include <QAbstractListModel>
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "services/Session.h"

namespace Ui {
class frmBrowseWeb;
}

namespace caprello {

// The rows of the Browse Web list: a copy of the page titles taken once, kept as one block of
// text, so that a web of a million pages costs one allocation and the view asks only for the
// rows it shows.
class PageTitleRows : public QAbstractListModel {
public:
    void reset(const std::vector<std::string>& titles);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::string text_;
    std::vector<std::size_t> starts_{0}; // row r is text_[starts_[r], starts_[r + 1])
};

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
    PageTitleRows rows_;
};

} // namespace caprello
