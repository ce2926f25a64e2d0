#include "strings/CharSetRuns.h"

#include "strings/EndOfRun.h"

// Every search only moves forward: linear in the length of the text.
namespace StringUtil {

namespace {

bool hasNoRoom(const QString& text, qint64 count)
{
    return count < 1 || text.size() < count;
}

} // namespace

qint64 firstCharInCharSet(const QString& text, const CharSet& set, qint64 count)
{
    if (hasNoRoom(text, count))
        return -1;
    qint64 run = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        run = set.contains(text.at(index)) ? run + 1 : 0;
        if (run == count)
            return index - count + 1;
    }
    return -1;
}

qint64 firstCharInCharSetBeforeCharSet(const QString& text, const CharSet& set, qint64 count, const CharSet& beforeSet,
                                       bool directBegin)
{
    if (hasNoRoom(text, count))
        return -1;
    const qsizetype length = text.size();
    qsizetype index = 0;
    while (true) {
        qsizetype next = 0;
        if (directBegin && index == 0) {
            next = 0;
        } else if (beforeSet.contains(text.at(index))) {
            next = endOfRun(text, beforeSet, index);
        } else {
            if (++index == length)
                return -1;
            continue;
        }
        // The attempt reads characters one by one; the one that ends it is consumed with it.
        qint64 read = 0;
        while (next < length) {
            if (!set.contains(text.at(next++)))
                break;
            if (++read == count)
                return next - count;
        }
        if (next >= length)
            return -1;
        index = next;
    }
}

qint64 firstCharInCharSetAfterCharSet(const QString& text, const CharSet& set, qint64 count, const CharSet& afterSet,
                                      bool directEnd)
{
    if (hasNoRoom(text, count))
        return -1;
    const qsizetype length = text.size();
    qint64 run = 0;
    qsizetype index = 0;
    while (index < length) {
        run = set.contains(text.at(index)) ? run + 1 : 0;
        if (run == count) {
            if (index == length - 1)
                return directEnd ? index + 1 - count : -1;
            if (afterSet.contains(text.at(index + 1)))
                return index + 1 - count;
            run = 0;
            index += 2;
            continue;
        }
        ++index;
    }
    return -1;
}

qint64 firstCharInCharSet(const QString& text, const CharSet& set, qint64 count, const CharSet& beforeSet,
                          bool directBegin, const CharSet& afterSet, bool directEnd)
{
    if (hasNoRoom(text, count))
        return -1;
    const qsizetype length = text.size();
    qsizetype index = 0;
    while (true) {
        qsizetype start = 0;
        if (beforeSet.contains(text.at(index))) {
            start = endOfRun(text, beforeSet, index);
        } else if (directBegin && index == 0) {
            start = 0;
        } else {
            if (++index == length)
                return -1;
            continue;
        }
        if (start == length)
            return -1;
        qsizetype outside = -1;
        for (qsizetype offset = 0; offset < count; ++offset) {
            if (start + offset == length)
                return -1;
            if (!set.contains(text.at(start + offset))) {
                outside = start + offset;
                break;
            }
        }
        if (outside >= 0) {
            index = outside + 1;
        } else {
            const qsizetype after = start + count;
            if (after == length)
                return directEnd ? start : -1;
            if (afterSet.contains(text.at(after)))
                return start;
            index = after + 1;
        }
        if (index >= length)
            return -1;
    }
}

} // namespace StringUtil
