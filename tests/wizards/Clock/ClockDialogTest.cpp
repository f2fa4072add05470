// The Clock dialog driven offscreen.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/Caprello.h"
#include "generators/Clock.h"
#include "services/Preview.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSupport.h"
#include "wizards/Clock/ClockDialog.h"

using namespace caprello;
using namespace caprello::test;

class ClockDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<FakeSession> fake;
    std::unique_ptr<ClockDialog> dialog;

    template <class W>
    W* child(const char* name)
    {
        W* widget = dialog->findChild<W*>(name);
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }
    QComboBox* format() { return child<QComboBox>("cmbFormat"); }
    void click(const char* name) { QTest::mouseClick(child<QWidget>(name), Qt::LeftButton); }

    std::vector<std::string> inserted() const
    {
        std::vector<std::string> texts;
        for (const Call& call : fake->automation["FrontPage.Editor.4.0"].calls)
            texts.push_back(std::get<std::string>(call.args.at(0)));
        return texts;
    }

    // The session's ids are fixed at 1234567.
    static std::string Expected(const std::string& type)
    {
        FixedSnippetId ids("1234567");
        return GenerateClock({type}, SnippetEnv{false, ids});
    }

private slots:
    void init()
    {
        folder = std::make_unique<TempFolder>();
        fake = std::make_unique<FakeSession>(folder->path().string());
        fake->automation.add("FrontPage.Editor.4.0");
        ConnectEditor(fake->session);
        dialog = std::make_unique<ClockDialog>(fake->session);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    void cleanup()
    {
        dialog.reset();
        fake.reset();
        folder.reset();
    }

    void showsTheCaptionsAndDefaults()
    {
        QCOMPARE(dialog->windowTitle(), QString("Clock - Caprello"));
        QCOMPARE(dialog->objectName(), QString("frmClock"));
        QVERIFY(dialog->windowFlags() & Qt::Tool);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

        QCOMPARE(child<QLabel>("Label1")->text(), QString("Format"));
        QVERIFY(child<QLabel>("Label1")->alignment() & Qt::AlignRight);
        QCOMPARE(format()->count(), 2);
        QCOMPARE(format()->itemText(0), QString("Standard"));
        QCOMPARE(format()->itemText(1), QString("24-Hour"));
        QCOMPARE(format()->currentIndex(), 0);
        QVERIFY(!format()->isEditable());

        for (const char* name : {"lblPreview", "lblHelp"}) {
            QLabel* link = child<QLabel>(name);
            QVERIFY(link->font().underline());
            QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(child<QLabel>("lblPreview")->text(), QString("Preview"));
        QCOMPARE(child<QLabel>("lblHelp")->text(), QString("Help"));
        QCOMPARE(child<QPushButton>("btnOK")->text(), QString("OK"));
        QVERIFY(child<QPushButton>("btnOK")->isDefault());
        QCOMPARE(child<QPushButton>("btnCancel")->text(), QString("Cancel"));
    }

    void noFormatIsRefusedByOkAndPreview()
    {
        format()->setCurrentIndex(-1);
        click("btnOK");
        click("lblPreview");
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{{"Please select a time format", "Caprello"},
                                                               {"Please select a time format", "Caprello"}}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(inserted().empty());
        QVERIFY(fake->shell.opened.empty());
    }

    void okInsertsTheClockOfTheChosenFormatAndEnds()
    {
        format()->setCurrentIndex(1);
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("1")}));
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void previewShowsWhatOkInsertsAndStaysOpen()
    {
        click("lblPreview");
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{"file://" + (*folder / "capPreview.htm")}));
        const std::string page = ReadFile(*folder / "capPreview.htm");
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(inserted().empty());

        click("btnOK");
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("0")}));
        QCOMPARE(page, PreviewPage(inserted()[0]));
    }

    void helpOpensTheClockPageAndStaysOpen()
    {
        click("lblHelp");
        QCOMPARE(fake->shell.opened,
                 (std::vector<std::string>{"file://" + folder->path().string() + "/help/Clock.htm"}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void cancelTheWindowFrameAndEscapeEndTheProgram()
    {
        click("btnCancel");
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
        QVERIFY(inserted().empty());

        for (int way = 0; way < 2; ++way) {
            FakeSession other;
            ClockDialog d(other.session);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            if (way == 0)
                d.close();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(d.isHidden());
            QCOMPARE(other.end.ends, 1);
            QVERIFY(other.desktop.messages.empty());
        }
    }
};

QTEST_MAIN(ClockDialogTest)
#include "ClockDialogTest.moc"
