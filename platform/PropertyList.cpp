#include "platform/PropertyList.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include <cstdlib>
#include <limits>
#include <memory>
#include <plist/plist.h>

namespace platform {
namespace {

struct PlistFree
{
    void operator()(plist_t node) const { plist_free(node); }
};

struct CFree
{
    void operator()(void* memory) const { std::free(memory); }
};

// Seconds between 1970-01-01 and 2001-01-01, the epoch of property-list dates.
constexpr qint64 kPropertyListEpoch = 978307200;

QVariant toVariant(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        std::unique_ptr<void, CFree> iteratorOwner(iterator);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iterator, &key, &value);
            if (!value)
                break;
            std::unique_ptr<char, CFree> keyOwner(key);
            map.insert(QString::fromUtf8(key), toVariant(value));
        }
        return map;
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size; ++i)
            list.append(toVariant(plist_array_get_item(node, i)));
        return list;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        char* text = nullptr;
        plist_get_string_val(node, &text);
        std::unique_ptr<char, CFree> owner(text);
        return QString::fromUtf8(text ? text : "");
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value != 0;
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        if (value > static_cast<uint64_t>(std::numeric_limits<qint64>::max()))
            return QVariant::fromValue<quint64>(value);
        return QVariant::fromValue<qint64>(static_cast<qint64>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        const qint64 milliseconds = (kPropertyListEpoch + seconds) * 1000 + microseconds / 1000;
        return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        std::unique_ptr<char, CFree> owner(bytes);
        return QByteArray(bytes, static_cast<qsizetype>(length));
    }
    default:
        return {};
    }
}

} // namespace

QVariant readPropertyList(const QByteArray& document)
{
    if (document.isEmpty() || document.size() > std::numeric_limits<uint32_t>::max())
        return {};
    plist_t root = nullptr;
    plist_from_memory(document.constData(), static_cast<uint32_t>(document.size()), &root);
    if (!root)
        return {};
    std::unique_ptr<void, PlistFree> owner(root);
    return toVariant(root);
}

} // namespace platform
