// The least a Qt Widgets program does before its window is on screen: the
// floor that the viewer's start-up is measured against.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
