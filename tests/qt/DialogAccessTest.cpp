// Every dialog as a keyboard user and a screen reader meet it, on the offscreen platform:
// names of the inputs, the tab order, the Preview and Help links, option groups and the
// colour boxes.

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <map>
#include <set>

#include "tests/qt/OpenDialog.h"
#include "wizards/ColorFade/ColorFadeDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Qt owns the returned interface, so callers must not delete it. A missing one aborts the run
// through qFatal, which is why callers use the result without a null check.
QAccessibleInterface* Accessible(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(widget->objectName()));
    return iface;
}

// What a screen reader says a control is: its name; for a combo box, whose name on this
// platform is the item it shows, the labels it is labelled by (its buddy, its group's title).
QString SpokenName(QWidget* widget)
{
    QAccessibleInterface* iface = Accessible(widget);
    if (iface->role() != QAccessible::ComboBox)
        return iface->text(QAccessible::Name);
    // There may be several labels, and they are joined with a blank. For cmbProtocolImage,
    // "Hyperlink Type:" and "Activation" give "Hyperlink Type: Activation", which sets it apart
    // from the other hyperlink type box in the same dialog.
    QStringList labels;
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    return labels.join(' ');
}

// The controls a user can operate: everything named in the form that takes input or focus.
bool IsInput(QWidget* widget)
{
    // Names starting with "qt_" belong to the inner parts Qt builds into its own widgets, such as
    // the viewport of a scroll area, and unnamed widgets are not controls of the form.
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith("qt_"))
        return false;
    // The class tests accept a control even when Tab does not stop on it, such as an unchosen
    // option button. The focus test adds widgets of other classes that Tab reaches, such as the
    // Preview and Help labels.
    return qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
           qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSlider*>(widget) ||
           qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
           (widget->focusPolicy() & Qt::TabFocus);
}

} // namespace

class DialogAccessTest : public QObject {
    Q_OBJECT

private slots:
    void everyInputHasANameOfItsOwn_data()
    {
        QTest::addColumn<QString>("word");
        // One data row per dialog, so a failure names the dialog and the others still run.
        for (const QString& word : kDialogWords)
            QTest::newRow(qPrintable(word)) << word;
    }

    void everyInputHasANameOfItsOwn()
    {
        QFETCH(QString, word);
        OpenDialog open(word);
        std::map<QString, QString> owners; // accessible name -> object name
        // Counted so that a dialog in which IsInput() matches nothing fails at the end instead of
        // passing without a check.
        int inputs = 0;
        for (QWidget* widget : open.window->findChildren<QWidget*>()) {
            if (!IsInput(widget))
                continue;
            ++inputs;
            const QString name = SpokenName(widget);
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(widget->objectName() + " has no accessible name"));
            // emplace() does not overwrite: when the name is taken, `fresh` is false and `at`
            // points to the first owner, so the message can name both controls that share it.
            const auto [at, fresh] = owners.emplace(name, widget->objectName());
            QVERIFY2(fresh, qPrintable(widget->objectName() + " and " + at->second + " are both \"" + name + "\""));
            if (qobject_cast<QRadioButton*>(widget))
                QCOMPARE(Accessible(widget)->role(), QAccessible::RadioButton);
        }
        QVERIFY(inputs > 0);
    }

    void inputsAreNamedAfterWhatTheUserSees_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        // QTest checks each streamed value against the type of its column, so the roles are turned
        // into int, here and with int(...) in the rows below.
        const int edit = QAccessible::EditableText, combo = QAccessible::ComboBox, button = QAccessible::Button;
        // clang-format off
        QTest::newRow("Pop-Up Width") << "FLOATINGWINDOW" << "txtWidth" << "Width:" << edit;
        QTest::newRow("Pop-Up Height") << "FLOATINGWINDOW" << "txtHeight" << "Height:" << edit;
        QTest::newRow("Pop-Up Top") << "FLOATINGWINDOW" << "txtTop" << "Top:" << edit;
        QTest::newRow("Pop-Up Left") << "FLOATINGWINDOW" << "txtLeft" << "Left:" << edit;
        // A combo box with two labels: its own and the title of its group, as SpokenName() joins
        // them.
        QTest::newRow("Pop-Up image type") << "FLOATINGWINDOW" << "cmbProtocolImage" << "Hyperlink Type: Activation" << combo;
        QTest::newRow("Redirect N4 URL") << "BROWSERREDIRECT" << "txtURLN4" << "Netscape 4 URL" << edit;
        QTest::newRow("Redirect IE5 type") << "BROWSERREDIRECT" << "cmbProtocolI5" << "Internet Explorer 5" << combo;
        // The dialog has one browse button per browser, so each name has to say which browser it
        // serves, or the test for unique names would fail.
        QTest::newRow("Redirect N2 browse") << "BROWSERREDIRECT" << "btnBrowseWeb1" << "Browse Web for Netscape 2"
                                            << button;
        QTest::newRow("Jump List New") << "JUMPLIST" << "btnNew" << "New" << button;
        QTest::newRow("Jump List Delete") << "JUMPLIST" << "btnDelete" << "Delete" << button;
        QTest::newRow("Jump List Up") << "JUMPLIST" << "btnUp" << "Up" << button;
        QTest::newRow("Jump List Down") << "JUMPLIST" << "btnDown" << "Down" << button;
        // The entry list is announced with the Tree role, unlike the lists of Document Info and
        // Browse Web below, which are announced as List.
        QTest::newRow("Jump List entries") << "JUMPLIST" << "lstMain" << "List Items" << int(QAccessible::Tree);
        QTest::newRow("Forward caption") << "NAVIGATEBACKFORWARD" << "txtCaptionForward" << "Forward Caption" << edit;
        // A colour box has to present itself as a button, since pressing it opens the colour
        // picker.
        QTest::newRow("Start colour") << "COLORFADE" << "clrStartColor" << "Start Color" << button;
        QTest::newRow("End colour") << "COLORFADE" << "clrEndColor" << "End Color" << button;
        QTest::newRow("Text Scroll speed") << "TEXTSCROLL" << "sldSpeed" << "Scroll Speed:" << int(QAccessible::Slider);
        QTest::newRow("Information items") << "DOCUMENTINFO" << "InfoList" << "Information Items:"
                                           << int(QAccessible::List);
        QTest::newRow("Preview link") << "CLOCK" << "lblPreview" << "Preview" << int(QAccessible::Link);
        QTest::newRow("Help link") << "CLOCK" << "lblHelp" << "Help" << int(QAccessible::Link);
        QTest::newRow("Browse Web pages") << kBrowseWeb << "lstWebElements" << "Web Elements" << int(QAccessible::List);
        // clang-format on
    }

    void inputsAreNamedAfterWhatTheUserSees()
    {
        QFETCH(QString, word);
        QFETCH(QString, object);
        QFETCH(QString, name);
        QFETCH(int, role);
        OpenDialog open(word);
        QWidget* widget = open.child(qPrintable(object));
        QCOMPARE(SpokenName(widget), name);
        QCOMPARE(int(Accessible(widget)->role()), role);
    }

    void colourBoxesTellTheirColour()
    {
        OpenDialog open("COLORFADE");
        // The cast is unchecked and holds because the word COLORFADE opens a ColorFadeDialog.
        auto& dialog = static_cast<ColorFadeDialog&>(*open.window);
        QCOMPARE(Accessible(open.child("clrStartColor"))->text(QAccessible::Description), QString("#FFFFFF"));
        QCOMPARE(Accessible(open.child("clrEndColor"))->text(QAccessible::Description), QString("#000000"));
        // This picker answers at once, so no modal dialog opens. Its colour 255, 0, 10 must read
        // "#FF000A": the 0 and the 10 show that each part is padded to two digits, in capitals.
        dialog.setColourPicker([](QWidget*, Rgb) { return Rgb{255, 0, 10}; });
        QTest::keyClick(open.child("clrEndColor"), Qt::Key_Space);
        QCOMPARE(Accessible(open.child("clrEndColor"))->text(QAccessible::Description), QString("#FF000A"));
    }

    void notesOnWhatBrowsersDoAreReadWithTheirControl_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("control");
        // clang-format off
        QTest::newRow("Status Text") << "STATUSTEXT" << "lblBrowserNote" << "txtText";
        QTest::newRow("Pop-Up On Load") << "FLOATINGWINDOW" << "lblOnLoadNote" << "optOnLoad";
        // clang-format on
    }

    void notesOnWhatBrowsersDoAreReadWithTheirControl()
    {
        QFETCH(QString, word);
        QFETCH(QString, note);
        QFETCH(QString, control);
        OpenDialog open(word);
        auto* label = open.child<QLabel>(qPrintable(note));
        QVERIFY(label->isVisible());
        QVERIFY(label->text().contains("current browsers"));
        // The note is a separate label that Tab does not stop on, so its full text must also be
        // the description of the control it is about, where a screen reader finds it on focus.
        QCOMPARE(Accessible(open.child(qPrintable(control)))->text(QAccessible::Description), label->text());
    }

    void tabGoesRoundInTheOrderShown_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("order");
        // The stops that close most rounds. Dialogs without a Preview link end with `helpOnly`
        // instead.
        const QStringList end = {"lblPreview", "lblHelp", "btnOK", "btnCancel"};
        const QStringList helpOnly = {"lblHelp", "btnOK", "btnCancel"};
        QTest::newRow("COLORFADE") << "COLORFADE" << QStringList{"txtText", "clrStartColor", "clrEndColor"} + end;
        // Of a group of options only the chosen one is a tab stop, so a single name, here
        // optLight, represents the whole group.
        QTest::newRow("ADVANCEDCOLORFADE")
            << "ADVANCEDCOLORFADE"
            << QStringList{"txtText", "cmbRedMethod", "cmbGreenMethod", "cmbBlueMethod", "optLight"} + end;
        QTest::newRow("WAVYTEXT") << "WAVYTEXT" << QStringList{"txtText", "cmbStyle"} + end;
        QTest::newRow("TEXTSCROLL") << "TEXTSCROLL" << QStringList{"sldSpeed", "txtText", "txtWidth"} + end;
        QTest::newRow("STATUSTEXT") << "STATUSTEXT" << QStringList{"sldSpeed", "txtText"} + helpOnly;
        QTest::newRow("CLOCK") << "CLOCK" << QStringList{"cmbFormat"} + end;
        QTest::newRow("CURRENTDATE") << "CURRENTDATE" << QStringList{"cmbFormat"} + end; // no separator yet
        QTest::newRow("CURRENTTIME") << "CURRENTTIME" << QStringList{"cmbFormat", "txtSeparator"} + end;
        QTest::newRow("DOCUMENTINFO") << "DOCUMENTINFO" << QStringList{"InfoList", "optOrderedList"} + end;
        QStringList redirect;
        const QStringList rows = {"N2", "N3", "N4", "I3", "I4", "I5"};
        // Each browser adds three stops, and the button number is the row index plus one: i = 0
        // gives cmbProtocolN2, txtURLN2 and btnBrowseWeb1, and i = 5 ends with btnBrowseWeb6.
        for (int i = 0; i < rows.size(); ++i)
            redirect << "cmbProtocol" + rows[i] << "txtURL" + rows[i] << QString("btnBrowseWeb%1").arg(i + 1);
        QTest::newRow("BROWSERREDIRECT") << "BROWSERREDIRECT" << redirect + helpOnly;
        QTest::newRow("JAVASCRIPTREDIRECT")
            << "JAVASCRIPTREDIRECT" << QStringList{"cmbProtocol", "btnBrowseWeb", "txtURL"} + helpOnly;
        QTest::newRow("NAVIGATEBACKFORWARD")
            << "NAVIGATEBACKFORWARD"
            << QStringList{"chkBack",           "optImageBack",       "cmbProtocolBack",
                           "btnBrowseWebBack",  "txtImageURLBack",    "chkForward",
                           "optImageForward",   "cmbProtocolForward", "btnBrowseWebForward",
                           "txtImageURLForward"} +
                   end;
        // The order holds for the dialog as it opens, with optImage chosen: the image fields are
        // stops, while txtCaption, which shows once optButton is chosen, is not listed.
        QTest::newRow("FLOATINGWINDOW") << "FLOATINGWINDOW"
                                        << QStringList{"cmbProtocol",      "btnBrowseWebWindow",  "txtURL",
                                                       "txtWidth",         "txtHeight",           "txtTop",
                                                       "txtLeft",          "chkMenuBar",          "chkResizable",
                                                       "chkScrollBars",    "chkStatusBar",        "chkToolbar",
                                                       "chkLocation",      "chkDirectoryButtons", "optImage",
                                                       "cmbProtocolImage", "btnBrowseWebImage",   "txtImageURL"} +
                                               end;
        QTest::newRow("JUMPLIST") << "JUMPLIST"
                                  << QStringList{"lstMain",           "btnNew",         "btnDelete", "btnUp",
                                                 "btnDown",           "cmbTargetFrame", "optImage",  "cmbProtocolImage",
                                                 "btnBrowseWebImage", "txtImageURL"} +
                                         end;
        // This dialog and the page list below have neither a Preview nor a Help link, so their
        // rounds go straight to OK and Cancel.
        QTest::newRow("JUMPLIST:ADD") << kAddEntry << QStringList{"cmbProtocol", "btnBrowseWeb", "txtURL",
                                                                  "txtName",     "btnOK",        "btnCancel"};
        QTest::newRow("BROWSEWEB") << kBrowseWeb << QStringList{"lstWebElements", "btnOK", "btnCancel"};
    }

    void tabGoesRoundInTheOrderShown()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, order);
        OpenDialog open(word);
        // Both orders are joined into one string so that a failure prints the whole round and not
        // just the first stop that differs.
        QCOMPARE(open.tabRound(open.child(qPrintable(order.front()))).join(" "), order.join(" "));
    }

    void linksRunFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("opened");
        const QString preview = "capPreview.htm", help = "help/Clock.htm";
        QTest::newRow("Enter on Preview") << "lblPreview" << int(Qt::Key_Return) << 0 << preview;
        // Return and the keypad's Enter are different keys in Qt, and the second also carries the
        // keypad modifier, so each has a row.
        QTest::newRow("keypad Enter on Preview")
            << "lblPreview" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << preview;
        QTest::newRow("Space on Preview") << "lblPreview" << int(Qt::Key_Space) << 0 << preview;
        // The access keys and F1 are sent while some other control has the focus, since they must
        // work from anywhere in the dialog and not just on the link.
        QTest::newRow("Alt+P") << "cmbFormat" << int(Qt::Key_P) << int(Qt::AltModifier) << preview;
        QTest::newRow("Enter on Help") << "lblHelp" << int(Qt::Key_Return) << 0 << help;
        QTest::newRow("Space on Help") << "lblHelp" << int(Qt::Key_Space) << 0 << help;
        QTest::newRow("Alt+H") << "btnCancel" << int(Qt::Key_H) << int(Qt::AltModifier) << help;
        QTest::newRow("F1") << "cmbFormat" << int(Qt::Key_F1) << 0 << help;
    }

    void linksRunFromTheKeyboard()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, opened);
        OpenDialog open("CLOCK");
        QWidget* target = open.child(qPrintable(focus));
        target->setFocus();
        // Focus may arrive only after events have been processed, so this waits for it; the key
        // below must meet the control that has the focus.
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const std::string expected = "file://" + open.folder.path().string() + "/" + opened.toStdString();
        // The whole list is compared, so the document must have been opened exactly once, even
        // where a key could be taken both by the link and by the dialog.
        QCOMPARE(open.fake.shell.opened, (std::vector<std::string>{expected}));
        QVERIFY(open.window->isVisible());
        QCOMPARE(open.fake.end.ends, 0); // Enter on a link is not OK
    }

    void linksHaveAPressActionWithTheirAccessKey_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("opened");
        // clang-format off
        QTest::newRow("Preview") << "lblPreview" << "Alt+P" << "capPreview.htm";
        QTest::newRow("Help") << "lblHelp" << "Alt+H" << "help/Clock.htm";
        // clang-format on
    }

    void linksHaveAPressActionWithTheirAccessKey()
    {
        QFETCH(QString, link);
        QFETCH(QString, keys);
        QFETCH(QString, opened);
        OpenDialog open("CLOCK");
        // Null when a widget offers no actions, which is checked before use.
        QAccessibleActionInterface* actions = Accessible(open.child(qPrintable(link)))->actionInterface();
        QVERIFY(actions);
        const QString press = QAccessibleActionInterface::pressAction();
        QVERIFY(actions->actionNames().contains(press));
        QCOMPARE(actions->keyBindingsForAction(press), QStringList{keys});
        // Runs the link as assistive technology would, with no key or mouse event, and must open
        // the same document as the keyboard does.
        actions->doAction(press);
        const std::string expected = "file://" + open.folder.path().string() + "/" + opened.toStdString();
        QCOMPARE(open.fake.shell.opened, (std::vector<std::string>{expected}));
    }

    void arrowKeysMoveTheChoiceWithinAGroup()
    {
        OpenDialog open("DOCUMENTINFO");
        // Gives the first checked option in this order, or an empty string when none is checked,
        // which matches no expected name.
        const auto chosen = [&] {
            for (const char* name : {"optOrderedList", "optUnorderedList", "optBRSep", "optPSep"})
                if (open.child<QRadioButton>(name)->isChecked())
                    return QString(name);
            return QString();
        };
        open.child("optOrderedList")->setFocus();
        // Each step starts where the one before it ended. The options form a grid of two by two,
        // with the ordered and unordered lists above optBRSep and optPSep, so Right, Down, Left
        // and Up go round it once and return to optOrderedList.
        const std::pair<Qt::Key, const char*> steps[] = {
            {Qt::Key_Right, "optUnorderedList"},
            {Qt::Key_Down, "optPSep"},
            {Qt::Key_Left, "optBRSep"},
            {Qt::Key_Up, "optOrderedList"},
        };
        for (const auto& [key, expected] : steps) {
            // The key goes to whatever has the focus now, because the focus has to move along with
            // the choice.
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(chosen(), QString(expected));
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(expected));
        }
        // The group's one tab stop follows the choice.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(chosen(), QString("optBRSep"));
        // At opening the stop after InfoList was optOrderedList. After the move down it must be
        // optBRSep, so only the first two stops of the round are compared.
        QCOMPARE(open.tabRound(open.child("InfoList")).mid(0, 2), (QStringList{"InfoList", "optBRSep"}));
    }

    void anArrowKeyRunsTheOptionsHandler()
    {
        OpenDialog open("FLOATINGWINDOW");
        open.child("optImage")->setFocus();
        QVERIFY(open.child("txtImageURL")->isVisible());
        // Moving the choice by key has to do the same as a click: besides the check mark, the
        // caption field must appear and the image URL field must go.
        QTest::keyClick(open.child("optImage"), Qt::Key_Right);
        QVERIFY(open.child<QRadioButton>("optButton")->isChecked());
        QVERIFY(!open.child<QRadioButton>("optImage")->isChecked());
        QVERIFY(open.child("txtCaption")->isVisible());
        QVERIFY(!open.child("txtImageURL")->isVisible());
    }

    void colourBoxesOpenThePickerFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void colourBoxesOpenThePickerFromTheKeyboard()
    {
        QFETCH(int, key);
        OpenDialog open("COLORFADE");
        auto& dialog = static_cast<ColorFadeDialog&>(*open.window);
        // Collects the colour handed to the picker at each opening. Comparing the whole list shows
        // both that it opened once and that it was given the box's white.
        std::vector<Rgb> openedAt;
        dialog.setColourPicker([&](QWidget*, Rgb current) -> std::optional<Rgb> {
            openedAt.push_back(current);
            return Rgb{0, 128, 0};
        });
        QWidget* box = open.child("clrStartColor");
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(openedAt, (std::vector<Rgb>{{255, 255, 255}}));
        QCOMPARE(dialog.model().clrStartColor.colour, (Rgb{0, 128, 0}));
        QCOMPARE(open.fake.end.ends, 0); // Enter on a colour box is not OK
    }

    void theColourDialogOpensAtTheBoxColourAndCancelKeepsIt()
    {
        OpenDialog open("COLORFADE");
        auto& dialog = static_cast<ColorFadeDialog&>(*open.window);
        dialog.model().clrEndColor.colour = Rgb{64, 255, 128};
        // The colour was set in the model directly, so the dialog has to be told to show it before
        // the box is used.
        dialog.showModel();
        QColor openedAt;
        // Set up before the key press, because the colour dialog blocks in its own event loop
        // until it is closed, and the timer fires inside that loop.
        QTimer::singleShot(0, [&] {
            QColorDialog* picker = nullptr;
            QTRY_VERIFY((picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) != nullptr);
            openedAt = picker->currentColor();
            // Without this change the test could not tell a cancelled choice from one that was
            // accepted with the same colour.
            picker->setCurrentColor(Qt::red); // a colour tried, then Cancel
            QTest::keyClick(picker, Qt::Key_Escape);
        });
        QTest::keyClick(open.child("clrEndColor"), Qt::Key_Return);
        QCOMPARE(openedAt, QColor(64, 255, 128));
        // After Cancel the model, the painted box and the spoken description must still agree on
        // 64, 255, 128, which reads "#40FF80" in hexadecimal.
        QCOMPARE(dialog.model().clrEndColor.colour, (Rgb{64, 255, 128}));
        QCOMPARE(open.child("clrEndColor")->palette().color(QPalette::Window), QColor(64, 255, 128));
        QCOMPARE(Accessible(open.child("clrEndColor"))->text(QAccessible::Description), QString("#40FF80"));
    }
};

QTEST_MAIN(DialogAccessTest)
#include "DialogAccessTest.moc"
