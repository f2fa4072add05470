#pragma once
// What every wizard dialog shares: its controls bound by name to the form model, the
// link-style Preview and Help labels, and the OK, Cancel, Preview and Help handlers.

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "services/Session.h"
#include "wizards/BrowseTargets.h"
#include "wizards/FormModel.h"

class QAbstractButton;
class QButtonGroup;
class QFormLayout;
class QGroupBox;
class QLabel;

namespace caprello {

class WizardDialog : public QDialog, public BrowseWebReceiver {
    Q_OBJECT
public:
    WizardDialog(Session& session, std::unique_ptr<FormModel> form, QWidget* parent = nullptr);
    ~WizardDialog() override;

    FormModel& form() { return *form_; }

    // Click of btnOK: the checks, the generator, the insertion; once the snippet is in the
    // page, the program ends.
    void ok();
    // Click of lblPreview: the checks and the generator, the form's preview warning, then the
    // snippet in the browser.
    void preview();
    // Click of lblHelp: the wizard's help page; the dialog stays open.
    void help();
    // Click of btnCancel: the program ends.
    void cancel();

    // Shows the form's controls as the model holds them: values, visibility, enabling.
    void showModel();

    // The colour picker (CommonDialog): opened over `owner` at the box's colour, it gives
    // the colour chosen, or nothing when cancelled. The default opens QColorDialog.
    using ColourPicker = std::function<std::optional<Rgb>(QWidget* owner, Rgb current)>;
    void setColourPicker(ColourPicker picker) { picker_ = std::move(picker); }

    // Click of a colour box (or Enter or Space on it): the picker opens at the box's colour;
    // the box takes the colour chosen, and keeps its own after Cancel.
    void pickColour(Control& box);

    // A page chosen in Browse Web: into the target's URL box (running its change handler),
    // then the target's list to "(none)". False for a target on another dialog.
    bool receiveBrowsedPage(std::int16_t target, const std::string& url) override;

protected:
    // Call once the widgets exist (after setupUi): binds each of the model's controls to the
    // child widget of the same name, wires btnOK, btnCancel, lblPreview and lblHelp, and
    // gives the dialog its fixed tool-window border. A wizard that writes the modern form also
    // shows the controls only that form uses, which the .ui file has no widgets for.
    void bind();
    // A "Browse Web..." button: opens Browse Web for the target's URL field.
    void connectBrowseWeb(QAbstractButton* button, BrowseField field);

    // Closing through the window frame or with Escape ends the program as Cancel does.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void addModernSettings();
    void connectControl(Control& control, QWidget* widget);
    void controlChanged(Control& control);

    Session& session_;
    std::unique_ptr<FormModel> form_;
    std::map<std::string, QButtonGroup*> optionGroups_; // by the model's group name
    ColourPicker picker_;
    QGroupBox* modernGroup_ = nullptr; // the modern form's own controls, when it shows them
    QFormLayout* modernRows_ = nullptr;
    bool updating_ = false;
    bool ending_ = false;
};

} // namespace caprello
