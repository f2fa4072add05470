#include "wizards/PopUpWindow/PopUpWindowDialog.h"

#include "ui_PopUpWindowDialog.h"

namespace caprello {

PopUpWindowDialog::PopUpWindowDialog(Session& session, QWidget* parent)
    : WizardDialog(session, std::make_unique<PopUpWindowForm>(), parent), ui_(std::make_unique<Ui::frmFloatingWindow>())
{
    ui_->setupUi(this);
    // The activation fields keep their places while hidden; the caption shares the image URL's.
    for (QWidget* field :
         std::initializer_list<QWidget*>{ui_->Label11, ui_->cmbProtocolImage, ui_->btnBrowseWebImage, ui_->Label8,
                                         ui_->txtImageURL, ui_->Label7, ui_->txtCaption}) {
        QSizePolicy policy = field->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        field->setSizePolicy(policy);
    }
    // The note beside On Load is read out with the option it is about.
    ui_->optOnLoad->setAccessibleDescription(ui_->lblOnLoadNote->text());
    bind();
    connectBrowseWeb(ui_->btnBrowseWebWindow, BrowseField::PopUpWindowPage);
    connectBrowseWeb(ui_->btnBrowseWebImage, BrowseField::PopUpWindowImage);
    // Connected after bind(): the model has taken the click when the labels follow it.
    for (QAbstractButton* option : {ui_->optImage, ui_->optButton, ui_->optOnLoad})
        connect(option, &QAbstractButton::clicked, this, &PopUpWindowDialog::showActivationLabels);
    showActivationLabels();
}

PopUpWindowDialog::~PopUpWindowDialog() = default;

void PopUpWindowDialog::showActivationLabels()
{
    const PopUpWindowForm& form = model();
    ui_->Label11->setVisible(form.cmbProtocolImage.visible);
    ui_->btnBrowseWebImage->setVisible(form.cmbProtocolImage.visible);
    ui_->Label8->setVisible(form.txtImageURL.visible);
    ui_->Label7->setVisible(form.txtCaption.visible);
}

} // namespace caprello
