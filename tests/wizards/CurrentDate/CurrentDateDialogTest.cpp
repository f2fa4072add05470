// The Current Date dialog driven offscreen, its list built from Tuesday 5 January 1999.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/Caprello.h"
#include "generators/CurrentDate.h"
#include "services/Preview.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSupport.h"
#include "wizards/CurrentDate/CurrentDateDialog.h"

using namespace caprello;
using namespace caprello::test;

class CurrentDateDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<FakeSession> fake;
    std::unique_ptr<CurrentDateDialog> dialog;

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
    void typeSeparator(const QString& text)
    {
        separator()->selectAll();
        QTest::keyClicks(separator(), text);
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
        return GenerateCurrentDate({format, escapedSeparator}, SnippetEnv{false, ids});
    }

private slots:
    void init()
    {
        folder = std::make_unique<TempFolder>();
        fake = std::make_unique<FakeSession>(folder->path().string());
        fake->automation.add("FrontPage.Editor.4.0");
        ConnectEditor(fake->session);
        dialog = std::make_unique<CurrentDateDialog>(fake->session, 1999, 1, 5);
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
        QCOMPARE(dialog->windowTitle(), QString("Current Date - Caprello"));
        QCOMPARE(dialog->objectName(), QString("frmCurrentDate"));
        QVERIFY(dialog->windowFlags() & Qt::Tool);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

        QCOMPARE(child<QLabel>("Label1")->text(), QString("Format"));
        QVERIFY(child<QLabel>("Label1")->alignment() & Qt::AlignRight);
        QCOMPARE(child<QLabel>("Label2")->text(), QString("Separator"));
        QVERIFY(child<QLabel>("Label2")->alignment() & Qt::AlignRight);

        QVERIFY(!format()->isEditable());
        QCOMPARE(format()->currentIndex(), 0);

        QCOMPARE(separator()->text(), QString("/"));
        QVERIFY(!separator()->isEnabled());
        QCOMPARE(separator()->maxLength(), 1);
        QVERIFY(separator()->font().bold());
        QCOMPARE(separator()->font().pointSize(), 12);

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

    void listsTheExamplesOfTheDayItWasOpenedOn()
    {
        const QStringList examples = {"Tuesday, January 5, 1999", "1/5/99", "5/1/99", "1/5/1999",
                                      "5/1/1999", "5/January/1999", "Tuesday", "January", "1", "5", "1999"};
        QStringList shown;
        for (int i = 0; i < format()->count(); ++i)
            shown << format()->itemText(i);
        QCOMPARE(shown, examples);
    }

    void theSeparatorBoxIsEnabledForEveryFormatButTheFirst()
    {
        typeSeparator("x");   // disabled: nothing is typed
        QCOMPARE(separator()->text(), QString("/"));
        for (int position : {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}) {
            format()->setCurrentIndex(position);
            QCOMPARE(separator()->isEnabled(), position != 0);
            QCOMPARE(separator()->text(), QString("/"));
        }
        format()->setCurrentIndex(4);
        typeSeparator("x");
        QCOMPARE(separator()->text(), QString("x"));
        format()->setCurrentIndex(0);
        QCOMPARE(separator()->text(), QString("x"));
    }

    void theSeparatorBoxTakesOneCharacter()
    {
        format()->setCurrentIndex(1);
        typeSeparator("-.");
        QCOMPARE(separator()->text(), QString("-"));
        QCOMPARE(dialog->model().txtSeparator.text, std::string("-"));
    }

    void checksRunInOrderAndLeaveTheDialogOpen()
    {
        // Both failing: only the format's message.
        format()->setCurrentIndex(3);
        separator()->clear();
        format()->setCurrentIndex(-1);
        for (const char* action : {"btnOK", "lblPreview"})
            click(action);
        const Message noFormat{"Please select a date format", "Caprello"};
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{noFormat, noFormat}));

        // Emptied at format 3, then format 0 chosen: the empty box still refuses.
        fake->desktop.messages.clear();
        format()->setCurrentIndex(0);
        QVERIFY(!separator()->isEnabled());
        for (const char* action : {"btnOK", "lblPreview"})
            click(action);
        const Message noSeparator{"Please type in a separator", "Caprello"};
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{noSeparator, noSeparator}));

        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(inserted().empty());
        QVERIFY(fake->shell.opened.empty());
    }

    void okInsertsTheSnippetOfTheFormatAndEscapedSeparatorAndEnds()
    {
        format()->setCurrentIndex(4);
        typeSeparator("\"");
        click("btnOK");
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("4", "\\\"")}));
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void aSeparatorOfOneBlankIsAccepted()
    {
        format()->setCurrentIndex(1);
        typeSeparator(" ");
        click("btnOK");
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("1", " ")}));
    }

    void enterPressesOk()
    {
        QTest::keyClick(format(), Qt::Key_Return);
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("0", "/")}));
        QCOMPARE(fake->end.ends, 1);
    }

    void previewShowsWhatOkInsertsAndStaysOpen()
    {
        format()->setCurrentIndex(5);
        typeSeparator("-");
        click("lblPreview");
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{"file://" + (*folder / "capPreview.htm")}));
        const std::string page = ReadFile(*folder / "capPreview.htm");
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(inserted().empty());

        click("btnOK");
        QCOMPARE(inserted().size(), size_t(1));
        QCOMPARE(inserted()[0], Expected("5", "-"));
        QCOMPARE(page, PreviewPage(inserted()[0]));
    }

    void helpOpensTheCurrentDatePageAndStaysOpen()
    {
        click("lblHelp");
        click("lblHelp");
        const std::string page = "file://" + folder->path().string() + "/help/CurrentDate.htm";
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{page, page}));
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
            CurrentDateDialog d(other.session);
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

QTEST_MAIN(CurrentDateDialogTest)
#include "CurrentDateDialogTest.moc"
