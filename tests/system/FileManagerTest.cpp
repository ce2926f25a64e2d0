/*
 * Checks how platform::showWithFileManager asks the desktop's file manager over D-Bus to show a
 * folder or an item. For each test, FileManagerBus starts a private dbus-daemon and connects to it
 * by address. runFileManager puts a FakeFileManager, which only records its calls, on a thread of
 * its own and registers it on that bus under the file manager's service name. A test then calls
 * the function on a separate client connection and compares the recorded calls. Without the
 * service, or without a bus, the function must answer false.
 */
#include "platform/Workspace.h"
#include "support/Isolation.h"

#include <QDBusConnection>
#include <QMutex>
#include <QProcess>
#include <QThread>

namespace {

// Stands in for the desktop's file manager. It answers from a thread of its own, since the call under
// test blocks the main thread until the answer comes.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // Called from the test's thread while the slots run on the fake's thread, hence the lock.
    QStringList calls() const
    {
        QMutexLocker lock(&_mutex);
        return _calls;
    }

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString& startupId) { record("ShowItems", uris, startupId); }
    void ShowFolders(const QStringList& uris, const QString& startupId) { record("ShowFolders", uris, startupId); }

private:
    // Each call becomes one line: the method, the URIs joined by spaces, then the startup id in
    // brackets, so an empty id gives "[]".
    void record(const QString& method, const QStringList& uris, const QString& startupId)
    {
        QMutexLocker lock(&_mutex);
        _calls.append(method + ' ' + uris.join(' ') + " [" + startupId + ']');
    }

    mutable QMutex _mutex;
    QStringList _calls;
};

// A private session bus of its own, so that no desktop's real file manager is ever asked.
class FileManagerBus : public IsolatedTest
{
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        // --print-address=1 writes the bus address on standard output. --nofork keeps the daemon
        // as this very process, so killing it ends the bus.
        _daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(_daemon.waitForStarted()) << _daemon.errorString().toStdString();
        // Waits until a whole line has arrived, up to 30 s for each read. A daemon that never
        // answers leaves the address empty, and the next assert fails.
        while (!_daemon.canReadLine() && _daemon.waitForReadyRead(30000)) {
        }
        _address = QString::fromUtf8(_daemon.readLine()).trimmed();
        ASSERT_FALSE(_address.isEmpty());
    }

    void TearDown() override
    {
        // QThread aborts if it is destroyed while running, so it is stopped here whenever
        // runFileManager started it.
        if (_thread.isRunning()) {
            _thread.quit();
            _thread.wait();
        }
        for (const QString& name : std::as_const(_connections))
            QDBusConnection::disconnectFromBus(name);
        _daemon.kill();
        _daemon.waitForFinished();
        IsolatedTest::TearDown();
    }

    QDBusConnection connection(const QString& name)
    {
        // Names are kept so that TearDown can disconnect each one. Connecting with a name already
        // in use answers that same connection.
        _connections.append(name);
        return QDBusConnection::connectToBus(_address, name);
    }

    void runFileManager()
    {
        QDBusConnection bus = connection("file-manager");
        // The object moves before the thread starts, so its slots run on that thread and can
        // answer while the client call blocks the main thread.
        _fileManager.moveToThread(&_thread);
        _thread.start();
        ASSERT_TRUE(
            bus.registerObject("/org/freedesktop/FileManager1", &_fileManager, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService("org.freedesktop.FileManager1"));
    }

    FakeFileManager _fileManager;

private:
    QProcess _daemon;
    QString _address;
    QStringList _connections;
    QThread _thread;
};

// item is relative to the folder and is empty for the folder itself. call is the one recorded call
// expected, with ~ standing in the expected string for the home's path.
struct ShowCase
{
    const char* name;
    const char* item;
    const char* call;
};

// The home's path is plain ASCII; the names below are not.
const ShowCase kShowCases[] = {
    {"Folder", "", "ShowFolders file://~/Mes%20d%C3%A9vis []"},
    {"ItemInItsFolder", "Re\xC3\xA7u 1.pdf", "ShowItems file://~/Mes%20d%C3%A9vis/Re%C3%A7u%201.pdf []"},
};

class ShowingWithTheFileManager : public FileManagerBus, public ::testing::WithParamInterface<ShowCase>
{
};

TEST_P(ShowingWithTheFileManager, AsksItThroughItsInterface)
{
    runFileManager();
    const QString folder = home() + QString::fromUtf8("/Mes d\xC3\xA9vis");
    // For an empty item the function gets a null QString, and the expected call is ShowFolders.
    const QString item = *GetParam().item ? folder + '/' + QString::fromUtf8(GetParam().item) : QString();

    EXPECT_TRUE(platform::showWithFileManager(connection("client"), folder, item));
    // The URIs are file URLs with spaces and non-ASCII UTF-8 bytes percent-encoded: "Mes dévis"
    // becomes Mes%20d%C3%A9vis.
    EXPECT_EQ(_fileManager.calls(), QStringList{QString(GetParam().call).replace("~", home())});
}

INSTANTIATE_TEST_SUITE_P(System, ShowingWithTheFileManager, ::testing::ValuesIn(kShowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileManagerBus, WithoutAFileManagerTheBusSaysNo)
{
    // The bus runs, but nothing has taken the file manager's service name.
    EXPECT_FALSE(platform::showWithFileManager(connection("client"), home(), QString()));
}

TEST_F(IsolatedTest, WithoutABusNoFileManagerIsAsked)
{
    // A connection that is named but never opened is not connected.
    EXPECT_FALSE(platform::showWithFileManager(QDBusConnection("no bus"), home(), QString()));
}

} // namespace

#include "FileManagerTest.moc"
