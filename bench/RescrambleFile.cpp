#include "platform/DialogPresenter.h"
#include "system/UFile.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

// Error numbers already reach the console; a benchmark must never wait on a dialog.
class AnswerWithoutShowing final : public platform::DialogPresenter
{
public:
    qsizetype runModal(const platform::DialogRequest&) override { return 0; }
};

} // namespace

// bench_rescramble [--unscramble] [--no-verify] FILE
// Scrambles (or unscrambles) the dump file in place; exits with 1 when the file is not left in that state.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    platform::DialogPresenter::replace(std::make_unique<AnswerWithoutShowing>());
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool unscramble = arguments.removeAll(QStringLiteral("--unscramble")) > 0;
    const bool verify = arguments.removeAll(QStringLiteral("--no-verify")) == 0;
    if (arguments.size() != 1) {
        std::fputs("usage: bench_rescramble [--unscramble] [--no-verify] FILE\n", stderr);
        return 2;
    }
    return UFile::checkDamagedPath(arguments.first(), !unscramble, verify) ? 0 : 1;
}
