// The credits on the offscreen platform: the gesture that opens them, their look, Close.

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "wizards/About/CreditsDialog.h"

using namespace caprello;

// Needs no session: the gesture, the dialog and the object that shows it work on plain widgets.
class CreditsDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this table with the slot of the same name without _data and runs that slot
    // once per row.
    void gestureIsTheRightButtonWithExactlyCtrlAndAlt_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("opens");
        const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
        QTest::newRow("right, Ctrl+Alt") << Qt::RightButton << ctrlAlt << true;
        // The keypad flag tells where a key sits and is no extra key held down, so it must not
        // spoil the match, while Shift must.
        QTest::newRow("right, Ctrl+Alt on the keypad") << Qt::RightButton << (ctrlAlt | Qt::KeypadModifier) << true;
        QTest::newRow("left, Ctrl+Alt") << Qt::LeftButton << ctrlAlt << false;
        QTest::newRow("middle, Ctrl+Alt") << Qt::MiddleButton << ctrlAlt << false;
        // The column holds the flags type, so a single modifier is converted first; streamed as
        // the bare enum it would not match the column's type.
        QTest::newRow("right, Ctrl only") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::newRow("right, Alt only") << Qt::RightButton << Qt::KeyboardModifiers(Qt::AltModifier) << false;
        QTest::newRow("right, Ctrl+Alt+Shift") << Qt::RightButton << (ctrlAlt | Qt::ShiftModifier) << false;
        QTest::newRow("right, Ctrl+Shift") << Qt::RightButton << (Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("right, none") << Qt::RightButton << Qt::KeyboardModifiers() << false;
    }

    // Checks each row twice: first the plain decision function, then real mouse events on a label,
    // which shows that AddCreditsGesture passes on the button and modifiers it receives.
    void gestureIsTheRightButtonWithExactlyCtrlAndAlt()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, opens);
        QCOMPARE(IsCreditsGesture(button, modifiers), opens);

        // The same press on a link of an open window.
        QWidget owner;
        // Owned by the owner widget, which deletes it at the end of the row.
        auto* link = new QLabel("Preview", &owner);
        AddCreditsGesture(link);
        owner.show();
        QTest::mousePress(link, button, modifiers);
        QTest::mouseRelease(link, button, modifiers);
        auto* credits = owner.findChild<CreditsDialog*>();
        // The pointer is null when no dialog was created, so it is tested before isVisible; a
        // dialog that exists but is hidden counts as not opened.
        QCOMPARE(credits && credits->isVisible(), opens);
    }

    void looksAsLaidOut()
    {
        CreditsDialog credits;
        QCOMPARE(credits.objectName(), QString("frmSecret"));
        QCOMPARE(credits.windowTitle(), QString("Caprello"));
        QVERIFY(credits.windowFlags() & Qt::Tool);
        // The title bar offers no close button, which leaves the dialog's own Close button to do
        // that job.
        QVERIFY(!(credits.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(credits.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(credits.minimumSize(), credits.maximumSize());

        auto* heading = credits.findChild<QLabel*>("lblSecretMessage");
        QCOMPARE(heading->text(), QString("Caprello was created by:"));
        QCOMPARE(heading->font().family(), QString("Arial"));
        QCOMPARE(heading->font().pointSize(), 18);
        // Shown before anything is measured, since a layout gives widgets their final places only
        // by then.
        credits.show();
        int below = heading->geometry().bottom();
        for (const char* name : {"Label1", "Label2", "Label3"}) {
            auto* author = credits.findChild<QLabel*>(name);
            QVERIFY(author);
            QVERIFY(!author->text().isEmpty() && !author->text().contains('\n'));
            // bottom() is the last row inside a label, so a larger y means that the two do not
            // overlap. The variable then moves on to this label, and the next one is compared with
            // it.
            QVERIFY(author->y() > below); // one below the other under the heading
            below = author->geometry().bottom();
        }
        const QString info = credits.findChild<QLabel*>("lblGeneralInfo")->text();
        // Looks for fragments only, so the wording around them may change.
        QVERIFY(info.contains("the Caprello developers") && info.contains("Orvanta") && info.contains("2026"));
        QCOMPARE(credits.findChild<QPushButton*>("btnClose")->text(), QString("Close"));
    }

    // The dialog is created at the first showing and then kept: dialog() is null before it, and
    // Close merely hides. The same pointer and a single child of the owner after the second
    // showing prove that no second dialog is built.
    void closeHidesAndTheNextShowingUsesTheSameDialog()
    {
        QWidget owner;
        owner.show();
        Credits credits(&owner);
        QVERIFY(!credits.dialog());
        credits.show();
        CreditsDialog* first = credits.dialog();
        QVERIFY(first && first->isVisible());
        // As a child of the owner, the dialog stays with that window and is deleted along with it.
        QCOMPARE(first->parentWidget(), &owner);

        QTest::mouseClick(first->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
        QVERIFY(first->isHidden());
        // Closing the credits must leave the window they were opened from alone.
        QVERIFY(owner.isVisible());

        credits.show();
        QCOMPARE(credits.dialog(), first);
        QVERIFY(first->isVisible());
        QCOMPARE(owner.findChildren<CreditsDialog*>().size(), 1);
    }
};

QTEST_MAIN(CreditsDialogTest)
#include "CreditsDialogTest.moc"
