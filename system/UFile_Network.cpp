/*
 * Lists the machine's IPv4 addresses and finds a link-level hardware address, both from the
 * interfaces platform::SystemFacts reports; the hardware address is looked for on the primary
 * interface first, then on any.
 */
#include "system/UFile.h"

#include "platform/SystemFacts.h"

namespace {

using platform::InterfaceAddress;

QString dottedDecimal(const QByteArray& bytes)
{
    QStringList parts;
    // Each byte goes through quint8, so 0xC0 reads 192, not -64.
    for (const char byte : bytes)
        parts.append(QString::number(quint8(byte)));
    return parts.join(u'.');
}

QString colonHexadecimal(const QByteArray& bytes)
{
    // Lower-case hex pairs joined by colons: the bytes 0x0A 0x1B give "0a:1b".
    return QString::fromLatin1(bytes.toHex(':'));
}

} // namespace

QStringList UFile::ipAddresses()
{
    // The loopback address always comes first, even when no interface can be read, and duplicates
    // are dropped.
    QStringList addresses = {QStringLiteral("127.0.0.1")};
    const std::optional<platform::NetworkInterfaces> interfaces = platform::SystemFacts::current().networkInterfaces();
    if (!interfaces)
        return addresses;
    for (const InterfaceAddress& address : interfaces->addresses) {
        if (address.family != InterfaceAddress::Family::IPv4 || address.bytes.isEmpty())
            continue;
        const QString text = dottedDecimal(address.bytes);
        if (!addresses.contains(text))
            addresses.append(text);
    }
    return addresses;
}

QString UFile::_eui48OnlyForEn0(bool onlyForEn0)
{
    const std::optional<platform::NetworkInterfaces> interfaces = platform::SystemFacts::current().networkInterfaces();
    if (!interfaces)
        return QStringLiteral("");
    for (const InterfaceAddress& address : interfaces->addresses) {
        if (onlyForEn0 && address.interface != interfaces->primary)
            continue;
        // The first non-empty link-level address wins; none gives an empty string.
        if (address.family == InterfaceAddress::Family::LinkLevel && !address.bytes.isEmpty())
            return colonHexadecimal(address.bytes);
    }
    return QStringLiteral("");
}

QString UFile::ethernetAddress()
{
    const QString primary = _eui48OnlyForEn0(true);
    return primary.isEmpty() ? _eui48OnlyForEn0(false) : primary;
}
