// The yardstick: a plain Qt window with as many widgets of each kind as the
// calculator's, in the same client size, everything left at Qt's defaults
// (style, palette, font, plugins). Only the counts and the size follow zv71.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QString>

namespace {

constexpr int kButtons = 28;
constexpr int kLabels = 46;
constexpr int kPanels = 3;

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("minimal"));

    QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Open..."));
    file->addAction(QStringLiteral("Save as..."));
    file->addAction(QStringLiteral("Show..."));
    file->addSeparator();
    file->addAction(QStringLiteral("Exit"));
    window.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About..."));
    auto* popup = new QMenu(&window);
    popup->addAction(QStringLiteral("Copy"));
    popup->addAction(QStringLiteral("Paste"));

    auto* client = new QWidget(&window);
    client->setFixedSize(220, 289);
    window.setCentralWidget(client);

    auto* line = new QFrame(client);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(0, 0, 220, 9);
    for (int i = 0; i < kPanels; ++i) {
        auto* panel = new QFrame(client);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(16 + 60 * i, 8, 56, 64);
    }
    for (int i = 0; i < kLabels; ++i) {
        auto* label = new QLabel(QString::number(i), client);
        label->setGeometry(4 + (i % 12) * 18, 76 + (i / 12) * 14, 17, 13);
    }
    for (int i = 0; i < kButtons; ++i) {
        auto* button = new QPushButton(QString::number(i), client);
        button->setGeometry(4 + (i % 7) * 31, 134 + (i / 7) * 31, 28, 28);
    }
    auto* slider = new QSlider(Qt::Horizontal, client);
    slider->setRange(0, 1);
    slider->setGeometry(4, 262, 40, 22);

    window.show();
    return QApplication::exec();
}
