#include "support/Isolation.h"
#include "system/UFile.h"

namespace {

struct ComparisonCase
{
    const char* name;
    const char* version1; // null stands for a nil text
    const char* version2;
    const char* release1;
    const char* release2;
    qint64 answer;
    bool reportsError;
};

const ComparisonCase kComparisons[] = {
    {"SecondNewer", "2.1.0", "2.1.1", "", "", 1, false},
    {"SecondOlder", "2.1.1", "2.1.0", "", "", -1, false},
    {"MinorDecides", "2.9.9", "2.10.0", "", "", 1, false},
    {"MajorDecides", "10.0.0", "9.9.9", "", "", -1, false},
    {"SameVersionAndRelease", "2.1.0", "2.1.0", "b", "b", 0, false},
    {"NilAndEmptyAreAlike", nullptr, "", "", nullptr, 0, false},
    {"LaterRelease", "2.1.0", "2.1.0", "b", "c", 1, false},
    {"EarlierRelease", "2.1.0", "2.1.0", "c", "b", -1, false},
    {"ReleasesAreCaseSensitive", "2.1.0", "2.1.0", "B", "b", 1, false},
    {"EqualNumbersWrittenOtherwise", "1.2.3", "1.02.3", "", "", -1, false},
    {"EmptyFirstVersion", "", "2.1.0", "", "", 1, false},
    {"NilFirstVersion", nullptr, "2.1.0", "", "", 1, false},
    {"TwoPartFirstVersion", "2.1", "2.1.0", "", "", 1, true},
    {"FourPartSecondVersion", "2.1.0", "2.1.0.1", "", "", 1, true},
};

class VersionComparison : public IsolatedTest, public ::testing::WithParamInterface<ComparisonCase>
{
};

TEST_P(VersionComparison, SaysWhetherTheSecondIsNewer)
{
    const ComparisonCase& comparison = GetParam();
    auto text = [](const char* value) { return value ? QString(value) : QString(); };
    EXPECT_EQ(UFile::compareVersion(text(comparison.version1), text(comparison.version2), text(comparison.release1),
                                    text(comparison.release2)),
              comparison.answer);
    EXPECT_EQ(console.contains("Error 15844"), comparison.reportsError);
    EXPECT_EQ(dialogs->requests.size(), comparison.reportsError ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionComparison, ::testing::ValuesIn(kComparisons),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
