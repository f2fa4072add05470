#include "app/BrowseWebDialog.h"

#include "app/PageList.h"
#include "ui_BrowseWebDialog.h"

namespace caprello {

BrowseWebDialog::BrowseWebDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , session_(session)
    , ui_(std::make_unique<Ui::frmBrowseWeb>())
{
    ui_->setupUi(this);
    setFixedSize(sizeHint().expandedTo(size()));   // room for the text at any font size
    connect(ui_->btnOK, &QPushButton::clicked, this, &BrowseWebDialog::ChooseBrowsedPage);
    connect(ui_->lstWebElements, &QListWidget::itemDoubleClicked, this, &BrowseWebDialog::ChooseBrowsedPage);
    connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::hide);

    LoadPageList(session_);
    for (const std::string& title : session_.state.g_pageTitles)
        ui_->lstWebElements->addItem(QString::fromStdString(title));
    ui_->lstWebElements->setCurrentRow(0);
}

BrowseWebDialog::~BrowseWebDialog() = default;

void BrowseWebDialog::ChooseBrowsedPage()
{
    const int row = ui_->lstWebElements->currentRow();
    const std::vector<std::string>& urls = session_.state.g_pageUrls;
    if (!receiver_ || row < 0 || row >= static_cast<int>(urls.size()))
        return;
    if (receiver_->receiveBrowsedPage(session_.state.g_browseTarget, urls[row]))
        hide();
}

} // namespace caprello
