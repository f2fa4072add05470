/*
 * Shows the titles of the open web's pages in a list and hands the URL of the chosen one to
 * whoever asked. The constructor loads the page list into the session and copies the titles into
 * the model. On OK or a double click the current row number indexes the session's URL array, and
 * the URL goes to the receiver with the stored target.
 */
#include "app/BrowseWebDialog.h"

#include "app/PageList.h"
#include "ui_BrowseWebDialog.h"

namespace caprello {

void PageTitleRows::reset(const std::vector<std::string>& titles)
{
    beginResetModel();
    std::size_t size = 0;
    for (const std::string& title : titles)
        size += title.size();
    text_.clear();
    text_.reserve(size);
    // Titles "Home" and "News" give the text "HomeNews" and the starts 0, 4, 8: one more than
    // there are rows, so the last row has an end too.
    starts_.assign(1, 0);
    starts_.reserve(titles.size() + 1);
    for (const std::string& title : titles) {
        text_ += title;
        starts_.push_back(text_.size());
    }
    endResetModel();
}

int PageTitleRows::rowCount(const QModelIndex& parent) const
{
    // starts_ holds at least the leading 0, so the subtraction cannot wrap below zero.
    return parent.isValid() ? 0 : static_cast<int>(starts_.size() - 1);
}

QVariant PageTitleRows::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    const std::size_t start = starts_[index.row()];
    return QString::fromUtf8(text_.data() + start, static_cast<qsizetype>(starts_[index.row() + 1] - start));
}

BrowseWebDialog::BrowseWebDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      session_(session),
      ui_(std::make_unique<Ui::frmBrowseWeb>())
{
    ui_->setupUi(this);
    setFixedSize(sizeHint().expandedTo(size())); // room for the text at any font size
    connect(ui_->btnOK, &QPushButton::clicked, this, &BrowseWebDialog::ChooseBrowsedPage);
    connect(ui_->lstWebElements, &QListView::doubleClicked, this, &BrowseWebDialog::ChooseBrowsedPage);
    connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::hide);

    LoadPageList(session_);
    rows_.reset(session_.state.g_pageTitles);
    ui_->lstWebElements->setUniformItemSizes(true); // no row is measured that is not shown
    ui_->lstWebElements->setModel(&rows_);
    ui_->lstWebElements->setCurrentIndex(rows_.index(0));
}

// Defined here because the header only forward-declares Ui::frmBrowseWeb, and unique_ptr needs the
// complete type to delete it.
BrowseWebDialog::~BrowseWebDialog() = default;

void BrowseWebDialog::ChooseBrowsedPage()
{
    // Without a current item the row is -1, which the check below turns away.
    const int row = ui_->lstWebElements->currentIndex().row();
    const std::vector<std::string>& urls = session_.state.g_pageUrls;
    if (!receiver_ || row < 0 || row >= static_cast<int>(urls.size()))
        return;
    if (receiver_->receiveBrowsedPage(session_.state.g_browseTarget, urls[row]))
        hide();
}

} // namespace caprello
