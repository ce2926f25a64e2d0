#include "support/Isolation.h"
#include "support/QtPrinting.h"

#include "shell/ApplicationPaths.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// The built tree installed into a staging root of the test's home, the way the Debian package is made:
// the install prefix is /usr and every path lands below DESTDIR.
class InstalledBundleTest : public IsolatedTest
{
protected:
    QString install()
    {
        const QString root = home() + QStringLiteral("/root");
        QProcess cmake;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DESTDIR"), root);
        cmake.setProcessEnvironment(environment);
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(ODOVIA_CMAKE), {"--install", ODOVIA_BUILD_TREE, "--prefix", "/usr"});
        EXPECT_TRUE(cmake.waitForFinished(120000)) << cmake.errorString().toStdString();
        EXPECT_EQ(cmake.exitCode(), 0) << cmake.readAll().toStdString();
        return root;
    }
};

TEST_F(InstalledBundleTest, BundleLiesWhereTheSiblingLookupFindsItAndTheLauncherRunsIt)
{
    const QString root = install();
    const QString bundle = QStringLiteral("/opt/BRENVIK/Odovia.app");
    // The real system's applications folder, seen inside the staging root.
    system->applications = {root + platform::SystemFacts().applicationFolders().constFirst()};

    EXPECT_EQ(BVAdditions::bvPathWithBundleIdentifier(QStringLiteral("com.brenvik.Odovia")), root + bundle);

    const QFileInfo launcher(root + QStringLiteral("/usr/bin/odovia"));
    ASSERT_TRUE(launcher.isSymLink());
    EXPECT_EQ(launcher.symLinkTarget(), bundle + QStringLiteral("/Contents/MacOS/odovia"));
    EXPECT_TRUE(QFileInfo(root + launcher.symLinkTarget()).isExecutable());
}

} // namespace
