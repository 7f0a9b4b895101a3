// The floor for any Qt Widgets program: an application with one empty main window. With the
// argument "text" the window shows one line of text, the floor of a program that draws text.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <cstring>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("MinimalWindow");
    if (argc > 1 && std::strcmp(argv[1], "text") == 0) {
        window.setCentralWidget(new QLabel("Wake-on-LAN host manager", &window));
    }
    window.resize(640, 400);
    window.show();
    return QApplication::exec();
}
