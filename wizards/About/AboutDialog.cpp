/*
 * Shows a borderless box filled by a painted picture and ends the program when it is dismissed.
 * The constructor fixes the size before painting, because the artwork is drawn for exactly that
 * size. A click on the picture, Escape and a window close all lead to end(), and ending_ keeps a
 * later Escape or close from ending the program twice.
 */
#include "wizards/About/AboutDialog.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

#include "services/Preview.h"
#include "ui_AboutDialog.h"
#include "wizards/ClickableWidgets.h"
#include "wizards/WizardDialog.h"

namespace caprello {

// Positions and font sizes are fractions of the given size, so the picture scales with the box;
// only the curves' pen width is fixed, at 3.
QPixmap PaintAboutArtwork(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();

    // A band of colour across the top, fading from deep blue to teal.
    QLinearGradient band(0, 0, w, 0);
    band.setColorAt(0, QColor(0x1f, 0x3a, 0x93));
    band.setColorAt(1, QColor(0x0f, 0x9d, 0x9a));
    painter.fillRect(QRectF(0, 0, w, h * 0.42), band);

    // Three rising curves, the effects that Caprello writes into pages.
    const QColor curves[] = {QColor(0xff, 0xc8, 0x3d), QColor(0xff, 0x7a, 0x59), QColor(0xff, 0xff, 0xff)};
    for (int i = 0; i < 3; ++i) {
        QPainterPath path;
        // The curves start at 0.36, 0.30 and 0.24 of the height and end 0.1 higher, inside the
        // band that reaches down to 0.42. The last one is white and shows only against that band.
        const qreal base = h * (0.36 - 0.06 * i);
        path.moveTo(0, base);
        path.cubicTo(w * 0.3, base - h * 0.18, w * 0.6, base + h * 0.12, w, base - h * 0.1);
        painter.setPen(QPen(curves[i], 3));
        painter.drawPath(path);
    }

    // The name and what it is.
    painter.setPen(QColor(0x1f, 0x3a, 0x93));
    QFont title = painter.font();
    title.setPixelSize(static_cast<int>(h * 0.17));
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRectF(0, h * 0.45, w, h * 0.2), Qt::AlignCenter, "Caprello");
    // This copies the title's font, which is why bold has to be switched off again.
    QFont subtitle = painter.font();
    subtitle.setPixelSize(static_cast<int>(h * 0.065));
    subtitle.setBold(false);
    painter.setFont(subtitle);
    painter.setPen(QColor(0x44, 0x44, 0x44));
    painter.drawText(QRectF(0, h * 0.64, w, h * 0.1), Qt::AlignCenter, "JavaScript effects for your pages");
    painter.drawText(QRectF(0, h * 0.73, w, h * 0.1), Qt::AlignCenter, "from Orvanta");
    return picture;
}

AboutDialog::AboutDialog(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), ui_(std::make_unique<Ui::frmAbout>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // 5310 by 3300 twips at the screen's logical resolution, so the box grows with the
    // font's DPI; larger still if the version line and the button need more room.
    const qreal dpi = logicalDpiX();
    // A twip is 1/1440 inch, so at 96 DPI the box is 354 by 220 pixels.
    const QSize designed(qRound(5310 * dpi / 1440), qRound(3300 * dpi / 1440));
    setFixedSize(designed.expandedTo(minimumSizeHint()));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    ui_->picAbout->setPixmap(PaintAboutArtwork(size()));
    OnLeftClick(ui_->picAbout, [this] { end(); });
    connect(ui_->btnLicense, &QPushButton::clicked, this,
            [this] { OpenDocument(session_, session_.programFolder + "/license.txt"); });

    // Subtracting half the box's own size turns the screen's centre into the top left corner that
    // move() expects.
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

// Defined here because unique_ptr needs the complete Ui::frmAbout to delete it, and the header
// only declares that class.
AboutDialog::~AboutDialog() = default;

// The flag is set first, so a close event caused by hiding or by the program's end finds it set
// and does not come back here.
void AboutDialog::end()
{
    ending_ = true;
    hide();
    session_.programEnd.end();
}

void AboutDialog::closeEvent(QCloseEvent* event)
{
    if (!ending_)
        end();
    event->accept();
}

} // namespace caprello
