// The Advanced Color Fade dialog driven offscreen: its lists, its checks in order, OK,
// Preview, Help and Cancel.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/Caprello.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSupport.h"
#include "tests/wizards/AdvancedColorFade/ExpectedAdvancedText.h"
#include "wizards/AdvancedColorFade/AdvancedColorFadeDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {
const char* const kEditor = "FrontPage.Editor.4.0";
const char* const kTitle = "Advanced Color Fade - Caprello";
} // namespace

class AdvancedColorFadeDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<FakeSession> fake;
    std::unique_ptr<AdvancedColorFadeDialog> dialog;

    template <class W>
    W* child(const char* name)
    {
        W* widget = dialog->findChild<W*>(name);
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    QPlainTextEdit* text() { return child<QPlainTextEdit>("txtText"); }
    QComboBox* list(const char* name) { return child<QComboBox>(name); }
    void clickOK() { QTest::mouseClick(child<QPushButton>("btnOK"), Qt::LeftButton); }
    void clickPreview() { QTest::mouseClick(child<QLabel>("lblPreview"), Qt::LeftButton); }
    std::vector<Call>& editorCalls() { return fake->automation[kEditor].calls; }
    std::string inserted() { return std::get<std::string>(editorCalls().at(0).args.at(0)); }

private slots:
    void init()
    {
        folder = std::make_unique<TempFolder>();
        fake = std::make_unique<FakeSession>(folder->path().string());
        fake->automation.add(kEditor);
        ConnectEditor(fake->session);
        dialog = std::make_unique<AdvancedColorFadeDialog>(fake->session);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    void cleanup()
    {
        dialog.reset();
        fake.reset();
        folder.reset();
    }

    void captionsDefaultsAndBorder()
    {
        QCOMPARE(dialog->objectName(), QString("frmAdvancedColorFade"));
        QCOMPARE(dialog->windowTitle(), QString("Color Fade (Advanced) - Caprello"));
        QVERIFY(dialog->windowFlags() & Qt::Tool);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(dialog->palette().color(QPalette::Window), QColor(192, 192, 192));
        const std::pair<const char*, const char*> labels[] = {
            {"Label4", "Text"}, {"Label3", "Red Method"}, {"Label1", "Green Method"},
            {"Label2", "Blue Method"}, {"Label5", "Background Color"},
            {"lblPreview", "Preview"}, {"lblHelp", "Help"},
        };
        for (const auto& [name, caption] : labels)
            QCOMPARE(child<QLabel>(name)->text(), QString(caption));
        QVERIFY(child<QLabel>("Label4")->alignment() & Qt::AlignRight);
        QVERIFY(child<QLabel>("Label5")->alignment() & Qt::AlignRight);
        QCOMPARE(text()->palette().color(QPalette::Base), QColor(Qt::white));
        const QStringList methods = {"Pure", "None", "Fade In", "Fade Out",
                                     "Sine", "Cosine", "Double Sine", "Double Cosine"};
        for (const char* name : {"cmbRedMethod", "cmbGreenMethod", "cmbBlueMethod"}) {
            QComboBox* combo = list(name);
            QVERIFY(!combo->isEditable());
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            QCOMPARE(items, methods);
            QCOMPARE(combo->currentIndex(), 0);
        }
        QCOMPARE(child<QRadioButton>("optLight")->text(), QString("Light"));
        QVERIFY(child<QRadioButton>("optLight")->isChecked());
        QCOMPARE(child<QRadioButton>("optDark")->text(), QString("Dark"));
        QVERIFY(!child<QRadioButton>("optDark")->isChecked());
        for (const char* link : {"lblPreview", "lblHelp"}) {
            QVERIFY(child<QLabel>(link)->font().underline());
            QCOMPARE(child<QLabel>(link)->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QCOMPARE(child<QLabel>(link)->cursor().shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(child<QPushButton>("btnOK")->text(), QString("OK"));
        QVERIFY(child<QPushButton>("btnOK")->isDefault());
        QCOMPARE(child<QPushButton>("btnCancel")->text(), QString("Cancel"));
    }

    void checksInOrderRefuseOkAndPreview()
    {
        // Each step leaves the earlier checks failing or passing as set before it.
        QTest::keyClicks(text(), "  ");
        for (const char* name : {"cmbRedMethod", "cmbGreenMethod", "cmbBlueMethod"})
            list(name)->setCurrentIndex(-1);
        const std::vector<std::pair<std::function<void()>, const char*>> steps = {
            {[] {}, "Please enter some text"},
            {[this] { QTest::keyClicks(text(), "x"); }, "Please fill in the red method"},
            {[this] { list("cmbRedMethod")->setCurrentIndex(1); }, "Please fill in the green method"},
            {[this] { list("cmbGreenMethod")->setCurrentIndex(2); }, "Please fill in the blue method"},
        };
        for (const auto& [step, message] : steps) {
            step();
            fake->desktop.messages.clear();
            clickOK();
            clickPreview();
            QCOMPARE(fake->desktop.messages, (std::vector<Message>{{message, kTitle}, {message, kTitle}}));
            QVERIFY(dialog->isVisible());
            QVERIFY(editorCalls().empty());
            QVERIFY(fake->shell.opened.empty());
            QCOMPARE(fake->end.ends, 0);
        }
        list("cmbBlueMethod")->setCurrentIndex(7);
        clickOK();
        QCOMPARE(inserted(), ExpectedAdvancedColorFade("  x", "1,2,7,200", "  x", false));
        QCOMPARE(fake->end.ends, 1);
    }

    void previewShowsWhatOkInserts()
    {
        QTest::keyClicks(text(), " Say \"hi\" ");
        list("cmbRedMethod")->setCurrentIndex(1);
        list("cmbGreenMethod")->setCurrentIndex(2);
        list("cmbBlueMethod")->setCurrentIndex(7);
        child<QRadioButton>("optDark")->click();
        QVERIFY(!child<QRadioButton>("optLight")->isChecked());

        clickPreview();
        const std::string page = folder->path().string() + "/capPreview.htm";
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{"file://" + page}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);

        clickOK();
        const std::string expected =
            ExpectedAdvancedColorFade(" Say \\\"hi\\\" ", "1,2,7,80", " Say &quot;hi&quot; ", false);
        QCOMPARE(inserted(), expected);
        QVERIFY(ReadFile(page).find("\r\n" + expected + "\r\n") != std::string::npos);
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void helpOpensTheAdvancedColorFadePageAndStaysOpen()
    {
        QTest::mouseClick(child<QLabel>("lblHelp"), Qt::LeftButton);
        QCOMPARE(fake->shell.opened,
                 (std::vector<std::string>{"file://" + folder->path().string() + "/help/AdvancedColorFade.htm"}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void cancelFrameAndEscapeEndTheProgramWithoutInserting()
    {
        for (int way = 0; way < 3; ++way) {
            FakeSession other;
            other.automation.add(kEditor);
            ConnectEditor(other.session);
            AdvancedColorFadeDialog d(other.session);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QTest::keyClicks(d.findChild<QPlainTextEdit*>("txtText"), "text");
            if (way == 0)
                QTest::mouseClick(d.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
            else if (way == 1)
                d.close();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(d.isHidden());
            QCOMPARE(other.end.ends, 1);
            QVERIFY(other.automation[kEditor].calls.empty());
        }
    }
};

QTEST_MAIN(AdvancedColorFadeDialogTest)
#include "AdvancedColorFadeDialogTest.moc"
