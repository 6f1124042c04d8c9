#include <QApplication>
#include <QMainWindow>

#include <clocale>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Numbers in files and formulas are always read with a '.'; the locale record says how to show them.
    std::setlocale(LC_NUMERIC, "C");
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tarvorest"));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
