// The yardstick: a minimal Qt 6 program of our own that shows one dialog.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Minimal");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("One dialog"));
    layout->addWidget(new QPushButton("OK"));
    dialog.show();
    return app.exec();
}
