// What bench_startup measures the host against: a Qt program that shows one
// plain window of the host's size, the least any Qt Widgets program spends
// before its window appears.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(693, 555);
    window.show();
    return app.exec();
}
