#include "system/UFile.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// bench_rescramble [--unscramble] [--no-verify] FILE
// Scrambles (or unscrambles) the dump file in place; exits with 1 when the file is not left in that state.
// No application object is made, so an error number reaches the console only, never a dialog.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool unscramble = arguments.removeAll(QStringLiteral("--unscramble")) > 0;
    const bool verify = arguments.removeAll(QStringLiteral("--no-verify")) == 0;
    if (arguments.size() != 1) {
        std::fputs("usage: bench_rescramble [--unscramble] [--no-verify] FILE\n", stderr);
        return 2;
    }
    return UFile::checkDamagedPath(arguments.first(), !unscramble, verify) ? 0 : 1;
}
