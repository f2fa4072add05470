// The About box on the offscreen platform: its look, the clicks that end the program and
// those that do not, and View License.

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "platform/Shell.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSupport.h"
#include "wizards/About/AboutDialog.h"

using namespace caprello;
using namespace caprello::test;

// Qt Test calls init before and cleanup after each test slot, so each one starts with a new
// session and a visible dialog, and the count of ends starts at zero.
class AboutDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeSession> fake;
    // Built on the session inside fake, so it has to be destroyed first; being declared after fake
    // gives that order even without cleanup.
    std::unique_ptr<AboutDialog> dialog;

    template <class Widget = QWidget>
    Widget* child(const char* name)
    {
        auto* widget = dialog->findChild<Widget*>(name);
        // QVERIFY returns without a value and so does not fit a function with a result; qFatal
        // aborts the run instead of handing back a null pointer.
        if (!widget)
            qFatal("no %s in the dialog", name);
        return widget;
    }

private slots:
    void init()
    {
        fake = std::make_unique<FakeSession>("/opt/caprello");
        dialog = std::make_unique<AboutDialog>(fake->session);
        dialog->show();
        // Waits until the window is really on screen, so that the tests can click in it and
        // measure it.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    void cleanup()
    {
        dialog.reset();
        fake.reset();
    }

    void looksAsLaidOut()
    {
        QCOMPARE(dialog->objectName(), QString("frmAbout"));
        QCOMPARE(dialog->windowTitle(), QString("About Caprello"));
        QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // At 15 twips to the pixel, 5310 / 15 = 354 and 3300 / 15 = 220.
        QCOMPARE(dialog->size(), QSize(354, 220)); // 5310 by 3300 twips
        // Equal limits mean that the user cannot resize the box.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

        // The picture covers the whole box and is our own painting, white where nothing is drawn.
        auto* picture = child<QLabel>("picAbout");
        QCOMPARE(picture->geometry(), dialog->rect());
        const QImage image = picture->pixmap().toImage();
        QCOMPARE(image.size(), dialog->size());
        // Samples a pixel near the bottom left corner, which must be bare, and then one near the
        // top left, which must be painted.
        QCOMPARE(QColor(image.pixel(2, image.height() - 2)), QColor(Qt::white));
        QVERIFY(QColor(image.pixel(2, 2)) != QColor(Qt::white));

        auto* version = child<QLabel>("lblVersion");
        QCOMPARE(version->text(), QString("Version 1.02 Lite"));
        auto* license = child<QPushButton>("btnLicense");
        QCOMPARE(license->text(), QString("View License"));
        // Version at the bottom left, the button at the bottom right, both on the picture.
        QVERIFY(version->geometry().left() < dialog->width() / 4);
        // For a box of 354 by 220 the limits are a left edge below 88, a right edge beyond 265 and
        // bottom edges beyond 165.
        QVERIFY(license->geometry().right() > dialog->width() * 3 / 4);
        for (QWidget* widget : {static_cast<QWidget*>(version), static_cast<QWidget*>(license)}) {
            QVERIFY(widget->geometry().bottom() > dialog->height() * 3 / 4);
            QVERIFY(dialog->rect().contains(widget->geometry()));
        }
        // The label is rendered by itself and sampled near its top right corner: its background
        // has to be white to blend with the picture.
        QVERIFY(version->grab().toImage().pixelColor(version->width() - 2, 1) == QColor(Qt::white));
    }

    // Qt hands a mouse event that a label ignores to its parent, so a click on the version could
    // otherwise count as one on the box behind it.
    void aClickOnTheVersionDoesNotEndTheProgram()
    {
        QTest::mouseClick(child<QLabel>("lblVersion"), Qt::LeftButton);
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(dialog->isVisible());
    }

    void aClickOnThePictureEndsTheProgram()
    {
        // Aims at the middle, 20 pixels from the top, well away from the version and the button at
        // the bottom.
        QTest::mouseClick(child<QLabel>("picAbout"), Qt::LeftButton, {}, QPoint(dialog->width() / 2, 20));
        QCOMPARE(fake->end.ends, 1);
        QVERIFY(dialog->isHidden());
    }

    void otherButtonsOnThePictureDoNothing()
    {
        QTest::mouseClick(child<QLabel>("picAbout"), Qt::RightButton, {}, QPoint(dialog->width() / 2, 20));
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(dialog->isVisible());
    }

    // The address is built from the session's folder, /opt/caprello, and goes through the shell's
    // open list; no program is run for it, and the box remains usable.
    void viewLicenseOpensTheLicenceTextAndStaysOpen()
    {
        QTest::mouseClick(child<QPushButton>("btnLicense"), Qt::LeftButton);
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{"file:///opt/caprello/license.txt"}));
        QVERIFY(fake->shell.runs.empty());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(dialog->isVisible());
    }

    // Uses the real POSIX shell in place of the fake one, because the failure to find a file or
    // viewer has to come from there. The other services are still fakes, and the checks read
    // platform, not the fixture's fake.
    void aMissingLicenceOrViewerIsReportedNotFatal()
    {
        TempFolder empty;
        EnvironmentOverride path("PATH", empty.path().string()); // no viewer to be found
        std::unique_ptr<Shell> shell = MakePosixShell();
        FakeSession platform(empty.path().string()); // and no license.txt
        // The members are filled by position, so this list must follow their order in Session.
        // What it draws on is declared before the dialog and therefore outlives it.
        Session session{platform.automation, platform.registry,     *shell,
                        platform.desktop,    platform.hostLink,     platform.end,
                        platform.ids,        empty.path().string(), {}};
        AboutDialog about(session);
        about.show();
        QTest::mouseClick(about.findChild<QPushButton*>("btnLicense"), Qt::LeftButton);
        QVERIFY(about.isVisible());
        QCOMPARE(platform.end.ends, 0);
        QCOMPARE(platform.desktop.messages.size(), size_t(1)); // the author is told which file to open
        QVERIFY(platform.desktop.messages[0].text.find(empty.path().string() + "/license.txt") != std::string::npos);
    }

    // Each way out has to count exactly once: Escape brings ends to 1, and closing a second dialog
    // on the same session brings it to 2. A path that ended the program twice would break these
    // numbers.
    void escapeAndACloseEachEndTheProgram()
    {
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
        AboutDialog other(fake->session);
        other.show();
        other.close();
        QVERIFY(other.isHidden());
        QCOMPARE(fake->end.ends, 2);
    }
};

// Supplies main with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AboutDialogTest)
#include "AboutDialogTest.moc"
