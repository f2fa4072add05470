#include "wizards/NavigateBackForward/NavigateBackForwardDialog.h"

#include "ui_NavigateBackForwardDialog.h"

namespace caprello {

namespace {

// Reads the model and writes the widget, never the reverse; both flags are copied because option
// buttons change visibility while check boxes change enabling.
void Follow(QWidget* widget, const Control& field)
{
    widget->setVisible(field.visible);
    widget->setEnabled(field.enabled);
}

} // namespace

NavigateBackForwardDialog::NavigateBackForwardDialog(Session& session, QWidget* parent)
    : WizardDialog(session, std::make_unique<NavigateBackForwardForm>(), parent),
      ui_(std::make_unique<Ui::frmGoBackForward>())
{
    ui_->setupUi(this);
    // The swapped fields keep their room, so a frame does not reflow when its option changes.
    for (QWidget* field : std::initializer_list<QWidget*>{
             ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4, ui_->Label5, ui_->Label6, ui_->cmbProtocolBack,
             ui_->cmbProtocolForward, ui_->btnBrowseWebBack, ui_->btnBrowseWebForward, ui_->txtImageURLBack,
             ui_->txtImageURLForward, ui_->txtCaptionBack, ui_->txtCaptionForward}) {
        QSizePolicy policy = field->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        field->setSizePolicy(policy);
    }
    bind();
    connectBrowseWeb(ui_->btnBrowseWebBack, BrowseField::NavigateBackForwardBack);
    connectBrowseWeb(ui_->btnBrowseWebForward, BrowseField::NavigateBackForwardForward);
    // Connected after bind(), so these run once the model has handled the click.
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{ui_->chkBack, ui_->chkForward, ui_->optImageBack, ui_->optButtonBack,
                                                 ui_->optImageForward, ui_->optButtonForward})
        connect(button, &QAbstractButton::clicked, this, &NavigateBackForwardDialog::followFields);
    followFields();
}

// Defined here, where the Ui class is complete; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
NavigateBackForwardDialog::~NavigateBackForwardDialog() = default;

void NavigateBackForwardDialog::followFields()
{
    NavigateBackForwardForm& form = model();
    Follow(ui_->Label1, form.back.list);
    Follow(ui_->btnBrowseWebBack, form.back.list);
    Follow(ui_->Label2, form.back.box);
    Follow(ui_->Label3, form.txtCaptionBack);
    Follow(ui_->Label4, form.forward.list);
    Follow(ui_->btnBrowseWebForward, form.forward.list);
    Follow(ui_->Label5, form.forward.box);
    Follow(ui_->Label6, form.txtCaptionForward);
}

} // namespace caprello
