#pragma once
// frmAbout: the borderless About box over the program's artwork.

#include <QDialog>
#include <QPixmap>
#include <memory>

#include "services/Session.h"

namespace Ui {
class frmAbout;
}

namespace caprello {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(Session& session, QWidget* parent = nullptr);
    ~AboutDialog() override;

protected:
    // The box has no close button: Escape, or a close from outside, ends the program as a
    // click on the picture does.
    void reject() override
    {
        if (!ending_)
            end();
    }
    void closeEvent(QCloseEvent* event) override;

private:
    void end();

    Session& session_;
    std::unique_ptr<Ui::frmAbout> ui_;
    bool ending_ = false;
};

// The About artwork, painted at the given size.
QPixmap PaintAboutArtwork(QSize size);

} // namespace caprello
