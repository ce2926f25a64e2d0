#include "bench/FirstFrame.h"

#include <QApplication>
#include <QLabel>

// The yardstick of the start-up time: a bare Qt window showing one label, ended at its first frame.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    bench::exitOnFirstFrame();
    QLabel label(QStringLiteral("12 000 km"));
    label.show();
    return QApplication::exec();
}
