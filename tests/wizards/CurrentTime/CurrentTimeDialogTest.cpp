// The Current Time dialog driven offscreen.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/Caprello.h"
#include "generators/CurrentTime.h"
#include "services/Preview.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSupport.h"
#include "wizards/CurrentTime/CurrentTimeDialog.h"

using namespace caprello;
using namespace caprello::test;

class CurrentTimeDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<FakeSession> fake;
    std::unique_ptr<CurrentTimeDialog> dialog;

    template <class W>
    W* child(const char* name)
    {
        W* widget = dialog->findChild<W*>(name);
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }
    QComboBox* format() { return child<QComboBox>("cmbFormat"); }
    QLineEdit* separator() { return child<QLineEdit>("txtSeparator"); }
    void click(const char* name) { QTest::mouseClick(child<QWidget>(name), Qt::LeftButton); }

    // Replaces the separator as the author would: select all, then type.
    void typeSeparator(const char* keys)
    {
        QTest::keyClick(separator(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(separator(), Qt::Key_Delete);
        QTest::keyClicks(separator(), keys);
    }

    std::vector<std::string> inserted() const
    {
        std::vector<std::string> texts;
        for (const Call& call : fake->automation["FrontPage.Editor.4.0"].calls)
            texts.push_back(std::get<std::string>(call.args.at(0)));
        return texts;
    }

    static std::string Expected(const std::string& format, const std::string& escapedSeparator)
    {
        FixedSnippetId ids("1");
        return GenerateCurrentTime({format, escapedSeparator}, SnippetEnv{false, ids});
    }

private slots:
    void init()
    {
        folder = std::make_unique<TempFolder>();
        fake = std::make_unique<FakeSession>(folder->path().string());
        fake->automation.add("FrontPage.Editor.4.0");
        ConnectEditor(fake->session);
        dialog = std::make_unique<CurrentTimeDialog>(fake->session);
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
        QCOMPARE(dialog->windowTitle(), QString("Current Time - Caprello"));
        QCOMPARE(dialog->objectName(), QString("frmCurrentTime"));
        QVERIFY(dialog->windowFlags() & Qt::Tool);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

        QCOMPARE(child<QLabel>("Label1")->text(), QString("Format"));
        QVERIFY(child<QLabel>("Label1")->alignment() & Qt::AlignRight);
        QCOMPARE(child<QLabel>("Label2")->text(), QString("Separator"));
        QVERIFY(child<QLabel>("Label2")->alignment() & Qt::AlignRight);
        QCOMPARE(format()->count(), 2);
        QCOMPARE(format()->itemText(0), QString("Standard"));
        QCOMPARE(format()->itemText(1), QString("24-Hour"));
        QCOMPARE(format()->currentIndex(), 0);
        QVERIFY(!format()->isEditable());

        QCOMPARE(separator()->text(), QString(":"));
        QCOMPARE(separator()->maxLength(), 1);
        QVERIFY(separator()->font().bold());
        QVERIFY(separator()->font().pointSize() > dialog->font().pointSize());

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

    void checksRunInOrderAndLeaveTheDialogOpen()
    {
        // Both failing: only the format's message.
        format()->setCurrentIndex(-1);
        typeSeparator("");
        for (const char* action : {"btnOK", "lblPreview"})
            click(action);
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{{"Please select a time format", "Caprello"},
                                                               {"Please select a time format", "Caprello"}}));

        fake->desktop.messages.clear();
        format()->setCurrentIndex(1);
        for (const char* action : {"btnOK", "lblPreview"})
            click(action);
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{{"Please select a time separator", "Caprello"},
                                                               {"Please select a time separator", "Caprello"}}));

        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(inserted().empty());
        QVERIFY(fake->shell.opened.empty());
    }

    void okInsertsTheTypedSeparatorEscapedAndEnds()
    {
        format()->setCurrentIndex(1);
        typeSeparator("\"-");   // the box takes the first character only
        QCOMPARE(separator()->text(), QString("\""));
        click("btnOK");
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("1", "\\\"")}));
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void previewShowsWhatOkInsertsAndStaysOpen()
    {
        typeSeparator(".");
        click("lblPreview");
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{"file://" + (*folder / "capPreview.htm")}));
        const std::string page = ReadFile(*folder / "capPreview.htm");
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(inserted().empty());

        QTest::keyClick(dialog.get(), Qt::Key_Return);
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("0", ".")}));
        QCOMPARE(page, PreviewPage(inserted()[0]));
    }

    void helpOpensTheCurrentTimePageAndStaysOpen()
    {
        click("lblHelp");
        QCOMPARE(fake->shell.opened,
                 (std::vector<std::string>{"file://" + folder->path().string() + "/help/CurrentTime.htm"}));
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
            CurrentTimeDialog d(other.session);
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

QTEST_MAIN(CurrentTimeDialogTest)
#include "CurrentTimeDialogTest.moc"
