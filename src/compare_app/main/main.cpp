// corbisant: the program that compares two versions of a project. It is built beside veltrane on
// the layers both programs share (foundation, model, text, compare, platform) and never on the
// merge program's own (merge, output, merge_views, merge_app). Its start-up, main window and
// subsystems come in src/compare_app/; for now it starts and ends with exit code 0.
#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return 0;
}
