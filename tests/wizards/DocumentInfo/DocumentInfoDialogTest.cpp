// The Document Info dialog driven offscreen.

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/Caprello.h"
#include "generators/DocumentInfo.h"
#include "services/Preview.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSupport.h"
#include "wizards/DocumentInfo/DocumentInfoDialog.h"

using namespace caprello;
using namespace caprello::test;

class DocumentInfoDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<FakeSession> fake;
    std::unique_ptr<DocumentInfoDialog> dialog;

    template <class W>
    W* child(const char* name)
    {
        W* widget = dialog->findChild<W*>(name);
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }
    QListWidget* list() { return child<QListWidget>("InfoList"); }
    void check(int row, bool on = true) { list()->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
    void click(const char* name) { QTest::mouseClick(child<QWidget>(name), Qt::LeftButton); }
    void choose(const char* option) { child<QRadioButton>(option)->click(); }

    std::vector<std::string> inserted() const
    {
        std::vector<std::string> texts;
        for (const Call& call : fake->automation["FrontPage.Editor.4.0"].calls)
            texts.push_back(std::get<std::string>(call.args.at(0)));
        return texts;
    }

    static std::string Expected(const DocumentInfoSettings& settings)
    {
        FixedSnippetId ids("1");
        return GenerateDocumentInfo(settings, SnippetEnv{false, ids});
    }

private slots:
    void init()
    {
        folder = std::make_unique<TempFolder>();
        fake = std::make_unique<FakeSession>(folder->path().string());
        fake->automation.add("FrontPage.Editor.4.0");
        ConnectEditor(fake->session);
        dialog = std::make_unique<DocumentInfoDialog>(fake->session);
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
        QCOMPARE(dialog->windowTitle(), QString("Document Info - Caprello"));
        QCOMPARE(dialog->objectName(), QString("frmDocumentInfo"));
        QVERIFY(dialog->windowFlags() & Qt::Tool);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

        QCOMPARE(child<QLabel>("Label1")->text(), QString("Information Items:"));
        const QStringList rows = {"Last Modified", "Document URL", "Referrer", "Document Title"};
        QCOMPARE(list()->count(), int(rows.size()));
        for (int row = 0; row < list()->count(); ++row) {
            QCOMPARE(list()->item(row)->text(), rows[row]);
            QVERIFY(list()->item(row)->flags() & Qt::ItemIsUserCheckable);
            QCOMPARE(list()->item(row)->checkState(), Qt::Unchecked);
        }

        QGroupBox* frame = child<QGroupBox>("Frame1");
        QCOMPARE(frame->title(), QString("List Type"));
        struct Option {
            const char* name;
            const char* caption;
            bool checked;
        };
        for (const Option& option : {Option{"optOrderedList", "Ordered List", true},
                                     Option{"optUnorderedList", "Unordered List", false},
                                     Option{"optBRSep", "Line Break", false},
                                     Option{"optPSep", "Double Line Break", false}}) {
            QRadioButton* button = child<QRadioButton>(option.name);
            QCOMPARE(button->text(), QString(option.caption));
            QCOMPARE(button->isChecked(), option.checked);
            QCOMPARE(button->parentWidget(), static_cast<QWidget*>(frame));
        }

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

    void noRowCheckedRefusesUnderItsOwnTitleAndLeavesTheDialogOpen()
    {
        choose("optPSep");
        check(2);
        check(2, false);   // checked, then cleared again
        for (const char* action : {"btnOK", "lblPreview"})
            click(action);
        const Message refusal{"Please select one or more information items", "Document Information - Caprello"};
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{refusal, refusal}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(inserted().empty());
        QVERIFY(fake->shell.opened.empty());
    }

    void theListTypesAreExclusive()
    {
        for (const char* option : {"optPSep", "optUnorderedList", "optBRSep", "optOrderedList"}) {
            choose(option);
            int selected = 0;
            for (const char* name : {"optOrderedList", "optUnorderedList", "optBRSep", "optPSep"})
                selected += child<QRadioButton>(name)->isChecked() ? 1 : 0;
            QCOMPARE(selected, 1);
            QVERIFY(child<QRadioButton>(option)->isChecked());
        }
    }

    void okInsertsTheCheckedFactsInTheChosenListTypeAndEnds()
    {
        check(3);
        check(2);
        choose("optUnorderedList");
        click("btnOK");
        QCOMPARE(inserted(), (std::vector<std::string>{Expected(DocumentInfoSettings{1, 0, 0, 1, 1})}));
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void previewShowsWhatOkInsertsAndStaysOpen()
    {
        for (int row = 0; row < 4; ++row)
            check(row);
        choose("optPSep");
        click("lblPreview");
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{"file://" + (*folder / "capPreview.htm")}));
        const std::string page = ReadFile(*folder / "capPreview.htm");
        QVERIFY(fake->desktop.warnings.empty());
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(inserted().empty());

        click("btnOK");
        QCOMPARE(inserted().size(), size_t(1));
        QCOMPARE(inserted()[0], Expected(DocumentInfoSettings{3, 1, 1, 1, 1}));
        QCOMPARE(page, PreviewPage(inserted()[0]));
    }

    void helpOpensTheDocumentInfoPageAndStaysOpen()
    {
        click("lblHelp");
        click("lblHelp");
        const std::string page = "file://" + folder->path().string() + "/help/DocumentInfo.htm";
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{page, page}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void cancelTheWindowFrameAndEscapeEndTheProgram()
    {
        check(0);
        click("btnCancel");
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
        QVERIFY(inserted().empty());

        for (int way = 0; way < 2; ++way) {
            FakeSession other;
            DocumentInfoDialog d(other.session);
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

QTEST_MAIN(DocumentInfoDialogTest)
#include "DocumentInfoDialogTest.moc"
