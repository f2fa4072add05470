#pragma once
// Every dialog a user can meet, loaded by its command word over fresh fakes, shown and active.

#include <QApplication>
#include <QStringList>
#include <QtTest>
#include <memory>

#include "app/BrowseWebDialog.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSupport.h"
#include "wizards/Catalog.h"
#include "wizards/Dialogs.h"
#include "wizards/JumpList/JumpListDialog.h"

namespace caprello::test {

// The words of every dialog a user can meet: the catalogue's wizards, two dialogs that are
// opened from another dialog, the About box and Browse Web.
inline const char* const kAddEntry = "JUMPLIST:ADD";
inline const char* const kCredits = "JUMPLIST:CREDITS";
inline const char* const kBrowseWeb = "BROWSEWEB";
inline const QStringList kDialogWords = [] {
    QStringList words;
    for (const CommandForm& form : CommandForms())
        if (form.hasDialog)
            words << QString::fromUtf8(form.word.data(), int(form.word.size()));
    return words + QStringList{kAddEntry, kCredits, "ABOUT", kBrowseWeb};
}();

// One dialog, loaded over fresh fakes with a program folder of its own, shown and active.
class OpenDialog {
public:
    explicit OpenDialog(const QString& word) : fake(folder.path().string())
    {
        if (word == kBrowseWeb) {
            owner_ = std::make_unique<BrowseWebDialog>(fake.session);
            window = owner_.get();
        } else if (word == kAddEntry) {
            owner_ = MakeWizardDialog(fake.session, "JUMPLIST");
            auto* jumpList = static_cast<JumpListDialog*>(owner_.get());
            jumpList->show();
            jumpList->newEntry();
            window = jumpList->addDialog();
        } else if (word == kCredits) {
            owner_ = MakeWizardDialog(fake.session, "JUMPLIST");
            owner_->show();
            QTest::mousePress(owner_->findChild<QWidget*>("lblPreview"), Qt::RightButton,
                              Qt::ControlModifier | Qt::AltModifier);
            window = owner_->findChild<QWidget*>("frmSecret");
        } else {
            owner_ = MakeWizardDialog(fake.session, word.toStdString());
            window = owner_.get();
        }
        window->show();
        QApplication::setActiveWindow(window);
    }

    template <class Widget = QWidget>
    Widget* child(const char* name) const
    {
        auto* widget = window->findChild<Widget*>(name);
        if (!widget)
            qFatal("no %s in %s", name, qPrintable(window->objectName()));
        return widget;
    }

    // The object names the focus visits from `first` on with Tab, until it comes round.
    QStringList tabRound(QWidget* first) const
    {
        first->setFocus(Qt::OtherFocusReason);
        QStringList visited;
        for (QWidget* now = QApplication::focusWidget(); now && visited.size() < 60;) {
            visited << now->objectName();
            QTest::keyClick(now, Qt::Key_Tab);
            now = QApplication::focusWidget();
            if (now == first)
                break;
        }
        return visited;
    }

    TempFolder folder;
    FakeSession fake;
    QWidget* window = nullptr;

private:
    std::unique_ptr<QWidget> owner_;
};

} // namespace caprello::test
