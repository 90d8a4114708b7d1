// The yardstick: an empty Qt window the size of the calculator's.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.setFixedSize(220, 308);  // the client area and a one-line menu bar
    window.show();
    return QApplication::exec();
}
