/*
 * Checks password scrambling through openFile and closeFile, and the saved login written by
 * saveIcon and read back by readIcon in the general preferences file. Tests also cover moving
 * legacy login keys out of the user defaults into that file. The fixture supplies the file's
 * contents and path, a writer for raw values and the captured console. Migration happens during
 * reading, and legacy keys are dropped only once the file can take them.
 */
#include "GeneralPrefFixture.h"
#include "platform/UserDefaults.h"

#include <QDir>

namespace {

// ---- Password scrambling ----

struct ScramblingCase
{
    const char* name;
    QString plain;
    QList<char16_t> scrambled;
};

// Lets gtest print a failing row by its name instead of dumping its bytes.
void PrintTo(const ScramblingCase& row, std::ostream* out)
{
    *out << row.name;
}

class ScramblingTest : public ::testing::TestWithParam<ScramblingCase>
{
};

// For "abc" half the length is 1, and the units get 401, 403 and 405 added, two more for each
// place.
TEST_P(ScramblingTest, ShiftsEachUnitByHalfTheLengthPlusItsPlace)
{
    const QString scrambled = BVMenuApp::openFile(GetParam().plain);

    // Compares the raw 16-bit units, so the exact shifted values are checked and not just how they
    // print. closeFile must then give back the plain text.
    EXPECT_EQ(QList<char16_t>(scrambled.utf16(), scrambled.utf16() + scrambled.size()), GetParam().scrambled);
    EXPECT_EQ(BVMenuApp::closeFile(scrambled), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(SavedLogin, ScramblingTest,
                         ::testing::Values(ScramblingCase{"Empty", "", {}},
                                           ScramblingCase{"Abc", "abc", {'a' + 401, 'b' + 403, 'c' + 405}},
                                           // The fourth unit starts the next group of three: 2·3 − 3·1 added.
                                           ScramblingCase{"Abcd", "abcd", {'a' + 402, 'b' + 404, 'c' + 406, 'd' + 405}},
                                           ScramblingCase{"Accented", "é", {0xE9 + 400}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScramblingWrapTest, WrapsAroundSixteenBitsAndRefusesWhatMacRomanLacks)
{
    // 0xFFFF plus 400 overflows sixteen bits and wraps around to 399.
    EXPECT_EQ(BVMenuApp::openFile(QString(QChar(0xFFFF))), QString(QChar(399)));
    // Text with characters MacRoman lacks comes back empty, yet not null.
    EXPECT_EQ(BVMenuApp::closeFile(BVMenuApp::openFile("жук")), "");
    EXPECT_FALSE(BVMenuApp::closeFile(BVMenuApp::openFile("жук")).isNull());
}

// ---- The saved login ----

class SavedLoginTest : public GeneralPrefTest
{
protected:
    struct Login
    {
        QString user;
        QString password;
        // Left invalid by readIcon when no flag is saved.
        QVariant touchID;
    };

    static Login readLogin()
    {
        Login login;
        BVMenuApp::readIcon(&login.user, &login.password, &login.touchID);
        return login;
    }

    static void writeLegacyLogin(const QString& user)
    {
        // Writes the five legacy keys straight into the user defaults, with the password
        // scrambled, and syncs them so readIcon sees them.
        const auto defaults = platform::userDefaults();
        defaults->setValue("LoginUser", user);
        defaults->setValue("LoginPassword", BVMenuApp::openFile("legacy secret"));
        defaults->setValue("ShouldUseTouchIDAtLogin", true);
        defaults->setValue("FileFormat", 2);
        defaults->setValue("AutoTimer", 1);
        defaults->sync();
    }

    static QStringList legacyKeysLeft()
    {
        const auto defaults = platform::userDefaults();
        QStringList left;
        for (const char* key : {"LoginUser", "LoginPassword", "ShouldUseTouchIDAtLogin", "FileFormat", "AutoTimer"})
            if (defaults->contains(key))
                left.append(key);
        return left;
    }
};

TEST_F(SavedLoginTest, SavedLoginReadsBackWithItsPasswordScrambledInTheFile)
{
    // The password goes into the file in scrambled form, as the next line checks against
    // openFile's output.
    BVMenuApp::saveIcon("paul", "mot de passe", true);

    EXPECT_EQ(fileContents().value("LoginPassword"), BVMenuApp::openFile("mot de passe"));
    const Login login = readLogin();
    EXPECT_EQ(login.user, "paul");
    EXPECT_EQ(login.password, "mot de passe");
    EXPECT_EQ(login.touchID, QVariant(true));
}

TEST_F(SavedLoginTest, SavingWithoutTouchIDFlagKeepsTheSavedOne)
{
    BVMenuApp::saveIcon("paul", "un", true);
    // A null password reads back as empty, and an invalid touchID leaves the flag saved earlier in
    // place.
    BVMenuApp::saveIcon("marie", QString(), QVariant());

    const Login login = readLogin();
    EXPECT_EQ(login.user, "marie");
    EXPECT_EQ(login.password, "");
    EXPECT_EQ(login.touchID, QVariant(true));
}

TEST_F(SavedLoginTest, NothingSavedReadsEmptyWithoutFlag)
{
    // Writes values of the wrong types; an empty reply from the writer is taken as success. The
    // user then reads as empty but not null, and no flag is reported.
    ASSERT_EQ(writeWithPython("{'LoginUser': 5, 'ShouldUseTouchIDAtLogin': 'YES'}"), "");

    const Login login = readLogin();
    EXPECT_EQ(login.user, "");
    EXPECT_FALSE(login.user.isNull());
    EXPECT_EQ(login.password, "");
    EXPECT_FALSE(login.touchID.isValid());
}

TEST_F(SavedLoginTest, MissingOutputIsError899AndFillsNothing)
{
    QString user = "untouched";
    QVariant touchID = 3;

    // A null password pointer makes readIcon log error 899 and fill neither of the other outputs.
    BVMenuApp::readIcon(&user, nullptr, &touchID);

    EXPECT_TRUE(console.contains("Error 899")) << console.join('\n').toStdString();
    EXPECT_EQ(user, "untouched");
    EXPECT_EQ(touchID, QVariant(3));
}

TEST_F(SavedLoginTest, LegacyLoginMovesIntoTheFileOnce)
{
    writeLegacyLogin("anne");

    // The first read moves the legacy login into the file and removes all five legacy keys. The
    // second read must therefore come from the file alone.
    const Login first = readLogin();
    EXPECT_EQ(first.user, "anne");
    EXPECT_EQ(first.password, "legacy secret");
    EXPECT_EQ(first.touchID, QVariant(true));
    EXPECT_EQ(legacyKeysLeft(), QStringList());
    EXPECT_EQ(fileContents().value("LoginUser"), "anne");

    const Login second = readLogin();
    EXPECT_EQ(second.user, "anne");
    EXPECT_EQ(second.password, "legacy secret");
    EXPECT_EQ(second.touchID, QVariant(true));
}

TEST_F(SavedLoginTest, LegacyLoginGivesWayToTheFilesAndIsDropped)
{
    // The login already in the file wins over the legacy one, but the legacy keys are removed all
    // the same.
    BVMenuApp::saveIcon("paul", "du fichier", false);
    writeLegacyLogin("anne");

    const Login login = readLogin();

    EXPECT_EQ(login.user, "paul");
    EXPECT_EQ(login.password, "du fichier");
    EXPECT_EQ(login.touchID, QVariant(false));
    EXPECT_EQ(legacyKeysLeft(), QStringList());
}

TEST_F(SavedLoginTest, LegacyLoginStaysUntilTheFileTakesIt)
{
    // A folder in the file's place: read as empty, never replaced.
    ASSERT_TRUE(QDir().mkpath(path()));
    writeLegacyLogin("anne");

    // With a folder where the file belongs, the login cannot be moved, so it is read from the
    // legacy keys and all five stay.
    const Login login = readLogin();

    EXPECT_EQ(login.user, "anne");
    EXPECT_EQ(login.password, "legacy secret");
    EXPECT_EQ(legacyKeysLeft().size(), 5);
}

} // namespace
