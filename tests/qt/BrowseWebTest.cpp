// Browse Web: the page list dialog writing a chosen page into the URL field that asked.

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "app/QtDesktop.h"
#include "services/HyperlinkTypes.h"
#include "tests/support/Fakes.h"
#include "wizards/WizardDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Drives the path from a Browse Web button to the URL field beside it, with a small form and
// dialog made for the purpose. A click on the button opens the page list on a real QtDesktop,
// filled from a faked FrontPage.Explorer, and OK or a double click there sends the chosen URL back
// into both the text box and the form model. Every test gets fresh objects: init builds them in
// order of dependency and cleanup takes them down from the dialog on. The tests reach the page
// list through the application's top-level windows.
class UrlForm : public FormModel {
public:
    UrlSelector& url = addUrlSelector("cmbProtocol", "txtURL", kHttpType, false);
    // An empty outcome is enough, because UrlDialog has no OK button and no test here asks for a
    // snippet.
    Outcome make(const SnippetEnv&) override { return {}; }
    std::string helpTopic() const override { return "Url"; }
};

// A dialog holding the URL field of Browse Web target 0.
class UrlDialog : public WizardDialog {
public:
    explicit UrlDialog(Session& session) : WizardDialog(session, std::make_unique<UrlForm>())
    {
        setObjectName("frmDetectJScript");
        auto* layout = new QVBoxLayout(this);
        // The members are assigned inside the list itself, so they must not be used before this
        // loop. None is given a parent here: adding them to the layout makes the dialog their
        // parent, and it deletes them.
        for (auto* widget : std::initializer_list<QWidget*>{list = new QComboBox, box = new QLineEdit,
                            browse = new QPushButton("B&rowse Web...")})
            layout->addWidget(widget);
        // These names equal the ones UrlForm gives its controls, and they are set before bind()
        // ties the widgets to the model.
        list->setObjectName("cmbProtocol");
        box->setObjectName("txtURL");
        bind();
        connectBrowseWeb(browse, BrowseField::JavaScriptRedirectPage);
    }
    QComboBox* list;
    QLineEdit* box;
    QPushButton* browse;
};

} // namespace

class BrowseWebTest : public QObject {
    Q_OBJECT

    int argc = 0;
    std::unique_ptr<QtDesktop> desktop;
    std::unique_ptr<FakeSession> fake;
    std::unique_ptr<Session> session;
    std::unique_ptr<UrlDialog> dialog;

    // Finds the page list by object name. Hidden windows count as top-level widgets too, so it is
    // still found after OK or Cancel has closed it; the result is null while no such window
    // exists.
    QWidget* browseWeb()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "frmBrowseWeb")
                return window;
        return nullptr;
    }

private slots:
    void init()
    {
        desktop = std::make_unique<QtDesktop>(argc, nullptr);
        fake = std::make_unique<FakeSession>();
        // The reply alternates title and URL, one per line, so these four lines make two pages:
        // Home at index.htm and News at news/today.htm.
        fake->automation.add("FrontPage.Explorer").reply = "Home\nindex.htm\nNews\nnews/today.htm\n";
        session = std::make_unique<Session>(Session{fake->automation,
                                                    fake->registry,
                                                    fake->shell,
                                                    *desktop,
                                                    fake->hostLink,
                                                    fake->end,
                                                    fake->ids,
                                                    "/opt/caprello",
                                                    {}});
        dialog = std::make_unique<UrlDialog>(*session);
        dialog->show();
    }

    void cleanup()
    {
        // The dialog works on the session, and the session was built from the desktop and the
        // fakes, so each goes before what it uses.
        dialog.reset();
        session.reset();
        desktop.reset(); // the Browse Web dialog goes with the desktop that loaded it
        fake.reset();
    }

    void choosingAPageWritesItsUrlAndSetsNone()
    {
        dialog->browse->click();
        QWidget* browse = browseWeb();
        QVERIFY(browse && browse->isVisible());
        QCOMPARE(browse->windowTitle(), QString("Browse Web - Caprello"));
        auto* rows = browse->findChild<QListView*>("lstWebElements");
        QCOMPARE(rows->model()->rowCount(), 2);
        QCOMPARE(rows->model()->index(1, 0).data().toString(), QString("News"));
        // The first page is already current when the list opens, so OK without a choice would take
        // Home.
        QCOMPARE(rows->currentIndex().row(), 0);
        QVERIFY(rows->selectionModel()->isRowSelected(0));
        QCOMPARE(fake->automation["FrontPage.Explorer"].calls.size(), size_t(2)); // button, then load

        rows->setCurrentIndex(rows->model()->index(1, 0));
        browse->findChild<QPushButton*>("btnOK")->click();
        QVERIFY(browse->isHidden());
        QCOMPARE(dialog->box->text(), QString("news/today.htm"));
        QCOMPARE(dialog->list->currentText(), QString("(none)"));
        // The model has to follow the widget, since a form makes its snippet from the model's
        // text.
        QCOMPARE(dialog->form().find("txtURL")->text, std::string("news/today.htm"));
    }

    void doubleClickChoosesCancelLeavesTheField()
    {
        dialog->browse->click();
        QWidget* browse = browseWeb();
        browse->findChild<QPushButton*>("btnCancel")->click();
        QVERIFY(browse->isHidden());
        QCOMPARE(dialog->box->text(), QString(""));
        QCOMPARE(dialog->list->currentText(), QString("http://"));

        dialog->browse->click();
        auto* rows = browse->findChild<QListView*>("lstWebElements");
        const QModelIndex news = rows->model()->index(1, 0);
        rows->setCurrentIndex(news);
        // visualRect gives viewport coordinates, which is why the clicks go to the viewport and
        // not to the list view.
        const QPoint at = rows->visualRect(news).center();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(browse->isHidden());
        QCOMPARE(dialog->box->text(), QString("news/today.htm"));
    }

    void laterShowingsKeepTheRowsOfTheFirstLoad()
    {
        dialog->browse->click();
        QWidget* browse = browseWeb();
        browse->findChild<QPushButton*>("btnCancel")->click();
        fake->automation["FrontPage.Explorer"].reply = "Other\nother.htm\nMore\nmore.htm\nThird\nthird.htm\n";
        dialog->browse->click();
        // The same window is shown again, so the pointers taken from it at the first showing stay
        // good.
        QCOMPARE(browseWeb(), browse);
        auto* rows = browse->findChild<QListView*>("lstWebElements");
        QCOMPARE(rows->model()->rowCount(), 2);
        QCOMPARE(rows->model()->index(0, 0).data().toString(), QString("Home"));
        browse->findChild<QPushButton*>("btnOK")->click();
        // Row 0 still reads Home, but position 0 of the second reply is Other, whose URL is
        // other.htm.
        QCOMPARE(dialog->box->text(), QString("other.htm")); // the URL comes from the reloaded list
    }

    void aTargetOfAnotherDialogWritesNothing()
    {
        // The number tells which field asked. This dialog answers to 0 alone of the three tried
        // here; for 10 and 13 it returns false and leaves the box empty.
        QVERIFY(!dialog->receiveBrowsedPage(10, "x.htm"));
        QVERIFY(!dialog->receiveBrowsedPage(13, "x.htm"));
        QCOMPARE(dialog->box->text(), QString(""));
        QVERIFY(dialog->receiveBrowsedPage(0, "http://x"));
        QCOMPARE(dialog->list->currentText(), QString("(none)"));
    }
};

QTEST_MAIN(BrowseWebTest)
#include "BrowseWebTest.moc"
