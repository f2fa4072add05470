// Every dialog makes room for its text at the font resolution it runs with: run by CTest at
// the usual resolution and with QT_FONT_DPI at 144 and 192.

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QtTest>

#include "tests/qt/OpenDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Opens each dialog named in kDialogWords and measures it on screen, so that a font resolution
// which makes text larger than its room fails here. One test first confirms that QT_FONT_DPI
// really reached the screen and the font, since otherwise the size checks would prove little. The
// other compares the dialog with its layout's minimum, then walks the visible named widgets inside
// it. Where and Needed supply the name for a failure message and the size to compare with.
QString Where(QWidget* widget)
{
    return widget->objectName() + " (" + widget->metaObject()->className() + ")";
}

// The room the widget's text needs: a wrapped label's height for its width, else its minimum.
QSize Needed(QWidget* widget)
{
    // The width is given as 0 because a wrapped label adapts to the width it has; only its height
    // can then fall short.
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap())
        return {0, label->heightForWidth(label->width())};
    return widget->minimumSizeHint();
}

} // namespace

class DialogFontTest : public QObject {
    Q_OBJECT

private slots:
    void theFontFollowsTheRequestedResolution()
    {
        const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
        // The value is also 0 when the variable is unset or is no number.
        if (dpi == 0)
            return; // the usual resolution: nothing asked for
        QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()), dpi);
        const QFont font = QApplication::font();
        // A point is 1/72 inch, so a 9 point font at 144 dpi must come out at 9 * 144 / 72 = 18
        // pixels.
        QCOMPARE(QFontInfo(font).pixelSize(), qRound(font.pointSizeF() * dpi / 72));
    }

    void nothingIsClipped_data()
    {
        QTest::addColumn<QString>("word");
        for (const QString& word : kDialogWords)
            QTest::newRow(qPrintable(word)) << word;
    }

    void nothingIsClipped()
    {
        QFETCH(QString, word);
        OpenDialog open(word);
        QWidget* dialog = open.window;
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        if (QLayout* layout = dialog->layout()) {
            const QSize needed = layout->totalMinimumSize();
            QVERIFY2(dialog->width() >= needed.width() && dialog->height() >= needed.height(),
                     qPrintable(QString("%1x%2 for a layout needing %3x%4")
                                    .arg(dialog->width())
                                    .arg(dialog->height())
                                    .arg(needed.width())
                                    .arg(needed.height())));
        }
        for (QWidget* widget : dialog->findChildren<QWidget*>()) {
            // Names starting with "qt_" belong to widgets Qt creates inside its own controls.
            if (!widget->isVisible() || widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
                continue;
            const QRect inParent = widget->parentWidget()->rect();
            // geometry() is in the parent's coordinates, as is the parent's rect(), so the two
            // compare directly.
            QVERIFY2(inParent.contains(widget->geometry()), qPrintable(Where(widget) + " runs over its frame"));
            const bool showsText = qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget);
            if (!showsText)
                continue;
            const QSize needed = Needed(widget);
            QVERIFY2(widget->width() >= needed.width() && widget->height() >= needed.height(),
                     qPrintable(Where(widget) + QString(" is %1x%2 for text needing %3x%4")
                                                    .arg(widget->width())
                                                    .arg(widget->height())
                                                    .arg(needed.width())
                                                    .arg(needed.height())));
        }
    }
};

QTEST_MAIN(DialogFontTest)
#include "DialogFontTest.moc"
