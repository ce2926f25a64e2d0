#include "platform/DistributedNotifications.h"
#include "support/Isolation.h"
#include "support/SessionBus.h"

#include <QProcess>
#include <QSignalSpy>

namespace {

const QString kName = QStringLiteral("com.brenvik.compta.RefreshEcritures");

class DistributedNotificationsTest : public IsolatedTest
{
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    }

    SessionBus bus;
};

TEST_F(DistributedNotificationsTest, PostedNotificationReachesListenerOfItsNameOnly)
{
    platform::DistributedNotificationListener listener(kName);
    platform::DistributedNotificationListener other(QStringLiteral("com.brenvik.Other"));
    ASSERT_TRUE(listener.isListening());
    QSignalSpy received(&listener, &platform::DistributedNotificationListener::received);
    QSignalSpy receivedByOther(&other, &platform::DistributedNotificationListener::received);

    platform::postDistributedNotification(kName, QStringLiteral("42"));

    ASSERT_TRUE(received.wait());
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("42"));
    EXPECT_TRUE(receivedByOther.isEmpty());
    EXPECT_TRUE(console.isEmpty()) << console.join('\n').toStdString();
}

TEST_F(DistributedNotificationsTest, NotificationFromAnotherProcessIsReceived)
{
    platform::DistributedNotificationListener listener(kName);
    ASSERT_TRUE(listener.isListening()) << console.join('\n').toStdString();
    QSignalSpy received(&listener, &platform::DistributedNotificationListener::received);

    QProcess sender;
    sender.start(QStringLiteral("dbus-send"), {QStringLiteral("--session"), QStringLiteral("--type=signal"),
                                               QStringLiteral("/com/brenvik/DistributedNotifications"),
                                               QStringLiteral("com.brenvik.DistributedNotifications.Post"),
                                               QStringLiteral("string:") + kName, QStringLiteral("string:7")});
    ASSERT_TRUE(sender.waitForFinished());
    ASSERT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();

    ASSERT_TRUE(received.wait());
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("7"));
}

class NoSessionBusTest : public IsolatedTest
{
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        _savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + home() + "/no-bus").toUtf8());
    }
    void TearDown() override
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", _savedAddress);
        IsolatedTest::TearDown();
    }

private:
    QByteArray _savedAddress;
};

TEST_F(NoSessionBusTest, PostingWritesOneConsoleLine)
{
    platform::postDistributedNotification(kName, QStringLiteral("1"));

    ASSERT_EQ(console.size(), 1);
    EXPECT_TRUE(console.at(0).startsWith(QStringLiteral("### Notification com.brenvik.compta.RefreshEcritures")))
        << console.at(0).toStdString();
}

TEST_F(NoSessionBusTest, ListeningReportsItCannot)
{
    platform::DistributedNotificationListener listener(kName);

    EXPECT_FALSE(listener.isListening());
    EXPECT_EQ(console.size(), 1);
}

} // namespace
