// The preview warning dialog and the program's message boxes, on the offscreen platform.

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/QtDesktop.h"
#include "services/PreviewWarningDialog.h"
#include "tests/support/Fakes.h"
#include "wizards/Catalog.h"

using namespace caprello;

namespace {

// Runs `act` on the active modal window as soon as it is shown.
void WhenModalShown(std::function<void(QWidget*)> act)
{
    // Call this before the code that opens the modal window, since that call blocks in its own
    // event loop and only there does the timer fire. `act` is captured by copy because this
    // function has returned by then.
    QTimer::singleShot(0, [act] {
        QWidget* modal = nullptr;
        // Polls while events are processed. If no modal window turns up in time, the macro records
        // a failure and leaves the lambda, so `act` is not called with null.
        QTRY_VERIFY((modal = QApplication::activeModalWidget()) != nullptr);
        act(modal);
    });
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void warningLaysOutItsControls()
    {
        PreviewWarningDialog dialog;
        QCOMPARE(dialog.objectName(), QString("frmPreviewWarning"));
        QCOMPARE(dialog.windowTitle(), QString("Preview Warning - Caprello"));
        QVERIFY(dialog.isModal());
        QVERIFY(dialog.windowFlags() & Qt::Tool);
        // No close button is offered, which goes with the rule tested below that only OK ends the
        // dialog.
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        auto* check = dialog.findChild<QCheckBox*>("chkDontShow");
        QVERIFY(check);
        QCOMPARE(check->text(), QString("Never Show This Again"));
        QVERIFY(!check->isChecked());
        auto* ok = dialog.findChild<QPushButton*>("btnOK");
        QVERIFY(ok);
        QCOMPARE(ok->text(), QString("OK"));
        auto* label = dialog.findChild<QLabel*>("lblWarningMessage");
        QVERIFY(label && label->wordWrap());
        QCOMPARE(label->frameShape(), QFrame::Box);
    }

    void okWithTheBoxClearAnswersNo()
    {
        PreviewWarningDialog dialog;
        QString shown;
        // ask() blocks until OK is clicked, so `shown` is filled by the time it is compared. The
        // label is read first, while the dialog is up.
        WhenModalShown([&](QWidget* modal) {
            shown = modal->findChild<QLabel*>("lblWarningMessage")->text();
            QTest::mouseClick(modal->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        });
        QVERIFY(!dialog.ask("Some warning.  Two blanks."));
        // The two blanks in a row must survive, so the text has to reach the label without its
        // spacing being collapsed.
        QCOMPARE(shown, QString("Some warning.  Two blanks."));
        QVERIFY(dialog.isHidden());
    }

    void onlyOkClosesAndTheTickIsReported()
    {
        PreviewWarningDialog dialog;
        bool stillOpenAfterEscape = false;
        WhenModalShown([&](QWidget* modal) {
            // Escape and close() are tried one after the other, and visibility is read before OK
            // is clicked. Had either closed the dialog, the flag would be false.
            QTest::keyClick(modal, Qt::Key_Escape);
            modal->close();
            stillOpenAfterEscape = modal->isVisible();
            QTest::mouseClick(modal->findChild<QCheckBox*>("chkDontShow"), Qt::LeftButton);
            QTest::mouseClick(modal->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        });
        // The answer is the state of the tick box when OK is pressed: true here, and false in the
        // test above, where the box was left alone.
        QVERIFY(dialog.ask("text"));
        QVERIFY(stillOpenAfterEscape);
    }

    void messageBoxShowsTextTitleAndOneOkButton()
    {
        int argc = 0;
        QtDesktop desktop(argc, nullptr);
        QString title, text;
        int buttons = 0;
        // The values are copied out while the box is up and compared after show() has returned.
        // Clicking OK at the end is what lets show() return.
        WhenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            buttons = box->buttons().size();
            box->button(QMessageBox::Ok)->click();
        });
        desktop.show("Trouble writing to the FrontPage Editor", "Caprello Lite");
        QCOMPARE(title, QString("Caprello Lite"));
        QCOMPARE(text, QString("Trouble writing to the FrontPage Editor"));
        QCOMPARE(buttons, 1);
    }

    void eachWizardWordShowsItsDialog()
    {
        // Goes through the command table itself, so a wizard added there with a dialog is covered
        // without a change here. Words without a dialog are skipped.
        for (const CommandForm& form : CommandForms()) {
            if (!form.hasDialog)
                continue;
            int argc = 0;
            // Each word gets its own desktop and session, because the search below accepts any
            // visible window whose name starts with "frm" and could otherwise pick up the dialog
            // of an earlier word.
            QtDesktop desktop(argc, nullptr);
            test::FakeSession fake;
            desktop.showDialog(fake.session, form.word);
            QWidget* shown = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() && window->objectName().startsWith("frm"))
                    shown = window;
            QVERIFY2(shown, form.word.data());
            QCOMPARE(shown->windowState(), Qt::WindowNoState);
            QVERIFY(shown->windowTitle().endsWith(" - Caprello"));
        }
    }

    void creditsOpenFromTheJumpListPreviewWithCtrlAltRightButton()
    {
        int argc = 0;
        QtDesktop desktop(argc, nullptr);
        test::FakeSession fake;
        desktop.showDialog(fake.session, "JUMPLIST");
        QWidget* jumpList = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "frmJumpList")
                jumpList = window;
        QVERIFY(jumpList);
        auto* preview = jumpList->findChild<QLabel*>("lblPreview");
        // Searches again at each call, since the window may not exist before the right click has
        // happened. It must be visible as well as loaded.
        auto creditsShown = [] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == "frmSecret" && window->isVisible())
                    return true;
            return false;
        };
        // Shift is added to the right combination and must spoil it: the modifiers have to match
        // exactly, not merely include Ctrl and Alt.
        QTest::mousePress(preview, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        QVERIFY(!creditsShown());
        QTest::mousePress(preview, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(creditsShown());
        // Opening the credits must not count as finishing the dialog, so no end has been
        // signalled.
        QCOMPARE(fake.end.ends, 0);
    }

    void helpOwnerStaysHidden()
    {
        int argc = 0;
        QtDesktop desktop(argc, nullptr);
        test::FakeSession fake;
        desktop.loadHelpOwner(fake.session);
        bool loaded = false;
        // Two things are checked in one pass: no top-level window may be visible, and frmColorFade
        // must be among them. Without `loaded` the test would also pass if nothing had been
        // created.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QVERIFY(!window->isVisible());
            loaded = loaded || window->objectName() == "frmColorFade";
        }
        QVERIFY(loaded);
    }
};

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
