#include "support/Isolation.h"
#include "system/UFile.h"

#include <QDir>
#include <QFile>

namespace {

struct VersionCodeCase
{
    const char* name;
    platform::OperatingSystemVersion version;
    qint32 code;
    const char* text;
};

const VersionCodeCase kVersionCodes[] = {
    {"MacOS11_7", {11, 7, 0}, 0x110000, "11.7"}, {"MacOS15_1", {15, 1, 2}, 0x150000, "15.1"},
    {"MacOS19", {19, 0, 0}, 0x190000, "19.0"},   {"MacOS10_15", {10, 15, 7}, 0x990000, "10.15"},
    {"MacOS20", {20, 0, 0}, 0x990000, "20.0"},   {"Unreadable", {0, 0, 0}, 0x990000, "0.0"},
};

class VersionCode : public IsolatedTest, public ::testing::WithParamInterface<VersionCodeCase>
{
};

TEST_P(VersionCode, SpellsTheMajorVersionInHexadecimal)
{
    system->version = GetParam().version;
    qint32 code = 0, major = -1, minor = -1, patch = -1;
    QString text;
    UFile::getOSXVersion(&code, &text, &major, &minor, &patch);
    EXPECT_EQ(code, GetParam().code);
    EXPECT_EQ(text, GetParam().text);
    EXPECT_EQ(std::tie(major, minor, patch),
              std::tie(GetParam().version.major, GetParam().version.minor, GetParam().version.patch));

    qint32 codeAlone = 0;
    UFile::getOSXVersion(&codeAlone, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(codeAlone, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(System, VersionCode, ::testing::ValuesIn(kVersionCodes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IsolatedTest, MarkerTestFindsFilesFoldersAndDanglingLinks)
{
    const QString folder = home() + "/marker";
    EXPECT_FALSE(UFile::checkOldVersion(folder));
    QDir().mkpath(folder);
    EXPECT_TRUE(UFile::checkOldVersion(folder));

    QFile file(home() + "/file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(UFile::checkOldVersion(file.fileName()));

    ASSERT_TRUE(QFile::link(home() + "/nowhere", home() + "/dangling"));
    EXPECT_TRUE(UFile::checkOldVersion(home() + "/dangling"));
    EXPECT_FALSE(UFile::checkOldVersion(QString()));
}

} // namespace
