#include "platform/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#ifdef Q_OS_MACOS
#include <net/if_dl.h>
#else
#include <linux/if_packet.h>
#include <net/if_arp.h>
#endif

namespace platform {

namespace {

InterfaceAddress addressOf(const ifaddrs& entry)
{
    InterfaceAddress address;
    address.interface = QString::fromLocal8Bit(entry.ifa_name);
    const sockaddr* socketAddress = entry.ifa_addr;
    if (!socketAddress)
        return address;
    if (socketAddress->sa_family == AF_INET) {
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(socketAddress);
        address.family = InterfaceAddress::Family::IPv4;
        address.bytes = QByteArray(reinterpret_cast<const char*>(&ipv4->sin_addr), sizeof ipv4->sin_addr);
    }
#ifdef Q_OS_MACOS
    else if (socketAddress->sa_family == AF_LINK) {
        const auto* link = reinterpret_cast<const sockaddr_dl*>(socketAddress);
        address.family = InterfaceAddress::Family::LinkLevel;
        address.bytes = QByteArray(LLADDR(link), link->sdl_alen);
    }
#else
    else if (socketAddress->sa_family == AF_PACKET) {
        const auto* link = reinterpret_cast<const sockaddr_ll*>(socketAddress);
        address.family = InterfaceAddress::Family::LinkLevel;
        // Linux gives the loopback six zero bytes where other systems give no hardware address at all.
        if (!(entry.ifa_flags & IFF_LOOPBACK))
            address.bytes = QByteArray(reinterpret_cast<const char*>(link->sll_addr), link->sll_halen);
    }
#endif
    return address;
}

bool isPrimaryCandidate([[maybe_unused]] const ifaddrs& entry)
{
#ifdef Q_OS_MACOS
    return false;
#else
    return entry.ifa_addr && entry.ifa_addr->sa_family == AF_PACKET && !(entry.ifa_flags & IFF_LOOPBACK) &&
           reinterpret_cast<const sockaddr_ll*>(entry.ifa_addr)->sll_hatype == ARPHRD_ETHER;
#endif
}

} // namespace

std::optional<NetworkInterfaces> readNetworkInterfaces()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return std::nullopt;
    NetworkInterfaces interfaces;
#ifdef Q_OS_MACOS
    interfaces.primary = QStringLiteral("en0");
#endif
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        interfaces.addresses.append(addressOf(*entry));
        if (interfaces.primary.isEmpty() && isPrimaryCandidate(*entry))
            interfaces.primary = interfaces.addresses.constLast().interface;
    }
    freeifaddrs(list);
    return interfaces;
}

} // namespace platform
