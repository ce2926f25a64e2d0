#include "platform/Application.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Tests read numbers and texts in the French locale the application ships for, unless a test
// chooses another one on purpose.
class FrenchLocale : public ::testing::Environment
{
public:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
};

// The offscreen platform warns of every window request it cannot carry out; nothing to act on in a test.
QtMessageHandler defaultHandler = nullptr;

void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    defaultHandler = qInstallMessageHandler(quietOffscreenWarnings);
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brenvik"));
    QCoreApplication::setApplicationName(QStringLiteral("Odovia"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    platform::installTranslations();
    ::testing::AddGlobalTestEnvironment(new FrenchLocale);
    return RUN_ALL_TESTS();
}
