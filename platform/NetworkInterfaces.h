#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace platform {

struct InterfaceAddress
{
    enum class Family
    {
        IPv4,
        LinkLevel,
        Other
    };

    QString interface;
    Family family = Family::Other;
    // IPv4: the four bytes in network order. Link level: the hardware address, empty when the interface
    // has none (a loopback, a tunnel).
    QByteArray bytes;
};

struct NetworkInterfaces
{
    QList<InterfaceAddress> addresses; // in the system's order
    // The interface the system names first: "en0" on macOS; on Linux the first interface that is not a
    // loopback and has an Ethernet link-level address. Empty when there is none.
    QString primary;
};

// Every address of every network interface, as the system lists them; nothing when it cannot.
std::optional<NetworkInterfaces> readNetworkInterfaces();

} // namespace platform
