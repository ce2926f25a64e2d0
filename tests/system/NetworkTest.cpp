#include "support/Isolation.h"
#include "system/UFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

using platform::InterfaceAddress;
using Family = InterfaceAddress::Family;

InterfaceAddress ipv4(const char* interface, std::initializer_list<quint8> bytes)
{
    QByteArray address;
    for (const quint8 byte : bytes)
        address.append(char(byte));
    return {interface, Family::IPv4, address};
}

InterfaceAddress linkLevel(const char* interface, const QByteArray& hardware)
{
    return {interface, Family::LinkLevel, hardware};
}

InterfaceAddress ipv6(const char* interface)
{
    return {interface, Family::Other, QByteArray(16, '\x01')};
}

const QByteArray kEth0 = QByteArray::fromHex("02fc00000001");
const QByteArray kWlan0 = QByteArray::fromHex("a4c3f0e1d2b7");

struct InterfacesCase
{
    const char* name;
    std::optional<platform::NetworkInterfaces> interfaces;
    QStringList ipAddresses;
    QString primaryAddress;  // _eui48OnlyForEn0 YES
    QString ethernetAddress; // the primary's, else any other's
};

const InterfacesCase kInterfaces[] = {
    {"Unreadable", std::nullopt, {"127.0.0.1"}, "", ""},
    {"OnlyLoopback",
     platform::NetworkInterfaces{{linkLevel("lo", {}), ipv4("lo", {127, 0, 0, 1}), ipv6("lo")}, ""},
     {"127.0.0.1"},
     "",
     ""},
    {"LoopbackFirstEachOnce",
     platform::NetworkInterfaces{{ipv4("eth0", {192, 168, 1, 20}), ipv4("lo", {127, 0, 0, 1}), ipv6("eth0"),
                                  ipv4("wlan0", {10, 200, 255, 1}), ipv4("eth0", {192, 168, 1, 20})},
                                 "eth0"},
     {"127.0.0.1", "192.168.1.20", "10.200.255.1"},
     "",
     ""},
    {"PrimaryPreferred",
     platform::NetworkInterfaces{{linkLevel("lo", {}), linkLevel("wlan0", kWlan0), linkLevel("eth0", kEth0)}, "eth0"},
     {"127.0.0.1"},
     "02:fc:00:00:00:01",
     "02:fc:00:00:00:01"},
    {"NoPrimaryFirstOtherHardwareAddress",
     platform::NetworkInterfaces{
         {linkLevel("lo", {}), linkLevel("tun0", {}), linkLevel("wlan0", kWlan0), linkLevel("eth1", kEth0)}, ""},
     {"127.0.0.1"},
     "",
     "a4:c3:f0:e1:d2:b7"},
    {"PrimaryWithoutHardwareAddress",
     platform::NetworkInterfaces{{linkLevel("en0", {}), linkLevel("en1", kWlan0)}, "en0"},
     {"127.0.0.1"},
     "",
     "a4:c3:f0:e1:d2:b7"},
};

class Interfaces : public IsolatedTest, public ::testing::WithParamInterface<InterfacesCase>
{
};

TEST_P(Interfaces, GiveAddressesAsTheSystemListsThem)
{
    system->interfaces = GetParam().interfaces;
    EXPECT_EQ(UFile::ipAddresses(), GetParam().ipAddresses);
    EXPECT_EQ(UFile::_eui48OnlyForEn0(true), GetParam().primaryAddress);
    EXPECT_EQ(UFile::ethernetAddress(), GetParam().ethernetAddress);
    EXPECT_FALSE(UFile::ethernetAddress().isNull());
}

INSTANTIATE_TEST_SUITE_P(System, Interfaces, ::testing::ValuesIn(kInterfaces),
                         [](const auto& info) { return std::string(info.param.name); });

// Facts that hold on any Linux machine, read from the real one; the kernel's own account of a hardware
// address (/sys/class/net) is the peer.
TEST_F(IsolatedTest, RealInterfacesGiveLoopbackFirstAndTheKernelsHardwareAddress)
{
    platform::SystemFacts::replace(std::make_unique<platform::SystemFacts>());

    const QStringList addresses = UFile::ipAddresses();
    ASSERT_FALSE(addresses.isEmpty());
    EXPECT_EQ(addresses.first(), "127.0.0.1");
    EXPECT_EQ(QSet<QString>(addresses.cbegin(), addresses.cend()).size(), addresses.size())
        << addresses.join(' ').toStdString();
    static const QRegularExpression dotted("^\\d{1,3}(\\.\\d{1,3}){3}$");
    for (const QString& address : addresses)
        EXPECT_TRUE(dotted.match(address).hasMatch()) << address.toStdString();

    const std::optional<platform::NetworkInterfaces> interfaces = platform::readNetworkInterfaces();
    ASSERT_TRUE(interfaces);
    const QString primary = UFile::_eui48OnlyForEn0(true);
    if (interfaces->primary.isEmpty()) {
        EXPECT_EQ(primary, "");
    } else {
        QFile kernel("/sys/class/net/" + interfaces->primary + "/address");
        ASSERT_TRUE(kernel.open(QIODevice::ReadOnly)) << kernel.errorString().toStdString();
        EXPECT_EQ(primary, QString::fromLatin1(kernel.readAll().trimmed()));
        EXPECT_EQ(UFile::ethernetAddress(), primary);
    }
    static const QRegularExpression hardware("^([0-9a-f]{2}(:[0-9a-f]{2})*)?$");
    EXPECT_TRUE(hardware.match(UFile::_eui48OnlyForEn0(false)).hasMatch());
    EXPECT_NE(UFile::_eui48OnlyForEn0(false), "00:00:00:00:00:00");
}

} // namespace
