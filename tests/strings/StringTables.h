#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace std::string_view_literals;

// Texts of the string toolkit's tables are UTF-16 views, so that they may hold NUL characters; a
// default view (no characters at all, not even an empty literal) stands for nil.
inline QString textOf(std::u16string_view literal)
{
    if (literal.data() == nullptr)
        return QString();
    return QString(reinterpret_cast<const QChar*>(literal.data()), qsizetype(literal.size()));
}

// The receiver itself comes back: the same characters in memory, not a copy of them.
inline bool isSameText(const QString& result, const QString& receiver)
{
    return result.constData() == receiver.constData() && result.size() == receiver.size();
}

template <typename Row> std::string rowName(const ::testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}
